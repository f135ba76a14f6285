// The unattended mode: the wizard's rules and messages from the command line, exit status,
// the password never on the command line, the round by date, the uninstaller's name.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "common/hlasovani.h"
#include "common/pristupy.h"
#include "common/soubory.h"
#include "common/tests/fat.h"
#include "installer/shell.h"
#include "tests/podpora/instalacni_sady.h"
#include "installer/zodozav/nehlidana.h"

namespace vx::test {
namespace {

using namespace vx::instalator;

class NehlidanaTest : public ::testing::Test {
protected:
    Uzivatel uzivatel;
    DocasnaSlozka d;
    fs::path sada = d / "sada";
    fs::path cil = d / "Davor";
    std::ostringstream vystup, chyby;
    std::istringstream vstup;
    bool tiskarna = true;
    std::tm dnes = den(2023, 1, 13);

    int spust(std::vector<std::string> argumenty) {
        instalator::Prostredi p;
        p.jeTiskarna = [this] { return tiskarna; };
        p.pevnaSirka = [](std::string_view r) { return r == "Courier New"; };
        p.hodiny = [this] { return dnes; };
        p.vstup = &vstup;
        vystup.str("");
        chyby.str("");
        return HlavniInstalace(sada / "ZOdozav", argumenty, vystup, chyby, p);
    }
};

TEST_F(NehlidanaTest, OkrsekSeInstalujeAKonci) {
    sestavSadu(sada);
    ASSERT_EQ(spust({"--adresar", cil.string(), "--obec", "500025", "--okrsek", "2"}), 0) << chyby.str();
    EXPECT_EQ(chyby.str(), "Konec instalace\n");
    const TStanice s = dekodujStanici(ctiBajty(cil / "VUVidurE.K1/Data/00002.01/STANICE.RCD"));
    EXPECT_EQ(s.Obec, "500025");
    EXPECT_EQ(s.PriponaFontu, "");  // only the plain Courier New is fixed-pitch here
    EXPECT_EQ(s.KodSystemu, "99");
    EXPECT_FALSE(fs::exists(cil / "temp"));
}

TEST_F(NehlidanaTest, KoloPodleDataPatnactehoAsestnactehoLedna) {
    sestavSadu(sada);
    dnes = den(2023, 1, 15, 23, 59, 59);
    ASSERT_EQ(spust({"--adresar", cil.string(), "--obec", "500025", "--okrsek", "1"}), 0) << chyby.str();
    EXPECT_TRUE(fs::is_directory(cil / "VUVidurE.K1/Data/00001.01"));
    dnes = den(2023, 1, 16, 0, 0, 0);
    // The second run finds the first installation through the uninstaller's launcher.
    ASSERT_EQ(spust({"--obec", "500025", "--okrsek", "1"}), 0) << chyby.str();
    EXPECT_TRUE(fs::is_directory(cil / "VUVidurE.K2/Data/00001.01"));
    EXPECT_TRUE(ExistujeOdkaz(uzivatel.Plocha() / "Prezident-Pořízení K2 00001.lnk"));
}

TEST_F(NehlidanaTest, DemoSadaBezVolebInstalujeDemoOkrsek) {
    sestavSadu(sada, false, true);
    ASSERT_EQ(spust({"--adresar", cil.string(), "--kolo", "1"}), 0) << chyby.str();
    EXPECT_EQ(dekodujStanici(ctiBajty(cil / "VUVidurE.K1/Data/00999.01/STANICE.RCD")).Nazev, "Obec Demoverze");
}

// A full kit over an installed demo precinct removes the demo installation only when its
// settings say demo=N; any other value (missing, lower case) leaves it and prefills it.
struct DemoPodNastavenim {
    const char* nazev;
    std::string radekDemo;  // the settings line that replaces "demo=N" ("" drops it)
    bool demoOdebrano;
};

class NehlidanaDemoPodNastavenim : public NehlidanaTest, public ::testing::WithParamInterface<DemoPodNastavenim> {};

TEST_P(NehlidanaDemoPodNastavenim, DemoverzeSeOdebereJenPriDemoN) {
    sestavSadu(sada, false, true);
    ASSERT_EQ(spust({"--adresar", cil.string(), "--kolo", "1"}), 0) << chyby.str();
    ASSERT_TRUE(fs::is_directory(cil / "VUVidurE.K1/Data/00999.01"));

    sada = d / "plna";
    sestavSadu(sada);
    const auto b = ctiBajty(sada / "ZODOZAV.INI");
    std::string ini(b.begin(), b.end());
    const std::size_t i = ini.find("demo=N\r\n");
    ASSERT_NE(i, std::string::npos);
    ini.replace(i, 8, GetParam().radekDemo.empty() ? "" : GetParam().radekDemo + "\r\n");
    std::ofstream(sada / "ZODOZAV.INI", std::ios::binary) << ini;
    ZapisSeznamSady(sada);  // a kit assembled with these settings

    ASSERT_EQ(spust({"--kolo", "1", "--obec", "500025", "--okrsek", "2"}), 0) << chyby.str();
    EXPECT_TRUE(ExistujeOdkaz(uzivatel.Plocha() / "Prezident-Pořízení K1 00002.lnk"));
    EXPECT_EQ(fs::exists(cil / "VUVidurE.K1/Data/00999.01/STANICE.RCD"), !GetParam().demoOdebrano);
    EXPECT_EQ(ExistujeOdkaz(uzivatel.Plocha() / "Prezident-Pořízení K1 00999.lnk"), !GetParam().demoOdebrano);
}

INSTANTIATE_TEST_SUITE_P(Pripady, NehlidanaDemoPodNastavenim,
                         ::testing::Values(DemoPodNastavenim{"DemoN", "demo=N", true},
                                           DemoPodNastavenim{"DemoChybi", "", false},
                                           DemoPodNastavenim{"DemoMalymN", "demo=n", false}),
                         [](const auto& info) { return std::string(info.param.nazev); });

class NehlidanaPoskozenaSada : public NehlidanaTest, public ::testing::WithParamInterface<PoskozeniSady> {};

// A damaged kit is refused naming the file, with nothing written: no install directory, no
// launcher, the kit as it was.
TEST_P(NehlidanaPoskozenaSada, OdmitnutaPredZapisem) {
    sestavSaduSKnihovnami(sada);
    GetParam().poskod(sada);
    const auto sadaPred = souboryStromu(sada);
    EXPECT_EQ(spust({"--adresar", cil.string(), "--obec", "500025", "--okrsek", "2"}), 1);
    EXPECT_EQ(chyby.str(), GetParam().zprava + "\n");
    EXPECT_FALSE(fs::exists(cil));
    EXPECT_FALSE(fs::exists(uzivatel.Nabidka()));
    EXPECT_TRUE(!fs::exists(uzivatel.Plocha()) || fs::is_empty(uzivatel.Plocha()));
    EXPECT_EQ(souboryStromu(sada), sadaPred);
}

INSTANTIATE_TEST_SUITE_P(Pripady, NehlidanaPoskozenaSada, ::testing::ValuesIn(poskozeniSady()),
                         [](const auto& info) { return std::string(info.param.nazev); });

struct Zastaveni {
    const char* nazev;
    std::vector<std::string> argumenty;
    int kod;
    std::string zprava;  // the beginning of what goes to standard error
};

class NehlidanaZastaveni : public NehlidanaTest, public ::testing::WithParamInterface<Zastaveni> {};

// A refused installation leaves the file system exactly as it found it: the kit, the place of
// the install directory and the user's folders.
TEST_P(NehlidanaZastaveni, ZpravaANenulovyKod) {
    sestavSadu(sada);
    const auto predtim = souboryStromu(d.cesta());
    const auto uzivatelePredtim = souboryStromu(uzivatel.slozka.cesta());
    std::vector<std::string> a = {"--adresar", cil.string()};
    a.insert(a.end(), GetParam().argumenty.begin(), GetParam().argumenty.end());
    EXPECT_EQ(spust(a), GetParam().kod);
    EXPECT_EQ(chyby.str().substr(0, GetParam().zprava.size()), GetParam().zprava) << chyby.str();
    EXPECT_EQ(souboryStromu(d.cesta()), predtim);
    EXPECT_EQ(souboryStromu(uzivatel.slozka.cesta()), uzivatelePredtim);
}

INSTANTIATE_TEST_SUITE_P(
    Pripady, NehlidanaZastaveni,
    ::testing::Values(
        Zastaveni{"ObecNeni", {"--obec", "123456", "--okrsek", "1"}, 1, "Chybně zadané číslo obce\n"},
        Zastaveni{"ObecDvanact", {"--obec", "12", "--okrsek", "1"}, 1, "Chybně zadané číslo obce\n"},
        Zastaveni{"ChybiObec", {"--okrsek", "1"}, 2, "ZOdozav: chybí číslo obce (--obec)"},
        Zastaveni{"OkrsekPismena", {"--obec", "500025", "--okrsek", "1a"}, 1, "Chybně zadané číslo okrsku\n"},
        Zastaveni{"PrazdnyAdresar",
                  {"--adresar", "", "--obec", "500025", "--okrsek", "1"},
                  2,
                  "ZOdozav: volba --adresar potřebuje cestu ke složce\n"},
        Zastaveni{"ObecPismena", {"--obec", "12a", "--okrsek", "1"}, 1, "Chybně zadané číslo obce\n"},
        Zastaveni{"OkrsekMimoRozsah", {"--obec", "500025", "--okrsek", "4"}, 1, "Chybně zadané číslo okrsku\n"},
        Zastaveni{"ChybiOkrsek", {"--obec", "500025"}, 2, "ZOdozav: chybí číslo okrsku"},
        Zastaveni{"KoloTri", {"--kolo", "3", "--obec", "500025", "--okrsek", "1"}, 2, "ZOdozav: kolo je 1 nebo 2"},
        Zastaveni{"HesloNaPrikazoveRadce", {"--heslo", "TAJNEHESLO"}, 2, "ZOdozav: heslo se na příkazovém řádku"},
        Zastaveni{"NeznamaVolba", {"--nevim"}, 2, "ZOdozav: neznámá volba --nevim"}),
    [](const auto& info) { return std::string(info.param.nazev); });

TEST_F(NehlidanaTest, BezTiskarnyKonci) {
    sestavSadu(sada);
    tiskarna = false;
    EXPECT_EQ(spust({"--adresar", cil.string(), "--obec", "500025", "--okrsek", "1"}), 1);
    EXPECT_EQ(chyby.str(), "Pro použití okrskového programu je potřeba mít instalovánu tiskárnu!!!\n");
    EXPECT_FALSE(fs::exists(cil / "temp"));
}

TEST_F(NehlidanaTest, ChybiArchivKonci) {
    sestavSadu(sada);
    bezSeznamu(sada);
    fs::remove(sada / "VXarchvo.compress");
    EXPECT_EQ(spust({"--adresar", cil.string(), "--obec", "500025", "--okrsek", "1"}), 1);
    EXPECT_EQ(chyby.str(), "Chybí archiv\n");
    EXPECT_FALSE(fs::exists(cil));
}

// An archive without the commission program installs nothing and says which archive it is.
TEST_F(NehlidanaTest, ArchivBezProgramuNicNeinstaluje) {
    const Sada s = sestavSadu(sada);
    bezSeznamu(sada);
    ZapisZip(s.archiv, {{"KLICE.INI", kKliceIni}});
    const auto b = ctiBajty(sada / "ZODOZAV.INI");
    std::string ini(b.begin(), b.end());
    const std::size_t i = ini.find("DelkaArchivu=");
    ini.replace(i, ini.find('\r', i) - i, "DelkaArchivu=" + std::to_string(fs::file_size(s.archiv)));
    std::ofstream(sada / "ZODOZAV.INI", std::ios::binary) << ini;
    const auto predtim = souboryStromu(d.cesta());
    EXPECT_EQ(spust({"--adresar", cil.string(), "--obec", "500025", "--okrsek", "1"}), 1);
    EXPECT_EQ(chyby.str(), "Archiv „VXarchvo.compress“ neobsahuje program „VUVidurE“; nic nebylo nainstalováno\n");
    EXPECT_EQ(souboryStromu(d.cesta()), predtim);
}

// An install folder on a read-only medium is told as such (not as too little room), and
// nothing is written anywhere.
TEST_F(NehlidanaTest, MediumJenProCteniToRekne) {
    sestavSadu(sada);
    ObrazFat fat(d.cesta(), 65536, "JENCTENI", "medium", false);
    ASSERT_TRUE(fat.chybi().empty()) << "FAT přes FUSE nelze vyzkoušet: " << fat.chybi();
    const auto predtim = souboryStromu(sada);
    EXPECT_EQ(spust({"--adresar", (fat.bod() / "Davor").string(), "--obec", "500025", "--okrsek", "1"}), 1);
    EXPECT_EQ(chyby.str(), "Adresář " + (fat.bod() / "Davor").string() +
                               " leží na médiu, které je jen pro čtení (chráněné proti zápisu); instalovat lze jen na "
                               "zapisovatelný disk\n");
    EXPECT_EQ(souboryStromu(sada), predtim);
    EXPECT_TRUE(OdkazyVeSlozce(uzivatel.Plocha()).empty());
}

TEST_F(NehlidanaTest, JinyAdresarNezDrivejsiInstalaceSeOdmitne) {
    sestavSadu(sada);
    ASSERT_EQ(spust({"--adresar", cil.string(), "--obec", "500025", "--okrsek", "1"}), 0);
    EXPECT_EQ(spust({"--adresar", (d / "jinam").string(), "--obec", "500025", "--okrsek", "2"}), 1);
    EXPECT_NE(chyby.str().find(cil.string() + "/"), std::string::npos) << chyby.str();
    EXPECT_FALSE(fs::exists(d / "jinam"));
}

TEST_F(NehlidanaTest, DvaSouboryNastaveniPotrebujiOdpoved) {
    sestavSadu(sada);
    fs::copy_file(sada / "ZODOZAV.INI", sada / "ZODOZAVO.INI");
    ZapisSeznamSady(sada);  // a kit that came with both
    EXPECT_EQ(spust({"--adresar", cil.string(), "--obec", "500025", "--okrsek", "1"}), 2);
    EXPECT_NE(chyby.str().find("„Okrsek“"), std::string::npos);
    EXPECT_EQ(spust({"--adresar", cil.string(), "--obec", "500025", "--okrsek", "1", "--nastaveni-okrsku", "ano"}), 0)
        << chyby.str();
}

TEST_F(NehlidanaTest, PrebiraciMistoHesloZeVstupuPakCastecna) {
    sestavSadu(sada, true);
    const auto predtim = souboryStromu(d.cesta());
    vstup.str("kratke\n");
    EXPECT_EQ(spust({"--adresar", cil.string(), "--stanice", "7", "--instaluje", "Novák", "--heslo-ze-vstupu"}), 1);
    EXPECT_EQ(chyby.str(), "Heslo správce musí mít 7 až 15 znaků\n");

    vstup.clear();
    vstup.str("tajneheslo\nTAJNEHESLX\n");
    EXPECT_EQ(spust({"--adresar", cil.string(), "--stanice", "7", "--instaluje", "Novák", "--heslo-ze-vstupu"}), 1);
    EXPECT_EQ(chyby.str(), "Opakování hesla se neshoduje s heslem\n");
    EXPECT_EQ(souboryStromu(d.cesta()), predtim);  // refused before anything was written

    vstup.clear();
    vstup.str("tajneheslo\n");
    ASSERT_EQ(spust({"--adresar", cil.string(), "--stanice", "7", "--instaluje", "Novák", "--heslo-ze-vstupu"}), 0)
        << chyby.str();
    const fs::path prog = cil / "VXDevod.K1";
    std::string seznam;
    ASSERT_TRUE(NactiPristupy(prog, nactiKlic(kKliceIni, Klic::Seznamu), seznam));
    // The password is taken in upper case, as the field shows it.
    EXPECT_NE(seznam.find(HashHesla("TAJNEHESLO", nactiSul(kKliceIni))), std::string::npos);
    EXPECT_EQ(dekodujStanici(ctiBajty(prog / "STANICE.RCD")).Stanice, "07");

    // Over the earlier installation the partial one is the default and asks for no password.
    EXPECT_EQ(spust({"--instaluje", "Dvořák"}), 0) << chyby.str();
    EXPECT_EQ(SouborZaznamu(prog / "MONITOR.RCD", kVelikostMonitoru).pocet(), 3u);
}

// An installation stopped half way leaves "pm.txt" but no "setup.log": the next run installs
// fully by default (a partial one would report success with the record files missing), and
// so it needs the password again.
TEST_F(NehlidanaTest, NadNedokoncenouInstalaciPrebirahoMistaJeVychoziUplna) {
    sestavSadu(sada, true);
    vstup.str("tajneheslo\n");
    ASSERT_EQ(spust({"--adresar", cil.string(), "--stanice", "7", "--instaluje", "Novák", "--heslo-ze-vstupu"}), 0)
        << chyby.str();
    const fs::path prog = cil / "VXDevod.K1";
    fs::remove(prog / "setup.log");
    fs::remove(prog / "RZVO.RCD");

    vstup.clear();
    vstup.str("");
    EXPECT_EQ(spust({"--instaluje", "Dvořák"}), 2);
    EXPECT_NE(chyby.str().find("potřebuje heslo správce"), std::string::npos) << chyby.str();
    vstup.clear();
    vstup.str("tajneheslo\n");
    ASSERT_EQ(spust({"--instaluje", "Dvořák", "--heslo-ze-vstupu"}), 0) << chyby.str();
    EXPECT_TRUE(fs::exists(prog / "RZVO.RCD"));
    EXPECT_TRUE(fs::exists(prog / "setup.log"));
    EXPECT_EQ(SouborZaznamu(prog / "MONITOR.RCD", kVelikostMonitoru).pocet(), 2u);  // "90", "31" anew
}

TEST_F(NehlidanaTest, NapovedaJeCesky) {
    EXPECT_EQ(spust({"--help"}), 0);
    EXPECT_NE(vystup.str().find("--heslo-ze-vstupu"), std::string::npos);
    EXPECT_NE(vystup.str().find("Heslo se na příkazovém řádku nikdy nezadává."), std::string::npos);
}

#ifdef ZODOZAV_EXE
TEST(ProgramZOdozav, NapovedaAOdinstalatorPodleJmena) {
    Uzivatel u;
    DocasnaSlozka d;
    const std::string help = std::string(ZODOZAV_EXE) + " --help > '" + (d / "napoveda.txt").string() + "'";
    ASSERT_EQ(std::system(help.c_str()), 0);
    const auto b = ctiBajty(d / "napoveda.txt");
    EXPECT_NE(std::string(b.begin(), b.end()).find("ZOdozav – instalace programu"), std::string::npos);

    // The same file under the uninstaller's name removes instead of installing: with nothing
    // installed it has nothing to do and says so through its own command line.
    fs::copy_file(ZODOZAV_EXE, d / "Odebrat2023.EXE");
    const std::string odebrat = "'" + (d / "Odebrat2023.EXE").string() + "' --help > '" + (d / "odebrat.txt").string() +
                                "' 2>&1";
    std::system(odebrat.c_str());
    const auto o = ctiBajty(d / "odebrat.txt");
    const std::string text(o.begin(), o.end());
    EXPECT_EQ(text.find("ZOdozav – instalace programu"), std::string::npos) << text;
    EXPECT_FALSE(text.empty());
}
#endif

}  // namespace
}  // namespace vx::test
