// The XML code lists: the input is a list file as delivered.
//
//   - it reads or is refused with the code-list error (never another failure);
//   - the rows read, written again as a plain list and read back, are the same rows with the
//     same names and values in the same order (decoded, encoded and decoded again);
//   - a value reads as a whole number exactly when it is blanks, an optional sign, decimal
//     digits and blanks whose number fits 64 bits, and then it is that number.
#include <limits>
#include <set>

#include "installer/xml.h"
#include "fuzz/spolecne.h"

using namespace vx;
using namespace vx::instalator;
using namespace vx::fuzz;

namespace {

std::string escapuj(std::string_view s) {
    std::string o;
    for (const char c : s) {
        switch (c) {
        case '&': o += "&amp;"; break;
        case '<': o += "&lt;"; break;
        case '>': o += "&gt;"; break;
        case '\r': o += "&#13;"; break;
        default: o += c;
        }
    }
    return o;
}

std::string zapisSeznam(const XmlSeznam& s) {
    std::set<std::string> predpony;
    for (const auto& r : s.radky)
        for (const auto& h : r.hodnoty)
            if (const auto d = h.nazev.find(':'); d != std::string::npos) predpony.insert(h.nazev.substr(0, d));
    std::string x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<SEZNAM";
    int i = 0;
    predpony.erase("xml");  // bound by XML itself, never declared
    for (const auto& p : predpony) x += " xmlns:" + p + "=\"urn:vx:" + std::to_string(i++) + "\"";
    x += ">\n";
    for (const auto& r : s.radky) {
        x += "<R>";
        for (const auto& h : r.hodnoty) x += "<" + h.nazev + ">" + escapuj(h.hodnota) + "</" + h.nazev + ">";
        x += "</R>\n";
    }
    return x + "</SEZNAM>\n";
}

// Whole number by its text alone: blanks (space, tab, CR, LF), a sign, digits, blanks.
bool jeCeleCislo(std::string_view t, std::int64_t& v) {
    auto bila = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    std::size_t a = 0, b = t.size();
    while (a < b && bila(t[a])) ++a;
    while (b > a && bila(t[b - 1])) --b;
    t = t.substr(a, b - a);
    bool zaporne = false;
    if (!t.empty() && (t[0] == '+' || t[0] == '-')) {
        zaporne = t[0] == '-';
        t.remove_prefix(1);
    }
    if (t.empty()) return false;
    __int128 x = 0;
    for (const char c : t) {
        if (c < '0' || c > '9') return false;
        x = x * 10 + (c - '0');
        if (x > (static_cast<__int128>(1) << 64)) return false;
    }
    if (zaporne) x = -x;
    if (x < std::numeric_limits<std::int64_t>::min() || x > std::numeric_limits<std::int64_t>::max()) return false;
    v = static_cast<std::int64_t>(x);
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t velikost) {
    XmlSeznam s;
    try {
        s = ctiXml(std::span<const std::uint8_t>(data, velikost), "vxcoco.xml");
    } catch (const ChybaCiselniku& e) {
        VX_PLATI(std::string_view(e.what()).find("vxcoco.xml") != std::string_view::npos,
                 std::string("chyba číselníku nejmenuje soubor: ") + e.what());
        return 0;
    }

    for (const auto& r : s.radky)
        for (const auto& h : r.hodnoty) {
            std::int64_t cislo = 0, ocekavane = 0;
            const bool je = celeCislo(h.hodnota, cislo);
            const bool ma = jeCeleCislo(h.hodnota, ocekavane);
            VX_PLATI(je == ma && (!je || cislo == ocekavane),
                     "hodnota " + ukaz(h.hodnota) + " jako celé číslo: " + (je ? std::to_string(cislo) : "ne"));
        }

    const std::string znovu = zapisSeznam(s);
    XmlSeznam zpet;
    try {
        zpet = ctiXml(jakoBajty(znovu), "vxcoco.xml");
    } catch (const ChybaCiselniku& e) {
        VX_PLATI(false, std::string("přečtený seznam zapsaný znovu nejde přečíst: ") + e.what() + "\n" + znovu);
    }
    VX_PLATI(zpet.radky.size() == s.radky.size(),
             "počet řádků " + std::to_string(zpet.radky.size()) + " místo " + std::to_string(s.radky.size()));
    for (std::size_t i = 0; i < s.radky.size(); ++i) {
        const auto& a = s.radky[i].hodnoty;
        const auto& b = zpet.radky[i].hodnoty;
        VX_PLATI(a.size() == b.size(), "řádek " + std::to_string(i) + ": počet hodnot");
        for (std::size_t j = 0; j < a.size(); ++j)
            VX_PLATI(a[j].nazev == b[j].nazev && a[j].hodnota == b[j].hodnota,
                     "řádek " + std::to_string(i) + ": " + ukaz(a[j].nazev) + "=" + ukaz(a[j].hodnota) +
                         " se přečetl jako " + ukaz(b[j].nazev) + "=" + ukaz(b[j].hodnota));
    }
    return 0;
}
