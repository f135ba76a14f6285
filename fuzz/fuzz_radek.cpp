// The result line inside a result file: the input is the content of an opened result file,
// of which the loader reads the first line.
//
// A line the loader accepts
//   - is exactly as long as the layout (356 characters);
//   - holds in every number and real field blanks, an optional sign and digits, nothing else;
//   - gives a record that can be written as a line again, and that line reads back as the
//     same record (decoded, encoded and decoded again is the same).

#include "common/vysledek.h"
#include "common/zapecet.h"
#include "fuzz/spolecne.h"

using namespace vx;
using namespace vx::fuzz;

namespace {

bool jeCislo(std::string_view t) {
    std::size_t i = 0;
    while (i < t.size() && t[i] == ' ') ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    if (i == t.size()) return false;
    for (; i < t.size(); ++i)
        if (t[i] < '0' || t[i] > '9') return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t velikost) {
    const std::string radek = prvniRadek({data, velikost});
    TVysledek v;
    try {
        v = ctiRadekVysledku(radek);
    } catch (const ChybaRadku& e) {
        VX_PLATI(std::string_view(e.what()).size() > 0, "chyba bez zprávy");
        return 0;
    }

    VX_PLATI(radek.size() == kDelkaRadkuVysledku,
             "přijat řádek o " + std::to_string(radek.size()) + " znacích: " + ukaz(radek));
    for (const PoleVysledku& p : polaVysledku()) {
        if (p.druh == DruhPole::Text) continue;
        const std::string_view t = textPole(radek, p);
        VX_PLATI(jeCislo(t), "pole " + std::string(p.nazev) + " (pozice " + std::to_string(p.pozice) +
                                 ") přijato jako číslo: " + ukaz(t));
    }

    std::string znovu;
    try {
        znovu = radekVysledku(v);
    } catch (const ChybaRadku& e) {
        VX_PLATI(false, std::string("načtený záznam nelze zapsat: ") + e.what() + "; řádek " + ukaz(radek));
    }
    VX_PLATI(znovu.size() == kDelkaRadkuVysledku, "zapsaný řádek má " + std::to_string(znovu.size()) + " znaků");
    TVysledek zpet;
    try {
        zpet = ctiRadekVysledku(znovu);
    } catch (const ChybaRadku& e) {
        VX_PLATI(false, std::string("zapsaný řádek nejde přečíst: ") + e.what() + "; " + ukaz(znovu));
    }
    if (!(zpet == v)) {
        std::string rozdil;
        for (const PoleVysledku& p : polaVysledku())
            if (textPole(radek, p) != textPole(znovu, p))
                rozdil += " " + std::string(p.nazev) + ": " + ukaz(textPole(radek, p)) + " -> " +
                          ukaz(textPole(znovu, p)) + ";";
        VX_PLATI(zpet == v, "záznam se po zápisu a čtení změnil:" + rozdil);
    }
    // The verification of the tool works on any record the loader gives.
    VX_PLATI(overVysledek(v).size() == 7, "ověření nemá sedm položek");
    return 0;
}
