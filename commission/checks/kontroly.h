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

#include "chyby.h"
#include "common/ciselniky.h"
#include "common/hlasovani.h"
#include "common/stanice.h"
#include "common/vysledek.h"

namespace vx {

// Selection state of the main window while the check run is started from "&Kontroly" or
// from the save of the entry window: the run then starts with ChybaZjistena = 0.
inline constexpr int kVybranoKontroly = 5;

// Everything a check run reads and writes. The program holds one of these for its whole
// run; tests build their own. Not copyable: the protocol is bound to the catalogue.
struct TKontext {
    Adresare Adr;            // where the code lists are read from
    TStanice Stanice;        // station record
    TVysledek Vysledek;      // result record; checks note their codes here
    TKandidati Kandidati;    // candidate table
    THlasovani Hlasovani;    // voting record
    TKomise Komise;          // names of the other members present
    int Vybrano = 2;         // selection state of the main window

    TCisChyb CiselnikChyb;
    TChybProt ProtokolChyb{CiselnikChyb};

    // Flags of the last check run.
    bool JsouChyby = false;          // blocking error noted
    bool JsouPropustitelne = false;  // passable error (05 .. 11) noted
    bool JsouUpozorneni = false;     // warning (91 .. 98) noted
    std::string ProblemyKomise;      // problem text of check 39

    TKontext();
    TKontext(const TKontext&) = delete;
    TKontext& operator=(const TKontext&) = delete;
};

// Puts Vybrano back to 2 (the main window's rest state) however the scope it guards ends.
class VybranoZpet {
public:
    explicit VybranoZpet(TKontext& k) : k_(k) {}
    ~VybranoZpet() { k_.Vybrano = 2; }
    VybranoZpet(const VybranoZpet&) = delete;
    VybranoZpet& operator=(const VybranoZpet&) = delete;

private:
    TKontext& k_;
};

// Notes the two-digit code `c` ("01" .. "98") in SeznamChyb and sets the class flag and
// ChybaZjistena.
void ZaznamenejChybu(TKontext& k, std::string_view c);

// Candidate k (1 .. 20) stands unless the given name in its slot begins with "-". The
// per-candidate checks throw std::out_of_range for a number outside 1 .. 20.
bool kandidujeKandidat(const TKontext& k, int kand);
// Message parameter naming candidate k: "(kand. č. k)".
std::string parametrKandidata(int kand);

// The round-1 and round-2 checks of the totals.
bool Kontrola01(TKontext& k, bool tiche);  // municipality in OKRSKY.RCD
bool Kontrola02(TKontext& k, bool tiche);  // precinct in OKRSKY.RCD / RZVO.RCD
bool Kontrola03(TKontext& k, bool tiche, std::int64_t& hodnota);  // check number 1
bool Kontrola03(TKontext& k, bool tiche);
bool Kontrola04(TKontext& k, bool tiche);  // round
bool Kontrola05(TKontext& k, bool tiche);
bool Kontrola06(TKontext& k, bool tiche);
bool Kontrola07(TKontext& k, bool tiche);
bool Kontrola08(TKontext& k, bool tiche);
bool Kontrola09(TKontext& k, bool tiche);
bool Kontrola10(TKontext& k, bool tiche);
bool Kontrola11(TKontext& k, bool tiche);
bool Kontrola12(TKontext& k, bool tiche, std::int64_t& hodnota);  // check number 2
bool Kontrola12(TKontext& k, bool tiche);
bool Kontrola13(TKontext& k, int kand);  // candidate with more votes than valid votes
bool Kontrola14(TKontext& k);            // votes add up
bool Kontrola15(TKontext& k);            // no votes beyond the candidate list
bool Kontrola16(TKontext& k, bool tiche, std::int64_t& hodnota);  // check number 3
bool Kontrola16(TKontext& k, bool tiche);
bool Kontrola17(TKontext& k, bool tiche, std::int64_t& hodnota);  // check number 4
bool Kontrola17(TKontext& k, bool tiche);
bool Kontrola18(TKontext& k, bool tiche, std::int64_t& hodnota);  // last candidate with votes
bool Kontrola18(TKontext& k, bool tiche);
bool Kontrola19(TKontext& k, bool tiche);  // last candidate within the list
bool Kontrola20(TKontext& k);              // votes only for standing candidates
bool Kontrola21(TKontext& k);              // round 2: votes only for candidates in it
bool Kontrola62(TKontext& k);
bool Kontrola63(TKontext& k);
bool Kontrola64(TKontext& k);
bool Kontrola70(TKontext& k);
bool Kontrola71(TKontext& k);  // seal
bool Kontrola91(TKontext& k);
bool Kontrola92(TKontext& k);
bool Kontrola93(TKontext& k);
bool Kontrola94(TKontext& k);
bool Kontrola95(TKontext& k);
// `referencni`, when given, receives the reference count R of the precinct (0 when unlisted).
bool Kontrola96(TKontext& k, std::int32_t* referencni = nullptr);
bool Kontrola97(TKontext& k);
bool Kontrola98(TKontext& k, int kand);
bool KontrolaKomise(TKontext& k);  // check 39; fills ProblemyKomise

// The whole check run: clears the protocol, the flags and SeznamChyb, runs every check in
// its fixed order and adds each failure to the protocol. Code-list failures end it with
// ChybaIO.
void ProvedKontroly(TKontext& k);

inline constexpr std::string_view kUvodProblemuKomise = "Nalezené problémy: ";

}  // namespace vx
