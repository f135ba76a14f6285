/*
 * Encodes and decodes the 72-byte records of the error catalogue through a field table, and reads
 * or writes the whole catalogue file as a run of such records.
 */
#include "common/cischyb.h"

#include <algorithm>

#include "common/soubory.h"
#include "common/zaznam.h"

namespace vx {

namespace {

using K = KodovaniPole;

// Each text is a count byte followed by its characters: TypChyby takes bytes 4–5 and ZkrText 6–71,
// so the last field ends exactly at 72.
constexpr PoleZaznamu<TChybaInfo, std::string, std::int32_t> kPoleChybaInfo[] = {
    {"Chyba", 0, 4, K::Cislo32, &TChybaInfo::Chyba},
    {"TypChyby", 4, 1, K::Text, &TChybaInfo::TypChyby},
    {"ZkrText", 6, 65, K::Text, &TChybaInfo::ZkrText},
};
static_assert(platneRozlozeni(kPoleChybaInfo, kVelikostChybaInfo));

}  // namespace

std::array<std::uint8_t, kVelikostChybaInfo> zakodujChybaInfo(const TChybaInfo& c) {
    return zakodujZaznam<kVelikostChybaInfo>(kPoleChybaInfo, c);
}

TChybaInfo dekodujChybaInfo(std::span<const std::uint8_t> b) {
    return dekodujZaznam<TChybaInfo, kVelikostChybaInfo>(kPoleChybaInfo, b);
}

std::vector<TChybaInfo> nactiChybaInfo(const std::filesystem::path& soubor) {
    SouborZaznamu f(soubor, kVelikostChybaInfo);
    std::vector<TChybaInfo> out;
    out.reserve(f.pocet());
    for (std::size_t i = 0; i < f.pocet(); ++i) out.push_back(dekodujChybaInfo(f.zaznam(i)));
    return out;
}

// All records are built in memory first and written in one call, so the file is replaced as a
// whole rather than record by record.
void zapisChybaInfo(const std::filesystem::path& soubor, std::span<const TChybaInfo> zaznamy) {
    std::vector<std::uint8_t> obsah;
    obsah.reserve(zaznamy.size() * kVelikostChybaInfo);
    for (const auto& c : zaznamy) {
        auto r = zakodujChybaInfo(c);
        obsah.insert(obsah.end(), r.begin(), r.end());
    }
    zapisBezpecne(soubor, obsah);
}

}  // namespace vx
