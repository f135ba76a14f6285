// vx_pad_okrsek: one command of the commission program on an installed precinct, without
// windows, in a process of its own, so that the crash test can kill it at any write step
// (VX_PAD, common/pady.h) and look at what a restart finds.
//
//   vx_pad_okrsek stranka  PROGRAM ARGUMENT ZMENA       the entry window opened, the change
//                                                       typed, the page changed (its save)
//   vx_pad_okrsek ulozeni  PROGRAM ARGUMENT ZMENA       the same, then the final save from
//                                                       the last page with the check run
//   vx_pad_okrsek kontroly PROGRAM ARGUMENT             "Kontroly" (F3) after its question
//   vx_pad_okrsek export   PROGRAM ARGUMENT SLOZKA      F4: the check run, the export copy
//                                                       into SLOZKA ("-": the program's
//                                                       Export folder), the state "A"
//
// ZMENA is what the commission types (see zmen()). The clock and the random source are
// fixed, so a run that is not interrupted always leaves the same bytes.
// Exit status 0, 1 after a failure (its message on standard error), 2 for a wrong command
// line, 3 when the checks do not allow the export.
#include <sys/stat.h>

#include <cstdio>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "commission/checks/kontroly.h"
#include "commission/checks/prepocet.h"
#include "commission/checks/prikaz_kontrol.h"
#include "commission/okrsek/nacteni.h"
#include "commission/okrsek/relace.h"
#include "commission/okrsek/ulozeni.h"
#include "commission/export/export.h"
#include "common/ciselniky.h"
#include "common/hlasovani.h"
#include "common/nastaveni.h"
#include "common/soubory.h"
#include "common/stanice.h"

namespace {

using namespace vx;
namespace fs = std::filesystem;

// A text of exactly n characters made of `zaklad` repeated (characters, not bytes).
std::string delky(std::string_view zaklad, std::size_t n) {
    std::vector<std::string> znaky;
    for (std::size_t i = 0; i < zaklad.size();) {
        const auto c = static_cast<unsigned char>(zaklad[i]);
        const std::size_t d = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        znaky.emplace_back(zaklad.substr(i, d));
        i += d;
    }
    std::string t;
    for (std::size_t i = 0; i < n; ++i) t += znaky[i % znaky.size()];
    return t;
}

// What the commission types. Every change sets absolute values, so typing it again after
// a restart gives the same record.
//   "spravne"  a whole record that passes every check: 640 voters, nine candidates, twelve
//              members present of fifteen with names of 50 characters, reasons of 200
//              characters, the longest recorder's name;
//   "oprava"   the same record with votes moved between two candidates, another reason of
//              the interruption and one name corrected (still passes);
//   "chyba"    the corrected record with five votes too many for candidate 1 (blocking).
// The totals and votes are recomputed as leaving their fields does. Returns the names of
// the member grid.
std::vector<std::string> zmen(TZaznamyOkrsku& k, std::string_view zmena, const ZdrojCasu& hodiny,
                              const ZdrojNahody& nahoda) {
    auto& v = k.Vysledek;
    v.ZapsOsoby = 640;
    v.VydObalky = 420;
    v.OdevzdObalky = 418;
    v.PlatneHlasy = 410;
    int hlasy[] = {100, 80, 70, 50, 40, 30, 20, 12, 8};
    if (zmena != "spravne") {
        hlasy[1] -= 7;
        hlasy[2] += 7;
    }
    for (int i = 0; i < 9; ++i) v.Hlasy[static_cast<std::size_t>(i)] = hlasy[i];
    if (zmena == "chyba") v.Hlasy[0] += 5;
    PrepocitejKC(v);                              // leaving a field of the totals
    ProcDopoctiT1(v, k.Stanice, hodiny, nahoda);  // leaving a vote field

    auto& h = k.Hlasovani;
    h.Zahajeno1 = "14:00";
    h.Ukonceno1 = "22:00";
    h.Zahajeno2 = "8:00";
    h.Ukonceno2 = "14:00";
    h.Odroceno = "N";
    h.Prodlouzeno = "N";
    h.Preruseno = "B";
    h.PrerusD = "pátek 13. ledna 2023";
    h.PrerusOd = "17:30";
    h.PrerusDo = "18:05";
    h.DuvodPrer = delky(zmena == "spravne" ? "výpadek proudu v celé budově školy; " : "požární poplach, evakuace; ",
                        200);
    h.Stiznosti = "B";
    h.StizListu = "12";
    h.Schranka = "B";
    h.ClenuOVKC = "15";
    h.ClenuOVKP = "12";
    h.Ostatni = delky("Ing. Žofie Šťastná, pozorovatelka; ", 200);
    h.PoverPred = delky("Přemysl Řehoř Čtvrtníček-Kolovratský ", 200);
    h.Zapisovat = delky("Bohuslava Žďárská-Vítkovská ", 35);

    std::vector<std::string> jmena;
    for (int i = 0; i < 11; ++i)
        jmena.push_back(delky("Člen " + std::to_string(i + 2) + " Řehoř Ďoubalík-Šťovíček ", 50));
    if (zmena != "spravne") jmena[10] = delky("Ludmila Opravená-Žlutoučká ", 50);
    return jmena;
}

std::uint64_t svazek(const fs::path& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 ? static_cast<std::uint64_t>(st.st_dev) : 0;
}

int spust(const std::vector<std::string>& a) {
    if (a.size() < 3) return 2;
    const std::string& prikaz = a[0];
    TOkrsek okr;
    TZaznamyOkrsku& k = okr.Zaznamy();
    const fs::path program = a[1];
    const fs::path okrsek = najdi(najdi(program, "data"), a[2]);
    okr.NastavAdresare({program, okrsek, okrsek});
    okr.NactiStanici();
    okr.NactiKandidaty();
    okr.NactiCiselnikChyb();
    okr.Hodiny = [] { return DatumCas{2023, 1, 14, 14, 30, 5}; };
    okr.Nahoda = [](std::int32_t) { return 424242; };

    if ((prikaz == "stranka" || prikaz == "ulozeni") && a.size() == 4) {
        okr.NactiVstup();
        const std::vector<std::string> jmena = zmen(k, a[3], okr.Hodiny, okr.Nahoda);
        vx::PametUlozeni pamet;  // what the window wrote since it opened: nothing yet
        if (prikaz == "stranka") {
            okr.UlozPriZmeneStranky(jmena, &pamet);
            return 0;
        }
        TOkrsek::KrokyUlozeni kroky;
        // The final save starts on the last page: going to the first one saves.
        kroky.prvniStranka = [&] { okr.UlozPriZmeneStranky(jmena, &pamet); };
        kroky.jmena = [&] { return jmena; };
        okr.UlozZaverecne(kroky, nullptr);
        return 0;
    }
    if (prikaz == "kontroly" && a.size() == 3) {
        okr.PrikazKontrol();
        return 0;
    }
    if (prikaz == "export" && a.size() == 4) {
        if (!okr.Zkontroluj(DuvodKontrol::Export)) {
            std::fprintf(stderr, "kontroly export nedovolí\n");
            return 3;
        }
        CilExportu cil{program / std::string(kSlozkaExportu), 0, true};
        if (a[3] != "-") cil = {a[3], svazek(a[3]), false};
        ExportujVysledek(cil, okr.Adr(), okr.Stanice());
        okr.ZapisExportovano();
        return 0;
    }
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const int r = spust(std::vector<std::string>(argv + 1, argv + argc));
        if (r == 2) std::fprintf(stderr, "použití: vx_pad_okrsek stranka|ulozeni|kontroly|export PROGRAM ARGUMENT …\n");
        return r;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
