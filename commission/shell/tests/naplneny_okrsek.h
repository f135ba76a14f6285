#pragma once
// What the main-window tests put into a fixture installation: the key settings, the
// commission's section I, and a result file.
#include <filesystem>
#include <functional>

#include "common/hlasovani.h"
#include "common/vysledek.h"
#include "commission/shell/hlavniokno.h"
#include "tests/podpora/zaznamy_ukazky.h"

namespace vx::test {

inline const std::filesystem::path kKlice = std::filesystem::path(VX_SOURCE_DIR) / "data" / "KLICE.INI";

// Section I with everything check 39 asks for, and the names of the two other members.
inline void vyplnKomisi(const Adresare& adr) {
    THlasovani h;
    ukazka::vyplnSekciI(h);
    UlozHlasovani(adr, h);
    UlozKomisi(adr, ukazka::komise());
}

// A result of 640 voters that passes every blocking check, or one whose votes do not add up,
// saved as the window's precinct's "E" or "O" file. `uprav` changes the totals first.
inline void ulozVysledek(const ui::TVX_menu& okno, char stav, bool spravny,
                         const std::function<void(TVysledek&)>& uprav = {}) {
    TVysledek v = ukazka::spravnyVysledek(529303, 2, 1);
    if (!spravny) v.Hlasy[0] += 5;
    if (uprav) uprav(v);
    PrepocitejKC(v);
    ProcDopoctiT1(v, okno.Okrsek().Zaznamy().Stanice, okno.Okrsek().Hodiny, okno.Okrsek().Nahoda);
    UlozVysledek(okno.Okrsek().Zaznamy().Adr, okno.Okrsek().Zaznamy().Stanice,
                 identOkrsku(okno.Okrsek().Zaznamy().Stanice), stav, v);
}

}  // namespace vx::test
