// vxsada: assembles an installation kit folder from the built programs and a folder of XML
// code lists (see --help).
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "installer/sada.h"

namespace {

const char* kNapoveda =
    "vxsada – sestaví složku instalační sady\n"
    "\n"
    "  vxsada --cil SLOŽKA --instalator ZOdozav --program VUVidurE [--program vxpecet …]\n"
    "         --klice KLICE.INI --ciselniky SLOŽKA [--napoveda SLOŽKA] [--pokyny SOUBOR]\n"
    "         [--demo] [--protokol] [--log] [--pm ČÍSLO] [--bez-seznamu]\n"
    "\n"
    "Do cílové složky zapíše instalátor ZOdozav, jeho nastavení ZODOZAV.INI (Instalace:\n"
    "Misto, demo, Log, DelkaArchivu, MD5Prog, Protokol; Registry: všechny kopírované soubory),\n"
    "klíče KLICE.INI, archiv VXarchvo.compress (u přebíracího místa VXarchiv.compress) s\n"
    "programy, klíči a stránkami nápovědy, a číselníky: ty, jejichž jméno začíná „VX“,\n"
    "zapečetěné klíčem druhu instalace jako balíčky .kxml, ostatní tak, jak jsou. Nakonec\n"
    "zapíše seznam všech souborů sady s jejich SHA-256 (SADA.SHA256), podle kterého instalátor\n"
    "sadu před instalací ověří.\n"
    "Leží-li vedle instalátoru složka knihovny/ a qt.conf (sada sestavená scripts/sada.sh),\n"
    "přejdou s ním do sady; instalátor je pak dá k nainstalovaným programům.\n"
    "\n"
    "  --pokyny SOUBOR  text pro správce obce, v sadě jako CTIMNE.TXT\n"
    "  --demo       demoverze (demo=A)\n"
    "  --protokol   tisk protokolu o instalaci (Protokol=A)\n"
    "  --log        režim s protokolem instalace (Log=A)\n"
    "  --pm ČÍSLO   sada přebíracího místa s tímto trojmístným číslem\n"
    "  --bez-seznamu  bez seznamu SADA.SHA256 (instalátor pak sadu neověřuje)\n";

}  // namespace

int main(int argc, char** argv) {
    vx::instalator::VolbySady v;
    try {
        for (int i = 1; i < argc; ++i) {
            const std::string a = argv[i];
            auto hodnota = [&]() -> std::string {
                if (i + 1 >= argc) throw std::runtime_error("volba " + a + " potřebuje hodnotu");
                return argv[++i];
            };
            if (a == "--help" || a == "-h") {
                std::cout << kNapoveda;
                return 0;
            } else if (a == "--cil")
                v.cil = hodnota();
            else if (a == "--instalator")
                v.instalator = hodnota();
            else if (a == "--program")
                v.programy.emplace_back(hodnota());
            else if (a == "--klice")
                v.klice = hodnota();
            else if (a == "--ciselniky")
                v.ciselniky = hodnota();
            else if (a == "--napoveda")
                v.napoveda = hodnota();
            else if (a == "--pokyny")
                v.pokyny = hodnota();
            else if (a == "--bez-seznamu")
                v.seznam = false;
            else if (a == "--demo")
                v.demo = true;
            else if (a == "--protokol")
                v.protokol = true;
            else if (a == "--log")
                v.log = true;
            else if (a == "--pm") {
                v.prebiraciMisto = true;
                v.cisloPM = hodnota();
            } else
                throw std::runtime_error("neznámá volba " + a);
        }
        if (v.cil.empty() || v.instalator.empty() || v.klice.empty() || v.ciselniky.empty() || v.programy.empty())
            throw std::runtime_error("chybí --cil, --instalator, --program, --klice nebo --ciselniky");
    } catch (const std::exception& e) {
        std::cerr << "vxsada: " << e.what() << "\n(vxsada --help vypíše nápovědu)\n";
        return 2;
    }
    try {
        const auto sada = vx::instalator::SestavSadu(v);
        std::cout << sada.nastaveni.parent_path().string() << "\n";
    } catch (const std::exception& e) {
        std::cerr << "vxsada: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
