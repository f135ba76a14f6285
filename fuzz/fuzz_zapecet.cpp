// Sealed files: Base64 text -> Blowfish CFB-8 -> packed layout with zlib.
//
// The first byte chooses the key (bits 0-1) and what the rest of the input is (bits 2-3):
//   0  plain content: sealing then opening gives the bytes back, in memory and through the
//      intermediates "data.temp" / "data.comp", step by step too;
//   1  the text of a sealed file: the in-memory reader and the file-to-file reader of the
//      programs agree, and what opens seals and opens again to the same bytes;
//   2  a packed file ("data.comp"), 3  enciphered bytes: what unpacks seals and opens again.
// Readers may refuse only with the Czech file error; the intermediates never stay behind.
#include <optional>

#include "common/zapecet.h"
#include "fuzz/spolecne.h"

using namespace vx;
using namespace vx::fuzz;

namespace {

using Bajty = std::vector<std::uint8_t>;

bool stejne(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}

void zadneMezisoubory(const fs::path& pracovni, const char* kdy) {
    for (const std::string_view j : {kSouborDataTemp, kSouborDataComp})
        VX_PLATI(!fs::exists(pracovni / std::string(j)),
                 std::string(kdy) + ": mezisoubor " + std::string(j) + " zůstal ve složce");
}

// Sealing then opening gives the content back.
void zapecetAOtevri(std::span<const std::uint8_t> obsah, const KlicBlowfish& k) {
    const std::string text = zapecet(obsah, k);
    const Bajty zpet = otevri(text, k);
    VX_PLATI(stejne(zpet, obsah), "obsah " + ukaz(jakoText(obsah)) + " se vrátil jako " + ukaz(jakoText(zpet)));

    // Each step on its own undoes itself.
    const Bajty zabalene = zabal(obsah);
    VX_PLATI(stejne(rozbal(zabalene), obsah), "rozbal(zabal(x)) != x pro " + ukaz(jakoText(obsah)));
    const Bajty sifra = zasifruj(zabalene, k);
    VX_PLATI(sifra.size() % 8 == 0 && sifra.size() >= zabalene.size() && sifra.size() < zabalene.size() + 8,
             "zašifrovaná délka " + std::to_string(sifra.size()) + " pro " + std::to_string(zabalene.size()) + " B");
    const Bajty desifrovane = desifruj(sifra, k);
    VX_PLATI(stejne(std::span(desifrovane).first(zabalene.size()), zabalene), "desifruj(zasifruj(x)) nezačíná x");
    VX_PLATI(stejne(zBase64(doBase64(sifra)), sifra), "zBase64(doBase64(x)) != x");
}

// The programs' way through the intermediates: the first line of the content comes back.
void presMezisoubory(std::span<const std::uint8_t> obsah, const KlicBlowfish& k) {
    const fs::path& p = cista();
    const fs::path cil = p / "zapeceteny";
    zapecetText(p, jakoText(obsah), cil, k);
    zadneMezisoubory(p, "po zapečetění");
    const std::string radek = otevriText(p, cil, k);
    zadneMezisoubory(p, "po otevření");
    VX_PLATI(radek == prvniRadek(obsah), "první řádek " + ukaz(prvniRadek(obsah)) + " se vrátil jako " + ukaz(radek));
}

// What an outside sealed text opens to, by both readers.
void ciziText(std::string_view text, const KlicBlowfish& k) {
    std::optional<Bajty> vPameti;
    std::string chybaPameti;
    try {
        vPameti = otevri(text, k);
    } catch (const ChybaIO& e) {
        chybaPameti = e.what();
    }

    const fs::path& p = cista();
    const fs::path zdroj = p / "ER529303.00002";
    zapis(zdroj, text);
    std::optional<std::string> radek;
    std::string chybaSouboru;
    try {
        radek = otevriText(p, zdroj, k);
    } catch (const ChybaIO& e) {
        chybaSouboru = e.what();
    }
    zadneMezisoubory(p, "po otevření cizího souboru");
    VX_PLATI(vPameti.has_value() == radek.has_value(),
             "v paměti: " + (vPameti ? std::string("otevřeno") : chybaPameti) +
                 "; přes mezisoubory: " + (radek ? std::string("otevřeno") : chybaSouboru));
    if (!vPameti) {
        VX_PLATI(!chybaPameti.empty(), "chyba otevření bez zprávy");
        return;
    }
    VX_PLATI(*radek == prvniRadek(*vPameti), "čtečky se liší: " + ukaz(*radek) + " a " + ukaz(prvniRadek(*vPameti)));
    zapecetAOtevri(*vPameti, k);
}

void ciziObsah(std::span<const std::uint8_t> data, const KlicBlowfish& k, bool zasifrovane) {
    Bajty obsah;
    try {
        obsah = zasifrovane ? rozbal(desifruj(data, k)) : rozbal(data);
    } catch (const ChybaPeceti& e) {
        VX_PLATI(std::string_view(e.what()).size() > 0, "chyba bez zprávy");
        return;
    }
    zapecetAOtevri(obsah, k);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t velikost) {
    if (velikost == 0) return 0;
    static const Klic klice[] = {Klic::Vysledku, Klic::Seznamu, Klic::CiselnikuOkrsku, Klic::CiselnikuPM};
    const KlicBlowfish& k = klic(klice[data[0] & 3]);
    const std::span<const std::uint8_t> zbytek(data + 1, velikost - 1);
    switch ((data[0] >> 2) & 3) {
    case 0:
        zapecetAOtevri(zbytek, k);
        presMezisoubory(zbytek, k);
        break;
    case 1: ciziText(jakoText(zbytek), k); break;
    case 2: ciziObsah(zbytek, k, false); break;
    case 3: ciziObsah(zbytek, k, true); break;
    }
    return 0;
}
