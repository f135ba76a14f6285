// A whole result file: the input is the content that a result file of precinct 2 of
// municipality 529303 (round 1) holds; it is sealed with the result-file key into the data
// directory, then read by the commission program's loader and by the tool vxpecet.
//
//   - the loader and `vxpecet vysledek` call the same files readable;
//   - of a file both read, vxpecet calls it intact exactly when every check number, the
//     control sum and the seal of the loaded record agree with their recomputation;
//   - `vxpecet otevri` gives back the sealed bytes;
//   - the loader leaves no intermediates in the station directory and an empty record after
//     a refusal.
#include <sstream>

#include "common/vysledek.h"
#include "common/zapecet.h"
#include "fuzz/spolecne.h"
#include "tools/vxpecet/vxpecet.h"

using namespace vx;
using namespace vx::fuzz;

namespace {

int vxpecet(const std::vector<std::string>& argumenty, std::string& vystup, std::string& chyby) {
    std::istringstream vstup;
    std::ostringstream out, err;
    std::vector<std::string> a = argumenty;
    a.push_back("--nastaveni");
    a.push_back(souborKlicu().string());
    const int kod = pecet::spust(a, vstup, out, err, "/nonexistent/vxpecet");
    vystup = out.str();
    chyby = err.str();
    return kod;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t velikost) {
    const fs::path& p = cista();
    const Adresare adr{p, p, p};
    TStanice stanice;
    stanice.Obec = "529303";
    stanice.Okrsek = 2;
    stanice.Kolo = KoloVoleb::Prvni;
    const IdentOkrsku id = identOkrsku(stanice);
    const KlicBlowfish& k = klic(Klic::Vysledku);

    const std::span<const std::uint8_t> obsah(data, velikost);
    const std::string text = zapecet(obsah, k);
    const fs::path soubor = p / "OR529303.00002";
    zapis(soubor, text);
    // The tool is given the same bytes under a name that is not a result file's, so that its
    // verdict rests on the content alone, as the loader's does.
    const fs::path kopie = p / "vysledek.bin";
    zapis(kopie, text);

    TVysledek v;
    v.Verze = 7;  // must be emptied by a refusal
    std::string chybaNacteni;
    bool nacteno = true;
    try {
        NactiVysledek(adr, stanice, id, 'O', v, k);
    } catch (const ChybaIO& e) {
        nacteno = false;
        chybaNacteni = e.what();
    }
    for (const std::string_view j : {kSouborDataTemp, kSouborDataComp})
        VX_PLATI(!fs::exists(p / std::string(j)), "mezisoubor " + std::string(j) + " zůstal po načtení");
    if (!nacteno) VX_PLATI(v == TVysledek{}, "po odmítnutí zůstal záznam neprázdný");

    std::string vystup, chyby;
    const int kod = vxpecet({"vysledek", kopie.string()}, vystup, chyby);
    VX_PLATI(kod == pecet::kNeporuseny || kod == pecet::kPozmeneny || kod == pecet::kNecitelny,
             "vxpecet skončil kódem " + std::to_string(kod) + ": " + chyby);
    VX_PLATI(nacteno == (kod != pecet::kNecitelny),
             std::string(nacteno ? "program soubor načetl" : "program soubor odmítl (" + chybaNacteni + ")") +
                 ", vxpecet skončil kódem " + std::to_string(kod) + ": " + chyby + "; obsah " + ukaz(jakoText(obsah)));
    if (nacteno) {
        bool vseSouhlasi = true;
        for (const OvereniPole& o : overVysledek(v)) vseSouhlasi = vseSouhlasi && o.shoda;
        VX_PLATI(vseSouhlasi == (kod == pecet::kNeporuseny),
                 std::string("ověření načteného záznamu: ") + (vseSouhlasi ? "vše souhlasí" : "nesouhlasí") +
                     ", vxpecet skončil kódem " + std::to_string(kod) + ":\n" + vystup);
    }

    const int kodOtevri = vxpecet({"otevri", kopie.string()}, vystup, chyby);
    VX_PLATI(
        kodOtevri == pecet::kNeporuseny && vystup == jakoText(obsah),
        "vxpecet otevri: kód " + std::to_string(kodOtevri) + ", " + ukaz(vystup) + " místo " + ukaz(jakoText(obsah)));
    return 0;
}
