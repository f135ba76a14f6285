#pragma once
// The verifying tool "vxpecet": opens, seals and verifies sealed files of the programs
// without leaving intermediates anywhere (everything happens in memory).
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace vx::pecet {

inline constexpr int kNeporuseny = 0;    // vysledek: intact; otevri, zapecet: done
inline constexpr int kPozmeneny = 1;     // vysledek: readable but altered
inline constexpr int kNecitelny = 2;     // the file cannot be read or written, keys missing
inline constexpr int kChybneVolani = 3;  // wrong command line

// Runs the tool. `argumenty` without the program name; `programovySoubor` is the path of
// the running executable (its folder is searched for KLICE.INI).
int spust(const std::vector<std::string>& argumenty, std::istream& vstup, std::ostream& vystup, std::ostream& chyby,
          const std::filesystem::path& programovySoubor);

std::string napoveda();

}  // namespace vx::pecet
