#pragma once
// The rules of the installation wizard as plain functions: the names of the installer and
// of what it installs, the start (system code, printer, font, settings file, an earlier
// installation), the round by date, the program directory name, what an earlier
// installation left in the program directory, and the rule of every field. The wizard
// window and the unattended mode both use them, so both behave alike.
#include <array>
#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/nastaveni.h"
#include "installer/vyhledani.h"

namespace vx::instalator {

namespace fs = std::filesystem;

// ---- Names ----

// The installer prefix: it names the archive, the code-list packages and the program
// directory of a take-over point.
inline constexpr std::string_view kPrefix = "VX";
// The commission program: its file and the stem of its program directory.
inline constexpr std::string_view kProgramOkrsku = "VUVidurE";
// The data-capture program of a take-over point (delivered by its own archive) and the stem
// of its program directory.
inline constexpr std::string_view kProgramPM = "VXdevod";
inline constexpr std::string_view kAdresarPM = "VXDevod";
// The uninstaller copy of the installer, its launcher and the start-menu folder.
inline constexpr std::string_view kOdinstalator = "Odebrat2023.EXE";
// What the programs of a kit assembled the release way bring beside themselves: their shared
// libraries, Qt plugins, fonts and translations, and the qt.conf that points Qt there.
inline constexpr std::string_view kSlozkaKnihoven = "knihovny";
inline constexpr std::string_view kQtConf = "qt.conf";
// What lies beside the uninstaller in the install directory for it to run, and the
// uninstaller itself: the uninstallation removes them last of all, in this order (its own
// file at the very end; a running program keeps the libraries and fonts it has loaded), and
// only they may be left when an interrupted uninstallation is run again without its launcher.
inline constexpr std::array<std::string_view, 3> kSouboryOdinstalatoru = {kSlozkaKnihoven, kQtConf, kOdinstalator};
inline constexpr std::string_view kOdkazOdinstalatoru = "Odebrat2023.lnk";
inline constexpr std::string_view kSlozkaNabidky = "Davor2023";
inline constexpr std::string_view kVychoziAdresar = "Davor";
inline constexpr std::string_view kPracovniSlozka = "temp";
// The log of an installation, written into the program directory as its last step.
inline constexpr std::string_view kSouborLogu = "setup.log";
inline constexpr std::string_view kNazevOdkazu = "Prezident-Pořízení";

// Operating-system code written into the station record: on Linux always "99".
inline constexpr std::string_view kKodSystemu = "99";

// ---- Messages ----

inline constexpr std::string_view kZpravaTiskarna =
    "Pro použití okrskového programu je potřeba mít instalovánu tiskárnu!!!";
inline constexpr std::string_view kZpravaPismo = "Nepodařilo se nastavit font\nCourier New (Courier New CE)";
inline constexpr std::string_view kZpravaMaloMista = "Málo místa pro instalaci";
inline constexpr std::string_view kZpravaDemoverze =
    "Před instalací demoverze je třeba odebrat aktuálně nainstalované okrsky";
inline constexpr std::string_view kOtazkaOkrsek = "Okrsek";
inline constexpr std::string_view kTitulekOkna = "Volba prezidenta republiky";
inline constexpr std::string_view kTitulekOkrsku = "Instalace programu pro okrskové volební komise";
inline constexpr std::string_view kTitulekPM = "Instalace programu pro pořízení okrskových výsledků";

// ---- Start ----

// Whether a program file name makes the program the uninstaller: it begins with "ODEBRAT"
// in any letter case.
bool JeOdinstalator(std::string_view jmenoSouboru);

// The printer check: the message that ends the program when no printer is installed.
std::optional<std::string> KontrolaTiskarny(bool jeTiskarna);

struct PismoTiskarny {
    std::string nazev;    // "Courier New CE" or "Courier New"
    std::string pripona;  // " CE" or ""
    bool operator==(const PismoTiskarny&) const = default;
};
// The printer font: "Courier New CE" when it is fixed-pitch, else "Courier New" when that is;
// none when neither is (the wizard then shows kZpravaPismo and goes no further).
// `pevnaSirka` tells whether a family is fixed-pitch (the wizard measures "iiiiiiiiii"
// against "mmmmmmmmmm").
std::optional<PismoTiskarny> ZvolPismo(const std::function<bool(std::string_view)>& pevnaSirka);

// The settings file of an installer: its file name upper-cased, without an extension ".EXE",
// with ".INI". A name ending in "O" (ZODOZAVO) takes its own ".INI" at once; otherwise, when
// a file with "O.INI" exists too, `zeptej` asks kOtazkaOkrsek: yes takes the "O.INI" file,
// no the ".INI" file. Files are looked for in `adresar` without regard to case.
fs::path ZvolSouborNastaveni(const fs::path& adresar, std::string_view jmenoInstalatoru,
                             const std::function<bool(std::string_view)>& zeptej);

// The sections "Instalace" and "Registry" of the settings file.
struct NastaveniInstalace {
    std::string Misto;         // "Okrsek" or "PrebiraciMisto"
    std::string demo;          // "A" / "N"
    std::string Log;           // "A": log mode
    std::string DelkaArchivu;  // expected archive size (decimal)
    std::string MD5Prog;
    std::string Protokol;               // "A": print the installation protocol
    std::vector<std::string> Registry;  // values of the keys "0", "1", … (lines of the section)
    fs::path soubor;
    // What the file lacks: its section "Instalace" or the key "DelkaArchivu" (a message naming
    // the file); empty when both are there.
    std::string chyba;

