#pragma once
// The installer's small layer over the desktop: the user's desktop and applications folders
// (XDG), shortcuts kept as freedesktop launchers, silent deletion of a folder tree and the
// file systems that have room for an installation. The wizard, the installation and the
// uninstaller use only this layer.
//
// A shortcut keeps the name the installer gives it ("Prezident-Pořízení K1 00015.lnk"); on
// disk it is the launcher of that name with the extension ".desktop", which desktops show
// and start. Every function here takes the ".lnk" name.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "common/jednotky.h"

namespace vx::instalator {

namespace fs = std::filesystem;

struct TShellLinkInfo {
    std::string PathName;          // target program
    std::string Arguments;         // its argument ("" for none)
    std::string Description;       // comment
    std::string WorkingDirectory;  // working directory, with a trailing "/"
    std::string IconLocation;
    int IconIndex = 0;
    int ShowCmd = 1;  // normal window
    std::uint16_t HotKey = 0;
    bool operator==(const TShellLinkInfo&) const = default;
};

// A shortcut that cannot be read. The message is Czech and names the file.
class ChybaOdkazu : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The user's desktop folder: XDG_DESKTOP_DIR of "user-dirs.dirs" in the configuration folder,
// else the variable XDG_DESKTOP_DIR, else "Desktop" in the home folder.
fs::path SlozkaPlochy();
// The user's applications folder: "applications" in XDG_DATA_HOME (default ~/.local/share).
fs::path SlozkaProgramu();

// The launcher file that stands for a shortcut name: the same name with ".desktop".
fs::path SouborOdkazu(const fs::path& odkaz);

// The most characters a text field of a shortcut keeps.
inline constexpr std::size_t kDelkaPoleOdkazu = 260;

// Creates the shortcut `odkaz` (its name must end in ".lnk", compared without case; anything
// else gives false and creates nothing) starting `cil` with the single argument `argument`
// (none when empty) in the target's folder; `popis` becomes its comment. A launcher of the
// same name is replaced; missing folders are created. ChybaIO when it cannot be written, or
// when the target, its folder, the argument or the comment is longer than kDelkaPoleOdkazu
// characters (it would not come back whole).
bool VytvorOdkaz(const fs::path& cil, std::string_view argument, const fs::path& odkaz, std::string_view popis);

// Reads a shortcut back (".lnk" name or the launcher itself). ChybaIO when it cannot be read,
// ChybaOdkazu when it is not a launcher of a program. Every text field comes back cut to
// kDelkaPoleOdkazu characters.
TShellLinkInfo CtiOdkaz(const fs::path& odkaz);

bool ExistujeOdkaz(const fs::path& odkaz);
// Deletes the shortcut; a missing one is no error. Returns whether something was deleted.
bool SmazOdkaz(const fs::path& odkaz);

// The shortcuts of a folder as ".lnk" names ("Prezident-Pořízení K1 00015.lnk"), sorted.
std::vector<std::string> OdkazyVeSlozce(const fs::path& slozka);

// Deletes the folder with everything in it, silently: failures are ignored, a symbolic link
// is removed as a link and never followed (neither inside the tree nor as the path itself).
// A trailing separator is ignored; an empty path or the root is left alone. Every folder it
// deleted from is flushed (smazStrom, common/soubory.h): a power cut never brings back part
// of what it removed without the rest.
void SmazAdresar(const fs::path& cesta);

// ---- Room for an installation ----

inline constexpr std::uint64_t kDelitelMista = 1028576;

// Whether a free space in bytes, divided by 1 028 576, exceeds the minimum: exactly
// minimum x 1 028 576 bytes is not enough, one byte more is.
bool DostMista(std::uint64_t volnychBajtu, std::int64_t minimum);
// The minimum an installation needs (for DostMista), in the wizard and the unattended mode alike.
inline constexpr std::int64_t kMistaProInstalaci = 30;

struct MistoInstalace {
    fs::path misto;      // where an installation may go: the home folder, or a mount point
    fs::path pripojeni;  // mount point of the file system
    std::string typ;     // file system type ("ext4", ...)
    std::uint64_t volnychBajtu = 0;
};

// What the choice of install locations asks the system, so that the choice can be tested.
struct DotazyDisku {
    std::function<std::optional<std::uint64_t>(const fs::path&)> zarizeni;  // device of a folder; none if no folder
    std::function<bool(const fs::path&)> zapisovatelne;
    std::function<std::optional<std::uint64_t>(const fs::path&)> volno;  // free bytes for the user
    std::function<bool(unsigned major, unsigned minor)> vymenitelne;     // removable block device
};
// The choice itself (see below) over a list of mounts and the home folder.
std::vector<MistoInstalace> VyberMista(const std::vector<Pripojeni>& pripojeni, const fs::path& domov,
                                       std::int64_t minimum, const DotazyDisku& dotazy);

// The writable, non-removable mounted file systems whose free space passes `DostMista`: the
// one holding the user's home first (offered as the home folder itself), then the others in
// mount order, each once. Pseudo and memory file systems, removable block devices and media
// mounted under /media or /run/media are left out; a file system whose free space cannot be
// determined is skipped.
std::vector<MistoInstalace> PevneDiskySMistem(std::int64_t minimum);

}  // namespace vx::instalator
