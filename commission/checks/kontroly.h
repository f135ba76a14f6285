#pragma once
// The numbered checks of the precinct result and the check run that applies them all.
//
// Every check returns true when the data pass. A check with a `tiche` (quiet) argument
// notes its failure only when `tiche` is false; all others always note their failure in the
// result record (ZaznamenejChybu). Checks that compute a value give it back through
// `hodnota`, for the entry window's messages.
#include <cstdint>
#include <string>
#include <string_view>

#include "commission/checks/chyby.h"
#include "common/ciselniky.h"
#include "common/hlasovani.h"
#include "common/stanice.h"
#include "common/vysledek.h"

namespace vx {

// Why a check run runs. A run for the "&Kontroly" command or the entry window's final save
// starts with ChybaZjistena = 0 and is followed by the printed protocol of checks; the run
// before an export keeps ChybaZjistena as loaded and prints nothing.
enum class DuvodKontrol {
    Kontroly,  // the "&Kontroly" command, the final save of the entry window
    Export,    // the "Export dat a tisk zápisu" command
};

// The precinct's records that a check run reads and writes: the files' contents, the error
// catalogue, the protocol and the flags of the last run. The precinct session holds one for
// the program's whole run; tests build their own. Not copyable: the protocol is bound to the
// catalogue.
struct TZaznamyOkrsku {
    Adresare Adr;          // where the code lists are read from
    TStanice Stanice;      // station record
    TVysledek Vysledek;    // result record; checks note their codes here
    TKandidati Kandidati;  // candidate table
    THlasovani Hlasovani;  // voting record
    TKomise Komise;        // names of the other members present

    TCisChyb CiselnikChyb;
    TChybProt ProtokolChyb{CiselnikChyb};

    // Flags of the last check run.
    bool JsouChyby = false;          // blocking error noted
    bool JsouPropustitelne = false;  // passable error (05 .. 11) noted
    bool JsouUpozorneni = false;     // warning (91 .. 98) noted
    std::string ProblemyKomise;      // problem text of check 39

    TZaznamyOkrsku();
    TZaznamyOkrsku(const TZaznamyOkrsku&) = delete;
    TZaznamyOkrsku& operator=(const TZaznamyOkrsku&) = delete;
};

// Notes the two-digit code `c` ("01" .. "98") in SeznamChyb and sets the class flag and
// ChybaZjistena.
void ZaznamenejChybu(TZaznamyOkrsku& k, std::string_view c);

// Candidate k (1 .. 20) stands unless the given name in its slot begins with "-". The
// per-candidate checks throw std::out_of_range for a number outside 1 .. 20.
bool kandidujeKandidat(const TZaznamyOkrsku& k, int kand);
// Message parameter naming candidate k: "(kand. č. k)".
std::string parametrKandidata(int kand);

// The round-1 and round-2 checks of the totals.
bool Kontrola01(TZaznamyOkrsku& k, bool tiche);                         // municipality in OKRSKY.RCD
bool Kontrola02(TZaznamyOkrsku& k, bool tiche);                         // precinct in OKRSKY.RCD / RZVO.RCD
bool Kontrola03(TZaznamyOkrsku& k, bool tiche, std::int64_t& hodnota);  // check number 1
bool Kontrola03(TZaznamyOkrsku& k, bool tiche);
bool Kontrola04(TZaznamyOkrsku& k, bool tiche);  // round
bool Kontrola05(TZaznamyOkrsku& k, bool tiche);
bool Kontrola06(TZaznamyOkrsku& k, bool tiche);
bool Kontrola07(TZaznamyOkrsku& k, bool tiche);
bool Kontrola08(TZaznamyOkrsku& k, bool tiche);
bool Kontrola09(TZaznamyOkrsku& k, bool tiche);
bool Kontrola10(TZaznamyOkrsku& k, bool tiche);
bool Kontrola11(TZaznamyOkrsku& k, bool tiche);
bool Kontrola12(TZaznamyOkrsku& k, bool tiche, std::int64_t& hodnota);  // check number 2
bool Kontrola12(TZaznamyOkrsku& k, bool tiche);
bool Kontrola13(TZaznamyOkrsku& k, int kand);                           // candidate with more votes than valid votes
bool Kontrola14(TZaznamyOkrsku& k);                                     // votes add up
bool Kontrola15(TZaznamyOkrsku& k);                                     // no votes beyond the candidate list
bool Kontrola16(TZaznamyOkrsku& k, bool tiche, std::int64_t& hodnota);  // check number 3
bool Kontrola16(TZaznamyOkrsku& k, bool tiche);
bool Kontrola17(TZaznamyOkrsku& k, bool tiche, std::int64_t& hodnota);  // check number 4
bool Kontrola17(TZaznamyOkrsku& k, bool tiche);
bool Kontrola18(TZaznamyOkrsku& k, bool tiche, std::int64_t& hodnota);  // last candidate with votes
bool Kontrola18(TZaznamyOkrsku& k, bool tiche);
bool Kontrola19(TZaznamyOkrsku& k, bool tiche);  // last candidate within the list
bool Kontrola20(TZaznamyOkrsku& k);              // votes only for standing candidates
bool Kontrola21(TZaznamyOkrsku& k);              // round 2: votes only for candidates in it
bool Kontrola62(TZaznamyOkrsku& k);
bool Kontrola63(TZaznamyOkrsku& k);
bool Kontrola64(TZaznamyOkrsku& k);
bool Kontrola70(TZaznamyOkrsku& k);
bool Kontrola71(TZaznamyOkrsku& k);  // seal
bool Kontrola91(TZaznamyOkrsku& k);
bool Kontrola92(TZaznamyOkrsku& k);
bool Kontrola93(TZaznamyOkrsku& k);
bool Kontrola94(TZaznamyOkrsku& k);
bool Kontrola95(TZaznamyOkrsku& k);
// `referencni`, when given, receives the reference count R of the precinct (0 when unlisted).
bool Kontrola96(TZaznamyOkrsku& k, std::int32_t* referencni = nullptr);
bool Kontrola97(TZaznamyOkrsku& k);
bool Kontrola98(TZaznamyOkrsku& k, int kand);
bool KontrolaKomise(TZaznamyOkrsku& k);  // check 39; fills ProblemyKomise

// The whole check run: clears the protocol, the flags and SeznamChyb (and ChybaZjistena for
// DuvodKontrol::Kontroly), runs every check in its fixed order and adds each failure to the
// protocol. Code-list failures end it with ChybaIO.
void ProvedKontroly(TZaznamyOkrsku& k, DuvodKontrol duvod);

inline constexpr std::string_view kUvodProblemuKomise = "Nalezené problémy: ";

}  // namespace vx
