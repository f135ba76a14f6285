/*
 * Keeps a name=value list as an ordered vector of entries, with duplicates allowed. zTextu splits
 * text into entries and doTextu joins them back with CR LF. index and hodnota return the first
 * entry whose name matches, folding only ASCII letters. nacti and uloz add the windows-1250
 * conversion and the file access, and uloz checks every entry for line breaks before anything is
 * written.
 */
#include "installer/seznam_hodnot.h"

#include "common/chyby_io.h"
#include "common/soubory.h"
#include "common/text1250.h"

namespace vx::instalator {

namespace {

// Only A to Z are folded. Bytes of non-ASCII letters must match exactly, and strings of different
// byte length never match.
bool stejneBezVelikosti(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

}  // namespace

void SeznamHodnot::pridej(std::string nazev, std::string hodnota) {
    polozky_.push_back({std::move(nazev), std::move(hodnota)});
}

int SeznamHodnot::index(std::string_view nazev) const {
    for (std::size_t i = 0; i < polozky_.size(); ++i)
        if (stejneBezVelikosti(polozky_[i].nazev, nazev)) return static_cast<int>(i);
    return -1;
}

std::string SeznamHodnot::hodnota(std::string_view nazev) const {
    const int i = index(nazev);
    // With duplicate names only the first entry's value is ever returned; a missing name gives an
    // empty string.
    return i < 0 ? std::string() : polozky_[static_cast<std::size_t>(i)].hodnota;
}

SeznamHodnot SeznamHodnot::zTextu(std::string_view text) {
    SeznamHodnot s;
    while (!text.empty()) {
        // A line ends at CR or at LF. A CR directly followed by LF counts as one break, so
        // "A=1\r\nB=2" gives two entries, while "A=1\r\rB=2" yields an empty line in between that
        // is skipped.
        const std::size_t konec = text.find_first_of("\r\n");
        const std::string_view radek = text.substr(0, konec);
        if (konec == std::string_view::npos) {
            text = {};
        } else {
            std::size_t dalsi = konec + 1;
            if (text[konec] == '\r' && dalsi < text.size() && text[dalsi] == '\n') ++dalsi;
            text.remove_prefix(dalsi);
        }
        if (radek.empty()) continue;
        // Only the first '=' splits, so "X=a=b" gives the name X with the value "a=b".
        const std::size_t rovnase = radek.find('=');
        if (rovnase == std::string_view::npos)
            s.pridej(std::string(radek), {});
        else
            s.pridej(std::string(radek.substr(0, rovnase)), std::string(radek.substr(rovnase + 1)));
    }
    return s;
}

std::string SeznamHodnot::doTextu() const {
    std::string t;
    for (const auto& p : polozky_) {
        t += p.nazev;
        t += '=';
        t += p.hodnota;
        t += "\r\n";
    }
    return t;
}

SeznamHodnot SeznamHodnot::nacti(const fs::path& soubor) {
    const std::vector<std::uint8_t> b = nactiSoubor(soubor);
    return zTextu(z1250(std::string_view(reinterpret_cast<const char*>(b.data()), b.size())));
}

void SeznamHodnot::uloz(const fs::path& soubor) const {
    // One line per value: a line break inside one would make a line of its own.
    for (const auto& p : polozky_)
        if ((p.nazev + p.hodnota).find_first_of("\r\n") != std::string::npos)
            throw ChybaIO(soubor, "hodnota " + p.nazev + " obsahuje konec řádku a do seznamu ji nelze zapsat");
    const std::string b = do1250(doTextu());
    zapisBezpecne(soubor, b);
}

}  // namespace vx::instalator
