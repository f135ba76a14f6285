#pragma once
// What the installer's window decides without widgets: how the program starts (wizard,
// unattended installation, uninstaller window or its command line), the places offered for
// an installation and the letters that choose them, and the install folder that follows
// from a place or from the folder dialog.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "installer/shell.h"

namespace vx::instalator {

namespace fs = std::filesystem;

// ---- Start ----

enum class Rezim {
    Pruvodce,              // the wizard window
    Nehlidana,             // the unattended installation (command line)
    OknoOdinstalace,       // the uninstaller's window
    PrikazovaOdinstalace,  // the uninstaller's command line
};

// The program shows a window only on a display and only when started without options;
// a name beginning with "ODEBRAT" makes it the uninstaller.
Rezim ZvolRezim(std::string_view jmenoProgramu, const std::vector<std::string>& argumenty, bool displej);

// Whether a window can be shown: an X11 or Wayland display is set and Qt is not told to draw
// off screen. `promenna` reads an environment variable (none when unset).
bool JeDisplej(const std::function<std::optional<std::string>(const char*)>& promenna);

// ---- Disk and directory ----

// The places offered for an installation, each chosen by a letter: the first place is "A",
// the second "B", and so on; places beyond the 26th are not offered.
struct NabidkaMist {
    std::vector<MistoInstalace> mista;

    bool prazdna() const { return mista.empty(); }
    // "AB" for two places.
    std::string Pismena() const;
    // The letters as the field's label shows them: "[AB]".
    std::string TextDisku() const;
    // The place of a letter (either case); none for any other text.
    std::optional<std::size_t> Index(std::string_view pismeno) const;
};
NabidkaMist NabidniMista(std::vector<MistoInstalace> mista);

inline constexpr std::size_t kNejviceMist = 26;

// One line of the list of places: "A  /home/jan  (volných 12,3 GB)".
std::string PopisMista(const NabidkaMist& nabidka, std::size_t index);
// Free space for people: "850 MB", "12,3 GB", "1 024,0 GB".
std::string VolneMisto(std::uint64_t bajtu);

// The install folder offered on a place: the place and "Davor".
std::string AdresarNaMiste(const fs::path& misto);
// The install folder after the folder dialog: the chosen folder and "Davor" ("/" gives "/Davor").
std::string AdresarPoVyberu(std::string_view vybrany);
// Whether a chosen folder lies in the place (is the place or below it), both made absolute
// and normalised without touching the disk.
bool LeziVMiste(const fs::path& misto, const fs::path& vybrany);

// An install folder must be given as a whole path; anything else would land wherever the
// program happens to run.
bool PlatnyInstalacniAdresar(std::string_view adresar);
inline constexpr std::string_view kZpravaCelaCesta =
    "Adresář instalace je třeba zadat celou cestou, začínající znakem /";

}  // namespace vx::instalator
