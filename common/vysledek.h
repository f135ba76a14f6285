#pragma once
// The result record of the precinct and its sealed "E" / "O" file: the 356-character line
// at fixed positions, the file name, loading and crash-safe saving, and the pure
// recomputation of the check numbers, control sum and seal from the fields.
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "common/nastaveni.h"
#include "common/stanice.h"

namespace vx {

inline constexpr std::size_t kDelkaRadkuVysledku = 356;

// Identification of the precinct: it only serves the file name.
struct IdentOkrsku {
    std::string Obec;  // text[6]
    std::int32_t Okrsek = 0;
};

struct TVysledek {
    std::int32_t Verze = 0;
    std::int32_t Oprava = 0;
    std::int32_t ChybaZjistena = 0;
    std::int32_t Obec = 0;
    std::int32_t Okrsek = 0;
    std::int32_t T1KC_1 = 0;
    std::int32_t Kolo = 0;
    std::int32_t ZapsOsoby = 0;
    std::int32_t VydObalky = 0;
    std::int32_t OdevzdObalky = 0;
    std::int32_t PlatneHlasy = 0;
    std::int32_t T1KC_2 = 0;
    std::array<std::int32_t, 20> Hlasy{};  // Hlasy[0] is candidate 1
    std::int64_t T1KC_3 = 0;
    std::int64_t T1KC_4 = 0;
    std::int32_t PoslKand = 0;
    std::int64_t KontrolniSoucet = 0;
    std::string SeznamChyb;    // text[50]: two-digit error codes one after another
    std::string DatumVypoctu;  // text[8] "yyyymmdd"
    std::string CasVypoctu;    // text[6] "hhnnss"
    std::int32_t Puvod = 0;
    std::int32_t KodSystemu = 0;
    std::int32_t NahodneCislo = 0;
    double Pecet = 0;

    // Reserved fields of the line, named by their position. This program writes them as
    // 0 or blank (VymazRezervy); a file from elsewhere keeps its values through a load and
    // a save.
    double Rezerva210 = 0;        // real, 10
    std::string Rezerva223;       // text, 1
    std::int32_t Rezerva224 = 0;  // number, 2
    std::string Rezerva226;       // text, 15
    std::string Rezerva241;       // text, 8
    std::string Rezerva249;       // text, 6
    double Rezerva255 = 0;        // real, 10
    std::int32_t Rezerva265 = 0;  // number, 2
    std::string Rezerva267;       // text, 15
    std::string Rezerva282;       // text, 8
    std::string Rezerva290;       // text, 6
    double Rezerva296 = 0;        // real, 10
    std::int32_t Rezerva312 = 0;  // number, 6
    std::int32_t Rezerva318 = 0;  // number, 6
    double Rezerva335 = 0;        // real, 11
    double Rezerva346 = 0;        // real, 11

