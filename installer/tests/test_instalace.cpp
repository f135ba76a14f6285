// Whole installations from kits built of the demo code lists, into temporary folders, checked
// file by file and byte by byte; the stops of the working-folder preparation.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <sstream>

#include "common/hlasovani.h"
#include "common/pristupy.h"
#include "common/soubory.h"
#include "common/tests/fat.h"
#include "common/tests/lzivy_zip.h"
#include "common/tests/maly_disk.h"
#include "common/stanice.h"
#include "installer/instalace.h"
#include "installer/obsah_sady.h"
#include "installer/pravidla.h"
#include "installer/shell.h"
#include "installer/vyhledani.h"
#include "tests/podpora/instalacni_sady.h"

namespace vx::test {
namespace {

using namespace vx::instalator;

// Returns the bytes as they are, with no decoding, for comparing and searching text files.
std::string ctiText(const fs::path& p) {
    const auto b = ctiBajty(p);
    return {b.begin(), b.end()};
}

// Runs a launcher as a desktop does: in its working directory, its command line through the shell.
int spustOdkaz(const fs::path& odkaz) {
    const TShellLinkInfo i = CtiOdkaz(odkaz);
    // The cd runs first, so the started program's working directory is the launcher's, and the
    // arguments go as one quoted argument. The result is std::system's status, which is 0 when the
    // command exits 0.
    const std::string prikaz = "cd '" + i.WorkingDirectory + "' && '" + i.PathName + "' '" + i.Arguments + "'";
    return std::system(prikaz.c_str());
}

// Each test gets a made-up user and its own folder, with the kit in sada and the installation
// target in cil. Messages and printed protocols are collected instead of shown.
class InstalaceTest : public ::testing::Test {
protected:
    // Declared first, so the environment is redirected before the other members are built and
    // restored after they are gone.
    Uzivatel uzivatel;
    DocasnaSlozka d;
    fs::path sada = d / "sada";
    fs::path cil = d / "Davor";
    std::vector<std::string> zpravy;
    std::vector<UdajeProtokolu> protokoly;

    // A fresh installation run against the kit in sada. Settings come from the kit's ZODOZAV.INI,
    // and the folders are the made-up user's. A fixed clock keeps the stamps in records, protocols
    // and backup names reproducible.
    Instalace nova(const std::string& kolo = "1") {
        Instalace ins;
        ins.adresarInstalatoru = sada;
        ins.programInstalatoru = sada / "ZOdozav";
        ins.nastaveni = NactiNastaveniInstalace(sada / "ZODOZAV.INI");
        ins.slozkaPlochy = SlozkaPlochy();
        ins.slozkaProgramu = SlozkaProgramu();
        ins.instalacniAdresar = cil;
        ins.kolo = kolo;
        ins.hodiny = [] { return den(2023, 1, 13); };
        ins.zpravy.zprava = [this](std::string_view t) { zpravy.emplace_back(t); };
        ins.tiskProtokolu = [this](const UdajeProtokolu& p) { protokoly.push_back(p); };
        // Logged before any installation step; the tests find it again in setup.log.
        ins.Loguj("vw=99");
        return ins;
    }

    // The wizard's way through a precinct: earlier installation, working folder, municipality,
    // precinct, "Instalovat".
    void instalujOkrsek(Instalace& ins, const std::string& obec, const std::string& okrsek) {
        // A failed ASSERT returns from this helper only, without installing; the test is marked
        // failed and goes on.
        const PredchoziOkrsek pred = NactiCoco(ins.ProgramovyAdresar(), ins.nastaveni.demo, ins.kolo, ins.slozkaPlochy,
                                               ins.slozkaProgramu);
        ASSERT_TRUE(pred.hlaseni.ok()) << pred.hlaseni.zprava;
        ASSERT_TRUE(PripravTemp(ins));
        const NalezenaObec o = NajdiObecVeSlozce(ins.PracovniSlozka(), obec);
        ASSERT_TRUE(o.hlaseni.ok()) << o.hlaseni.zprava;
        const OverenyOkrsek ok = OverAUlozOkrsek(ins.PracovniSlozka(), o.coco, okrsek);
        ASSERT_TRUE(ok.hlaseni.ok()) << ok.hlaseni.zprava;
        // Installs using the municipality code, its name as the lookup found it, and the precinct
        // as the check returned it.
        Instaluj(ins, UdajeOkrsku{obec, o.nazevObce, ok.okrsek});
    }

