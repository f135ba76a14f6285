/*
 * Parses INI text into sections kept in file order, each a list of name/value pairs, and answers
 * lookups by comparing names after passing both sides through malymi. The key helpers sit on top:
 * hodnotaNastaveni fetches one setting from the [Klice] section and checks that it is exactly the
 * required number of printable ASCII bytes, and nactiKlic and nactiSul copy or split that text.
 * The path overloads read the file through nactiSouborKlicu first, so a read failure reaches the
 * caller as ChybaNastaveni rather than a plain ChybaIO.
 */
#include "common/nastaveni.h"

#include "common/soubory.h"
#include "common/text1250.h"

namespace vx {

namespace {

// Trims only spaces and tabs at both ends, and a string of nothing else becomes empty: for "  a
// b\t", zacatek is 2, konec is 4 and the result is "a b".
std::string_view orizni(std::string_view s) {
    const auto zacatek = s.find_first_not_of(" \t");
    if (zacatek == std::string_view::npos) return {};
    const auto konec = s.find_last_not_of(" \t");
    return s.substr(zacatek, konec - zacatek + 1);
}

bool stejne(std::string_view a, std::string_view b) { return malymi(a) == malymi(b); }

// Exactly `delka` printable ASCII characters, or a Czech reason why not.
std::optional<std::string> vadaHodnoty(std::string_view hodnota, std::size_t delka) {
    // The byte check runs before the length check, so a value with a diacritic gets the byte
    // reason even when its length is also wrong.
    for (const char c : hodnota) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u > 0x7E)
            return "obsahuje znak, který není jednobajtový (povolena jsou písmena bez diakritiky, číslice a "
                   "znaménka)";
    }
    // Length counts bytes; this equals characters only because the loop above has already refused
    // every byte outside 0x20..0x7E.
    if (hodnota.size() != delka)
        return "musí mít přesně " + std::to_string(delka) + " jednobajtových znaků, má " +
               std::to_string(hodnota.size());
    return std::nullopt;
}

std::string hodnotaNastaveni(const Nastaveni& n, std::string_view nazev, std::size_t delka) {
    const auto h = n.hodnota(kSekceKlicu, nazev);
    if (!h)
        throw ChybaNastaveni(n.soubor(),
                             "v sekci [" + std::string(kSekceKlicu) + "] chybí nastavení " + std::string(nazev) + ".");
    // A setting that is present but empty fails here with the length reason ("má 0"), not as a
    // missing setting.
    if (const auto vada = vadaHodnoty(*h, delka))
        throw ChybaNastaveni(n.soubor(), "nastavení " + std::string(nazev) + " v sekci [" + std::string(kSekceKlicu) +
                                             "] " + *vada + ".");
    return *h;
}

Nastaveni nactiSouborKlicu(const fs::path& soubor) {
    // The ChybaNastaveni catch must stay first: ChybaNastaveni derives from ChybaIO, so the second
    // catch would otherwise rewrap it and nest one message in another.
    try {
        return Nastaveni::zeSouboru(soubor);
    } catch (const ChybaNastaveni&) {
        throw;
    } catch (const ChybaIO& e) {
        throw ChybaNastaveni(soubor, "soubor s klíči nelze přečíst: " + e.pricina() + ".");
    }
}

}  // namespace

// The base gets the bare reason, which callers such as nactiSouborKlicu read back through
// pricina(); what() returns zprava_, which puts the file name in front.
ChybaNastaveni::ChybaNastaveni(const fs::path& soubor, const std::string& pricina)
    : ChybaIO(soubor, pricina), zprava_("Chybné nastavení v souboru „" + soubor.string() + "“: " + pricina) {}

Nastaveni Nastaveni::zeSouboru(const fs::path& soubor) {
    const auto bajty = nactiSoubor(soubor);
    return zTextu(std::string_view(reinterpret_cast<const char*>(bajty.data()), bajty.size()), soubor);
}