    bool prebiraciMisto() const { return Misto == "PrebiraciMisto"; }
    bool jeDemo() const { return demo == "A"; }
    bool logovani() const { return Log == "A"; }
    bool tisknoutProtokol() const { return Protokol == "A"; }
};
// ChybaIO when the file cannot be read. A key of "Registry" that is missing gives an empty
// value (which then matches no file).
NastaveniInstalace NactiNastaveniInstalace(const fs::path& soubor);

// Why an installation cannot go into the folder (made when missing): a medium that is
// read-only, a folder the user may not write into, too little room (kZpravaMaloMista); none
// when it can. Nothing is created.
std::optional<std::string> NelzeInstalovatDo(const fs::path& adresar);

// The start-menu folder of the installations (an existing one in any letter case).
fs::path SlozkaNabidky(const fs::path& slozkaProgramu);
// The install directory of an earlier installation: the working directory of the launcher
// "Odebrat2023.lnk" in the start-menu folder, whether it still exists or not; none without
// the launcher. ChybaIO / ChybaOdkazu when the launcher cannot be read.
std::optional<fs::path> NajdiInstalaci(const fs::path& slozkaProgramu);

// ---- Round ----

// The clock of the installer; tests give a fixed time.
using Hodiny = std::function<std::tm()>;
Hodiny SystemoveHodiny();
// "yyyymmdd", "hh:nn:ss", "hh:mm".
std::string Datum(const std::tm& t);
std::string Cas(const std::tm& t);
std::string CasHM(const std::tm& t);

// The round by date: "2" after 15 January 2023, else "1".
std::string KoloPodleData(std::string_view dnes);
// Whether the round field holds a round ("1" or "2").
bool PlatneKolo(std::string_view kolo);

// ---- Program directory ----

// "VUVidurE.K1" for a precinct of round 1, "VXDevod.K2" for a take-over point of round 2;
// without ".K" when the round is neither "1" nor "2".
std::string NazevAdresare(bool prebiraciMisto, std::string_view kolo);
// The shortcut name: "Prezident-Pořízení", " K" and the round, for a precinct a blank and
// the five-digit precinct number, ".lnk".
std::string NazevOdkazu(std::string_view kolo, std::string_view okrsek5);

// ---- The precinct folder ----

// The district number of a municipality's coco list as it names precinct folders: OBVOD cut
// to two characters and padded on the left with "0"; "" for "00" or none.
std::string ObvodZCoco(const SeznamHodnot& coco);
// The precinct folder under "Data" and the launcher's argument: the five-digit precinct
// number, a dot and the district number ("00015.01"); the number alone when the municipality
// has no district number. A precinct's folder has this one name at every installation.
std::string NazevSlozkyOkrsku(std::string_view okrsek5, std::string_view obvod);
// What marks a precinct folder moved aside by a later installation ("00015.01.zaloha-…").
inline constexpr std::string_view kZnackaZalohy = ".zaloha-";
// The folders of a precinct under `data`, whatever an installation (also an earlier version)
// named them: the precinct number alone, or the number, a dot and anything. Folders moved
// aside are among them only with `iZalohy`. Sorted by name; symbolic links are none.
std::vector<fs::path> SlozkyOkrsku(const fs::path& data, std::string_view okrsek5, bool iZalohy = false);

// ---- What an earlier installation left in the program directory ----

struct PredchoziOkrsek {
    Hlaseni hlaseni;            // UkoncitProgram: the demo installer over a real installation
    bool nalezena = false;      // an earlier installation prefills the municipality
    bool demoOdebrana = false;  // the demo installation was removed (full installer over the demo)
    std::string obec;           // obec of the last file
    std::string nazevObce;      // nazevobce of the last file
    std::string obvod;          // district number of the last file ("01"), "" for none or "00"
    SeznamHodnot coco;          // the last file's list
};
// Reads every "coco*.txt" of the program directory (in name order). The district number of
// the last one stays in use. `demo` is the settings value as it stands: a full installer
// (demo=N) over the demo precinct ("999999") deletes the demo installation (program
// directory and its two launchers); the demo installer (demo=A) over a real precinct stops
// with kZpravaDemoverze; otherwise (any other value too) the municipality is prefilled.
PredchoziOkrsek NactiCoco(const fs::path& programovyAdresar, std::string_view demo, std::string_view kolo,
                          const fs::path& slozkaPlochy, const fs::path& slozkaProgramu);
// The same outcome with nothing deleted: `demoOdebrana` then says that NactiCoco would remove
// the demo installation (an unattended installation checks everything before it writes).
PredchoziOkrsek ZjistiCoco(const fs::path& programovyAdresar, std::string_view demo);

struct PredchoziPM {
    bool nalezena = false;  // "pm.txt" was found: station and number are fixed
    // ... and the installation that left it was finished (its "setup.log" is there): only
    // then is a partial installation proposed. A full installation stopped half way leaves
    // "pm.txt" early, and a partial one over it would report success with files missing.
    bool dokoncena = false;
    std::string stanice, cisloPM, nazevPM, okres, obec;
};
PredchoziPM NactiPM(const fs::path& programovyAdresar);

// ---- Field rules ----
// Each returns whether the value is accepted; a refused value is cleared by the window and
// the focus stays (or returns) as the wizard says.

// Upper case as the upper-case fields show it (ASCII and Czech letters).
std::string Velkymi(std::string_view text);

// Install drive/folder: a path must be absolute.
// Municipality field: at most 6 digits. Precinct field: at most 5 digits. Station: 2 digits.
bool JenCislice(std::string_view text, std::size_t maxDelka);

// Station: empty or 0 refused; one digit gets a "0" in front ("7" -> "07").
std::optional<std::string> CisloStanice(std::string_view stanice);
// Password: at least 7 characters (taken in upper case, at most 15).
bool PlatneHeslo(std::string_view heslo);
// Repetition: not empty and equal to the password.
bool ShodneOpakovaniHesla(std::string_view heslo, std::string_view opakovani);
// Installer's name: at least 3 characters (at most 15).
bool PlatneJmenoInstalujiciho(std::string_view jmeno);

inline constexpr std::size_t kMinDelkaHesla = 7;
inline constexpr std::size_t kMaxDelkaPole = 15;
inline constexpr std::size_t kMinDelkaJmena = 3;

}  // namespace vx::instalator
