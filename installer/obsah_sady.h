#pragma once
// What an installation kit holds besides the files its settings name:
//  - the list of its files with their SHA-256 ("SADA.SHA256"), written last when the kit is
//    assembled; the installer checks the kit against it before it writes anything, so a kit
//    damaged on the way (a download cut short, a bad USB stick) is refused with the file
//    named, not found half-way through the unpacking;
//  - what the programs of a kit assembled the release way bring: their shared libraries, Qt
//    plugins, fonts and translations in "knihovny/" (found by each program's RPATH) and
//    "qt.conf", which points Qt there. They lie beside the installer in the kit; the
//    installation puts them beside the installed programs in the program directory and
//    beside the uninstaller copy in the install directory.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "installer/pravidla.h"

namespace vx::instalator {

namespace fs = std::filesystem;

inline constexpr std::string_view kSeznamSady = "SADA.SHA256";

// Every regular file under a folder as paths relative to it with "/", sorted by their bytes
// ("knihovny/fonts/LiberationMono-Bold.ttf"). Symbolic links are left out. ChybaIO when the
// folder cannot be read.
std::vector<std::string> SouboryVeSlozce(const fs::path& slozka);

// Writes the list of every file under `sada` but the list itself, sorted by path, one line
// each: the 64 lower-case hexadecimal digits of its SHA-256, two spaces, its path relative to
// `sada` with "/" (what sha256sum writes, so `sha256sum -c SADA.SHA256` checks a kit too).
// ChybaIO when a file cannot be read or the list written.
void ZapisSeznamSady(const fs::path& sada);

// Checks a kit folder against its list, nothing written: every file the list names must be
// there with its SHA-256, and each of `pouzite` (the files the installation takes from the
// kit) must be named by the list. None when all holds, or when the folder has no list (a kit
// assembled without one installs as before); otherwise the Czech stop message naming the
// file (the list itself when it cannot be read or is damaged).
std::optional<std::string> KontrolaSeznamuSady(const fs::path& sada, const std::vector<fs::path>& pouzite);

}  // namespace vx::instalator