Nastaveni Nastaveni::zTextu(std::string_view text, const fs::path& soubor) {
    Nastaveni n;
    n.soubor_ = soubor;
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    Sekce* aktualni = nullptr;
    while (!text.empty()) {
        // Lines end at either \r or \n, so a CRLF pair yields an empty line between them, which
        // the blank-line skip below drops.
        const auto konecRadku = text.find_first_of("\r\n");
        std::string_view radek = text.substr(0, konecRadku);
        text.remove_prefix(konecRadku == std::string_view::npos ? text.size() : konecRadku + 1);
        radek = orizni(radek);
        if (radek.empty() || radek.front() == ';' || radek.front() == '#') continue;
        if (radek.front() == '[') {
            const auto zavorka = radek.find(']');
            // The name runs to the first ']' or, without one, to the end of the line, so "[Klice"
            // still names the section Klice; text after ']' is ignored.
            const std::string nazev(
                orizni(radek.substr(1, zavorka == std::string_view::npos ? radek.size() - 1 : zavorka - 1)));
            aktualni = nullptr;
            for (auto& s : n.sekce_)
                if (stejne(s.nazev, nazev)) aktualni = &s;
            // aktualni points into sekce_ and is set afresh after each emplace_back, so a
            // reallocation never leaves it pointing at freed memory.
            if (!aktualni) aktualni = &n.sekce_.emplace_back(Sekce{nazev, {}});
            continue;
        }
        if (!aktualni) continue;  // lines before the first section belong to none
        // Only the first '=' splits: "a=b=c" gives the name a and the value b=c.
        const auto rovnase = radek.find('=');
        std::string_view nazev = orizni(radek.substr(0, rovnase));
        std::string_view hodnota = rovnase == std::string_view::npos ? std::string_view{}
                                                                     : orizni(radek.substr(rovnase + 1));
        // One pair of outer quotes goes, and only when both ends have one, so "\"x" keeps its
        // quote; trimming comes first, so blanks inside the quotes stay.
        if (hodnota.size() >= 2 && hodnota.front() == '"' && hodnota.back() == '"')
            hodnota = hodnota.substr(1, hodnota.size() - 2);
        aktualni->radky.emplace_back(std::string(nazev), std::string(hodnota));
    }
    return n;
}

const Nastaveni::Sekce* Nastaveni::najdiSekci(std::string_view sekce) const {
    for (const auto& s : sekce_)
        if (stejne(s.nazev, sekce)) return &s;
    return nullptr;
}

std::optional<std::string> Nastaveni::hodnota(std::string_view sekce, std::string_view nazev) const {
    if (const Sekce* s = najdiSekci(sekce))
        for (const auto& [n, h] : s->radky)
            if (stejne(n, nazev)) return h;
    return std::nullopt;
}

bool Nastaveni::maSekci(std::string_view sekce) const { return najdiSekci(sekce) != nullptr; }

std::vector<Nastaveni::Radek> Nastaveni::radky(std::string_view sekce) const {
    if (const Sekce* s = najdiSekci(sekce)) return s->radky;
    return {};
}

std::string_view nazevKlice(Klic k) {
    switch (k) {
    case Klic::Vysledku: return "KlicVysledku";
    case Klic::Seznamu: return "KlicSeznamu";
    case Klic::CiselnikuOkrsku: return "KlicCiselnikuOkrsku";
    case Klic::CiselnikuPM: return "KlicCiselnikuPM";
    }
    return {};
}

std::optional<Klic> klicPodleNazvu(std::string_view nazev) {
    for (const Klic k : {Klic::Vysledku, Klic::Seznamu, Klic::CiselnikuOkrsku, Klic::CiselnikuPM})
        if (stejne(nazevKlice(k), nazev)) return k;
    return std::nullopt;
}

fs::path souborKlicu(const fs::path& adresar) { return najdi(adresar, kSouborKlicu); }

KlicBlowfish nactiKlic(const Nastaveni& nastaveni, Klic k) {
    const std::string h = hodnotaNastaveni(nastaveni, nazevKlice(k), kDelkaKlice);
    KlicBlowfish klic{};
    // hodnotaNastaveni has ensured that h has exactly kDelkaKlice bytes, so every index is inside
    // it; each character becomes one key byte.
    for (std::size_t i = 0; i < kDelkaKlice; ++i) klic[i] = static_cast<std::uint8_t>(h[i]);
    return klic;
}

KlicBlowfish nactiKlic(const fs::path& soubor, Klic k) { return nactiKlic(nactiSouborKlicu(soubor), k); }

SulHesla nactiSul(const Nastaveni& nastaveni) {
    const std::string h = hodnotaNastaveni(nastaveni, "SulHesla", kDelkaPredponySoli + kDelkaPriponySoli);
    // The salt is read as one 8-byte value and split at 3: "abcdefgh" gives predpona "abc" and
    // pripona "defgh".
    return {h.substr(0, kDelkaPredponySoli), h.substr(kDelkaPredponySoli)};
}

SulHesla nactiSul(const fs::path& soubor) { return nactiSul(nactiSouborKlicu(soubor)); }

}  // namespace vx
