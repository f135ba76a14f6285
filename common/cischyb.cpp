#include "cischyb.h"

#include <algorithm>

#include "soubory.h"
#include "zaznam.h"

namespace vx {

namespace {
constexpr std::size_t kOffChyba = 0;
constexpr std::size_t kOffTyp = 4;
constexpr std::size_t kDelkaTyp = 1;
constexpr std::size_t kOffText = 6;
constexpr std::size_t kDelkaText = 65;
}  // namespace

std::array<std::uint8_t, kVelikostChybaInfo> zakodujChybaInfo(const TChybaInfo& c) {
    Zaznam z(kVelikostChybaInfo);
    z.setI32(kOffChyba, c.Chyba);
    z.setText(kOffTyp, kDelkaTyp, c.TypChyby);
    z.setText(kOffText, kDelkaText, c.ZkrText);
    std::array<std::uint8_t, kVelikostChybaInfo> out{};
    auto b = z.bajty();
    std::copy(b.begin(), b.end(), out.begin());
    return out;
}

TChybaInfo dekodujChybaInfo(std::span<const std::uint8_t> b) {
    Zaznam z(b.first(kVelikostChybaInfo));
    TChybaInfo c;
    c.Chyba = z.i32(kOffChyba);
    c.TypChyby = z.text(kOffTyp, kDelkaTyp);
    c.ZkrText = z.text(kOffText, kDelkaText);
    return c;
}

std::vector<TChybaInfo> nactiChybaInfo(const std::filesystem::path& soubor) {
    SouborZaznamu f(soubor, kVelikostChybaInfo);
    std::vector<TChybaInfo> out;
    out.reserve(f.pocet());
    for (std::size_t i = 0; i < f.pocet(); ++i) out.push_back(dekodujChybaInfo(f.zaznam(i)));
    return out;
}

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