    // EXPECT rather than ASSERT, because gtest's ASSERT macros work only in functions returning
    // void. A failed lookup still returns the partly filled data.
    UdajePM prebiraciMisto(Instalace& ins, const std::string& stanice) {
        EXPECT_TRUE(PripravTemp(ins));
        const NalezenePM n = NajdiPrebiraciMisto(sada, kPrefix, ins.kolo, ins.PracovniSlozka(), stanice);
        EXPECT_TRUE(n.hlaseni.ok()) << n.hlaseni.zprava;
        EXPECT_TRUE(n.nalezeno);
        UdajePM u;
        u.stanice = stanice;
        u.cisloPM = n.cisloPM;
        u.nazevPM = n.nazevPM;
        u.obecPM = n.obecPM;
        u.okres = n.okres;
        // The password that UplnePrebiraciMisto later searches for in plain text.
        u.heslo = "TAJNEHESLO";
        u.instaluje = "Novák";
        return u;
    }
};

// A precinct installation compared with what it must produce: the file list, the bytes of the
// records, the permissions and the launchers.
TEST_F(InstalaceTest, ObycejnyOkrsekSoubor_poSouboru) {
    sestavSadu(sada);
    Instalace ins = nova();
    instalujOkrsek(ins, "500025", "2");
    // The only message is the final one; any warning would add to it.
    EXPECT_EQ(zpravy, std::vector<std::string>{"Konec instalace"});

    const fs::path prog = cil / "VUVidurE.K1";
    // Sorted relative paths, with a trailing slash on folders, as souboryStromu lists them. Any
    // extra or missing file fails the test.
    const std::vector<std::string> ocekavane = {"Odebrat2023.EXE",
                                                "VUVidurE.K1/",
                                                "VUVidurE.K1/CISCHYB.RCD",
                                                "VUVidurE.K1/Data/",
                                                "VUVidurE.K1/Data/00002.01/",
                                                "VUVidurE.K1/Data/00002.01/HLASO.RCD",
                                                "VUVidurE.K1/Data/00002.01/KANDIDAT.RCD",
                                                "VUVidurE.K1/Data/00002.01/OKRSKY.RCD",
                                                "VUVidurE.K1/Data/00002.01/STANICE.RCD",
                                                "VUVidurE.K1/Export/",
                                                "VUVidurE.K1/KANDIDAT.RCD",
                                                "VUVidurE.K1/KLICE.INI",
                                                "VUVidurE.K1/OKRSKY.RCD",
                                                "VUVidurE.K1/RZVO.RCD",
                                                "VUVidurE.K1/VUVidurE",
                                                "VUVidurE.K1/VXRK2.xml",
                                                "VUVidurE.K1/VXRVOK.RCD",
                                                "VUVidurE.K1/VXRVOK2.xml",
                                                "VUVidurE.K1/VXRZVO.xml",
                                                "VUVidurE.K1/cisakce.xml",
                                                "VUVidurE.K1/cischyby.xml",
                                                "VUVidurE.K1/cispm.xml",
                                                "VUVidurE.K1/cnumnuts.xml",
                                                "VUVidurE.K1/coco.txt",
                                                "VUVidurE.K1/setup.log",
                                                "VUVidurE.K1/vxcoco.xml",
                                                "VUVidurE.K1/vxpecet"};
    EXPECT_EQ(souboryStromu(cil), ocekavane);

    // Station record, built from zero bytes.
    TStanice s;
    // The expected fields. Encoding them and comparing bytes checks the whole record at once.
    s.Stanice = "00";
    s.CisloPM = "000";
    s.Nazev = "Hlučvatín pod Kletí";
    s.Obec = "500025";
    s.Okrsek = 2;
    s.Okres = "3101";
    s.NazevOkresu = "Kamenice nad Lomnicí-jih";
    s.Kolo = KoloVoleb::Prvni;
    s.PriponaFontu = " CE";
    s.KodSystemu = "99";
    const auto zaznam = zakodujStanici(s);
    EXPECT_EQ(ctiBajty(prog / "Data/00002.01/STANICE.RCD"), std::vector<std::uint8_t>(zaznam.begin(), zaznam.end()));
    // The results record starts as 1194 zero bytes.
    EXPECT_EQ(ctiBajty(prog / "Data/00002.01/HLASO.RCD"), std::vector<std::uint8_t>(1194, 0));
    // The precinct folder gets copies of the shared candidate and precinct records.
    EXPECT_EQ(ctiBajty(prog / "Data/00002.01/KANDIDAT.RCD"), ctiBajty(prog / "KANDIDAT.RCD"));
    EXPECT_EQ(ctiBajty(prog / "Data/00002.01/OKRSKY.RCD"), ctiBajty(prog / "OKRSKY.RCD"));
    // The program, the key settings, an opened package, the uninstaller in both places; the
    // programs runnable, every other file with the permissions of the files the programs write.
    EXPECT_EQ(ctiBajty(prog / "VUVidurE"), ctiBajty(d / "sada-programy" / "VUVidurE"));
    for (const char* program : {"VUVidurE", "vxpecet"})
        EXPECT_EQ(fs::status(prog / program).permissions(), fs::perms(0755)) << program;
    for (const char* soubor : {"KLICE.INI", "CISCHYB.RCD", "coco.txt", "setup.log", "Data/00002.01/STANICE.RCD"})
        EXPECT_EQ(fs::status(prog / soubor).permissions(), fs::perms(0644)) << soubor;
    EXPECT_EQ(ctiBajty(prog / "KLICE.INI"), ctiBajty(kKliceIni));
    EXPECT_EQ(ctiBajty(prog / "vxcoco.xml"), ctiBajty(kDemo / "vxcoco.xml"));
    // The installer program serves as the uninstaller, copied both beside the installations and
    // into the kit folder.
    EXPECT_EQ(ctiBajty(cil / "Odebrat2023.EXE"), ctiBajty(sada / "ZOdozav"));
    EXPECT_EQ(ctiBajty(sada / "Odebrat2023.EXE"), ctiBajty(sada / "ZOdozav"));
    // Only the line nova logged, with a CRLF ending.
    EXPECT_EQ(ctiText(prog / "setup.log"), "vw=99\r\n");
    EXPECT_EQ(SeznamHodnot::nacti(prog / "coco.txt").hodnota("OBEC"), "500025");
    EXPECT_TRUE(protokoly.empty());  // Protokol=N

    // The commission program accepts the installation as it is.
    const VolbaAdresaru v = ZvolAdresare(prog / "VUVidurE", {"00002.01"});
    ASSERT_TRUE(v.ok) << v.zprava;
    EXPECT_EQ(NactiStanici(v.adresare), s);

    // Launchers.
    const std::string nazev = "Prezident-Pořízení K1 00002.lnk";
    for (const fs::path& odkaz : {uzivatel.Plocha() / nazev, uzivatel.Nabidka() / nazev}) {
        const TShellLinkInfo i = CtiOdkaz(odkaz);
        EXPECT_EQ(i.PathName, (prog / "VUVidurE").string());
        EXPECT_EQ(i.Arguments, "00002.01");
        // The working directory keeps a trailing slash.
        EXPECT_EQ(i.WorkingDirectory, prog.string() + "/");
        EXPECT_TRUE(i.Description.empty());
    }
    const TShellLinkInfo odinst = CtiOdkaz(uzivatel.Nabidka() / "Odebrat2023.lnk");
    // The uninstaller's launcher points at the copy beside the installations and has no arguments.
    EXPECT_EQ(odinst.PathName, (cil / "Odebrat2023.EXE").string());
    EXPECT_EQ(odinst.Arguments, "");
    EXPECT_EQ(odinst.WorkingDirectory, cil.string() + "/");
    // The installation is found again through the programs folder, slash included.
    EXPECT_EQ(NajdiInstalaci(SlozkaProgramu()), fs::path(cil.string() + "/"));
}

// The launchers pass desktop-file-validate, and running one starts the program in its folder with
// the precinct folder as its argument.
TEST_F(InstalaceTest, ZastupciProjdouKontrolouASpusteniProgramuSArgumentem) {
    sestavSadu(sada);
    Instalace ins = nova();
    instalujOkrsek(ins, "500025", "3");
    const fs::path prog = cil / "VUVidurE.K1";
    for (const fs::path& f :
         {uzivatel.Plocha() / "Prezident-Pořízení K1 00003.desktop",
          uzivatel.Nabidka() / "Prezident-Pořízení K1 00003.desktop", uzivatel.Nabidka() / "Odebrat2023.desktop"}) {
        const std::string prikaz = "desktop-file-validate '" + f.string() + "'";
        // Needs desktop-file-validate on PATH; std::system returns 0 when it exits 0.
        EXPECT_EQ(std::system(prikaz.c_str()), 0) << f;
    }
    ASSERT_EQ(spustOdkaz(uzivatel.Plocha() / "Prezident-Pořízení K1 00003.lnk"), 0);
    // The fake program writes pwd's output and its arguments, one per line, beside itself, so both
    // files end in a newline.
    EXPECT_EQ(ctiText(prog / "VUVidurE.pwd"), prog.string() + "\n");
    EXPECT_EQ(ctiText(prog / "VUVidurE.arg"), "00003.01\n");
}

// Round 2 installs into the K2 folder. The special precinct's station record takes its name and
// country from the special precinct list.
TEST_F(InstalaceTest, ZvlastniOkrsekBereNazevZeSeznamuZvlastnichOkrsku) {
    sestavSadu(sada);
    Instalace ins = nova("2");
    instalujOkrsek(ins, "999997", "2");
    // The .99 suffix is the abroad municipality's district number, as .01 is 500025's.
    const TStanice s = dekodujStanici(ctiBajty(cil / "VUVidurE.K2/Data/00002.99/STANICE.RCD"));
    EXPECT_EQ(s.Nazev, "Taluropol");
    EXPECT_EQ(s.NazevOkresu, "Kvoránie");
    EXPECT_EQ(s.Obec, "999997");
    EXPECT_EQ(s.Okres, "9999");
    EXPECT_EQ(s.Kolo, KoloVoleb::Druhe);
    EXPECT_TRUE(jeZvlastniOkrsek(s));
    EXPECT_TRUE(ExistujeOdkaz(uzivatel.Plocha() / "Prezident-Pořízení K2 00002.lnk"));
}

// A second precinct installed beside the first adds its own folder and launchers and leaves the
// first precinct's data and launcher alone.
TEST_F(InstalaceTest, DruhyOkrsekVedlePrvnihoPrvniNechava) {
    sestavSadu(sada);
    Instalace prvni = nova();
    instalujOkrsek(prvni, "500025", "2");
    const fs::path prog = cil / "VUVidurE.K1";
    const auto stanicePrvniho = ctiBajty(prog / "Data/00002.01/STANICE.RCD");
    // The commission has entered something meanwhile.
    zapisBajty(prog / "Data/00002.01/KOMISE.RCD", std::vector<std::uint8_t>(51, 7));

    Instalace druha = nova();
    // Called with demo "N" and round "1", it finds the first installation and reports that
    // precinct's municipality and district.
    const PredchoziOkrsek pred = NactiCoco(druha.ProgramovyAdresar(), "N", "1", druha.slozkaPlochy,
                                           druha.slozkaProgramu);
    EXPECT_TRUE(pred.nalezena);
    EXPECT_EQ(pred.obec, "500025");
    EXPECT_EQ(pred.obvod, "01");
    instalujOkrsek(druha, "500025", "3");

    // Each precinct's folder carries its municipality's district number.
    EXPECT_TRUE(fs::is_directory(prog / "Data/00003.01"));
    EXPECT_EQ(CtiOdkaz(uzivatel.Plocha() / "Prezident-Pořízení K1 00003.lnk").Arguments, "00003.01");
    // The first precinct's record, and the data written since, are unchanged byte for byte.
    EXPECT_EQ(ctiBajty(prog / "Data/00002.01/STANICE.RCD"), stanicePrvniho);
    EXPECT_EQ(ctiBajty(prog / "Data/00002.01/KOMISE.RCD"), std::vector<std::uint8_t>(51, 7));
    EXPECT_EQ(CtiOdkaz(uzivatel.Nabidka() / "Prezident-Pořízení K1 00002.lnk").Arguments, "00002.01");
    // The menu holds exactly the uninstaller and one launcher per precinct, in sorted order.
    EXPECT_EQ(OdkazyVeSlozce(uzivatel.Nabidka()),
              (std::vector<std::string>{"Odebrat2023.lnk", "Prezident-Pořízení K1 00002.lnk",
                                        "Prezident-Pořízení K1 00003.lnk"}));
    EXPECT_EQ(dekodujStanici(ctiBajty(prog / "Data/00003.01/STANICE.RCD")).Okrsek, 3);
}

// A take-over point installed in full. The test checks the files, the station record with both
// digests, the administrator account and the monitor records. It also checks the launcher, the
// pm.txt left behind, and that the password appears nowhere in plain text.
TEST_F(InstalaceTest, UplnePrebiraciMisto) {
    sestavSadu(sada, true);
    Instalace ins = nova();
    const UdajePM u = prebiraciMisto(ins, "07");
    // Station 07 resolves to point 004 in the demo lists.
    EXPECT_EQ(u.cisloPM, "004");
    Instaluj(ins, u);
    EXPECT_EQ(zpravy, std::vector<std::string>{"Konec instalace"});

    const fs::path prog = cil / "VXDevod.K1";
    const std::vector<std::string> ocekavane = {
        "Odebrat2023.EXE",         "VXDevod.K1/",           "VXDevod.K1/AKCE.RCD",      "VXDevod.K1/CISCHYB.RCD",
        "VXDevod.K1/Data/",        "VXDevod.K1/Export/",    "VXDevod.K1/KANDIDAT.RCD",  "VXDevod.K1/KLICE.INI",
        "VXDevod.K1/MONITOR.RCD",  "VXDevod.K1/OKRSKY.RCD", "VXDevod.K1/Pristupy.T",    "VXDevod.K1/RZVO.RCD",
        "VXDevod.K1/STANICE.RCD",  "VXDevod.K1/Seznam.T",   "VXDevod.K1/VXRK2K004.xml", "VXDevod.K1/VXRVOK.RCD",
        "VXDevod.K1/VXRVOK2.xml",  "VXDevod.K1/VXRZVO.xml", "VXDevod.K1/VXdevod",       "VXDevod.K1/cisakce.xml",
        "VXDevod.K1/cischyby.xml", "VXDevod.K1/cispm.xml",  "VXDevod.K1/cnumnuts.xml",  "VXDevod.K1/pm.txt",
        "VXDevod.K1/setup.log",    "VXDevod.K1/vxcoco.xml"};
    EXPECT_EQ(souboryStromu(cil), ocekavane);

    TStanice s;
    s.Stanice = "07";
    s.CisloPM = "004";
    s.Nazev = u.nazevPM;
    s.Obec = "500043";
    s.Okres = "3102";
    s.NazevOkresu = "Třetěvec";
    s.Kolo = KoloVoleb::Prvni;
    // MD5Prog comes from the kit's settings; a check further down holds it to the digest of the
    // packed program.
    s.MD5Prog = ins.nastaveni.MD5Prog;
    // MD5Pristupy is the digest of the access file as written, so the record can be checked only
    // after installing.
    s.MD5Pristupy = md5Souboru(prog / "Pristupy.T");
    s.PriponaFontu = " CE";
    s.KodSystemu = "99";
    const auto zaznam = zakodujStanici(s);
    EXPECT_EQ(ctiBajty(prog / "STANICE.RCD"), std::vector<std::uint8_t>(zaznam.begin(), zaznam.end()));
    EXPECT_EQ(s.MD5Prog, md5Souboru(d / "sada-programy" / "VXdevod"));

    // The administrator account: the digest with the salt of the key settings.
    const KlicBlowfish klic = nactiKlic(kKliceIni, Klic::Seznamu);
    std::string seznam;
    ASSERT_TRUE(NactiPristupy(prog, klic, seznam));
    TPristup spravce{"SPRAVCE", HashHesla("TAJNEHESLO", nactiSul(kKliceIni)), "2", "0", "0", 0};
    EXPECT_EQ(seznam, zaznamPristupu(spravce));
    std::string prazdny;
    // Reading the list file yields false and leaves the output empty.
    EXPECT_FALSE(NactiSeznam(prog, klic, prazdny));
    EXPECT_TRUE(prazdny.empty());

    // Two monitor records stamped by the fixed clock with the installer's name: first "90", then
    // "31", which names the account.
    SouborZaznamu monitor(prog / "MONITOR.RCD", kVelikostMonitoru);
    ASSERT_EQ(monitor.pocet(), 2u);
    EXPECT_EQ(dekodujMonitor(monitor.zaznam(0)), (TMonitor{"90", "20230113", "09:05:30", "Novák", ""}));
    EXPECT_EQ(dekodujMonitor(monitor.zaznam(1)), (TMonitor{"31", "20230113", "09:05:30", "Novák", "SPRAVCE"}));

    // A take-over point's launcher has no precinct number in its name and no arguments.
    const TShellLinkInfo odkaz = CtiOdkaz(uzivatel.Plocha() / "Prezident-Pořízení K1.lnk");
    EXPECT_EQ(odkaz.PathName, (prog / "VXdevod").string());
    EXPECT_EQ(odkaz.Arguments, "");

    // The "pm.txt" the installation left reads back as the lookup found the take-over point:
    // a reinstallation over it fills the station record alike.
    const PredchoziPM pred = NactiPM(prog);
    EXPECT_TRUE(pred.nalezena);
    EXPECT_TRUE(pred.dokoncena);
    EXPECT_EQ(pred.stanice, u.stanice);
    EXPECT_EQ(pred.cisloPM, u.cisloPM);
    EXPECT_EQ(pred.nazevPM, u.nazevPM);
    EXPECT_EQ(pred.obec, u.obecPM);
    EXPECT_EQ(pred.okres, u.okres);

    // The password is nowhere in the clear.
    for (const fs::path& koren : {cil, uzivatel.slozka.cesta(), sada}) {
        for (const auto& e : fs::recursive_directory_iterator(koren)) {
            if (!e.is_regular_file()) continue;
            EXPECT_EQ(ctiText(e.path()).find("TAJNEHESLO"), std::string::npos) << e.path();
        }
    }
}

// A full reinstallation empties the program directory but for "pm.txt" (which it never
// deletes: the crash test kills it in between) and installs anew.
TEST_F(InstalaceTest, UplnaReinstalacePrebirahoMistaNechaPmTxt) {
    sestavSadu(sada, true);
    Instalace prvni = nova();
    Instaluj(prvni, prebiraciMisto(prvni, "07"));
    const fs::path prog = cil / "VXDevod.K1";
    // pm.txt as it was before the reinstallation.
    const auto pm = ctiBajty(prog / "pm.txt");
    zapisBajty(prog / "Data" / "zaznam.dat", {1, 2, 3});  // what the data-capture program wrote
    zapisBajty(prog / "cizi.txt", {4});

    Instalace druha = nova();
    Instaluj(druha, prebiraciMisto(druha, "07"));
    // pm.txt survives byte for byte. The data file and the foreign file are gone, and the records
    // are written anew.
    EXPECT_EQ(ctiBajty(prog / "pm.txt"), pm);
    EXPECT_FALSE(fs::exists(prog / "Data" / "zaznam.dat"));
    EXPECT_FALSE(fs::exists(prog / "cizi.txt"));
    EXPECT_TRUE(fs::exists(prog / "STANICE.RCD"));
    EXPECT_TRUE(fs::exists(prog / "Pristupy.T"));
}

// A partial reinstallation over a point changes only the program, the monitor file and the program
// digest in the station record.
TEST_F(InstalaceTest, CastecnePrebiraciMistoMeniJenProgramMonitorAMD5Prog) {
    sestavSadu(sada, true);
    Instalace prvni = nova();
    Instaluj(prvni, prebiraciMisto(prvni, "07"));
    const fs::path prog = cil / "VXDevod.K1";
    // A different program body, so its replacement shows up among the changed files.
    zapisBajty(prog / "VXdevod", {'s', 't', 'a', 'r', 'y'});
    // Every file's bytes before the partial installation.
    std::map<std::string, std::vector<std::uint8_t>> pred;
    for (const auto& f : souboryStromu(prog))
        if (f.back() != '/') pred[f] = ctiBajty(prog / f);

    Instalace druha = nova();
    // A digest different from the first installation's, to be found in the new station record.
    druha.nastaveni.MD5Prog = "0123456789abcdef0123456789abcdef";
    // Station, point, municipality and district come from the pm.txt the first installation left.
    const PredchoziPM p = NactiPM(druha.ProgramovyAdresar());
    ASSERT_TRUE(p.nalezena);
    EXPECT_EQ(p.stanice, "07");
    ASSERT_TRUE(PripravTemp(druha));
    UdajePM u;
    u.stanice = p.stanice;
    u.cisloPM = p.cisloPM;
    u.nazevPM = p.nazevPM;
    u.obecPM = p.obec;
    u.okres = p.okres;
    // No password is given; the changed-file list below confirms that the access file stays as it
    // was.
    u.castecna = true;
    u.instaluje = "Dvořák";
    // A later clock, so the new monitor record can be told apart.
    druha.hodiny = [] { return den(2023, 1, 14, 18, 0, 1); };
    Instaluj(druha, u);

    std::vector<std::string> zmenene;
    for (const auto& f : souboryStromu(prog))
        if (f.back() != '/' && (pred.count(f) == 0 || pred[f] != ctiBajty(prog / f))) zmenene.push_back(f);
    // Files that are new or differ from the snapshot, in sorted order: exactly these three.
    EXPECT_EQ(zmenene, (std::vector<std::string>{"MONITOR.RCD", "STANICE.RCD", "VXdevod"}));
    auto stanice = pred["STANICE.RCD"];
    // The expected record is the old bytes with the new digest written in at offset 93; any other
    // change fails.
    vloz(stanice, 93, pole(druha.nastaveni.MD5Prog, 32));
    EXPECT_EQ(ctiBajty(prog / "STANICE.RCD"), stanice);
    EXPECT_EQ(ctiBajty(prog / "VXdevod"), ctiBajty(d / "sada-programy" / "VXdevod"));
    SouborZaznamu monitor(prog / "MONITOR.RCD", kVelikostMonitoru);
    ASSERT_EQ(monitor.pocet(), 3u);
    // The third record has code "91", the new stamp and installer, and no account.
    EXPECT_EQ(dekodujMonitor(monitor.zaznam(2)), (TMonitor{"91", "20230114", "18:00:01", "Dvořák", ""}));
}

// With Protokol=A one protocol goes to the print callback, carrying the values the installation
// used.
TEST_F(InstalaceTest, ProtokolSeTiskneJenPriProtokoluA) {
    sestavSadu(sada);
    Instalace ins = nova();
    ins.nastaveni.Protokol = "A";
    instalujOkrsek(ins, "500025", "1");
    ASSERT_EQ(protokoly.size(), 1u);
    const UdajeProtokolu& p = protokoly.front();
    EXPECT_FALSE(p.prebiraciMisto);
    EXPECT_EQ(p.obec, "500025");
    EXPECT_EQ(p.nazevObce, "Hlučvatín pod Kletí");
    EXPECT_EQ(p.okrsek, "00001");
    EXPECT_EQ(p.instalacniAdresar, cil.string() + "/");
    EXPECT_EQ(p.datum, "20230113");
    // Time to the minute only.
    EXPECT_EQ(p.cas, "09:05");
    // The font name carries the suffix from the station record.
    EXPECT_EQ(p.pismo, "Courier New CE");
}

// With Log=A the working folder stays after installing. An installation without it removes the
// folder, including the one left before.
TEST_F(InstalaceTest, VRezimuLoguZustavaPracovniSlozka) {
    sestavSadu(sada);
    Instalace ins = nova();
    ins.nastaveni.Log = "A";
    instalujOkrsek(ins, "500025", "1");
    EXPECT_TRUE(fs::is_directory(cil / "temp"));
    Instalace bez = nova();
    instalujOkrsek(bez, "500025", "2");
    EXPECT_FALSE(fs::exists(cil / "temp"));
}

// A demo installation is followed by a full kit. The full kit's lookup removes the demo precinct
// with its folder and launchers; once a real precinct is installed, the demo lookup refuses.
TEST_F(InstalaceTest, PlnyInstalatorOdstraniDemoverziDemoInstalatorNejdePresSkutecnyOkrsek) {
    sestavSadu(d / "demo", false, true);
    sada = d / "demo";
    Instalace demo = nova();
    instalujOkrsek(demo, "999999", "999");
    ASSERT_TRUE(ExistujeOdkaz(uzivatel.Plocha() / "Prezident-Pořízení K1 00999.lnk"));

    sada = d / "sada";
    sestavSadu(sada);
    Instalace plna = nova();
    // With demo "N" the earlier demo installation is removed, so no earlier installation is
    // reported.
    const PredchoziOkrsek pred = NactiCoco(plna.ProgramovyAdresar(), "N", "1", plna.slozkaPlochy, plna.slozkaProgramu);
    EXPECT_TRUE(pred.demoOdebrana);
    EXPECT_FALSE(pred.nalezena);
    EXPECT_FALSE(fs::exists(cil / "VUVidurE.K1"));
    EXPECT_FALSE(ExistujeOdkaz(uzivatel.Plocha() / "Prezident-Pořízení K1 00999.lnk"));
    EXPECT_FALSE(ExistujeOdkaz(uzivatel.Nabidka() / "Prezident-Pořízení K1 00999.lnk"));
    instalujOkrsek(plna, "500025", "2");

    const PredchoziOkrsek znovuDemo = NactiCoco(plna.ProgramovyAdresar(), "A", "1", plna.slozkaPlochy,
                                                plna.slozkaProgramu);
    // Demo "A" over a real precinct ends the program with this message and deletes nothing.
    EXPECT_EQ(znovuDemo.hlaseni.dusledek, Dusledek::UkoncitProgram);
    EXPECT_EQ(znovuDemo.hlaseni.zprava, "Před instalací demoverze je třeba odebrat aktuálně nainstalované okrsky");
    EXPECT_TRUE(fs::exists(cil / "VUVidurE.K1/Data/00002.01/STANICE.RCD"));
}

// A repeated installation of a precinct whose commission has saved a result moves its folder
// aside, byte for byte, and says where; the precinct then starts clean, in a folder of the
// same name as at the first installation.
TEST_F(InstalaceTest, OpakovanaInstalaceOdloziPorizenaData) {
    sestavSadu(sada);
    // The two names differ in prefix and case; each alone must cause the folder to be moved aside.
    for (const char* vysledek : {"OR500025.00002", "er500025.00002"}) {
        SCOPED_TRACE(vysledek);
        // A fresh target for each pass, so the passes do not see each other's folders.
        DocasnaSlozka cilova;
        cil = cilova / "Davor";
        Instalace prvni = nova();
        instalujOkrsek(prvni, "500025", "2");
        const fs::path okrsek = cil / "VUVidurE.K1/Data/00002.01";
        ASSERT_TRUE(fs::is_directory(okrsek));
        zapisBajty(okrsek / vysledek, std::vector<std::uint8_t>(500, 'O'));
        zapisBajty(okrsek / "HLASO.RCD", std::vector<std::uint8_t>(1194, 'h'));
        zapisBajty(okrsek / "KOMISE.RCD", std::vector<std::uint8_t>(102, 'k'));
        std::map<std::string, std::vector<std::uint8_t>> predtim;
        for (const auto& f : souboryStromu(okrsek)) predtim[f] = ctiBajty(okrsek / f);

        zpravy.clear();
        Instalace znovu = nova();
        // The clock's date and time, to the second, form the backup folder's suffix.
        znovu.hodiny = [] { return den(2023, 1, 13, 21, 15, 3); };
        instalujOkrsek(znovu, "500025", "2");

        const fs::path zaloha = cil / "VUVidurE.K1/Data/00002.01.zaloha-20230113-211503";
        ASSERT_TRUE(fs::is_directory(zaloha));
        std::map<std::string, std::vector<std::uint8_t>> odlozeno;
        for (const auto& f : souboryStromu(zaloha)) odlozeno[f] = ctiBajty(zaloha / f);
        // The folder moved aside equals the one before, file for file and byte for byte.
        EXPECT_EQ(odlozeno, predtim);
        ASSERT_EQ(zpravy.size(), 1u);
        EXPECT_EQ(zpravy[0],
                  "Konec instalace\n\nData, která komise okrsku již pořídila, byla před novou instalací "
                  "přesunuta do složky „" +
                      zaloha.string() + "“.");
        // The new installation starts clean, and the launchers name it.
        EXPECT_FALSE(fs::exists(okrsek / vysledek));
        EXPECT_FALSE(fs::exists(okrsek / "KOMISE.RCD"));
        // The new folder starts with a zeroed results record and no commission data.
        EXPECT_EQ(ctiBajty(okrsek / "HLASO.RCD"), std::vector<std::uint8_t>(1194, 0));
        EXPECT_EQ(CtiOdkaz(uzivatel.Plocha() / "Prezident-Pořízení K1 00002.lnk").Arguments, "00002.01");
        // setup.log names the backup folder too.
        EXPECT_NE(ctiText(cil / "VUVidurE.K1/setup.log").find(zaloha.string()), std::string::npos);

        // A third installation in the same second keeps both earlier folders.
        zapisBajty(okrsek / vysledek, {'2'});
        // Same clock as the second installation, so the backup name clashes and takes the suffix
        // -2; the first backup keeps its file count.
        Instalace treti = nova();
        treti.hodiny = znovu.hodiny;
        instalujOkrsek(treti, "500025", "2");
        EXPECT_EQ(ctiBajty(zaloha.string() + "-2/" + vysledek), std::vector<std::uint8_t>{'2'});
        EXPECT_EQ(odlozeno.size(), souboryStromu(zaloha).size());
    }

    // Without a result file the folder goes as before, whatever it was called: an earlier
    // version named the first installation's folder by the precinct number alone.
    DocasnaSlozka cilova;
    // The last case has no result file, and the folder is named by the precinct number alone.
    cil = cilova / "Davor";
    Instalace ins = nova();
    instalujOkrsek(ins, "500025", "2");
    fs::rename(cil / "VUVidurE.K1/Data/00002.01", cil / "VUVidurE.K1/Data/00002");
    zapisBajty(cil / "VUVidurE.K1/Data/00002/KOMISE.RCD", std::vector<std::uint8_t>(51, 'k'));
    zpravy.clear();
    Instalace znovu = nova();
    instalujOkrsek(znovu, "500025", "2");
    // The folder is replaced without a backup: only the final message appears, and the data folder
    // holds just the fresh precinct folder.
    EXPECT_EQ(zpravy, std::vector<std::string>{"Konec instalace"});
    EXPECT_EQ(souboryStromu(cil / "VUVidurE.K1/Data"),
              (std::vector<std::string>{"00002.01/", "00002.01/HLASO.RCD", "00002.01/KANDIDAT.RCD",
                                        "00002.01/OKRSKY.RCD", "00002.01/STANICE.RCD"}));
}

// The second installation of a precinct over what an earlier version left: its first
// installation's folder without the district number holds the commission's result, and a
// second folder with it the launchers pointed to (an empty precinct). Both are the
// precinct's: the result is kept, named in the final message, and the launchers name the
// fresh folder.
TEST_F(InstalaceTest, DruhaInstalaceNadStarouVerziNeskryjeVysledek) {
    sestavSadu(sada);
    Instalace prvni = nova();
    instalujOkrsek(prvni, "500025", "2");
    const fs::path data = cil / "VUVidurE.K1/Data";
    // Shapes an earlier version's leftovers: the result in a folder named by the precinct number
    // alone, and a suffixed copy holding an error file instead.
    fs::rename(data / "00002.01", data / "00002");
    zapisBajty(data / "00002/OR500025.00002", std::vector<std::uint8_t>(356, 'O'));
    fs::copy(data / "00002", data / "00002.01", fs::copy_options::recursive);
    fs::remove(data / "00002.01/OR500025.00002");
    zapisBajty(data / "00002.01/ER500025.00002", std::vector<std::uint8_t>(356, 'E'));

    zpravy.clear();
    Instalace znovu = nova();
    znovu.hodiny = [] { return den(2023, 1, 13, 21, 15, 3); };
    instalujOkrsek(znovu, "500025", "2");
    // Both folders are moved aside with the same stamp, each under its own name plus the suffix.
    const fs::path stara = data / "00002.zaloha-20230113-211503";
    const fs::path druha = data / "00002.01.zaloha-20230113-211503";
    EXPECT_EQ(ctiBajty(stara / "OR500025.00002"), std::vector<std::uint8_t>(356, 'O'));
    EXPECT_EQ(ctiBajty(druha / "ER500025.00002"), std::vector<std::uint8_t>(356, 'E'));
    ASSERT_EQ(zpravy.size(), 1u);
    // The final message names both backup folders.
    EXPECT_NE(zpravy[0].find(stara.string()), std::string::npos) << zpravy[0];
    EXPECT_NE(zpravy[0].find(druha.string()), std::string::npos) << zpravy[0];
    // The old-style folder is gone; the fresh precinct uses the suffixed name the launchers point
    // to.
    EXPECT_FALSE(fs::exists(data / "00002"));
    EXPECT_TRUE(fs::exists(data / "00002.01/STANICE.RCD"));
    EXPECT_EQ(CtiOdkaz(uzivatel.Nabidka() / "Prezident-Pořízení K1 00002.lnk").Arguments, "00002.01");
}

// A settings file that is empty, garbage, or lacks the archive length says so, naming itself.
TEST_F(InstalaceTest, NastaveniBezOddiluNeboKliceToRekne) {
    sestavSadu(sada);
    bezSeznamu(sada);
    struct Pripad {
        const char* nazev;
        std::string obsah;
        std::string chyba;
    };
    const fs::path ini = sada / "ZODOZAV.INI";
    const std::string oddil = "Soubor nastavení „" + ini.string() +
                              "“ nemá oddíl [Instalace]; je poškozený nebo "
                              "to není soubor nastavení instalace";
    const std::vector<Pripad> pripady = {
        {"prázdný", "", oddil},
        {"smetí", std::string("\x89PNG\r\n\x1a\n\0\0\xff\xfe nesmysl = ano", 26), oddil},
        {"jiný oddíl", "[Registry]\r\n0=cispm.xml\r\n", oddil},
        {"bez délky archivu", "[Instalace]\r\nMisto=Okrsek\r\n",
         "Soubor nastavení „" + ini.string() + "“ nemá v oddílu [Instalace] klíč DelkaArchivu"},
    };
    // Each case rewrites the settings before nova builds a fresh Instalace that reads them.
    for (const auto& p : pripady) {
        zapisText(ini, p.obsah);
        zpravy.clear();
        Instalace ins = nova();
        EXPECT_FALSE(PripravTemp(ins)) << p.nazev;
        EXPECT_EQ(zpravy, std::vector<std::string>{p.chyba}) << p.nazev;
        // The preparation stops before creating the installation folder.
        EXPECT_FALSE(fs::exists(cil)) << p.nazev;
    }
}

// A kit on a read-only medium: the uninstaller copy into the kit folder is skipped and
// logged, the one beside the installations is made. Root ignores permission bits, so the
// preparation runs in a child process as an ordinary user.
TEST_F(InstalaceTest, SadaNaMediuJenProCteni) {
    sestavSadu(sada);
    fs::create_directories(cil);
    // Others may enter the test folder, so the unprivileged child can reach both the kit and the
    // target.
    fs::permissions(d.cesta(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                   fs::perms::others_read | fs::perms::others_exec);
    // The target is writable by anyone, so the child can install there and write its log.
    fs::permissions(cil, fs::perms::all);
    // The kit folder is readable and enterable but writable by no one.
    fs::permissions(sada, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    const fs::path log = cil / "log.txt";

    const pid_t dite = ::fork();
    ASSERT_GE(dite, 0);
    // In the child, exit codes 10 and 11 mean the test conditions could not be set up; 0 and 1
    // give the preparation's result.
    if (dite == 0) {
        constexpr uid_t kNikdo = 65534;
        // setgid must come before setuid: once the user id is dropped, changing the group is no
        // longer permitted.
        if (::geteuid() == 0 && (::setgid(kNikdo) != 0 || ::setuid(kNikdo) != 0)) ::_exit(10);
        if (::access(sada.c_str(), W_OK) == 0) ::_exit(11);  // the kit folder is not read-only for us
        Instalace ins = nova();
        const bool ok = PripravTemp(ins);
        std::string text;
        for (const auto& r : ins.log) text += r + "\n";
        for (const auto& z : zpravy) text += "zpráva: " + z + "\n";
        // The log and messages go to a file, since the parent cannot see the child's memory.
        zapisText(log, text);
        ::_exit(ok ? 0 : 1);
    }
    int stav = 0;
    ASSERT_EQ(::waitpid(dite, &stav, 0), dite);
    // Write permission is restored so the temporary folder can be removed; this comes before the
    // ASSERTs that may end the test.
    fs::permissions(sada, fs::perms::owner_all, fs::perm_options::add);
    ASSERT_TRUE(WIFEXITED(stav));
    ASSERT_NE(WEXITSTATUS(stav), 10) << "no ordinary user (65534) to run the preparation as";
    ASSERT_NE(WEXITSTATUS(stav), 11) << "the kit folder could not be made read-only";
    EXPECT_EQ(WEXITSTATUS(stav), 0) << ctiText(log);
    EXPECT_EQ(ctiBajty(cil / "Odebrat2023.EXE"), ctiBajty(sada / "ZOdozav"));
    EXPECT_FALSE(fs::exists(sada / "Odebrat2023.EXE"));
    EXPECT_TRUE(fs::exists(cil / "temp" / "VUVidurE"));
    // The skipped copy is logged together with its path.
    EXPECT_NE(ctiText(log).find("Kopie odinstalátoru do složky instalátoru nebyla vytvořena: "), std::string::npos)
        << ctiText(log);
    EXPECT_NE(ctiText(log).find((sada / "Odebrat2023.EXE").string()), std::string::npos) << ctiText(log);
}

// ---- A disk that fills up, a FAT medium ----

// The disk fills up at every stage of an installation in turn (a bigger disk each time, until
// the installation fits): it says so in so many words and leaves nothing behind, on the disk,
// in the kit folder or among the user's launchers.
TEST_F(InstalaceTest, PlnyDiskToRekneANicNenecha) {
    sestavSadu(sada);
    const auto sadaPred = souboryStromu(sada);
    int selhalo = 0;
    bool vesloSe = false;
    // Disk sizes grow from 16 KiB in steps of 16, up to 4096, until an installation fits.
    for (std::size_t kb = 16; kb <= 4096 && !vesloSe; kb += 16) {
        SCOPED_TRACE(std::to_string(kb) + " KiB");
        DocasnaSlozka misto;
        MalyDisk disk(misto / "disk", kb);
        // Without a way to make a small disk, the test fails here with this message.
        ASSERT_EQ(disk.chybi(), "") << "plný disk nelze vyzkoušet";
        cil = disk.bod() / "Davor";
        Instalace ins = nova();
        zpravy.clear();
        std::string proc;
        try {
            // An ASSERT here ends the whole test, not just this pass.
            ASSERT_TRUE(PripravTemp(ins)) << ::testing::PrintToString(zpravy);
            const NalezenaObec o = NajdiObecVeSlozce(ins.PracovniSlozka(), "500025");
            ASSERT_TRUE(o.hlaseni.ok()) << o.hlaseni.zprava;
            // A full disk at this step comes back as a message, not an exception; the wizard then
            // ends and the preparation is undone.
            const OverenyOkrsek ok = OverAUlozOkrsek(ins.PracovniSlozka(), o.coco, "2");
            if (ok.hlaseni.ok()) {
                Instaluj(ins, UdajeOkrsku{"500025", o.nazevObce, ok.okrsek});
                vesloSe = true;
                EXPECT_EQ(zpravy, std::vector<std::string>{"Konec instalace"});
                EXPECT_TRUE(fs::exists(cil / "VUVidurE.K1/Data/00002.01/STANICE.RCD"));
                // Success ends the loop through vesloSe.
                continue;
            }
            // "coco.txt" did not fit: the wizard ends with the lookup's message.
            proc = ok.hlaseni.zprava;
            ZrusPripravu(ins);
        } catch (const ChybaInstalace& e) {
            proc = e.what();
            // Thrown errors must start with this sentence; rfind from position 0 tests for a
            // prefix.
            EXPECT_EQ(proc.rfind("Na disku není dost místa pro instalaci", 0), 0u) << proc;
        }
        ++selhalo;
        EXPECT_NE(proc.find("není dost místa"), std::string::npos) << proc;
        // Wherever it failed, the disk is left empty, the kit unchanged and no launcher made.
        EXPECT_TRUE(fs::is_empty(disk.bod())) << ::testing::PrintToString(souboryStromu(disk.bod()));
        EXPECT_EQ(souboryStromu(sada), sadaPred);
        EXPECT_TRUE(OdkazyVeSlozce(uzivatel.Plocha()).empty());
        EXPECT_FALSE(fs::exists(uzivatel.Nabidka()));
    }
    EXPECT_TRUE(vesloSe);
    EXPECT_GT(selhalo, 5);  // it filled up at many points
}

// A FAT medium stores no permissions (its FUSE driver refuses them): the installation goes
// through all the same.
TEST_F(InstalaceTest, NaMediumFat) {
    sestavSadu(sada);
    // A FAT image in the test folder, mounted through FUSE. When that cannot be done, the test
    // fails and says why.
    ObrazFat fat(d.cesta(), 8192, "INSTALACE");
    ASSERT_TRUE(fat.chybi().empty()) << "FAT přes FUSE nelze vyzkoušet: " << fat.chybi();
    cil = fat.bod() / "Davor";
    Instalace ins = nova();
    instalujOkrsek(ins, "500025", "2");
    EXPECT_EQ(zpravy, std::vector<std::string>{"Konec instalace"});
    EXPECT_EQ(ctiBajty(cil / "VUVidurE.K1/VUVidurE"), ctiBajty(d / "sada-programy" / "VUVidurE"));
    EXPECT_TRUE(fs::exists(cil / "VUVidurE.K1/Data/00002.01/STANICE.RCD"));
    EXPECT_TRUE(fs::exists(cil / "Odebrat2023.EXE"));
    // The working folder is removed here too.
    EXPECT_FALSE(fs::exists(cil / "temp"));
}

// ---- Stops of the working-folder preparation ----

struct Zastaveni {
    // nazev names the case. pokazit damages the kit or the settings before the preparation runs.
    // zprava is the only message expected.
    const char* nazev;
    std::function<void(const fs::path& sada, Instalace&)> pokazit;
    std::string zprava;
};

// The full fixture, parameterised by one way of breaking the kit.
class ZastaveniTest : public InstalaceTest, public ::testing::WithParamInterface<Zastaveni> {};

// Every case stops the preparation before anything is unpacked or installed.
TEST_P(ZastaveniTest, ZpravaAKonecPredRozbalenim) {
    sestavSadu(sada);
    bezSeznamu(sada);
    Instalace ins = nova();
    GetParam().pokazit(sada, ins);
    EXPECT_FALSE(PripravTemp(ins));
    EXPECT_EQ(zpravy, std::vector<std::string>{GetParam().zprava});
    EXPECT_FALSE(fs::exists(cil / "temp" / "VUVidurE"));
    EXPECT_FALSE(fs::exists(cil / "temp" / "vxcoco.xml"));
    // A hostile entry climbing out of the working folder must not land beside the test folders.
    EXPECT_FALSE(fs::exists(d / "venku.txt"));
    EXPECT_FALSE(fs::exists(cil / "VUVidurE.K1"));
    // Nothing is installed: no uninstaller either, neither beside the installations nor in the kit.
    EXPECT_FALSE(fs::exists(cil / "Odebrat2023.EXE"));
    EXPECT_FALSE(fs::exists(sada / "Odebrat2023.EXE"));
}

// Cuts the archive one byte short, so its size no longer matches DelkaArchivu.
void zkrat(const fs::path& s, Instalace&) {
    const fs::path a = s / "VXarchvo.compress";
    fs::resize_file(a, fs::file_size(a) - 1);
}

// Replaces the archive with one holding the given entries and updates DelkaArchivu to match. The
// length check then passes, so only the contents are tested.
void nahradArchiv(const fs::path& s, Instalace& ins, const std::vector<std::pair<std::string, fs::path>>& polozky) {
    const fs::path a = s / "VXarchvo.compress";
    ZapisZip(a, polozky);
    ins.nastaveni.DelkaArchivu = std::to_string(fs::file_size(a));
}

INSTANTIATE_TEST_SUITE_P(
    Pripady, ZastaveniTest,
    ::testing::Values(
        Zastaveni{"ChybiArchiv", [](const fs::path& s, Instalace&) { fs::remove(s / "VXarchvo.compress"); },
                  "Chybí archiv"},
        Zastaveni{"ArchivOBajtKratsi", zkrat, "Chybná délka archivu"},
        Zastaveni{"DelkaNeniCislo", [](const fs::path&, Instalace& i) { i.nastaveni.DelkaArchivu = "x"; },
                  "Chybná délka archivu"},
        Zastaveni{"ChybiSouborZRegistru", [](const fs::path& s, Instalace&) { fs::remove(s / "cispm.xml"); },
                  "Chybí nebo neúplné registry"},
        Zastaveni{"RegistrBezKlice", [](const fs::path&, Instalace& i) { i.nastaveni.Registry.push_back(""); },
                  "Chybí nebo neúplné registry"},
        Zastaveni{"NepratelskyArchiv",
                  [](const fs::path& s, Instalace& i) {
                      // A valid program entry plus one whose path leaves the working folder; the
                      // whole archive must be refused.
                      nahradArchiv(s, i, {{"VUVidurE", s / "KLICE.INI"}, {"../../venku.txt", s / "KLICE.INI"}});
                  },
                  "Archiv „VXarchvo.compress“ je poškozený nebo obsahuje nepřípustné položky"},
        Zastaveni{"PrazdnyArchiv",
                  [](const fs::path& s, Instalace& i) {
                      // An archive with no entry at all: only its end record.
                      std::vector<std::uint8_t> konec(22, 0);
                      // 22 bytes is the size of a ZIP end-of-central-directory record with no
                      // comment. Its signature is "PK\5\6", and the zero counts mean no entries.
                      konec[0] = 'P', konec[1] = 'K', konec[2] = 5, konec[3] = 6;
                      zapisBajty(s / "VXarchvo.compress", konec);
                      i.nastaveni.DelkaArchivu = "22";
                  },
                  "Archiv „VXarchvo.compress“ neobsahuje program „VUVidurE“; nic nebylo nainstalováno"},
        Zastaveni{"ArchivBezProgramu",
                  [](const fs::path& s, Instalace& i) {
                      nahradArchiv(s, i, {{"KLICE.INI", s / "KLICE.INI"}});
                  },
                  "Archiv „VXarchvo.compress“ neobsahuje program „VUVidurE“; nic nebylo nainstalováno"},
        Zastaveni{"ArchivOhlasujeGiB",
                  [](const fs::path& s, Instalace& i) {
                      // The entry announces 1u << 30 bytes, which is 1 GiB and far above the 256
                      // MiB allowed, whatever the entry really holds.
                      zapisZipSOhlasenim(s / "VXarchvo.compress", "VUVidurE", 1u << 30, "#!/bin/sh\n");
                      i.nastaveni.DelkaArchivu = std::to_string(fs::file_size(s / "VXarchvo.compress"));
                  },
                  "Archiv „VXarchvo.compress“ by se rozbalil do 1024 MiB, víc než dovolených 256 MiB; je poškozený "
                  "nebo podvržený"},
        Zastaveni{"PoskozenyArchiv",
                  [](const fs::path& s, Instalace& i) {
                      // Bytes with no ZIP structure, of the length the settings claim.
                      zapisBajty(s / "VXarchvo.compress", std::vector<std::uint8_t>(4000, 'Z'));
                      i.nastaveni.DelkaArchivu = "4000";
                  },
                  "Archiv „VXarchvo.compress“ je poškozený nebo obsahuje nepřípustné položky"}),
    [](const auto& info) { return std::string(info.param.nazev); });

// ---- The kit against its list of files ----

// The list is what sha256sum writes: sha256sum checks a kit by it too, the bundle in its
// subfolders included, the list itself left out.
TEST_F(InstalaceTest, SeznamSadyOveriISha256sum) {
    // The kit's list must pass sha256sum's own strict check, name bundle files by their subfolder
    // path, and leave itself out.
    sestavSaduSKnihovnami(sada);
    EXPECT_EQ(std::system(("cd '" + sada.string() + "' && sha256sum --quiet --strict -c SADA.SHA256").c_str()), 0);
    const std::string seznam = ctiText(sada / "SADA.SHA256");
    EXPECT_NE(seznam.find("  knihovny/plugins/platforms/libqfalesna.so\n"), std::string::npos);
    EXPECT_EQ(seznam.find("SADA.SHA256"), std::string::npos);
    // One line per file of the kit, except the list itself.
    EXPECT_EQ(static_cast<std::size_t>(std::count(seznam.begin(), seznam.end(), '\n')),
              SouboryVeSlozce(sada).size() - 1);
}

// The same programs and code lists give the same kit in another folder, byte for byte, also
// on a machine in another time zone.
TEST_F(InstalaceTest, SadaVJineSlozceStejna) {
    // The kit is built again in another folder under another time zone; every file must match by
    // name and content.
    sestavSaduSKnihovnami(sada);
    const fs::path jinde = d / "jinde" / "sada-druha";
    fs::create_directories(jinde.parent_path());
    {
        // TZ is set only for this scope. tzset makes the C library reread it, both here and after
        // the scope restores it.
        Promenna pasmo("TZ", "NZST-12");
        ::tzset();
        sestavSaduSKnihovnami(jinde);
    }
    ::tzset();
    ASSERT_EQ(SouboryVeSlozce(jinde), SouboryVeSlozce(sada));
    for (const auto& s : SouboryVeSlozce(sada)) EXPECT_EQ(ctiBajty(jinde / s), ctiBajty(sada / s)) << s;
}

// A kit assembled the release way checks out against its list, and its bundle (libraries,
// plugins, fonts, qt.conf) goes beside the installed programs and beside the uninstaller copy.
// The same kit without its list installs as well.
TEST_F(InstalaceTest, KnihovnySadyKProgramuIKOdinstalatoru) {
    sestavSaduSKnihovnami(sada);
    Instalace ins = nova();
    // nullopt means the kit matches its list.
    EXPECT_EQ(KontrolaSady(ins), std::nullopt);
    instalujOkrsek(ins, "500025", "2");
    EXPECT_EQ(zpravy, std::vector<std::string>{"Konec instalace"});
    const std::vector<std::string> pribalene = {"knihovny/fonts/Falesne-Regular.ttf", "knihovny/libfalesna.so.1",
                                                "knihovny/plugins/platforms/libqfalesna.so", "qt.conf"};
    // The bundle goes beside the installation folder and into the program folder.
    for (const fs::path& kam : {cil, cil / "VUVidurE.K1"})
        for (const auto& f : pribalene) EXPECT_EQ(ctiBajty(kam / f), ctiBajty(sada / f)) << kam / f;
    EXPECT_EQ(ctiBajty(cil / "Odebrat2023.EXE"), ctiBajty(sada / "ZOdozav"));

    // With the list removed, the kit installs all the same.
    bezSeznamu(sada);
    zpravy.clear();
    Instalace bez = nova();
    instalujOkrsek(bez, "500025", "3");
    EXPECT_EQ(zpravy, std::vector<std::string>{"Konec instalace"});
    // (the first installation recorded the district number, which now names the folder)
    EXPECT_TRUE(fs::exists(cil / "VUVidurE.K1/Data/00003.01/STANICE.RCD"));
}

// A kit checked twice (the unattended mode checks it, then the preparation does) is read whole
// once; a file replaced in between is read again and found.
TEST_F(InstalaceTest, SadaZmenenaPoKontroleSeCteZnovu) {
    sestavSaduSKnihovnami(sada);
    Instalace ins = nova();
    // A second check of the unchanged kit passes just as the first did.
    EXPECT_EQ(KontrolaSady(ins), std::nullopt);
    EXPECT_EQ(KontrolaSady(ins), std::nullopt);
    auto b = ctiBajty(sada / "VXarchvo.compress");
    // Flips one bit in the middle. The file is written beside the original and renamed over it, so
    // the archive becomes a new file of the same size.
    b[b.size() / 2] ^= 1;
    zapisBajty(sada / "novy-archiv", b);
    fs::rename(sada / "novy-archiv", sada / "VXarchvo.compress");
    // The preparation's own check finds the changed archive, names it, and writes nothing.
    EXPECT_FALSE(PripravTemp(ins));
    ASSERT_EQ(zpravy.size(), 1u);
    EXPECT_EQ(zpravy[0].rfind("Soubor „VXarchvo.compress“ instalační sady nesouhlasí se seznamem", 0), 0u) << zpravy[0];
    EXPECT_FALSE(fs::exists(cil));
}

// Parameters come from poskozeniSady, each holding a damaging function and the expected message.
class PoskozenaSadaTest : public InstalaceTest, public ::testing::WithParamInterface<PoskozeniSady> {};

// A damaged kit is refused naming the file before anything is written: no install directory,
// no working folder, no uninstaller copy in the kit.
TEST_P(PoskozenaSadaTest, OdmitnutaPredZapisem) {
    sestavSaduSKnihovnami(sada);
    GetParam().poskod(sada);
    // The snapshot is taken after the damage, so the comparison checks only what the refusal
    // itself writes.
    const auto sadaPred = souboryStromu(sada);
    Instalace ins = nova();
    // KontrolaSady and the preparation report the same message.
    EXPECT_EQ(KontrolaSady(ins), GetParam().zprava);
    EXPECT_FALSE(PripravTemp(ins));
    EXPECT_EQ(zpravy, std::vector<std::string>{GetParam().zprava});
    EXPECT_FALSE(fs::exists(cil));
    EXPECT_EQ(souboryStromu(sada), sadaPred);
}

INSTANTIATE_TEST_SUITE_P(Pripady, PoskozenaSadaTest, ::testing::ValuesIn(poskozeniSady()),
                         [](const auto& info) { return std::string(info.param.nazev); });

}  // namespace
}  // namespace vx::test
