// vx_pad_model: small writes, each flushed or not, for the test of the crash test mode's power
// cut itself (VX_PAD=vypadek:konec, common/pady.h): does it take back what was not on the disk?
//
//   vx_pad_model SCENAR SLOZKA
//
// SLOZKA holds "stary" (the bytes "stary obsah") before the run. The scenarios:
//   trvaly            "novy" written through NovySoubor, flushed, renamed, its folder flushed
//   obsah-nezapsan    "novy" renamed and its folder flushed, but the file itself not flushed
//   slozka-nezapsana  folder "nova" made without flushing SLOZKA, "novy" written into it whole
//   prejmenovani      "stary" renamed to "prejmenovany", the folder not flushed
//   nahrazeni         "novy" written and flushed, renamed over "stary", the folder not flushed
//   smazani           "stary" deleted, the folder not flushed
//   mimo              "cizi" written with std::ofstream beside a file of the helpers
// Exit status 0, 2 for a wrong command line.
#include <fcntl.h>

#include <fstream>
#include <string>

#include "common/pady.h"
#include "common/soubory.h"

namespace {

using namespace vx;

const std::string kNovy(10000, 'n');

std::span<const std::uint8_t> bajty(const std::string& s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    const std::string scenar = argv[1];
    const fs::path d = argv[2];
    krokZapisu("začátek", d);
    if (scenar == "trvaly") {
        zapisBezpecne(d / "novy", bajty(kNovy));
    } else if (scenar == "obsah-nezapsan") {
        NovySoubor n(d / "novy");
        n.zapis(bajty(kNovy));
        n.naDisk(kPravaSouboru, Trvalost::Zadna);
        n.naMisto();
    } else if (scenar == "slozka-nezapsana") {
        disk::vytvorSlozku(AT_FDCWD, d / "nova", 0755);
        zapisBezpecne(d / "nova" / "novy", bajty(kNovy));
    } else if (scenar == "prejmenovani") {
        disk::prejmenuj(d / "stary", d / "prejmenovany");
    } else if (scenar == "nahrazeni") {
        NovySoubor n(d / "stary");
        n.zapis(bajty(kNovy));
        n.naDisk();
        n.naMisto({}, Trvalost::BezSlozky);
    } else if (scenar == "smazani") {
        disk::smaz(AT_FDCWD, d / "stary");
    } else if (scenar == "mimo") {
        zapisBezpecne(d / "novy", bajty(kNovy));
        std::ofstream(d / "cizi") << "mimo pomocníky";
    } else {
        return 2;
    }
    krokZapisu("konec", d);
    return 0;
}
