#pragma once
// A small made-up installation of the commission program: the program folder with its code
// lists, error catalogue and key settings, and one precinct folder under "data". The window
// tests start from it; real installations come from the installer.
#include <filesystem>
#include <string>

namespace vx::ukazka {

struct Volby {
    bool zvlastni = false;  // a special precinct abroad (municipality 999997)
    std::string kolo = "1";
    std::string nazev;  // name of the municipality / precinct; empty: a default one
    std::int32_t okrsek = 2;
};

// Writes the installation into `programovaSlozka` and returns the precinct folder's name
// (the argument the launcher passes). `klice` is the KLICE.INI to copy (the shipped one).
std::string vytvor(const std::filesystem::path& programovaSlozka, const std::filesystem::path& klice,
                   const Volby& v = {});

}  // namespace vx::ukazka
