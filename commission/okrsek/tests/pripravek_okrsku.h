#pragma once
// A made-up precinct installation with the precinct session loaded from it, as the main
// window has it when the entry window opens: station record, candidates, error catalogue,
// the result-file key, and a fixed clock and random source.
#include <filesystem>
#include <string>
#include <vector>

#include "commission/checks/kontroly.h"
#include "commission/checks/prepocet.h"
#include "commission/okrsek/relace.h"
#include "common/ciselniky.h"
#include "common/hlasovani.h"
#include "common/nastaveni.h"
#include "common/soubory.h"
#include "common/tests/pomocne_testu.h"
#include "tests/podpora/instalace_ukazky.h"
#include "tests/podpora/zaznamy_ukazky.h"

namespace vx::test {

inline const std::filesystem::path kKliceUkazky = std::filesystem::path(VX_SOURCE_DIR) / "data" / "KLICE.INI";

struct PripravenyOkrsek {
    DocasnaSlozka d;
    std::string argument;
    TOkrsek okrsek;
    TZaznamyOkrsku& k = okrsek.Zaznamy();
    KlicBlowfish klic{};
    ZdrojCasu hodiny = [] { return DatumCas{2023, 1, 14, 14, 30, 5}; };
    ZdrojNahody nahoda = [](std::int32_t) { return 4242; };

    explicit PripravenyOkrsek(const ukazka::Volby& v = {}) {
        argument = ukazka::vytvor(d.cesta(), kKliceUkazky, v);
        const auto slozka = d / "data" / argument;
        okrsek.NastavAdresare({d.cesta(), slozka, slozka});
        okrsek.NactiStanici();
        okrsek.NactiKandidaty();
        okrsek.NactiCiselnikChyb();
        okrsek.Hodiny = hodiny;
        okrsek.Nahoda = nahoda;
        klic = okrsek.KlicVysledku();
    }
    std::filesystem::path slozka() const { return k.Adr.data; }
    std::filesystem::path soubor(char stav) const {
        return cestaVysledku(k.Adr, k.Stanice, identOkrsku(k.Stanice), stav);
    }
    bool existuje(char stav) const { return std::filesystem::exists(soubor(stav)); }
    TVysledek nactiUlozeny(char stav) const {
        TVysledek v;
        NactiVysledek(k.Adr, k.Stanice, identOkrsku(k.Stanice), stav, v, klic);
        return v;
    }
    // The reference count of this precinct in VXRVOK.RCD; 0 leaves the precinct unlisted.
    void nastavReferencni(std::int32_t r) {
        std::vector<TVolici> radky = {{"529303", 1, 812}, {"999997", 1, 120}};
        if (r > 0) radky.push_back({k.Stanice.Obec, k.Stanice.Okrsek, r});
        zapisZaznamy(k.Adr.program / "VXRVOK.RCD", radky, zakodujVolice);
    }
};

// A result of 640 registered persons that passes every check of the totals and votes
// (9 candidates of round 1), with section III filled in.
inline void vyplnSpravnyVysledek(TZaznamyOkrsku& k) {
    auto& v = k.Vysledek;
    const TVysledek spravny = ukazka::spravnyVysledek(std::stoi(k.Stanice.Obec), k.Stanice.Okrsek,
                                                      static_cast<std::int32_t>(cisloKola(k.Stanice.Kolo)));
    v.Verze = spravny.Verze;
    v.Obec = spravny.Obec;
    v.Okrsek = spravny.Okrsek;
    v.Kolo = spravny.Kolo;
    v.ZapsOsoby = spravny.ZapsOsoby;
    v.VydObalky = spravny.VydObalky;
    v.OdevzdObalky = spravny.OdevzdObalky;
    v.PlatneHlasy = spravny.PlatneHlasy;
    for (std::size_t i = 0; i < 9; ++i) v.Hlasy[i] = spravny.Hlasy[i];  // the other slots stay
    PrepocitejKC(v);
    ukazka::vyplnSekciI(k.Hlasovani);
    k.Komise = ukazka::komise();
}

}  // namespace vx::test
