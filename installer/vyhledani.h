#pragma once
// The code-list lookups behind the fields of the installation wizard: the municipality, the
// precinct range, the take-over point and the district of the station. They only compute;
// the caller shows the message and, where the outcome says so, ends the program. The same
// functions serve an unattended installation.
#include <filesystem>
#include <string>
#include <string_view>

#include "installer/seznam_hodnot.h"
#include "installer/xml.h"
#include "common/stanice.h"

namespace vx::instalator {

namespace fs = std::filesystem;

inline constexpr std::string_view kSouborObciXml = "vxcoco.xml";
inline constexpr std::string_view kSouborOkresuXml = "cnumnuts.xml";
inline constexpr std::string_view kSouborPMXml = "cispm.xml";

inline constexpr std::string_view kZpravaNenalezenCiselnikObci = "Nenalezen číselník obcí";
inline constexpr std::string_view kZpravaChybneCisloObce = "Chybně zadané číslo obce";
inline constexpr std::string_view kZpravaChybneCisloOkrsku = "Chybně zadané číslo okrsku";
inline constexpr std::string_view kZpravaNenalezenKxml = "Nenalezen soubor *.kxml";
inline constexpr std::string_view kZpravaNenalezenCiselnikPM = "Nenalezen číselník pm";

// What the caller does after a lookup.
enum class Dusledek {
    Pokracovat,      // the value is good; go on
    OpravitPole,     // show `zprava`, clear the field and give it the focus back
    UkoncitProgram,  // show `zprava` and end the program
};

struct Hlaseni {
    Dusledek dusledek = Dusledek::Pokracovat;
    std::string zprava;  // empty for Pokracovat
    bool ok() const { return dusledek == Dusledek::Pokracovat; }
};

// ---- Municipality (leaving the municipality field) ----

struct NalezenaObec {
    Hlaseni hlaseni;
    std::string nazevObce;  // NAZEVOBCE of the row
    SeznamHodnot coco;      // every value of the row, in its order
};

// Looks the municipality code up in "vxcoco.xml" of the working folder: the first row whose
// OBEC equals the text exactly. Missing list: "Nenalezen číselník obcí", end. No such row:
// "Chybně zadané číslo obce", correct the field. A list that cannot be read: its error, end.
NalezenaObec NajdiObecVeSlozce(const fs::path& pracovniSlozka, std::string_view cisloObce);
// The same lookup in a list already read (nothing written). A matching row with a control
// character in a value (a line break would inject a line into "coco.txt") is a damaged
// list: its error naming the file and the row, end.
NalezenaObec NajdiObec(const XmlSeznam& obce, std::string_view cisloObce);

// ---- Precinct range (leaving the precinct field) ----

struct OverenyOkrsek {
    Hlaseni hlaseni;
    std::string okrsek;  // the precinct padded with "0" to five characters ("00012")
};

// Pads the precinct to five characters and checks it against the range of the coco list
// (the MINOKRSEK1 line and the line after it). In range: saves the list as "coco.txt" in the
// working folder. Outside the range, or not a number: "Chybně zadané číslo okrsku", correct
// the field. A list without a usable range, or a failed save: its error, end.
OverenyOkrsek OverAUlozOkrsek(const fs::path& pracovniSlozka, const SeznamHodnot& coco, std::string_view cisloOkrsku);
// The range check alone; nothing is saved.
OverenyOkrsek OverOkrsek(const SeznamHodnot& coco, std::string_view cisloOkrsku);

// ---- Take-over point (after the station field's own rule) ----

struct NalezenePM {
    Hlaseni hlaseni;
    std::string cisloPM;    // from the package name, for the take-over point field
    bool nalezeno = false;  // a row of "cispm.xml" matched; only then are the next four set
    std::string nazevPM;    // NAZEVPOU
    std::string okres;      // OKRES
    std::string obecPM;     // OBECPOU
    SeznamHodnot pm;        // the row's values and STANICE=<station>, saved as "pm.txt"
};

// Name of the code-list package that identifies the take-over point: prefix + "*" + round +
// "K*.kxml", the first in the installer folder.
std::string MaskaBalickuPM(std::string_view prefix, std::string_view kolo);
// The take-over point number of a package file name: the three characters before ".kxml".
std::string CisloPMZBalicku(std::string_view jmenoBalicku);

// Finds the package (none: "Nenalezen soubor *.kxml", end), takes the number from its name,
// looks it up in "cispm.xml" of the working folder (missing: "Nenalezen číselník pm", end;
// CPOU padded with "0" to three characters), and saves the pm list as "pm.txt" in the
// working folder. A take-over point not in the list is no error: the pm list then holds
// only the station. Its row with a control character in a value is a damaged list (error
// naming the file and the row, end).
NalezenePM NajdiPrebiraciMisto(const fs::path& adresarInstalatoru, std::string_view prefix, std::string_view kolo,
                               const fs::path& pracovniSlozka, std::string_view stanice);

// ---- District of the station record ----

// Sets Okres and NazevOkresu of the station from "cnumnuts.xml" of the working folder, for the
// district code OKRES of the coco list ("coco.txt" of the working folder) of a precinct, or of
// the pm list of a take-over point ("pm.txt" of the program directory when present, else of
// the working folder). The last matching row wins; without a match the fields stay.
// ChybaIO / ChybaCiselniku when a list is missing or unreadable.
void NajdiOkres(const fs::path& pracovniSlozka, const fs::path& programovyAdresar, bool prebiraciMisto,
                TStanice& stanice);

}  // namespace vx::instalator
