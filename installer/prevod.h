#pragma once
// Conversion of the delivered XML code lists of the program directory into the record files
// that the installed programs read: OKRSKY.RCD, KANDIDAT.RCD, VXRVOK.RCD, RZVO.RCD, the
// action list AKCE.RCD of a take-over point and the error catalogue CISCHYB.RCD.
//
// Every record file is built whole in memory and then written crash-safely, so a list that
// stops the conversion (missing, malformed, a number that is not one) leaves the files
// written before it as they are and no half-written file behind. The large lists are walked
// once as they are read, row by row; the record files of one conversion are written as one
// batch (one flush of the folder for all of them).
#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "common/stanice.h"

namespace vx::instalator {

namespace fs = std::filesystem;

inline constexpr std::string_view kSouborAkci = "AKCE.RCD";
inline constexpr std::size_t kVelikostAkce = 34;

inline constexpr std::string_view kMaskaKandidatu1 = "VXRK1*.XML";
inline constexpr std::string_view kMaskaKandidatu2 = "VXRK2*.XML";
inline constexpr std::string_view kMaskaVolicu1 = "VXRVOK1*.XML";
inline constexpr std::string_view kMaskaVolicu2 = "VXRVOK2*.XML";
inline constexpr std::string_view kSouborZvlOkrskuXml = "VXRZVO.XML";
inline constexpr std::string_view kSouborAkciXml = "cisakce.xml";
inline constexpr std::string_view kSouborChybXml = "cischyby.xml";

// One record of AKCE.RCD: action code text[2] at 0, action name text[30] at 3.
struct TAkce {
    std::string Akce;
    std::string NazevAkce;
    bool operator==(const TAkce&) const = default;
};
// The record as the conversion writes it: blanks wherever no text stands.
std::array<std::uint8_t, kVelikostAkce> zakodujAkci(const TAkce& a);
TAkce dekodujAkci(std::span<const std::uint8_t> b);

// Converts the municipality, district, candidate, voter-list and special-precinct lists of
// the program directory. Needs of the station record the take-over point number, the
// municipality code, the precinct number and the round; for a special precinct abroad
// (the last municipality written is "999997") it completes the station's name and district
// name from its row of the special precincts. The candidate and voter-list files are deleted
// once converted. ChybaIO / ChybaCiselniku stop it.
void PrevedCiselniky(const fs::path& programovyAdresar, TStanice& stanice);

// "cisakce.xml" -> AKCE.RCD.
void PrevedAkce(const fs::path& programovyAdresar);

// "cischyby.xml" -> CISCHYB.RCD.
void PrevedChyby(const fs::path& programovyAdresar);

}  // namespace vx::instalator
