#include "tests/podpora/zaznamy_ukazky.h"

namespace vx::ukazka {

void vyplnSekciI(THlasovani& h) {
    h.ClenuOVKC = "5";
    h.ClenuOVKP = "3";
    h.Zapisovat = "Karel Čermák";
    h.PoverPred = "Jana Dvořáková";
}

TKomise komise() { return {"Petr Malý", "Eva Veselá"}; }

TVysledek spravnyVysledek(std::int32_t obec, std::int32_t okrsek, std::int32_t kolo) {
    TVysledek v;
    v.Verze = 1;
    v.Obec = obec;
    v.Okrsek = okrsek;
    v.Kolo = kolo;
    v.ZapsOsoby = 640;
    v.VydObalky = 420;
    v.OdevzdObalky = 418;
    v.PlatneHlasy = 410;
    // The nine votes go to Hlasy[0..8] and sum to 410, the same as PlatneHlasy.
    const std::int32_t hlasy[] = {100, 80, 70, 50, 40, 30, 20, 12, 8};
    for (std::size_t i = 0; i < std::size(hlasy); ++i) v.Hlasy[i] = hlasy[i];
    return v;
}

}  // namespace vx::ukazka
