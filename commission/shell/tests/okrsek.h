#pragma once
// What the main-window tests put into a fixture installation: the key settings, the
// commission's section I, and a result file.
#include <filesystem>
#include <functional>

#include "common/hlasovani.h"
#include "common/vysledek.h"
#include "hlavniokno.h"

namespace vx::test {

inline const std::filesystem::path kKlice = std::filesystem::path(VX_SOURCE_DIR) / "data" / "KLICE.INI";

// Section I with everything check 39 asks for, and the names of the two other members.
inline void vyplnKomisi(const Adresare& adr) {
    THlasovani h;
    h.ClenuOVKC = "5";
    h.ClenuOVKP = "3";
    h.Zapisovat = "Karel Čermák";
    h.PoverPred = "Jana Dvořáková";
    UlozHlasovani(adr, h);
    UlozKomisi(adr, {"Petr Malý", "Eva Veselá"});
}

// A result of 640 voters that passes every blocking check, or one whose votes do not add up,
// saved as the window's precinct's "E" or "O" file. `uprav` changes the totals first.
inline void ulozVysledek(const ui::TVX_menu& okno, char stav, bool spravny,
                         const std::function<void(TVysledek&)>& uprav = {}) {
    TVysledek v;
    v.Verze = 1;
    v.Obec = 529303;
    v.Okrsek = 2;
    v.Kolo = 1;
    v.ZapsOsoby = 640;
    v.VydObalky = 420;
    v.OdevzdObalky = 418;
    v.PlatneHlasy = 410;
    const int hlasy[] = {100, 80, 70, 50, 40, 30, 20, 12, 8};
    for (int i = 0; i < 9; ++i) v.Hlasy[i] = hlasy[i];
    if (!spravny) v.Hlasy[0] += 5;
    if (uprav) uprav(v);
    PrepocitejKC(v);
    ProcDopoctiT1(v, okno.Okrsek().Zaznamy().Stanice, okno.Okrsek().Hodiny, okno.Okrsek().Nahoda);
    UlozVysledek(okno.Okrsek().Zaznamy().Adr, okno.Okrsek().Zaznamy().Stanice, identOkrsku(okno.Okrsek().Zaznamy().Stanice), stav, v);
}

}  // namespace vx::test
