// The list of a kit's files with their SHA-256 (SADA.SHA256), which the installer checks a kit
// against before it writes anything. The kit holds three files; the first byte chooses:
//   0  the rest is the list as a damaged or forged kit may bring it: the check never writes,
//      and a list it accepts names only files inside the kit, each with its true SHA-256, the
//      archive the installation takes among them;
//   1  the rest says which byte of the list the kit was assembled with is changed, and how
//      (two bytes of position, one of bits to flip): the list as written is accepted, and any
//      list with a byte changed is refused.
#include "common/otisk.h"
#include "installer/obsah_sady.h"
#include "fuzz/spolecne.h"

using namespace vx;
using namespace vx::fuzz;
using namespace vx::instalator;

namespace {

// The kit's files and their contents.
const std::vector<std::pair<std::string, std::string>> kSoubory = {
    {"VXarchvo.compress", "PK archiv"},
    {"knihovny/libQt6Core.so.6", "knihovna"},
    {"a.txt", "a"},
};

fs::path sada() {
    const fs::path s = cista() / "sada";
    for (const auto& [jmeno, obsah] : kSoubory) {
        fs::create_directories((s / jmeno).parent_path());
        zapis(s / jmeno, obsah);
    }
    return s;
}

// What is in the folder, with the contents.
std::vector<std::pair<std::string, std::vector<std::uint8_t>>> snimek(const fs::path& p) {
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> v;
    for (const auto& s : SouboryVeSlozce(p)) v.emplace_back(s, cti(p / s));
    return v;
}

bool uvnitr(std::string_view cesta) {
    if (cesta.empty() || cesta.front() == '/') return false;
    for (const auto& cast : fs::path(std::string(cesta)))
        if (cast == ".." || cast == ".") return false;
    return true;
}

// An accepted list: lines "digest  path", each path inside the kit and its true digest.
void prijaty(const fs::path& s, std::string_view seznam) {
    VX_PLATI(!seznam.empty() && seznam.back() == '\n', "přijatý seznam nekončí koncem řádku: " + ukaz(seznam));
    bool archiv = false;
    std::size_t zacatek = 0;
    while (zacatek < seznam.size()) {
        const std::size_t konec = seznam.find('\n', zacatek);
        const std::string_view radek = seznam.substr(zacatek, konec - zacatek);
        VX_PLATI(radek.size() > 66 && radek.substr(64, 2) == "  ", "přijatý řádek nemá tvar: " + ukaz(radek));
        const std::string_view cesta = radek.substr(66);
        VX_PLATI(uvnitr(cesta), "přijatý seznam uvádí soubor mimo sadu: " + ukaz(cesta));
        VX_PLATI(fs::is_regular_file(s / std::string(cesta)), "přijatý seznam uvádí chybějící soubor: " + ukaz(cesta));
        VX_PLATI(radek.substr(0, 64) == sha256Hex(cti(s / std::string(cesta))),
                 "přijatý seznam uvádí jiný SHA-256 souboru " + ukaz(cesta));
        archiv = archiv || cesta == "VXarchvo.compress";
        zacatek = konec + 1;
    }
    VX_PLATI(archiv, "přijatý seznam neuvádí archiv, který instalace bere");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t velikost) {
    if (velikost == 0) return 0;
    const fs::path s = sada();
    const std::vector<fs::path> pouzite = {s / "VXarchvo.compress"};
    const std::string_view zbytek = jakoText({data + 1, velikost - 1});

    if (data[0] % 2 == 0) {
        zapis(s / std::string(kSeznamSady), zbytek);
        const auto pred = snimek(slozka());
        const auto zprava = KontrolaSeznamuSady(s, pouzite);
        VX_PLATI(snimek(slozka()) == pred, "kontrola seznamu něco zapsala");
        if (!zprava)
            prijaty(s, zbytek);
        else
            VX_PLATI(!zprava->empty(), "prázdná zpráva o odmítnuté sadě");
        return 0;
    }

    ZapisSeznamSady(s);
    const auto zprava = KontrolaSeznamuSady(s, pouzite);
    VX_PLATI(!zprava, "seznam, s nímž byla sada sestavena, odmítnut: " + zprava.value_or(""));
    if (zbytek.size() < 3 || zbytek[2] == 0) return 0;
    auto seznam = cti(s / std::string(kSeznamSady));
    const std::size_t kde = (static_cast<std::uint8_t>(zbytek[0]) << 8 | static_cast<std::uint8_t>(zbytek[1])) %
                            seznam.size();
    seznam[kde] ^= static_cast<std::uint8_t>(zbytek[2]);
    zapis(s / std::string(kSeznamSady), jakoText(seznam));
    VX_PLATI(KontrolaSeznamuSady(s, pouzite).has_value(),
             "seznam se změněným bajtem " + std::to_string(kde) + " přijat: " + ukaz(jakoText(seznam)));
    return 0;
}