    bool operator==(const TVysledek&) const = default;
};

// ---- The line ----

// A line that cannot be read or a record that cannot be written as a line (a number wider
// than its field). Czech message naming the field and its position.
class ChybaRadku : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class DruhPole { Cislo, Text, Realne };

// One field of the line: position from 1, width, kind, name of the record field and a
// Czech label (for listings such as the verifying tool's).
struct PoleVysledku {
    int pozice;
    int sirka;
    DruhPole druh;
    std::string_view nazev;
    std::string_view popis;
};

// All fields of the line in order of position, the 20 candidate votes one by one
// ("Hlasy[1]" … "Hlasy[20]").
const std::vector<PoleVysledku>& polaVysledku();

// The 356 characters: numbers right-aligned and blank-padded, texts left-aligned and
// blank-padded (cut to the width; characters outside printable ASCII become "?"), reals
// with no decimals right-aligned. ChybaRadku when a number does not fit its width.
std::string radekVysledku(const TVysledek& v);
// The fields of a line: numbers and reals as the writer writes them (leading blanks, an
// optional sign, decimal digits), texts as they stand (trailing blanks kept). ChybaRadku for
// a line that is not exactly 356 characters long, a field that does not convert, or a text
// holding a character outside printable ASCII (which the writer never writes).
TVysledek ctiRadekVysledku(std::string_view radek);
// The text of one field of a line (`radek` must be at least 356 characters).
std::string_view textPole(std::string_view radek, const PoleVysledku& pole);

// ---- Record operations ----

// Every number 0, every text empty (reserved fields too).
void VymazVysledek(TVysledek& v);
// Every reserved field 0 or blank.
void VymazRezervy(TVysledek& v);

// A text read as a whole number: leading blanks, an optional sign and digits, nothing else;
// 0 when it is not one (or does not fit 32 bits).
std::int64_t cisloNebo0(std::string_view text);

// Pure recomputation from the fields (nothing else is read):
// check number 1 := (Obec × 100000 + Okrsek) mod 7 in floating point, truncated;
std::int32_t SpoctiT1KC1(const TVysledek& v);
// check number 2 := Kolo + ZapsOsoby + VydObalky + OdevzdObalky + PlatneHlasy;
std::int64_t SpoctiT1KC2(const TVysledek& v);
// check number 3 := sum of k × Hlasy[k];
std::int64_t SpoctiT1KC3(const TVysledek& v);
// check number 4 := T1KC_2 + T1KC_3 (the stored ones);
std::int64_t SpoctiT1KC4(const TVysledek& v);
// the highest k with Hlasy[k] > 0, 0 when none;
std::int32_t SpoctiPoslKand(const TVysledek& v);
// Verze + Oprava + ChybaZjistena + Obec + Okrsek + T1KC_1 + T1KC_2 + T1KC_3 + T1KC_4 +
// PoslKand (the stored values), wrapping like a 32-bit integer;
std::int64_t SpoctiKontrolniSoucet(const TVysledek& v);
// DatumVypoctu as a number (0 if not one) + KontrolniSoucet (stored) + CasVypoctu as a
// number (0 if not one) + NahodneCislo, in floating point.
double SpoctiPecet(const TVysledek& v);

// One item of the verification of a record: the stored value, the recomputed one.
struct OvereniPole {
    std::string_view nazev;
    std::string_view popis;
    std::string ulozeno;
    std::string spocteno;
    bool shoda = false;
};
// Check numbers 1 to 4, the last candidate, the control sum and the seal, each recomputed
// from the stored fields and compared with its stored value (the seal by value).
std::vector<OvereniPole> overVysledek(const TVysledek& v);

// ---- The file ----

// Name of the result file: state letter ("E" or "O"), round letter, Obec, ".", the precinct
// number as five digits ("EZ999997.00007"). std::invalid_argument for another state letter
// or a municipality code that is not 1 to 6 letters or digits (it never becomes a path).
std::string nazevVysledku(const IdentOkrsku& id, char stav, char pismenoKola);
// What a result file's name says: the state and round letters (upper case), the
// municipality code as it stands in the name and the precinct number.
struct NazevVysledku {
    char stav, kolo;
    std::string obec;
    std::int64_t okrsek;
};
// The parts of a file name that has the form of a result file's name, in any letter case
// ("OR529303.00002", "ez999997.00007"); none for another name.
std::optional<NazevVysledku> rozeberNazevVysledku(std::string_view jmeno);
// Whether a file name has the form of a result file's name, in any letter case.
bool jeNazevVysledku(std::string_view jmeno);
// The file in the data directory (found without regard to case when it exists).
fs::path cestaVysledku(const Adresare& adr, const TStanice& stanice, const IdentOkrsku& id, char stav);
// Obec and Okrsek of the station record.
IdentOkrsku identOkrsku(const TStanice& stanice);

// Loads the record from the file of state `stav`. The record is emptied first; a missing
// file leaves it empty. The file is unsealed with the key through the station directory's
// "data.comp" and "data.temp", which are deleted afterwards, also after a failure.
// ChybaPeceti (naming the result file) when the file is foreign or damaged: the record is
// then empty. ChybaIO for other failures.
void NactiVysledek(const Adresare& adr, const TStanice& stanice, const IdentOkrsku& id, char stav, TVysledek& v,
                   const KlicBlowfish& klic);
// The same with the result-file key of the program directory's KLICE.INI (ChybaNastaveni
// when it is missing or malformed; the record is then empty).
void NactiVysledek(const Adresare& adr, const TStanice& stanice, const IdentOkrsku& id, char stav, TVysledek& v);

// Stores the record as the file of state `stav` and removes the file it replaces: the new
// file is sealed completely under a temporary name in the data directory, flushed to disk
// and renamed into place; only then, when there was no file of that state before, an "E"
// file of the precinct is deleted. Killed at any moment, the precinct keeps at least one
// whole result file. A record that does not fit the line, or a missing key, writes nothing.
// `predPrejmenovanim` runs after the flush, before the rename (tests stop there).
void UlozVysledek(const Adresare& adr, const TStanice& stanice, const IdentOkrsku& id, char stav, const TVysledek& v,
                  const KlicBlowfish& klic, const std::function<void()>& predPrejmenovanim = {});
void UlozVysledek(const Adresare& adr, const TStanice& stanice, const IdentOkrsku& id, char stav, const TVysledek& v);

// Stores the record as the precinct's one result file, of state `stav`, in place of the
// other state's file. The precinct never holds both files nor none, whenever the process
// stops: storing "O" over an "E" file seals the new content into the "E" file and then
// renames that file to the "O" name; storing "E" over an "O" file first renames the "O"
// file to the "E" name and then seals the new content into it. Each file is written whole
// under a temporary name, flushed and renamed into place; an "O" file never holds anything
// but a result stored as "O". A record that does not fit the line writes nothing (ChybaIO).
void UlozJedinyVysledek(const Adresare& adr, const TStanice& stanice, const IdentOkrsku& id, char stav,
                        const TVysledek& v, const KlicBlowfish& klic);

}  // namespace vx
