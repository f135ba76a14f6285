#pragma once
// One record of the error catalogue "CISCHYB.RCD": error number, type letter and short
// message text, 72 bytes. The installer writes the file, the commission program reads it.
#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

inline constexpr std::string_view kSouborCiselnikuChyb = "CISCHYB.RCD";
inline constexpr std::size_t kVelikostChybaInfo = 72;

struct TChybaInfo {
    std::int32_t Chyba = 0;  // error number
    std::string TypChyby;    // text[1], carried, not interpreted
    std::string ZkrText;     // text[65], short message text (UTF-8 in memory)
    bool operator==(const TChybaInfo&) const = default;
};

// Texts are converted to windows-1250 and cut to their width (1 and 65 characters).
std::array<std::uint8_t, kVelikostChybaInfo> zakodujChybaInfo(const TChybaInfo& c);
// Needs at least 72 bytes; only the first 72 are read.
TChybaInfo dekodujChybaInfo(std::span<const std::uint8_t> b);

// All whole records of a catalogue file, in file order; a tail shorter than one record is
// ignored. ChybaIO when the file cannot be opened or read.
std::vector<TChybaInfo> nactiChybaInfo(const std::filesystem::path& soubor);
// Writes the whole catalogue anew (crash-safe), records in the given order. ChybaIO on failure.
void zapisChybaInfo(const std::filesystem::path& soubor, std::span<const TChybaInfo> zaznamy);

}  // namespace vx
