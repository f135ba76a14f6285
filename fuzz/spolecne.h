#pragma once
// What the fuzz targets share: the check that stops the run on a broken property (libFuzzer
// then keeps the input as a crash), a private scratch folder emptied before every input, the
// keys of the shipped key settings, and small views of the input.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/nastaveni.h"

namespace vx::fuzz {

namespace fs = std::filesystem;

// Prints which property failed (and where) with the details, then aborts.
[[noreturn]] void porusena(const char* podminka, const char* soubor, int radek, const std::string& podrobnosti);

// Shows a byte string readably in a message: printable ASCII as it is, everything else as \xNN.
std::string ukaz(std::string_view b, std::size_t nejvic = 400);

// The scratch folder of this process (created once, removed at exit). `cista()` empties it
// and returns it; every input starts with it.
const fs::path& slozka();
const fs::path& cista();

// The keys of data/KLICE.INI of the source tree, read once through the settings reader.
const KlicBlowfish& klic(Klic k);
const fs::path& souborKlicu();
// The folder of the demo code lists (data/demo).
fs::path demoCiselniky();

std::string_view jakoText(std::span<const std::uint8_t> b);
std::span<const std::uint8_t> jakoBajty(std::string_view s);
void zapis(const fs::path& soubor, std::string_view obsah);
std::vector<std::uint8_t> cti(const fs::path& soubor);

// Splits the input at the byte `oddelovac` into at most `n` parts (the last takes the rest);
// missing parts are empty.
std::vector<std::string_view> rozdel(std::string_view vstup, char oddelovac, std::size_t n);

}  // namespace vx::fuzz

// Stops the run when a property of a reader does not hold. The details are a std::string
// expression, evaluated only on failure.
#define VX_PLATI(podminka, podrobnosti)                                                      \
    do {                                                                                     \
        if (!(podminka)) ::vx::fuzz::porusena(#podminka, __FILE__, __LINE__, (podrobnosti)); \
    } while (0)
