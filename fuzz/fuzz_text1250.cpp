// windows-1250 texts of the record files and the counted texts text[N].
//
// The input read as windows-1250 bytes:
//   - becomes well-formed UTF-8 of exactly one character per byte;
//   - converts back to the same bytes, except a byte with no character, which becomes "?";
//   - written as a counted text text[N] (N from the first byte) reads back as its first N
//     bytes, whatever the bytes after the text held before.
// The input read as UTF-8: a character of windows-1250 survives the way there and back; the
// first n characters are a prefix of at most n characters; comparing without case is stable.
#include <algorithm>

#include "common/text1250.h"
#include "fuzz/spolecne.h"

using namespace vx;
using namespace vx::fuzz;

namespace {

bool platneUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size())
        if (dalsiZnak(s, i) == 0xFFFD) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t velikost) {
    const std::string_view b = jakoText({data, velikost});

    // As windows-1250 bytes.
    const std::string u = z1250(b);
    VX_PLATI(platneUtf8(u), "z1250 dal neplatné UTF-8 z " + ukaz(b));
    VX_PLATI(delkaZnaku(u) == b.size(), "z1250 dal " + std::to_string(delkaZnaku(u)) + " znaků z " + ukaz(b));
    const std::string zpet = do1250(u);
    VX_PLATI(zpet.size() == b.size(), "do1250(z1250(x)) má jinou délku: " + ukaz(b) + " -> " + ukaz(zpet));
    for (std::size_t i = 0; i < b.size(); ++i) {
        const bool bezZnaku = z1250(b.substr(i, 1)) == "?";
        VX_PLATI(zpet[i] == (bezZnaku ? '?' : b[i]),
                 "bajt " + std::to_string(i) + " z " + ukaz(b) + " se vrátil jako " + ukaz(zpet.substr(i, 1)));
    }

    // A counted text over a field that held something else before.
    if (!b.empty()) {
        const std::size_t n = static_cast<unsigned char>(b[0]);
        const std::string_view text = b.substr(1);
        std::vector<std::uint8_t> pole(n + 1, 0xA5);
        zapisText(pole, n, z1250(text));
        const std::string precteno = ctiText(pole, n);
        const std::string ocekavano = z1250(do1250(z1250(text.substr(0, n))));
        VX_PLATI(precteno == ocekavano,
                 "text[" + std::to_string(n) + "] " + ukaz(text) + " se přečetl jako " + ukaz(precteno));
        VX_PLATI(pole[0] == std::min(n, text.size()), "délkový bajt " + std::to_string(pole[0]));
        // A damaged length byte never leads past the field.
        pole[0] = 0xFF;
        VX_PLATI(delkaZnaku(ctiText(pole, n)) == n, "poškozený délkový bajt: přečteno víc než pole");
    }

    // As UTF-8 from the program.
    std::size_t i = 0;
    while (i < b.size()) {
        const std::size_t zacatek = i;
        const char32_t c = dalsiZnak(b, i);
        VX_PLATI(i > zacatek && i <= b.size(), "dalsiZnak se nepohnul nebo přeběhl konec");
        if (c == 0xFFFD) continue;
        const std::string znak(b.substr(zacatek, i - zacatek));
        const std::string jako1250 = do1250(znak);
        VX_PLATI(jako1250.size() == 1, "znak " + ukaz(znak) + " dal " + ukaz(jako1250));
        if (jako1250 != "?") VX_PLATI(z1250(jako1250) == znak, "znak " + ukaz(znak) + " se nevrátil");
    }
    const std::size_t n = velikost == 0 ? 0 : data[0] % 64;
    const std::string prefix = prvnichZnaku(b, n);
    VX_PLATI(b.substr(0, prefix.size()) == prefix && delkaZnaku(prefix) <= n,
             "prvnichZnaku(" + ukaz(b) + ", " + std::to_string(n) + ") = " + ukaz(prefix));
    const std::string male = malymi(b);
    VX_PLATI(malymi(male) == male, "malymi není ustálené pro " + ukaz(b));
    return 0;
}
