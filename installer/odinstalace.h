#pragma once
// Removing installed precincts and take-over points: the work behind the uninstaller's window
// and its unattended command line. The installer, copied into the install directory as
// "Odebrat2023.EXE", is the uninstaller; its start-menu folder ("Davor" and the year) holds
// one launcher per installed precinct or take-over point and its own launcher
// "Odebrat2023.lnk", whose working directory is the install directory.
//
// Nothing outside the install directory recorded by that launcher is ever deleted (apart
// from the launchers themselves and the start-menu folder): a launcher whose working
// directory lies elsewhere, or whose precinct argument is not a plain folder name, is left
// alone with a message, and so is everything when the uninstaller's own launcher is missing.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vx::instalator {

namespace fs = std::filesystem;

// The year in the uninstaller's name: the four characters before the four-character
// extension at the end of its path ("…/Odebrat2023.EXE" gives "2023"); empty for a shorter path.
std::string RokOdinstalace(const fs::path& programCesta);

// One line of the uninstaller's list: the launcher's name without ".lnk"
// ("Prezident-Pořízení K1 00015") and whether it is checked for removal.
struct PolozkaOdinstalace {
    std::string nazev;
    bool zaskrtnuta = false;
    bool operator==(const PolozkaOdinstalace&) const = default;
};

enum class DruhHlaseni { Informace, Varovani, Chyba };
// Where the messages go: message boxes in the window, standard error on the command line.
using HlaseniOdinstalace = std::function<void(DruhHlaseni, const std::string&)>;

// The two closing messages.
inline constexpr std::string_view kUplnaOdinstalace = "Byla provedena úplná odinstalce";
inline constexpr std::string_view kOdeberteAdresar = "Pro úplnou odinstalaci odeberte adresář ";

enum class StavOdebrani {
    PrazdnySeznam,  // nothing was listed: the program ends without a message
    Zbyva,          // something is still listed: the window stays open
    Dokonceno,      // nothing is left: the folders are gone, the program ends
};

struct VysledekOdebrani {
    StavOdebrani stav = StavOdebrani::Zbyva;
    std::vector<std::string> odebrane;    // items removed, in list order
    std::vector<std::string> preskocene;  // checked items left alone (each with a message)
    bool chyba = false;                   // a launcher could not be read, or something was left alone
};

class Odinstalace {
public:
    // The uninstaller at `programCesta` with the user's desktop and applications folders.
    explicit Odinstalace(const fs::path& programCesta);
    // The same with the two folders given.
    Odinstalace(const fs::path& programCesta, fs::path slozkaPlochy, fs::path slozkaProgramu);

    const std::string& Rok() const { return rok_; }
    // The start-menu folder: "Davor" and the year under the applications folder (an existing
    // folder of that name in any letter case is used).
    fs::path SlozkaNabidky() const;
    // The install directory from the uninstaller's launcher (with a trailing "/"); none when
    // the launcher is missing, unreadable, does not start the uninstaller, or names no
    // absolute directory.
    std::optional<fs::path> InstalacniAdresar() const;

    // Lists the launchers of the start-menu folder whose name has a hyphen after its first
    // character (the uninstaller's own launcher has none), sorted, all unchecked.
    void SeznamOdkazu();
    const std::vector<PolozkaOdinstalace>& Polozky() const { return polozky_; }
    void Zaskrtni(std::size_t index, bool zaskrtnout);
    // Checks every item, or unchecks every item.
    void OdebratVse(bool zaskrtnout);
    // Checks every item of the precinct `cislo` (its five digits at the end of the name, in
    // every round); whether there was one. A take-over point has no precinct number.
    bool ZaskrtniOkrsek(long cislo);
    // Checks the item of that name; whether there is one.
    bool ZaskrtniPolozku(std::string_view nazev);
    bool NecoZaskrtnuto() const;

    // Removes the checked items in list order: a take-over point's program directory whole;
    // a precinct's folders under "Data" (every one of its number, moved aside ones too), and
    // the program directory too when no other precinct is left in it; then both launchers of
    // the item, the start-menu one last. Lists again; when nothing is left, deletes the working
    // folder "temp" of the install directory, our temporary files there, the start-menu folder
    // and, last of all, what the uninstaller needs to run (the libraries, plugins and fonts it
    // brought beside itself: "knihovny/", "qt.conf") and its own file, and removes the
    // install directory when it is empty. Every deletion is flushed to the disk, and an
    // uninstallation stopped anywhere ends as one that ran through when it is run again: with
    // nothing listed it finishes the end (also when only the uninstaller is left in its
    // folder). The closing message (or why something was left alone) goes to `hlaseni`.
    VysledekOdebrani OdeberZaskrtnute(const HlaseniOdinstalace& hlaseni);

private:
    // The end of an uninstallation: see OdeberZaskrtnute.
    void dokonci(const fs::path& instalace, const fs::path& koren, const fs::path& nabidka,
                 const std::function<void(DruhHlaseni, const std::string&)>& hlas) const;

    fs::path program_;
    std::string rok_;
    fs::path plocha_;
    fs::path programy_;
    std::vector<PolozkaOdinstalace> polozky_;
};

// The uninstaller's command line, for administrators who remove installations unattended.
// `argumenty` are the arguments after the program name. Messages go to standard error, the
// list (--seznam) to standard output. Returns 0 on success, 1 when something could not be
// removed or was not installed, 2 for a wrong command line.
int HlavniOdinstalace(const fs::path& programCesta, const std::vector<std::string>& argumenty);

}  // namespace vx::instalator
