// The sealed lists of a take-over point, "Pristupy.T" and "Seznam.T". The first byte chooses:
//   0  the rest is "Pristupy.T" as it lies on the disk, 1 the same for "Seznam.T": it is read
//      or refused with the file error; the intermediates never stay behind; a list read is
//      never empty;
//   2  the rest is the text of an access list followed (after 0x00) by a user name and a
//      password digest (single-line texts, as the installer gives them): the list is stored, the user's entry added or
//      replaced, and the file reads back as exactly the list kept in memory, the entry at its position, every other
//      entry unchanged, and the station record holds the digest of the new file.
// An access list read from the disk takes the place of the stored one in case 0 as well.
#include "common/pristupy.h"
#include "common/stanice.h"
#include "common/zapecet.h"
#include "fuzz/spolecne.h"

using namespace vx;
using namespace vx::fuzz;

namespace {

void zadneMezisoubory(const fs::path& p) {
    for (const std::string_view j : {kSouborDataTemp, kSouborDataComp})
        VX_PLATI(!fs::exists(p / std::string(j)), "mezisoubor " + std::string(j) + " zůstal po čtení seznamu");
}

void pridejUzivatele(const fs::path& p, const std::string& seznam, std::string_view jmeno, std::string_view heslo) {
    const KlicBlowfish& k = klic(Klic::Seznamu);
    TStanice st;
    st.Nazev = "Přebírací místo";
    ZapisStanici(p / "Stanice.rcd", st);

    TPristup u{std::string(jmeno), std::string(heslo), "2", "0", "0", 0};
    std::string novy = seznam;
    UlozPristup(p, k, u, novy);
    const std::string zaznam = zaznamPristupu(u);
    VX_PLATI(zaznam.size() == kDelkaPristupu, "záznam přístupu má " + std::to_string(zaznam.size()) + " znaků");
    const std::size_t pozice = static_cast<std::size_t>(u.Pozice - 1);
    VX_PLATI(u.Pozice >= 1 && novy.substr(pozice, kDelkaPristupu) == zaznam,
             "záznam uživatele není na své pozici " + std::to_string(u.Pozice));
    VX_PLATI(novy.substr(0, pozice) == seznam.substr(0, pozice), "UlozPristup změnil záznamy před uživatelem");
    if (pozice == seznam.size()) {
        VX_PLATI(novy.size() == seznam.size() + kDelkaPristupu, "nový uživatel nebyl připojen na konec");
    } else {
        VX_PLATI(pozice % kDelkaPristupu == 0, "uživatel nahrazen uprostřed záznamu");
        VX_PLATI(
            novy.substr(pozice + kDelkaPristupu) == seznam.substr(std::min(seznam.size(), pozice + kDelkaPristupu)),
            "UlozPristup změnil záznamy za uživatelem");
    }

    std::string precteny;
    const bool neprazdny = NactiPristupy(p, k, precteny);
    zadneMezisoubory(p);
    VX_PLATI(neprazdny && precteny == novy, "uložený seznam " + ukaz(novy) + " se přečetl jako " + ukaz(precteny));
    const TStanice s = NactiStanici({p, p, p});
    VX_PLATI(s.MD5Pristupy == md5Souboru(p / std::string(kSouborPristupy)), "otisk seznamu ve stanici nesouhlasí");
    VX_PLATI(s.Nazev == st.Nazev, "zápis otisku změnil jiné pole stanice");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t velikost) {
    if (velikost == 0) return 0;
    const fs::path& p = cista();
    const std::string_view zbytek = jakoText({data + 1, velikost - 1});
    const KlicBlowfish& k = klic(Klic::Seznamu);
    switch (data[0] % 3) {
    case 0:
    case 1: {
        const bool pristupy = data[0] % 3 == 0;
        zapis(p / std::string(pristupy ? kSouborPristupy : kSouborSeznam), zbytek);
        std::string seznam = "predtim";
        bool neprazdny = false;
        try {
            neprazdny = pristupy ? NactiPristupy(p, k, seznam) : NactiSeznam(p, k, seznam);
        } catch (const ChybaIO& e) {
            zadneMezisoubory(p);
            VX_PLATI(std::string_view(e.what()).size() > 0, "chyba bez zprávy");
            return 0;
        }
        zadneMezisoubory(p);
        VX_PLATI(neprazdny == !seznam.empty(), "výsledek čtení neodpovídá seznamu " + ukaz(seznam));
        VX_PLATI(seznam.find_first_of("\r\n") == std::string::npos, "seznam přesahuje první řádek");
        if (pristupy) pridejUzivatele(p, seznam, "SPRAVCE", std::string(64, 'a'));
        break;
    }
    case 2: {
        const auto casti = rozdel(zbytek, '\0', 3);
        const std::string seznam = prvniRadek(jakoBajty(casti[0]));
        const std::string jmeno = prvniRadek(jakoBajty(casti[1]));
        const std::string heslo = prvniRadek(jakoBajty(casti[2]));
        zapecetText(p, seznam, p / std::string(kSouborPristupy), k);
        pridejUzivatele(p, seznam, jmeno, heslo);
        break;
    }
    }
    return 0;
}
