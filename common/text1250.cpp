/*
 * Converts between UTF-8 and windows-1250 through a table of the 128 upper bytes, built from iconv
 * on first use and shared by every call. z1250 and do1250 map byte by byte through that table,
 * with '?' for anything it lacks. dalsiZnak is the UTF-8 decoder under do1250, delkaZnaku, malymi
 * and prvnichZnaku, so all of them treat each invalid byte as one U+FFFD character. ctiText and
 * zapisText wrap the two conversions for counted text fields: a length byte followed by N bytes.
 */
#include "common/text1250.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <unordered_map>

namespace vx {

namespace {

// The upper half of windows-1250, taken from iconv once. 0 marks a byte with no character.
struct Tabulka {
    // Code point of each byte; the lower half maps to itself, and an upper byte left at 0 has no
    // character.
    std::array<char32_t, 256> naUnicode{};
    // Reverse map for do1250, holding only the upper-half characters that iconv produced.
    std::unordered_map<char32_t, std::uint8_t> na1250;

    Tabulka() {
        for (int i = 0; i < 128; ++i) naUnicode[i] = static_cast<char32_t>(i);
        iconv_t cd = iconv_open("UTF-32LE", "WINDOWS-1250");
        for (int b = 128; b < 256; ++b) {
            char vstup = static_cast<char>(b);
            char vystup[4] = {};
            char* pv = &vstup;
            char* po = vystup;
            std::size_t lv = 1, lo = 4;
            // A byte counts only when iconv converts it and fills all four output bytes. If
            // iconv_open failed, the whole upper half stays 0, so every non-ASCII character
            // converts to '?' both ways.
            if (cd != reinterpret_cast<iconv_t>(-1) && iconv(cd, &pv, &lv, &po, &lo) != static_cast<std::size_t>(-1) &&
                lo == 0) {
                // UTF-32LE: the first output byte is the lowest.
                char32_t c = static_cast<unsigned char>(vystup[0]) | (static_cast<unsigned char>(vystup[1]) << 8) |
                             (static_cast<unsigned char>(vystup[2]) << 16) |
                             (static_cast<char32_t>(static_cast<unsigned char>(vystup[3])) << 24);
                naUnicode[b] = c;
                na1250.emplace(c, static_cast<std::uint8_t>(b));
            }
            // Resets the conversion state so that no byte affects the next.
            if (cd != reinterpret_cast<iconv_t>(-1)) iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
        if (cd != reinterpret_cast<iconv_t>(-1)) iconv_close(cd);
    }
};

const Tabulka& tabulka() {
    // Built once on the first call; C++ makes this initialisation thread-safe.
    static const Tabulka t;
    return t;
}

}  // namespace

void pridejUtf8(std::string& s, char32_t c) {
    // Chooses 1 to 4 bytes by the size of c; e.g. U+010D (below 0x800) gives 0xC4 0x8D.
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (c >> 18));
        s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
}

char32_t dalsiZnak(std::string_view s, std::size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int n = 0;
    char32_t c = 0;
    if ((b0 & 0xE0) == 0xC0) {
        n = 1;
        c = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        n = 2;
        c = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        n = 3;
        c = b0 & 0x07;
    } else {
        ++i;
        return 0xFFFD;
    }
    // The n continuation bytes sit at i+1 .. i+n, so i+n must be inside s.
    if (i + n >= s.size()) {
        ++i;
        return 0xFFFD;
    }
    for (int k = 1; k <= n; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        c = (c << 6) | (b & 0x3F);
    }
    // Smallest value for each length. A longer-than-needed form, a value past U+10FFFF or a
    // surrogate is refused with the one-byte advance.
    static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (c < kMin[n] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++i;
        return 0xFFFD;
    }
    i += n + 1;
    return c;
}

std::string z1250(std::string_view cp1250) {
    const auto& t = tabulka();
    std::string s;
    s.reserve(cp1250.size() + cp1250.size() / 4);
    for (char ch : cp1250) {
        const auto b = static_cast<unsigned char>(ch);
        if (b < 0x80) {
            s += ch;
        } else {
            const char32_t c = t.naUnicode[b];
            // A byte with no character becomes '?'.
            pridejUtf8(s, c == 0 ? U'?' : c);
        }
    }
    return s;
}

std::string do1250(std::string_view utf8) {
    const auto& t = tabulka();
    std::string s;
    s.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const char32_t c = dalsiZnak(utf8, i);
        if (c < 0x80) {
            s += static_cast<char>(c);
        } else {
            auto it = t.na1250.find(c);
            s += it == t.na1250.end() ? '?' : static_cast<char>(it->second);
        }
    }
    return s;
}

std::string ctiText(std::span<const std::uint8_t> pole, std::size_t n) {
    if (pole.empty()) return {};
    // The text length is the smallest of the length byte, N and the bytes after it; e.g. a 4-byte
    // field with N 3 and a damaged length 200 reads 3 bytes.
    const std::size_t l = std::min<std::size_t>({pole[0], n, pole.size() - 1});
    return z1250(std::string_view(reinterpret_cast<const char*>(pole.data() + 1), l));
}

void zapisText(std::span<std::uint8_t> pole, std::size_t n, std::string_view utf8) {
    if (pole.empty()) return;
    const std::size_t sirka = std::min(n, pole.size() - 1);
    std::string b = do1250(utf8);
    // The cut is in bytes after conversion; each windows-1250 character is one byte, so this keeps
    // the first characters.
    if (b.size() > sirka) b.resize(sirka);
    pole[0] = static_cast<std::uint8_t>(b.size());
    // Zeroes all the text bytes before copying, so nothing of an older, longer text stays.
    std::fill(pole.begin() + 1, pole.begin() + 1 + sirka, 0);
    std::memcpy(pole.data() + 1, b.data(), b.size());
}

std::size_t delkaZnaku(std::string_view utf8) {
    std::size_t i = 0, n = 0;
    while (i < utf8.size()) {
        // Each invalid byte counts as one character.
        dalsiZnak(utf8, i);
        ++n;
    }
    return n;
}

std::string malymi(std::string_view utf8) {
    std::string s;
    s.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        char32_t c = dalsiZnak(utf8, i);
        // ASCII and U+00C0..U+00DE except U+00D7 move down by 0x20. In the Latin Extended-A ranges
        // letters come in pairs. Where the capital is even, |1 gives the small letter (U+010C to
        // U+010D). In 0x139..0x148 and 0x179..0x17E the capital is odd, and adding its low bit
        // gives the next code (U+0141 to U+0142). A small letter is unchanged by both rules.
        if (c >= U'A' && c <= U'Z')
            c += 0x20;
        else if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
            c += 0x20;
        else if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177))
            c |= 1;
        else if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E))
            c += (c & 1);
        // Invalid bytes come out as U+FFFD here, not as the original bytes.
        pridejUtf8(s, c);
    }
    return s;
}

std::string prvnichZnaku(std::string_view utf8, std::size_t n) {
    std::size_t i = 0, k = 0;
    while (i < utf8.size() && k < n) {
        dalsiZnak(utf8, i);
        ++k;
    }
    // Returns the first i bytes, so the original bytes are kept, including invalid ones, each
    // counted as one character.
    return std::string(utf8.substr(0, i));
}

}  // namespace vx
