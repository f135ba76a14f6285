#pragma once
// Assembling an installation kit: the folder that a district office copies to every
// computer. It holds the installer, its settings file, the installation archive (a ZIP of
// the programs, the key settings and the help pages), the code lists (those whose names
// begin with the installer prefix sealed as ".kxml" packages with the key of the kind), the
// key settings the installer reads, a text for the municipality's administrator and, written
// last, the list of every file with its SHA-256 (obsah_sady.h).
//
// A kit assembled the release way (scripts/sada.sh) has its programs stripped and bundled:
// what they need (shared libraries, Qt plugins, fonts, translations in "knihovny/", and
// "qt.conf") lies beside the installer and goes with it into the kit; the installer puts it
// into the program directory beside the installed programs (obsah_sady.h).
#include <filesystem>
#include <string>
#include <vector>

namespace vx::instalator {

namespace fs = std::filesystem;

struct VolbySady {
    fs::path cil;                    // kit folder (created; files of the same name replaced)
    fs::path instalator;             // the built installer, copied as "ZOdozav" (with "knihovny/"
                                     // and "qt.conf" when they lie beside it)
    std::vector<fs::path> programy;  // files put into the archive (the first one is the program)
    fs::path klice;                  // KLICE.INI: into the archive and beside the installer
    fs::path napoveda;               // help folder put into the archive as "napoveda/" (may be empty)
    fs::path ciselniky;              // folder of the XML code lists
    bool prebiraciMisto = false;     // a take-over point kit ("VXarchiv.compress", the PM key)
    std::string cisloPM;             // take-over point kits: its number, added to the candidate packages
    bool demo = false;               // demo = "A"
    bool protokol = false;           // Protokol = "A"
    bool log = false;                // Log = "A"
    fs::path pokyny;                 // the administrator's text, copied as "CTIMNE.TXT" (may be empty)
    bool seznam = true;              // the list of files with their SHA-256 ("SADA.SHA256")
};

struct Sada {
    fs::path nastaveni;  // the settings file written
    fs::path archiv;
    std::vector<std::string> registry;  // the files named in "Registry", in order
};

inline constexpr std::string_view kSouborInstalatoru = "ZOdozav";
inline constexpr std::string_view kSouborNastaveniSady = "ZODOZAV.INI";
inline constexpr std::string_view kSouborPokynu = "CTIMNE.TXT";

// Builds the kit. ChybaIO when a file cannot be read or written.
Sada SestavSadu(const VolbySady& v);

// Writes a ZIP archive of files: each (name in the archive, file on disk), stored with its
// permissions and a fixed time so that the same files give the same archive.
void ZapisZip(const fs::path& archiv, const std::vector<std::pair<std::string, fs::path>>& polozky);

}  // namespace vx::instalator
