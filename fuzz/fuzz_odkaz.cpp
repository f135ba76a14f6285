// Launchers (the shortcuts of the installer). The first byte chooses:
//   0  the rest is a launcher file as the uninstaller may find one in the user's folders: it
//      reads or is refused with the launcher error; what it reads, written as a launcher and
//      read again, has the same target, argument and comment;
//   1  the rest is taken apart at 0x00 into target, argument and comment and written as a
//      launcher: when the target, its folder, the argument or the comment is longer than a
//      launcher keeps, it is refused with the I/O error and nothing is written; otherwise,
//      read back, each comes back exactly as written and the working directory is the
//      target's folder.
#include "common/chyby_io.h"
#include "common/text1250.h"
#include "installer/shell.h"
#include "fuzz/spolecne.h"

using namespace vx;
using namespace vx::instalator;
using namespace vx::fuzz;

namespace {

bool prilisDlouhe(std::string_view s) { return delkaZnaku(s) > kDelkaPoleOdkazu; }

std::string popis(const TShellLinkInfo& i) {
    return "cíl " + ukaz(i.PathName) + ", argument " + ukaz(i.Arguments) + ", komentář " + ukaz(i.Description) +
           ", složka " + ukaz(i.WorkingDirectory);
}

void zapisACti(const fs::path& p, std::string_view cil, std::string_view argument, std::string_view komentar) {
    const fs::path odkaz = p / "Prezident-Pořízení K1 00015.lnk";
    std::string slozka = fs::path(std::string(cil)).parent_path().string();
    if (slozka.empty() || slozka.back() != '/') slozka += '/';
    const std::string zadano = "cíl " + ukaz(cil) + ", argument " + ukaz(argument) + ", komentář " + ukaz(komentar);
    const bool odmitnout = prilisDlouhe(cil) || prilisDlouhe(slozka) || prilisDlouhe(argument) ||
                           prilisDlouhe(komentar);
    try {
        VX_PLATI(VytvorOdkaz(fs::path(std::string(cil)), argument, odkaz, komentar),
                 "VytvorOdkaz s příponou .lnk vrátil false");
    } catch (const ChybaIO& e) {
        VX_PLATI(odmitnout, "zástupce s poli v mezích odmítnut (" + std::string(e.what()) + "): " + zadano);
        VX_PLATI(!fs::exists(SouborOdkazu(odkaz)), "odmítnutý zástupce přesto zapsán: " + zadano);
        return;
    }
    VX_PLATI(!odmitnout, "zástupce s příliš dlouhým polem vytvořen: " + zadano);
    const TShellLinkInfo i = CtiOdkaz(odkaz);
    const std::string zapsano = "zapsáno: " + zadano + "; přečteno: " + popis(i);
    VX_PLATI(cil == i.PathName, zapsano);
    VX_PLATI(argument == i.Arguments, zapsano);
    VX_PLATI(komentar == i.Description, zapsano);
    VX_PLATI(slozka == i.WorkingDirectory, zapsano);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t velikost) {
    if (velikost == 0) return 0;
    const fs::path& p = cista();
    const std::string_view zbytek = jakoText({data + 1, velikost - 1});
    if (data[0] % 2 == 0) {
        const fs::path soubor = p / "cizi.desktop";
        zapis(soubor, zbytek);
        TShellLinkInfo i;
        try {
            i = CtiOdkaz(soubor);
        } catch (const ChybaOdkazu& e) {
            VX_PLATI(std::string_view(e.what()).size() > 0, "chyba bez zprávy");
            return 0;
        }
        zapisACti(p, i.PathName, i.Arguments, i.Description);
    } else {
        const auto casti = rozdel(zbytek, '\0', 3);
        zapisACti(p, casti[0], casti[1], casti[2]);
    }
    return 0;
}
