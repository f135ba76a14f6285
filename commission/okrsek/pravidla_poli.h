#pragma once
// What happens when a field of the entry window of form T/1 is left or one of its radio
// buttons is clicked: where the value goes, how it is normalised, what is recomputed and
// which numbered checks raise a message at once. The window never refuses a value; a broken
// rule gives a message, and the user corrects the field or goes on. Plain C++ over the
// program's context; the window shows the messages.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "commission/checks/kontroly.h"
#include "commission/checks/prepocet.h"

namespace vx {

// The number fields of pages 1 and 2 that a message can be about.
enum class PoleT1 { Kolo, ZapsOsoby, VydObalky, OdevzdObalky, PlatneHlasy, Hlasy, PoslKand };

// The field a message is about; `kandidat` (1 .. 20) names the vote field of PoleT1::Hlasy.
struct CilHlaseni {
    PoleT1 pole = PoleT1::Kolo;
    int kandidat = 0;
    bool operator==(const CilHlaseni&) const = default;
};

enum class DruhHlaseni { Blokujici, Propustitelna, Upozorneni };

// One message of a field rule: the error number, its parameter text (empty for none), its
// kind (the looks of the message dialog) and the field it is about.
struct Hlaseni {
    std::int32_t chyba = 0;
    std::string param;
    DruhHlaseni druh = DruhHlaseni::Blokujici;
    CilHlaseni cil;
    bool iInfo() const { return druh == DruhHlaseni::Upozorneni; }
    bool iPropust() const { return druh == DruhHlaseni::Propustitelna; }
    bool operator==(const Hlaseni&) const = default;
};

// Outcome of leaving a number field: the text the field gets back (the stored value in
// decimal) and the messages to raise, in order.
struct PoOpusteni {
    std::string text;
    std::vector<Hlaseni> hlaseni;
};

// A number field read with the default 0: decimal digits, blanks around them allowed, give
// their value; any other text (also a pasted sign or letter) and a value beyond 32 bits give 0.
std::int64_t prectiCislo(std::string_view text);

// iStr with iChar put in front as often as needed to reach iLen characters; a longer iStr
// comes back unchanged.
std::string padl(std::string_view iStr, std::size_t iLen, char iChar);

// ---- Page 1: the round and the four totals ----

// Stores the field, writes check numbers 1 and 2 (PrepocitejKC) and runs its checks; at most
// one message, about this field. Checks 91 to 97 note their codes as in a check run; check
// 93 is noted for 2,000 registered persons or more even when a reference count hides its
// message.
PoOpusteni OpustPoleT1(TZaznamyOkrsku& k, PoleT1 pole, std::string_view text);

// ---- Page 2: votes per candidate and the last candidate number ----

// Stores the votes of candidate `kand` (1 .. 20), recomputes the record (ProcDopoctiT1) and
// raises, in this order and not as alternatives: 14 about the first standing candidate when
// `kand` is the last standing one and the votes do not add up, 13, 15, and in round 2 the
// warning 98. The caller refills pages 1 and 2 from the record afterwards.
PoOpusteni OpustHlasy(TZaznamyOkrsku& k, int kand, std::string_view text, int minCKAND, int maxCKAND,
                      const ZdrojCasu& hodiny, const ZdrojNahody& nahoda);

// Stores the last candidate number; message 19 when it lies beyond the candidate list, else
// 18 with the computed number when it differs from the highest number with votes.
PoOpusteni OpustPoslKand(TZaznamyOkrsku& k, std::string_view text);

// ---- Pages 0 and 3: the texts of the voting record ----

enum class TextT1 {
    Zahajeno1,
    Ukonceno1,
    Zahajeno2,
    Ukonceno2,
    OdrocenoD,
    OdrocenoH,
    OdrocenoM,
    DuvodOdroc,
    ProdlouzD,
    ProdlouzH,
    ProdlouzM,
    DuvodProdl,
    PrerusD,
    PrerusOd,
    PrerusDo,
    DuvodPrer,
    StizListu,
    ClenuOVKC,
    ClenuOVKP,
    Zapisovat,
    PoverPred,
    Ostatni,
};
inline constexpr std::size_t kPocetTextu = 22;

// The voting record's field of a text, and its maximum length in characters.
std::string& textHlasovani(THlasovani& h, TextT1 pole);
const std::string& textHlasovani(const THlasovani& h, TextT1 pole);
std::size_t maxDelka(TextT1 pole);

// Stores the text as the record file keeps it: windows-1250 (a character it lacks becomes
// "?") cut to the field's length. An hour or minute that is "0" after trimming blanks is
// stored empty ("00" stays).
void UlozText(THlasovani& h, TextT1 pole, std::string_view text);

// ---- Page 0: the yes/no flags ----

enum class Priznak { Odroceno, Prodlouzeno, Preruseno, Stiznosti, Schranka };
inline constexpr std::size_t kPocetPriznaku = 5;

std::string& priznak(THlasovani& h, Priznak p);
const std::string& priznak(const THlasovani& h, Priznak p);
// A click on the "nebylo"/"nebyla"/"nebyly" button writes "N", on the other one "B".
void NastavPriznak(THlasovani& h, Priznak p, bool b);
bool jeB(const THlasovani& h, Priznak p);
// A flag that is neither "N" nor "B" becomes "N" (as the window shows it).
void NormalizujPriznaky(THlasovani& h);

// ---- Page 3: the member grid ----

// Rows of the grid (the heading row and the name rows) for the members present: n rows for
// n of 2 or more, otherwise 2 (one name row).
int radkuMrizky(const THlasovani& h);
// The label of name row r: r + 1 and a full stop ("2." in row 1); the recorder is member 1.
std::string poradiClena(int radek);

}  // namespace vx
