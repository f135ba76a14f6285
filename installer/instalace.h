#pragma once
// The installation itself: preparing the working folder from the installation kit once the
// round is known (PripravTemp), and installing a precinct or a take-over point
// (Instaluj): the program directory with the program and its record files, the precinct
// folder, the launchers and the uninstaller, the administrator account and the monitor log
// of a take-over point, and "setup.log".
//
// Messages go to the caller's sink: the wizard shows them in dialogs, the unattended mode
// writes them to standard error. A step that stops the installation (missing archive, …)
// shows its message and returns false; the caller then ends the program. A failure while
// writing (a full disk, a read-only medium, a code list that cannot be converted, …) stops
// the installation: what it had added until then (in the working folder and in PripravTemp
// before) is taken back, and ChybaInstalace says what failed and that nothing stayed.
//
// Every file is written through the helpers of common/soubory.h: flushed before it takes its
// name, its folder flushed after; a killed installation run again ends as one that ran through.
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "installer/pravidla.h"
#include "common/soubory.h"
#include "common/stanice.h"
#include "installer/xml.h"

namespace vx::instalator {

namespace fs = std::filesystem;

inline constexpr std::string_view kZpravaChybiArchiv = "Chybí archiv";
inline constexpr std::string_view kZpravaDelkaArchivu = "Chybná délka archivu";
inline constexpr std::string_view kZpravaRegistry = "Chybí nebo neúplné registry";
inline constexpr std::string_view kZpravaKonec = "Konec instalace";
inline constexpr std::string_view kInstaluji = "Instaluji...";
inline constexpr std::string_view kSpravce = "SPRAVCE";

// An installation stopped by a failure; what it had added is gone again. The message says
// what failed (a full disk in so many words) and what to do.
class ChybaInstalace : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The archive of the kind: prefix + "archvo.compress" (precinct) or + "archiv.compress".
std::string NazevArchivu(bool prebiraciMisto);

// Where the installation's messages and questions go.
struct Zpravy {
    std::function<void(std::string_view)> zprava;     // a message box with OK
    std::function<void(std::string_view)> stav = {};  // the "Instaluji..." label (may be empty)
};

// What the fields of the precinct panel hold when "Instalovat" is pressed.
struct UdajeOkrsku {
    std::string obec;       // municipality code
    std::string nazevObce;  // its name
    std::string okrsek;     // five digits
};

// What the fields of the take-over point panel hold.
struct UdajePM {
    std::string stanice;  // two digits
    std::string cisloPM;
    std::string nazevPM;
    std::string obecPM;     // municipality of the take-over point
    std::string okres;      // its district code (for the protocol)
    bool castecna = false;  // partial installation: only the program file, monitor and MD5Prog
    std::string heslo;      // administrator's password in upper case (full installation only)
    std::string instaluje;  // name of the person who installs
};

// Everything the installation prints in its protocol.
struct UdajeProtokolu {
    bool prebiraciMisto = false;
    std::string titulekOkna;   // "Volba prezidenta republiky"
    std::string pismo;         // printer font name chosen at start
    std::string priponaPisma;  // its suffix (" CE" or "")
    std::string instalacniAdresar;
    std::string datum;  // "yyyymmdd"
    std::string cas;    // "hh:mm"
    // precinct
    std::string obec, nazevObce, okrsek;
    // take-over point
    std::string okres, cisloPM, nazevPM, stanice, instaluje;
    bool castecna = false;
};

// The run-time state of one installation, set up by the start of the wizard.
struct Instalace {
    fs::path adresarInstalatoru;  // the kit folder: archive, packages, settings, KLICE.INI
    fs::path programInstalatoru;  // the installer's own file (copied as the uninstaller)
    NastaveniInstalace nastaveni;
    fs::path slozkaPlochy;
    fs::path slozkaProgramu;
    fs::path instalacniAdresar;  // chosen, or from an earlier installation
    std::string kolo;            // "1" or "2"
    std::string kodSystemu = std::string(kKodSystemu);
    PismoTiskarny pismo{"Courier New CE", " CE"};
    std::vector<std::string> log;  // the log lines ("vw=99", …), saved as setup.log
    // What PripravTemp and Instaluj added so far (taken back when they fail).
    std::vector<Pridano> pridano;
    Hodiny hodiny = SystemoveHodiny();
    Zpravy zpravy;
    // Prints the installation protocol (when the settings ask for it); none: nothing printed.
    std::function<void(const UdajeProtokolu&)> tiskProtokolu;

    bool prebiraciMisto() const { return nastaveni.prebiraciMisto(); }
    fs::path PracovniSlozka() const;
    fs::path ProgramovyAdresar() const;
    void Loguj(std::string radek) { log.push_back(std::move(radek)); }
};

// What an installation asks the machine, in the wizard and in the unattended mode alike; the
// program gives the real printer side and fonts, tests their own.
struct Prostredi {
    std::function<bool()> jeTiskarna;                          // a printer is installed
    std::function<bool(std::string_view)> pevnaSirka;          // a font family is fixed-pitch
    std::function<void(const UdajeProtokolu&)> tiskProtokolu;  // prints the protocol
    Hodiny hodiny = SystemoveHodiny();
    std::istream* vstup = nullptr;  // standard input (password; unattended mode)
};

// Whether the kit can be installed from, nothing written: a kit with a list of its files
// ("SADA.SHA256", obsah_sady.h) matches it, every file the installation takes from the kit
// included; the settings file has its section
// and the archive length, the archive is there with that length, every "Registry" entry
// matches a file, and the archive's directory can be read, holds the program of the kind and
// announces no more than kNejvetsiRozbaleni. The stop message when it cannot.
std::optional<std::string> KontrolaSady(const Instalace& ins);

// A code list as the working folder will hold it, read from the kit with nothing written:
// the package of that name among the files "Registry" names (opened with the key of the
// kind), else the plain file of that name among them. None when the kit delivers it
// otherwise (in the archive) or not at all. ChybaIO, ChybaPeceti or ChybaCiselniku (naming
// the kit's file) when it cannot be read.
std::optional<XmlSeznam> CiselnikSady(const Instalace& ins, std::string_view soubor);

// Prepares the working folder: checks the kit (KontrolaSady; nothing is written for a kit
// that fails), creates the install directory when missing, clears the working folder's files,
// copies the archive and the files named in "Registry", unpacks the archive, makes the
// programs in it executable, opens the code-list packages, and places the uninstaller (and
// what it needs to run: the libraries, plugins and fonts the kit brings beside the installer,
// placed first) in the install directory and in the kit folder (a kit on a read-only medium
// keeps none; that is logged). False after a stop message (the caller ends the program).
bool PripravTemp(Instalace& ins);

// Installs a precinct into its folder "Data/<precinct>.<district>" (NazevSlozkyOkrsku); the
// program directory gets the working folder and what the kit brings beside the installer for
// its programs (obsah_sady.h). Every folder of the same precinct already there, whatever an
// earlier installation named it (SlozkyOkrsku), is the precinct's: one that holds a result
// file ("E…", "O…") is not deleted but moved aside beside it ("00015.01.zaloha-20230113-211503")
// and the final message says where; one without goes. Ends with the message "Konec
// instalace"; outside log mode the working folder is then deleted.
void Instaluj(Instalace& ins, const UdajeOkrsku& okrsek);
// Installs a take-over point, fully or partially.
void Instaluj(Instalace& ins, const UdajePM& pm);

// An installation that stops after PripravTemp (a code-list lookup that ends the program)
// takes back what it added, working folder included, as a failure does.
void ZrusPripravu(Instalace& ins);

}  // namespace vx::instalator
