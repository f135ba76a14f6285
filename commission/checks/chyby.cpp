/*
 * Finds error numbers in the catalogue and keeps the protocol entries sorted for printing.
 * PridejChybu round-trips each parameter through windows-1250 and cuts it to 200 characters. It
 * then inserts the entry before the first one whose AsString is not smaller by UTF-16 code units.
 * The list therefore stays ascending, with a new entry ahead of equal ones. Message lookups go
 * from a protocol index to the entry's number and then to the catalogue, which falls back to the
 * not-found record.
 */
#include "commission/checks/chyby.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "common/soubory.h"
#include "common/text1250.h"

namespace vx {

TCisChyb::TCisChyb() : TCisChyb(std::vector<TChybaInfo>{}) {}

TCisChyb::TCisChyb(std::vector<TChybaInfo> zaznamy) : zaznamy_(std::move(zaznamy)) {
    // Number -1 marks the fallback record that NajdiChybu returns for any number not in the file.
    nenalezena_.Chyba = -1;
    nenalezena_.ZkrText = std::string(kTextNenalezenaChyba);
}

TCisChyb TCisChyb::Nacti(const std::filesystem::path& programovyAdresar) {
    return TCisChyb(nactiChybaInfo(najdi(programovyAdresar, kSouborCiselnikuChyb)));
}

TChybaInfo TCisChyb::NajdiChybu(std::int32_t iChyba) const {
    // Linear scan in file order, so the first record with a matching number wins; the result is a
    // copy.
    for (const auto& z : zaznamy_)
        if (z.Chyba == iChyba) return z;
    return nenalezena_;
}

std::string TChyba::AsString() const {
    char cislo[16];
    // %2d pads one digit with a blank, so 5 gives " 5" and 13 gives "13", which keeps one- and
    // two-digit codes in numeric order when keys are compared as text.
    std::snprintf(cislo, sizeof cislo, "%2d", static_cast<int>(Chyba));
    return cislo + Param;
}

namespace {

// UTF-8 to UTF-16 code units; a broken sequence gives U+FFFD for its first byte.
std::u16string naUtf16(std::string_view s) {
    std::u16string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        char32_t cp = 0xFFFD;
        std::size_t delka = 1;
        if (c < 0x80) {
            cp = c;
        } else {
            // The lead byte gives the count of continuation bytes: 11110xxx three, 1110xxxx two,
            // 110xxxxx one. Any other byte, such as a stray continuation, stays a single U+FFFD.
            const std::size_t dalsich = (c & 0xF8) == 0xF0 ? 3 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xE0) == 0xC0 ? 1 : 0;
            // All continuation bytes must lie inside the string; a sequence cut off at the end
            // gives U+FFFD and decoding moves on by one byte.
            if (dalsich > 0 && i + dalsich < s.size()) {
                // 0x3F >> dalsich keeps the lead byte's payload bits: 5 bits for one continuation,
                // 4 for two, 3 for three.
                char32_t v = c & (0x3Fu >> dalsich);
                bool ok = true;
                for (std::size_t j = 1; j <= dalsich && ok; ++j) {
                    const auto d = static_cast<unsigned char>(s[i + j]);
                    ok = (d & 0xC0) == 0x80;
                    v = (v << 6) | (d & 0x3Fu);
                }
                if (ok && v <= 0x10FFFF) {
                    cp = v;
                    delka = dalsich + 1;
                }
            }
        }
        // Above the BMP a surrogate pair is written, e.g. U+1F600: 0xF600 after subtracting
        // 0x10000, high 0xD800+0x3D=0xD83D, low 0xDC00+0x200=0xDE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
        i += delka;
    }
    return out;
}

}  // namespace

bool mensiUtf16(std::string_view a, std::string_view b) { return naUtf16(a) < naUtf16(b); }

void TChybProt::PridejChybu(std::int32_t iChyba, std::string_view iParam) {
    TChyba nova;
    nova.Chyba = iChyba;
    // Kept as the 8-bit text of the record files would hold it.
    nova.Param = prvnichZnaku(z1250(do1250(iParam)), kMaxDelkaParametru);
    const std::string klic = nova.AsString();
    auto misto = std::find_if(polozky_.begin(), polozky_.end(),
                              [&](const TChyba& p) { return !mensiUtf16(p.AsString(), klic); });
    polozky_.insert(misto, std::move(nova));
}

const TChyba& TChybProt::VratChybu(std::size_t Index) const {
    if (Index >= polozky_.size())
        throw std::out_of_range("Index seznamu chyb mimo rozsah (" + std::to_string(Index) + ")");
    return polozky_[Index];
}

// The catalogue is searched on every call, so cis_ must still point to a live catalogue.
std::string TChybProt::VratHlasku(std::size_t Index) const { return cis_->NajdiChybu(VratChybu(Index).Chyba).ZkrText; }

std::string TChybProt::VratHlaskuParam(std::size_t Index) const {
    return VratHlasku(Index) + " " + VratChybu(Index).Param;
}

}  // namespace vx
