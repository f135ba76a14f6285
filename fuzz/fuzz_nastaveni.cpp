// Settings files (INI): the installer's settings, VUVIDURE.INI and the key settings.
//
// The input is both read as a settings file as it stands and taken apart (at the bytes
// 0x01 and 0x02) into sections, names and values that are written as a settings file the way
// the kit writes one ("[Sekce]" and "nazev=hodnota" lines with CR LF):
//   - a value written under a name reads back as the same value (the first of two names that
//     differ only in case counts), also behind a UTF-8 byte-order mark;
//   - the lines of a section come back in order;
//   - a key read from any settings file is exactly its 16 printable characters, or refused
//     with the settings error.
#include <algorithm>
#include <map>

#include "common/nastaveni.h"
#include "common/text1250.h"
#include "fuzz/spolecne.h"

using namespace vx;
using namespace vx::fuzz;

namespace {

struct Radek {
    std::string sekce, nazev, hodnota;
};

bool bezOkraju(std::string_view s) {
    return s.empty() || (s.front() != ' ' && s.front() != '\t' && s.back() != ' ' && s.back() != '\t');
}

bool bezKonceRadku(std::string_view s) { return s.find_first_of("\r\n") == std::string_view::npos; }

// What the kit's writer can put into a file: a name or section that reads as itself, and a
// value without line ends (it is written in double quotes, so blanks around it survive).
bool zapsatelny(const Radek& r) {
    if (!bezKonceRadku(r.sekce) || !bezKonceRadku(r.nazev) || !bezKonceRadku(r.hodnota)) return false;
    if (!bezOkraju(r.sekce) || r.sekce.find(']') != std::string::npos) return false;
    if (!bezOkraju(r.nazev) || r.nazev.find('=') != std::string::npos) return false;
    if (!r.nazev.empty() && (r.nazev.front() == '[' || r.nazev.front() == ';' || r.nazev.front() == '#')) return false;
    return true;
}

void klice(const Nastaveni& n) {
    for (const Klic k : {Klic::Vysledku, Klic::Seznamu, Klic::CiselnikuOkrsku, Klic::CiselnikuPM}) {
        KlicBlowfish klic{};
        try {
            klic = nactiKlic(n, k);
        } catch (const ChybaNastaveni&) {
            continue;
        }
        const auto h = n.hodnota(kSekceKlicu, nazevKlice(k));
        VX_PLATI(h && h->size() == kDelkaKlice && std::equal(h->begin(), h->end(), klic.begin()),
                 "klíč " + std::string(nazevKlice(k)) + " neodpovídá hodnotě " + ukaz(h.value_or("")));
        for (const std::uint8_t c : klic) VX_PLATI(c >= 0x20 && c <= 0x7E, "klíč s netisknutelným znakem");
    }
    try {
        const SulHesla s = nactiSul(n);
        VX_PLATI(s.predpona.size() == 3 && s.pripona.size() == 5, "sůl hesla nemá 3 + 5 znaků");
    } catch (const ChybaNastaveni&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t velikost) {
    const std::string_view vstup = jakoText({data, velikost});

    // As it stands.
    const Nastaveni cizi = Nastaveni::zTextu(vstup);
    klice(cizi);

    // Taken apart and written like the kit does.
    std::vector<Radek> radky;
    std::string sekce = "Instalace";
    for (const std::string_view kus : rozdel(vstup, '\x02', 64)) {
        if (kus.empty()) continue;
        const auto casti = rozdel(kus, '\x01', 2);
        if (casti[1].empty() && kus.find('\x01') == std::string_view::npos) {
            sekce = std::string(kus);  // a part without 0x01 starts a section
            continue;
        }
        Radek r{sekce, std::string(casti[0]), std::string(casti[1])};
        if (zapsatelny(r)) radky.push_back(std::move(r));
    }
    std::string text = "\xEF\xBB\xBF; zapsáno testem\r\n";
    std::string posledniSekce;
    bool prvni = true;
    for (const Radek& r : radky) {
        if (prvni || r.sekce != posledniSekce) text += "[" + r.sekce + "]\r\n";
        prvni = false;
        posledniSekce = r.sekce;
        text += r.nazev + "=\"" + r.hodnota + "\"\r\n";
    }
    const Nastaveni n = Nastaveni::zTextu(text);

    // The first value of each name (without regard to case) in each section counts.
    std::map<std::pair<std::string, std::string>, std::string> prvniHodnota;
    std::map<std::string, std::vector<std::pair<std::string, std::string>>> poradi;
    for (const Radek& r : radky) {
        prvniHodnota.try_emplace({malymi(r.sekce), malymi(r.nazev)}, r.hodnota);
        poradi[malymi(r.sekce)].emplace_back(r.nazev, r.hodnota);
    }
    for (const Radek& r : radky) {
        const auto h = n.hodnota(r.sekce, r.nazev);
        const std::string& ocekavana = prvniHodnota.at({malymi(r.sekce), malymi(r.nazev)});
        VX_PLATI(h && *h == ocekavana, "[" + r.sekce + "] " + ukaz(r.nazev) + " = " + ukaz(ocekavana) +
                                           " se přečetlo jako " + (h ? ukaz(*h) : std::string("nic")) + "; soubor " +
                                           ukaz(text, 2000));
        VX_PLATI(n.maSekci(r.sekce), "sekce " + ukaz(r.sekce) + " chybí");
        const auto precteneRadky = n.radky(r.sekce);
        const auto& zapsane = poradi.at(malymi(r.sekce));
        VX_PLATI(precteneRadky.size() == zapsane.size() &&
                     std::equal(precteneRadky.begin(), precteneRadky.end(), zapsane.begin()),
                 "řádky sekce " + ukaz(r.sekce) + " se přečetly jinak");
    }
    klice(n);
    return 0;
}
