/*
 * Tests the uninstaller and its command line against a fake installation built in a fresh
 * temporary folder. The fixture lays out the install directory, the start-menu folder, the desktop
 * and a folder of unrelated things, and adds precinct launchers on request. Each removal lists the
 * launchers with SeznamOdkazu, checks items by name or number and calls OdeberZaskrtnute,
 * collecting every message the callback gets. Snapshots of whole folder trees taken before and
 * after prove that nothing outside the intended items changed. The command-line tests drive
 * HlavniOdinstalace with HOME and the XDG folders pointed into the same temporary tree.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>

#include "common/tests/pomocne_testu.h"
#include "installer/odinstalace.h"
#include "installer/shell.h"

using namespace vx;
using namespace vx::instalator;
using vx::test::DocasnaSlozka;

namespace fs = std::filesystem;

namespace {

using vx::test::Prostredi;

// Creates the parent folders first, so any nested path can be written in one call. Binary mode
// keeps the content byte-exact so that snapshots compare equal.
void zapis(const fs::path& p, const std::string& obsah) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << obsah;
}

// Every file, folder and link below a folder, with the content of files and link targets.
std::map<std::string, std::string> snimek(const fs::path& koren) {
    // Maps each path relative to the root to "<dir>", "-> target" or the file's bytes. Two
    // snapshots of the same tree are therefore equal only if nothing was added, removed or
    // rewritten.
    std::map<std::string, std::string> m;
    // The error_code overloads make a missing root yield an empty map instead of throwing.
    // Iteration also stops at the first error.
    std::error_code ec;
    for (fs::recursive_directory_iterator it(koren, ec), konec; !ec && it != konec; it.increment(ec)) {
        // Relative keys let a snapshot taken before a change be compared with one taken after it.
        const std::string rel = it->path().lexically_relative(koren).string();
        // Links are tested before folders because is_directory follows a link. The default
        // iterator options do not descend into a linked folder, so only the link's target text is
        // recorded.
        if (it->is_symlink()) {
            m[rel] = "-> " + fs::read_symlink(it->path()).string();
        } else if (it->is_directory()) {
            m[rel] = "<dir>";
        } else {
            std::ifstream f(it->path(), std::ios::binary);
            m[rel] = std::string(std::istreambuf_iterator<char>(f), {});
        }
    }
    return m;
}

// One message passed to the removal callback, kept in the order it arrived.
struct Hlaseni {
    DruhHlaseni druh;
    std::string text;
};

// An installation as the installer leaves it: the install directory "Davor" with the
// uninstaller, the working folder and a program directory, the start-menu folder "Davor2023"
// with the uninstaller's launcher, and a folder "venku" with things that belong to nobody here.
class Odinstalator : public ::testing::Test {
protected:
    // Every path of the test lies below this folder, so each test starts from an empty tree.
    DocasnaSlozka tmp;
    fs::path plocha, programy, nabidka, instalace, program, venku;

    // Builds the layout described above the class. PrerusenaOdinstalace calls it a second time to
    // rebuild everything after a full removal, and create_directories tolerates folders that
    // already exist.
    void SetUp() override {
        plocha = tmp / "plocha";
        programy = tmp / "data/applications";
        nabidka = programy / "Davor2023";
        instalace = tmp / "Davor";
        program = instalace / "VUVidurE.K1";
        venku = tmp / "venku";
        fs::create_directories(plocha);
        fs::create_directories(nabidka);
        zapis(instalace / "Odebrat2023.EXE", "uninstaller");
        zapis(instalace / "temp/VXarchvo.compress", "zip");
        zapis(program / "VUVidurE", "program");
        zapis(program / "OKRSKY.RCD", "okrsky");
        fs::create_directories(program / "Export");
        // The uninstaller's own launcher in the menu folder. BezZastupceOdinstalaceSeNicNesmaze
        // shows that nothing is removed when it is missing or points elsewhere.
        ASSERT_TRUE(VytvorOdkaz(instalace / "Odebrat2023.EXE", "", nabidka / "Odebrat2023.lnk", ""));
        // Things of the user that must survive.
        zapis(venku / "dopis.txt", "dopis");
        // The user's own launchers on the desktop and in the applications folder. They must
        // survive every removal.
        zapis(plocha / "Kalkulacka.desktop", "[Desktop Entry]\nType=Application\nName=K\nExec=kalk\n");
        zapis(programy / "editor.desktop", "[Desktop Entry]\nType=Application\nName=E\nExec=ed\n");
    }

    // A precinct as the installer installs it: its folder under Data and its two launchers.
    void pridejOkrsek(const std::string& nazev, const std::string& argument, const std::string& slozka,
                      const fs::path& programovy) {
        // The folder under Data and the launcher argument are separate parameters because they may
        // differ. For example, argument "00015." can pair with folder "00015".
        zapis(programovy / "Data" / slozka / "STANICE.RCD", "stanice " + nazev);
        // The same launcher goes on the desktop and into the menu folder, and a removal must
        // delete both.
        for (const fs::path& kam : {plocha, nabidka})
            ASSERT_TRUE(VytvorOdkaz(programovy / "VUVidurE", argument, kam / (nazev + ".lnk"), ""));
    }
    // Convenience overload that puts the precinct in the fixture's regular program directory.
    void pridejOkrsek(const std::string& nazev, const std::string& argument, const std::string& slozka) {
        pridejOkrsek(nazev, argument, slozka, program);
    }

    // Built from the uninstaller's path, from which Rok derives "2023", and given the fixture's
    // desktop and applications folder so the real home is never touched.
    Odinstalace odinstalace() { return Odinstalace(instalace / "Odebrat2023.EXE", plocha, programy); }

    // Removes the named items; returns the result and the messages.
    std::pair<VysledekOdebrani, std::vector<Hlaseni>> odeber(const std::vector<std::string>& nazvy) {
        Odinstalace o = odinstalace();
        o.SeznamOdkazu();
        for (std::size_t i = 0; i < o.Polozky().size(); ++i)
            for (const auto& n : nazvy)
                if (o.Polozky()[i].nazev == n) o.Zaskrtni(i, true);
        std::vector<Hlaseni> h;
        const auto v = o.OdeberZaskrtnute([&](DruhHlaseni d, const std::string& t) { h.push_back({d, t}); });
        return {v, h};
    }

    // symlink_status makes a dangling link count as existing and judges a link by itself rather
    // than by its target. The error_code overload returns false instead of throwing.
    static bool je(const fs::path& p) {
        std::error_code ec;
        return fs::exists(fs::symlink_status(p, ec));
    }
};

// The year is the four characters just before the extension, whatever the case of the extension.
// "Odebrat2023.EXE" gives "2023"; "a.EXE" has only one character before the dot, so the result is
// empty.
TEST(RokOdinstalace, CtyriZnakyPredPriponou) {
    const std::vector<std::pair<std::string, std::string>> pripady = {
        {"/opt/Davor/Odebrat2023.EXE", "2023"},
        {"/opt/Davor/odebrat2027.exe", "2027"},
        {"Odebrat2023.EXE", "2023"},
        {"a.EXE", ""},
    };
    for (const auto& [cesta, rok] : pripady) EXPECT_EQ(RokOdinstalace(cesta), rok) << cesta;
}

// The list keeps only launchers in the menu folder whose name has a dash after the first
// character. "-zacina pomlckou" starts with the dash, "bezpomlcky" has none, and the .txt file is
// not a launcher, so all three are left out. The uninstaller's launcher has no dash, so it never
// appears either. Items come back sorted by name and unchecked, 00015 before 00016, although 00016
// was added first.
TEST_F(Odinstalator, SeznamObsahujeJenPolozkySPomlckouZaPrvnimZnakem) {
    pridejOkrsek("Prezident-Pořízení K1 00016", "00016.", "00016");
    pridejOkrsek("Prezident-Pořízení K1 00015", "00015.", "00015");
    ASSERT_TRUE(VytvorOdkaz(program / "VUVidurE", "", nabidka / "-zacina pomlckou.lnk", ""));
    ASSERT_TRUE(VytvorOdkaz(program / "VUVidurE", "", nabidka / "bezpomlcky.lnk", ""));
    zapis(nabidka / "poznamka-k.txt", "neni zastupce");

    Odinstalace o = odinstalace();
    EXPECT_EQ(o.Rok(), "2023");
    o.SeznamOdkazu();
    const std::vector<PolozkaOdinstalace> ocekavane = {{"Prezident-Pořízení K1 00015", false},
                                                       {"Prezident-Pořízení K1 00016", false}};
    EXPECT_EQ(o.Polozky(), ocekavane);
}

// Checking every item overrides the earlier single check, and unchecking every item clears them
// all.
TEST_F(Odinstalator, VseZaskrtavaAOdskrtavaVse) {
    pridejOkrsek("Prezident-Pořízení K1 00015", "00015.", "00015");
    pridejOkrsek("Prezident-Pořízení K1 00016", "00016.", "00016");
    pridejOkrsek("Prezident-Pořízení K2 00016", "00016.", "00016");
    Odinstalace o = odinstalace();
    o.SeznamOdkazu();
    o.Zaskrtni(1, true);
    o.OdebratVse(true);
    for (const auto& p : o.Polozky()) EXPECT_TRUE(p.zaskrtnuta) << p.nazev;
    o.OdebratVse(false);
    for (const auto& p : o.Polozky()) EXPECT_FALSE(p.zaskrtnuta) << p.nazev;
}

// What the command line chooses, by precinct number (in every round) or by name: the same
// list and checks the window works with.
TEST_F(Odinstalator, VyberOkrskemANazvem) {
    // K1 and K2 share the argument and folder 00016: the same precinct installed for two rounds.
    pridejOkrsek("Prezident-Pořízení K1 00015", "00015.", "00015");
    pridejOkrsek("Prezident-Pořízení K1 00016", "00016.", "00016");
    pridejOkrsek("Prezident-Pořízení K2 00016", "00016.", "00016");
    struct Pripad {
        const char* popis;
        std::vector<long> okrsky;
        std::vector<std::string> nazvy;
        bool nalezeno;
        std::vector<bool> zaskrtnute;
    };
    const std::vector<Pripad> pripady = {
        {"nic", {}, {}, true, {false, false, false}},
        {"okrsek v obou kolech", {16}, {}, true, {false, true, true}},
        {"chybějící okrsek", {17}, {}, false, {false, false, false}},
        {"název", {}, {"Prezident-Pořízení K1 00015"}, true, {true, false, false}},
        {"cizí název", {}, {"Prezident-Pořízení K1 0001"}, false, {false, false, false}},
        {"okrsek i název", {15}, {"Prezident-Pořízení K2 00016"}, true, {true, false, true}},
    };
    for (const auto& c : pripady) {
        Odinstalace o = odinstalace();
        o.SeznamOdkazu();
        bool nalezeno = true;
        // The call comes before the "&&" so every number is still tried after a miss. nalezeno
        // ends false if any number or name matched nothing.
        for (long k : c.okrsky) nalezeno = o.ZaskrtniOkrsek(k) && nalezeno;
        for (const auto& n : c.nazvy) nalezeno = o.ZaskrtniPolozku(n) && nalezeno;
        EXPECT_EQ(nalezeno, c.nalezeno) << c.popis;
        std::vector<bool> zaskrtnute;
        for (const auto& p : o.Polozky()) zaskrtnute.push_back(p.zaskrtnuta);
        EXPECT_EQ(zaskrtnute, c.zaskrtnute) << c.popis;
        // NecoZaskrtnuto must agree with whether any item is actually checked.
        EXPECT_EQ(o.NecoZaskrtnuto(), std::find(zaskrtnute.begin(), zaskrtnute.end(), true) != zaskrtnute.end())
            << c.popis;
    }
}

TEST_F(Odinstalator, JedenZeDvouOkrskuAPakPosledni) {
    pridejOkrsek("Prezident-Pořízení K1 00015", "00015.", "00015");
    // An argument with a district part, "00016.07", whose folder carries the same name.
    pridejOkrsek("Prezident-Pořízení K1 00016", "00016.07", "00016.07");
    const auto venkuPred = snimek(venku);
    const auto programyPred = snimek(programy);

    // Removing one of two precincts leaves the other, so the state is Zbyva and no message is
    // sent. Only that precinct's folder and launchers go; the program, Export, the temp folder and
    // the uninstaller stay.
    auto [v1, h1] = odeber({"Prezident-Pořízení K1 00015"});
    EXPECT_EQ(v1.stav, StavOdebrani::Zbyva);
    EXPECT_FALSE(v1.chyba);
    EXPECT_EQ(v1.odebrane, std::vector<std::string>{"Prezident-Pořízení K1 00015"});
    EXPECT_TRUE(h1.empty());
    EXPECT_FALSE(je(program / "Data/00015"));
    EXPECT_TRUE(je(program / "Data/00016.07/STANICE.RCD"));
    EXPECT_TRUE(je(program / "Export"));
    EXPECT_TRUE(je(program / "VUVidurE"));
    EXPECT_FALSE(ExistujeOdkaz(plocha / "Prezident-Pořízení K1 00015.lnk"));
    EXPECT_FALSE(ExistujeOdkaz(nabidka / "Prezident-Pořízení K1 00015.lnk"));
    EXPECT_TRUE(ExistujeOdkaz(plocha / "Prezident-Pořízení K1 00016.lnk"));
    EXPECT_TRUE(ExistujeOdkaz(nabidka / "Prezident-Pořízení K1 00016.lnk"));
    EXPECT_TRUE(je(instalace / "temp/VXarchvo.compress"));
    EXPECT_TRUE(je(instalace / "Odebrat2023.EXE"));

    // Removing the last precinct finishes the job: one informational message, and both the install
    // directory and the menu folder are gone.
    auto [v2, h2] = odeber({"Prezident-Pořízení K1 00016"});
    EXPECT_EQ(v2.stav, StavOdebrani::Dokonceno);
    EXPECT_FALSE(v2.chyba);
    ASSERT_EQ(h2.size(), 1u);
    EXPECT_EQ(h2[0].druh, DruhHlaseni::Informace);
    EXPECT_EQ(h2[0].text, "Byla provedena úplná odinstalce");
    EXPECT_FALSE(je(instalace));
    EXPECT_FALSE(je(nabidka));
    EXPECT_FALSE(ExistujeOdkaz(plocha / "Prezident-Pořízení K1 00016.lnk"));

    // Nothing else changed: the user's folder, the desktop, the applications folder.
    EXPECT_EQ(snimek(venku), venkuPred);
    EXPECT_EQ(snimek(plocha), (std::map<std::string, std::string>{
                                  {"Kalkulacka.desktop", "[Desktop Entry]\nType=Application\nName=K\nExec=kalk\n"}}));
    auto programyPo = programyPred;
    // rfind with position 0 is a starts-with test. The expected applications snapshot is the
    // earlier one minus everything under the menu folder.
    std::erase_if(programyPo, [](const auto& kv) { return kv.first.rfind("Davor2023", 0) == 0; });
    EXPECT_EQ(snimek(programy), programyPo);
}

// What the uninstaller copy of a release kit brought beside itself (its libraries, plugins,
// fonts and qt.conf) stays while anything is installed, and goes with it at the end.
TEST_F(Odinstalator, KnihovnyOdinstalatoruOdchaziSNim) {
    // The kit's libraries, plugins, fonts and qt.conf are placed both beside the uninstaller and
    // in the program directory.
    for (const fs::path& kam : {instalace, program}) {
        zapis(kam / "knihovny/libQt6Core.so.6", "knihovna");
        zapis(kam / "knihovny/plugins/platforms/libqxcb.so", "plugin");
        zapis(kam / "knihovny/fonts/LiberationSans-Regular.ttf", "písmo");
        zapis(kam / "qt.conf", "[Paths]\nPrefix = knihovny\n");
    }
    pridejOkrsek("Prezident-Pořízení K1 00015", "00015.", "00015");
    pridejOkrsek("Prezident-Pořízení K1 00016", "00016.", "00016");

    auto [v1, h1] = odeber({"Prezident-Pořízení K1 00015"});
    EXPECT_EQ(v1.stav, StavOdebrani::Zbyva);
    EXPECT_TRUE(je(instalace / "knihovny/plugins/platforms/libqxcb.so"));
    EXPECT_TRUE(je(instalace / "qt.conf"));
    EXPECT_TRUE(je(program / "knihovny/libQt6Core.so.6"));

    auto [v2, h2] = odeber({"Prezident-Pořízení K1 00016"});
    EXPECT_EQ(v2.stav, StavOdebrani::Dokonceno);
    ASSERT_EQ(h2.size(), 1u);
    EXPECT_EQ(h2[0].text, "Byla provedena úplná odinstalce");
    EXPECT_FALSE(je(instalace));
}

// A file that is not ours keeps the install directory, yet the result is still Dokonceno. The
// message asks the user to delete the folder, whose path is given with a trailing slash.
// Everything of ours is removed around the foreign file.
TEST_F(Odinstalator, NeprazdnyInstalacniAdresarZustaneSHlasenim) {
    pridejOkrsek("Prezident-Pořízení K1 00015", "00015.", "00015");
    zapis(instalace / "poznamky.txt", "cizi");
    auto [v, h] = odeber({"Prezident-Pořízení K1 00015"});
    EXPECT_EQ(v.stav, StavOdebrani::Dokonceno);
    ASSERT_EQ(h.size(), 1u);
    EXPECT_EQ(h[0].text, "Pro úplnou odinstalaci odeberte adresář " + instalace.string() + "/");
    EXPECT_TRUE(je(instalace / "poznamky.txt"));
    EXPECT_FALSE(je(instalace / "temp"));
    EXPECT_FALSE(je(instalace / "Odebrat2023.EXE"));
    EXPECT_FALSE(je(program));
    EXPECT_FALSE(je(nabidka));
}

// A take-over point: a launcher without a precinct argument that starts VXdevod.exe in its own
// directory. Removing it deletes that whole directory, its Data included. The regular precinct
// stays, so the state is Zbyva.
TEST_F(Odinstalator, PrebiraciMistoSmazeCelyProgramovyAdresar) {
    const fs::path pm = instalace / "VXDevod.K1";
    zapis(pm / "pm.txt", "stanice=07");
    zapis(pm / "Data/x", "x");
    pridejOkrsek("Prezident-Pořízení K1 00015", "00015.", "00015");
    for (const fs::path& kam : {plocha, nabidka})
        ASSERT_TRUE(VytvorOdkaz(pm / "VXdevod.exe", "", kam / "Prezident-Pořízení K1.lnk", ""));
    auto [v, h] = odeber({"Prezident-Pořízení K1"});
    EXPECT_EQ(v.stav, StavOdebrani::Zbyva);
    EXPECT_TRUE(h.empty());
    EXPECT_FALSE(je(pm));
    EXPECT_TRUE(je(program / "Data/00015/STANICE.RCD"));
    EXPECT_FALSE(ExistujeOdkaz(plocha / "Prezident-Pořízení K1.lnk"));
}

// A launcher whose folders lie outside the install directory is never followed there.
TEST_F(Odinstalator, ZastupceMimoInstalacniAdresarSePreskoci) {
    // The foreign program folder, with a real-looking precinct folder, that the launchers below
    // try to reach.
    const fs::path cizi = venku / "Jiny.K1";
    zapis(cizi / "Data/00015/STANICE.RCD", "cizi");
    zapis(cizi / "VUVidurE", "cizi program");
    fs::create_directories(instalace / "odkaz");
    // A link inside the install directory that leads out to the foreign folder.
    fs::create_directory_symlink(cizi, instalace / "odkaz/Pres.K1");
    pridejOkrsek("Prezident-Pořízení K1 00020", "00020.", "00020");

    struct Pripad {
        std::string nazev;
        fs::path cil;
        std::string argument;
    };
    const std::vector<Pripad> pripady = {
        {"Prezident-Pořízení K1 00015", cizi / "VUVidurE", "00015."},       // elsewhere
        {"Prezident-Pořízení K1 00016", instalace / "VUVidurE", "00016."},  // the install directory itself
        {"Prezident-Pořízení K1 00017", instalace / "odkaz/Pres.K1/VUVidurE", "00015."},  // through a link
        {"Prezident-Pořízení K1 00018", program / "VUVidurE", "../../../venku"},          // argument leaving Data
        {"Prezident-Pořízení K1", instalace / "../venku/VUVidurE", ""},                   // take-over point via ".."
    };
    // Both the desktop and the menu copy of each suspicious launcher are created, so the test can
    // verify that neither is deleted.
    for (const auto& p : pripady)
        for (const fs::path& kam : {plocha, nabidka})
            ASSERT_TRUE(VytvorOdkaz(p.cil, p.argument, kam / (p.nazev + ".lnk"), ""));
    const auto venkuPred = snimek(venku);

    std::vector<std::string> vse;
    for (const auto& p : pripady) vse.push_back(p.nazev);
    vse.push_back("Prezident-Pořízení K1 00020");
    auto [v, h] = odeber(vse);

    // Every suspicious item is skipped with a warning, and only 00020 is removed. The skipped
    // items keep the installation alive, so the state is Zbyva with chyba set.
    EXPECT_EQ(v.stav, StavOdebrani::Zbyva);
    EXPECT_TRUE(v.chyba);
    EXPECT_EQ(v.odebrane, std::vector<std::string>{"Prezident-Pořízení K1 00020"});
    EXPECT_EQ(v.preskocene.size(), pripady.size());
    ASSERT_EQ(h.size(), pripady.size());
    for (const auto& x : h) {
        EXPECT_EQ(x.druh, DruhHlaseni::Varovani);
        EXPECT_NE(x.text.find("nebyla odebrána"), std::string::npos) << x.text;
    }
    // Finds the message that quotes the name in „…“. The closing quote keeps "Prezident-Pořízení
    // K1" from matching "Prezident-Pořízení K1 00015". If no message quotes the name, the result
    // is empty and the find checks below fail.
    auto hlaseniO = [&h = h](const std::string& nazev) {
        for (const auto& x : h)
            if (x.text.find("„" + nazev + "“") != std::string::npos) return x.text;
        return std::string();
    };
    EXPECT_NE(hlaseniO("Prezident-Pořízení K1 00015").find("neleží v instalačním adresáři"), std::string::npos);
    EXPECT_NE(hlaseniO("Prezident-Pořízení K1 00016").find("neleží v instalačním adresáři"), std::string::npos);
    EXPECT_NE(hlaseniO("Prezident-Pořízení K1 00017").find("neleží v instalačním adresáři"), std::string::npos);
    // The launcher for 00018 starts the real program, but its argument climbs out of Data, so it
    // is refused for its folder rather than for its target.
    EXPECT_NE(hlaseniO("Prezident-Pořízení K1 00018").find("neplatnou složku okrsku"), std::string::npos);
    EXPECT_NE(hlaseniO("Prezident-Pořízení K1").find("neleží v instalačním adresáři"), std::string::npos);
    EXPECT_EQ(snimek(venku), venkuPred);
    // The launchers of skipped items stay in both places.
    for (const auto& p : pripady) {
        EXPECT_TRUE(ExistujeOdkaz(plocha / (p.nazev + ".lnk"))) << p.nazev;
        EXPECT_TRUE(ExistujeOdkaz(nabidka / (p.nazev + ".lnk"))) << p.nazev;
    }
    // The precinct inside was removed; the install directory and the uninstaller stay.
    EXPECT_FALSE(je(program));
    EXPECT_TRUE(je(instalace / "Odebrat2023.EXE"));
    EXPECT_TRUE(je(nabidka / "Odebrat2023.desktop"));
}

// A temp folder outside the install directory must survive as well. Three cases follow: the
// launcher missing, pointing outside, or starting some other program inside the install directory.
TEST_F(Odinstalator, BezZastupceOdinstalaceSeNicNesmaze) {
    pridejOkrsek("Prezident-Pořízení K1 00015", "00015.", "00015");
    zapis(venku / "temp/x", "x");
    // The uninstaller's launcher missing, or starting some other program.
    const std::vector<std::optional<fs::path>> cile = {std::nullopt, venku / "ZOdozav", instalace / "ZOdozav"};
    for (const auto& cil : cile) {
        // Deleting first gives each iteration a clean start. In the first case the launcher is not
        // recreated, so the real one is gone.
        SmazOdkaz(nabidka / "Odebrat2023.lnk");
        if (cil) {
            ASSERT_TRUE(VytvorOdkaz(*cil, "", nabidka / "Odebrat2023.lnk", ""));
        }
        // In every case the whole temporary tree must stay unchanged, and the single message must
        // name the missing or wrong launcher.
        const auto pred = snimek(tmp.cesta());
        auto [v, h] = odeber({"Prezident-Pořízení K1 00015"});
        EXPECT_EQ(v.stav, StavOdebrani::Zbyva);
        EXPECT_TRUE(v.chyba);
        ASSERT_EQ(h.size(), 1u);
        EXPECT_NE(h[0].text.find("Odebrat2023.lnk"), std::string::npos) << h[0].text;
        EXPECT_EQ(snimek(tmp.cesta()), pred);
    }
}

// Without any precinct launcher the list is empty. The result is PrazdnySeznam, the callback is
// never called, and nothing changes.
TEST_F(Odinstalator, PrazdnySeznamKonciBezHlaseni) {
    const auto pred = snimek(tmp.cesta());
    Odinstalace o = odinstalace();
    o.SeznamOdkazu();
    bool hlaseno = false;
    const auto v = o.OdeberZaskrtnute([&](DruhHlaseni, const std::string&) { hlaseno = true; });
    EXPECT_EQ(v.stav, StavOdebrani::PrazdnySeznam);
    EXPECT_FALSE(hlaseno);
    EXPECT_EQ(snimek(tmp.cesta()), pred);
}

// A launcher entry without an Exec line under the name of 00015 stops the whole action. Neither
// checked precinct is removed, not even the readable 00016, and a single error is reported.
TEST_F(Odinstalator, NecitelnyZastupceZastaviAkci) {
    pridejOkrsek("Prezident-Pořízení K1 00015", "00015.", "00015");
    pridejOkrsek("Prezident-Pořízení K1 00016", "00016.", "00016");
    zapis(nabidka / "Prezident-Pořízení K1 00015.desktop", "[Desktop Entry]\nType=Application\nName=x\n");
    auto [v, h] = odeber({"Prezident-Pořízení K1 00015", "Prezident-Pořízení K1 00016"});
    EXPECT_TRUE(v.chyba);
    EXPECT_TRUE(v.odebrane.empty());
    ASSERT_EQ(h.size(), 1u);
    EXPECT_EQ(h[0].druh, DruhHlaseni::Chyba);
    EXPECT_TRUE(je(program / "Data/00015"));
    EXPECT_TRUE(je(program / "Data/00016"));
}

TEST_F(Odinstalator, SlozkaOkrskuSTeckouIBezNi) {
    // The argument keeps the dot of an empty district number; the folder may or may not.
    pridejOkrsek("Prezident-Pořízení K1 00015", "00015.", "00015.");
    pridejOkrsek("Prezident-Pořízení K1 00016", "00016.", "00016");
    pridejOkrsek("Prezident-Pořízení K1 00017", "00017.", "00017");
    zapis(program / "Data/00017/x", "zustava");
    auto [v, h] = odeber({"Prezident-Pořízení K1 00015", "Prezident-Pořízení K1 00016"});
    EXPECT_EQ(v.odebrane.size(), 2u);
    EXPECT_FALSE(je(program / "Data/00015."));
    EXPECT_FALSE(je(program / "Data/00016"));
    EXPECT_TRUE(je(program / "Data/00017/x"));
}

// Every folder of the precinct goes: the one its launcher names, the one an earlier version
// named by the precinct number alone, the ones later installations moved aside with the
// commission's data; another precinct's stay.
TEST_F(Odinstalator, VsechnySlozkyOkrskuIOdlozene) {
    // The launcher's folder "00015.01", an older folder named by the number alone ("00015") and a
    // moved-aside copy with the ".zaloha-" suffix all belong to 00015.
    pridejOkrsek("Prezident-Pořízení K1 00015", "00015.01", "00015.01");
    zapis(program / "Data/00015/OR500025.00015", "starsi verze");
    zapis(program / "Data/00015.01.zaloha-20230113-211503/OR500025.00015", "odlozeno");
    pridejOkrsek("Prezident-Pořízení K1 00150", "00150.01", "00150.01");
    // "000150" shares leading digits with both 00015 and 00150, yet it must survive removing
    // 00015, because folders are not matched by prefix alone.
    zapis(program / "Data/000150/x", "jiny");
    auto [v, h] = odeber({"Prezident-Pořízení K1 00015"});
    EXPECT_EQ(v.stav, StavOdebrani::Zbyva);
    EXPECT_TRUE(h.empty());
    std::vector<std::string> zbylo;
    for (const auto& e : fs::directory_iterator(program / "Data")) zbylo.push_back(e.path().filename());
    std::sort(zbylo.begin(), zbylo.end());
    EXPECT_EQ(zbylo, (std::vector<std::string>{"000150", "00150.01"}));

    // The last precinct: the program directory goes with every folder moved aside in it.
    zapis(program / "Data/00150.01.zaloha-20230114-080000/ER500025.00150", "odlozeno");
    // Removed by hand so that, for the last precinct, only its own folders remain. The program
    // directory then goes with its moved-aside copy, and the whole installation goes with it.
    fs::remove_all(program / "Data/000150");
    auto [v2, h2] = odeber({"Prezident-Pořízení K1 00150"});
    EXPECT_EQ(v2.stav, StavOdebrani::Dokonceno);
    EXPECT_FALSE(je(instalace));
}

// An uninstallation stopped at any point is finished by running it again: a program directory
// whose Data folder already went goes whole, a temporary file of ours beside the uninstaller
// goes with it, and with nothing listed but the uninstaller's launcher left the end is done.
TEST_F(Odinstalator, PrerusenaOdinstalaceSeDokonci) {
    // The precinct's Data folder is already gone, as if an earlier run had stopped there. A
    // leftover copy named after the uninstaller with a ".novy-" suffix must go too.
    pridejOkrsek("Prezident-Pořízení K1 00015", "00015.01", "00015.01");
    fs::remove_all(program / "Data");  // stopped after the precinct's folders and Data went
    zapis(instalace / "Odebrat2023.EXE.novy-aB3dE9", "zbytek kopie");
    auto [v, h] = odeber({"Prezident-Pořízení K1 00015"});
    EXPECT_EQ(v.stav, StavOdebrani::Dokonceno);
    ASSERT_EQ(h.size(), 1u);
    EXPECT_EQ(h[0].text, "Byla provedena úplná odinstalce");
    EXPECT_FALSE(je(instalace));
    EXPECT_FALSE(je(nabidka));

    // Stopped after the last item, the launchers of the menu gone but the uninstaller's.
    SetUp();
    fs::remove_all(program);
    // Nothing is checked, yet the run still completes the end and leaves the user's folder alone.
    auto [v2, h2] = odeber({});
    EXPECT_EQ(v2.stav, StavOdebrani::Dokonceno);
    ASSERT_EQ(h2.size(), 1u);
    EXPECT_EQ(h2[0].text, "Byla provedena úplná odinstalce");
    EXPECT_FALSE(je(instalace));
    EXPECT_FALSE(je(nabidka));
    EXPECT_TRUE(je(venku / "dopis.txt"));
}

// ---- Command line ----

class PrikazovaRadka : public Odinstalator {
protected:
    // Points HOME and the XDG folders into the temporary tree. The data home makes the
    // applications folder equal to the fixture's, and the desktop folder equals the fixture's
    // desktop.
    Prostredi env;
    void SetUp() override {
        Odinstalator::SetUp();
        env.nastav("HOME", (tmp / "home").string());
        env.nastav("XDG_CONFIG_HOME", (tmp / "config").string());
        env.nastav("XDG_DATA_HOME", (tmp / "data").string());
        env.nastav("XDG_DESKTOP_DIR", plocha.string());
    }
    struct Beh {
        int kod;
        std::string out, err;
    };
    // Captures stdout and stderr around one run of the command line with the fixture's uninstaller
    // path, and returns both texts with the exit code.
    Beh spust(const std::vector<std::string>& argumenty) {
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        const int kod = HlavniOdinstalace(instalace / "Odebrat2023.EXE", argumenty);
        Beh b{kod, ::testing::internal::GetCapturedStdout(), ::testing::internal::GetCapturedStderr()};
        return b;
    }
};

// Help exits with 0 and names the --okrsek option. Every bad call exits with 2 and explains why on
// stderr: no arguments, a missing value, a non-number, zero, an unknown option. None of them
// removes anything.
TEST_F(PrikazovaRadka, NapovedaAChybneVolby) {
    const Beh n = spust({"--help"});
    EXPECT_EQ(n.kod, 0);
    EXPECT_NE(n.out.find("Použití:"), std::string::npos);
    EXPECT_NE(n.out.find("--okrsek"), std::string::npos);

    const std::vector<std::pair<std::vector<std::string>, std::string>> chybne = {
        {{}, "Není zadáno, co odebrat"},    {{"--okrsek"}, "vyžaduje hodnotu"},  {{"--okrsek", "abc"}, "není platné"},
        {{"--okrsek", "0"}, "není platné"}, {{"--smazat-vse"}, "Neznámá volba"},
    };
    for (const auto& [args, text] : chybne) {
        const Beh b = spust(args);
        EXPECT_EQ(b.kod, 2) << text;
        EXPECT_NE(b.err.find(text), std::string::npos) << b.err;
    }
    EXPECT_TRUE(je(instalace / "Odebrat2023.EXE"));
}

TEST_F(PrikazovaRadka, OkrsekPoOkrsku) {
    pridejOkrsek("Prezident-Pořízení K1 00015", "00015.", "00015");
    pridejOkrsek("Prezident-Pořízení K1 00016", "00016.", "00016");

    // --seznam prints one name per line, sorted, on stdout.
    const Beh s = spust({"--seznam"});
    EXPECT_EQ(s.kod, 0);
    EXPECT_EQ(s.out, "Prezident-Pořízení K1 00015\nPrezident-Pořízení K1 00016\n");

    // A precinct that is not installed exits with 1 and removes nothing.
    const Beh chybi = spust({"--okrsek", "99"});
    EXPECT_EQ(chybi.kod, 1);
    EXPECT_NE(chybi.err.find("Okrsek 99 není nainstalován"), std::string::npos) << chybi.err;
    EXPECT_TRUE(je(program / "Data/00015"));

    // Number 15 matches the folder 00015, despite the leading zeros. Each removed item is reported
    // on stderr after "Odebráno: ".
    const Beh b1 = spust({"--okrsek", "15"});
    EXPECT_EQ(b1.kod, 0) << b1.err;
    EXPECT_EQ(b1.err, "Odebráno: Prezident-Pořízení K1 00015\n");
    EXPECT_FALSE(je(program / "Data/00015"));
    EXPECT_TRUE(je(program / "Data/00016"));

    // Removing the last item by name adds the completion line, and the user's folder survives.
    const Beh b2 = spust({"--polozka", "Prezident-Pořízení K1 00016"});
    EXPECT_EQ(b2.kod, 0) << b2.err;
    EXPECT_EQ(b2.err, "Odebráno: Prezident-Pořízení K1 00016\nByla provedena úplná odinstalce\n");
    EXPECT_FALSE(je(instalace));
    EXPECT_TRUE(je(venku / "dopis.txt"));

    // Nothing installed any more: --vse ends quietly.
    const Beh b3 = spust({"--vse"});
    EXPECT_EQ(b3.kod, 0);
    EXPECT_EQ(b3.err, "");
}

// A precinct whose program directory lies outside the install directory is skipped. --vse still
// removes the other precinct, reports the skipped one and exits with 1. The foreign data and the
// uninstaller stay.
TEST_F(PrikazovaRadka, VseSPreskocenouPolozkouKonciChybou) {
    pridejOkrsek("Prezident-Pořízení K1 00015", "00015.", "00015");
    zapis(venku / "Jiny/Data/00016/x", "x");
    pridejOkrsek("Prezident-Pořízení K1 00016", "00016.", "00016", venku / "Jiny");
    const Beh b = spust({"--vse"});
    EXPECT_EQ(b.kod, 1);
    EXPECT_NE(b.err.find("Odebráno: Prezident-Pořízení K1 00015"), std::string::npos) << b.err;
    EXPECT_NE(b.err.find("„Prezident-Pořízení K1 00016“ nebyla odebrána"), std::string::npos) << b.err;
    EXPECT_TRUE(je(venku / "Jiny/Data/00016/x"));
    EXPECT_TRUE(je(instalace / "Odebrat2023.EXE"));
}

}  // namespace
