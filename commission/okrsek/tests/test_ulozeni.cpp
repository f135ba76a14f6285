// Saving the entry at a page change and the final save with its check run.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <array>

#include "commission/checks/prikaz_kontrol.h"
#include "commission/okrsek/nacteni.h"
#include "commission/okrsek/tests/pripravek_okrsku.h"
#include "commission/okrsek/ulozeni.h"

using namespace vx;
using namespace vx;
namespace fs = std::filesystem;

namespace {

// Starts from an existing "O" file with four members present and four names given. The page change
// writes the "E" file and removes the "O" one. It keeps the first three names (ClenuOVKP 4 minus
// 1), drops the fourth and cuts the 51-character name to 50. It also sets the state Porizeno both
// on disk and in memory.
TEST(UlozPriZmeneStranky, WritesEThenRemovesOAndTheRest) {
    test::PripravenyOkrsek o;
    test::vyplnSpravnyVysledek(o.k);
    UlozVysledekJako(o.k, o.klic, 'O');
    ASSERT_TRUE(o.existuje('O'));
    o.k.Hlasovani.ClenuOVKP = "4";
    o.k.Hlasovani.Odroceno = "B";
    o.k.Vysledek.ZapsOsoby = 641;
    UlozPriZmeneStranky(o.k, o.klic, {"Petr Malý", std::string(51, 'x'), "Eva Veselá", "navíc"});
    EXPECT_TRUE(o.existuje('E'));
    EXPECT_FALSE(o.existuje('O'));
    EXPECT_EQ(o.nactiUlozeny('E').ZapsOsoby, 641);
    EXPECT_EQ(NactiHlasovani(o.k.Adr).Odroceno, "B");
    TKomise komise;
    NactiKomisi(o.k.Adr, komise);
    EXPECT_EQ(komise, (TKomise{"Petr Malý", std::string(50, 'x'), "Eva Veselá"}));
    EXPECT_EQ(NactiStanici(o.k.Adr).Stav, StavStanice::Porizeno);
    EXPECT_EQ(o.k.Stanice.Stav, StavStanice::Porizeno);
}

TEST(UlozPriZmeneStranky, FewerThanTwoMembersKeepAnOlderList) {
    // Each of these counts gives fewer than two members, so UlozZaznam writes no KOMISE.RCD and
    // the list stored before stays unchanged.
    for (const std::string pritomno : {"", "0", "1", "01"}) {
        test::PripravenyOkrsek o;
        UlozKomisi(o.k.Adr, {"Starý Člen"});
        o.k.Hlasovani.ClenuOVKP = pritomno;
        UlozPriZmeneStranky(o.k, o.klic, {"Nový"});
        TKomise komise;
        NactiKomisi(o.k.Adr, komise);
        EXPECT_EQ(komise, TKomise{"Starý Člen"}) << pritomno;
    }
}

TEST(UlozPriZmeneStranky, AResultThatCannotBeWrittenStillSavesSectionI) {
    test::PripravenyOkrsek o;
    test::vyplnSpravnyVysledek(o.k);
    UlozVysledekJako(o.k, o.klic, 'O');
    // the largest values the fields take: check number 2 no longer fits its 5 places
    o.k.Vysledek.ZapsOsoby = 99999;
    o.k.Vysledek.VydObalky = o.k.Vysledek.OdevzdObalky = o.k.Vysledek.PlatneHlasy = 9999;
    PrepocitejKC(o.k.Vysledek);
    o.k.Hlasovani.DuvodOdroc = "porucha osvětlení";
    // UlozZaznam tries every file before rethrowing, so the reason for postponement reaches
    // HLASO.RCD even though the result line cannot be built. No "E" file is written and the "O"
    // file keeps the earlier result.
    EXPECT_THROW(UlozPriZmeneStranky(o.k, o.klic, {}), ChybaIO);
    EXPECT_EQ(NactiHlasovani(o.k.Adr).DuvodOdroc, "porucha osvětlení");
    EXPECT_TRUE(o.existuje('O'));  // the last saved result stays
    EXPECT_FALSE(o.existuje('E'));
    EXPECT_EQ(o.nactiUlozeny('O').ZapsOsoby, 640);
}

TEST(UlozPriZmeneStranky, AnEFileThatCannotBeReplacedKeepsTheLastResult) {
    test::PripravenyOkrsek o;
    test::vyplnSpravnyVysledek(o.k);
    UlozVysledekJako(o.k, o.klic, 'O');
    fs::create_directory(o.soubor('E'));  // something in the way of the new file
    o.k.Hlasovani.Zapisovat = "Karel Čermák";
    EXPECT_THROW(UlozPriZmeneStranky(o.k, o.klic, {}), ChybaIO);
    EXPECT_TRUE(o.existuje('O'));
    EXPECT_EQ(o.nactiUlozeny('O').ZapsOsoby, 640);
    EXPECT_EQ(NactiHlasovani(o.k.Adr).Zapisovat, "Karel Čermák");
    EXPECT_NE(NactiStanici(o.k.Adr).Stav, StavStanice::Porizeno);  // nothing claims the entry was saved
}

// The file's identity: every crash-safe write replaces the file by a new one.
ino_t inode(const fs::path& p) {
    struct stat st {};
    // A failed stat gives 0, so a missing file reads as inode 0 instead of failing the test.
    return ::stat(p.c_str(), &st) == 0 ? st.st_ino : 0;
}

TEST(UlozPriZmeneStranky, OnlyFilesWhoseContentChangedAreWrittenAgain) {
    test::PripravenyOkrsek o;
    test::vyplnSpravnyVysledek(o.k);
    PametUlozeni pamet;
    const std::vector<std::string> jmena{"Petr Malý", "Eva Veselá"};
    // The first call with an empty PametUlozeni writes all four files and fills the memory; the
    // inodes taken after it are the baseline.
    UlozPriZmeneStranky(o.k, o.klic, jmena, &pamet);
    const fs::path hlaso = o.slozka() / "HLASO.RCD", komise = o.slozka() / "KOMISE.RCD",
                   stanice = o.slozka() / "STANICE.RCD";
    const auto pred = std::array{inode(o.soubor('E')), inode(hlaso), inode(komise), inode(stanice)};
    UlozPriZmeneStranky(o.k, o.klic, jmena, &pamet);  // nothing changed
    EXPECT_EQ((std::array{inode(o.soubor('E')), inode(hlaso), inode(komise), inode(stanice)}), pred);

    o.k.Hlasovani.Zahajeno1 = "7:00";  // section I changed: only HLASO.RCD
    UlozPriZmeneStranky(o.k, o.klic, jmena, &pamet);
    EXPECT_EQ(inode(o.soubor('E')), pred[0]);
    EXPECT_NE(inode(hlaso), pred[1]);
    EXPECT_EQ(inode(komise), pred[2]);
    EXPECT_EQ(NactiHlasovani(o.k.Adr).Zahajeno1, "7:00");

    o.k.Vysledek.ZapsOsoby = 641;                                         // a total: only the "E" file
    UlozPriZmeneStranky(o.k, o.klic, {"Petr Malý", "Eva Nová"}, &pamet);  // and a name
    EXPECT_NE(inode(o.soubor('E')), pred[0]);
    EXPECT_NE(inode(komise), pred[2]);
    // STANICE.RCD is left alone because stavN is already true and the in-memory state is still
    // Porizeno.
    EXPECT_EQ(inode(stanice), pred[3]);
    EXPECT_EQ(o.nactiUlozeny('E').ZapsOsoby, 641);

    // a file gone since is written again, and so is an "E" file an "O" file stands beside
    fs::remove(hlaso);
    // The "O" file is written first, then an "E" file directly through UlozVysledek, which leaves
    // both on disk while the memory still holds the same line. The page change must rewrite "E"
    // anyway because jeVysledek finds the "O" file, and that rewrite removes it.
    UlozVysledekJako(o.k, o.klic, 'O');
    UlozVysledek(o.k.Adr, o.k.Stanice, identOkrsku(o.k.Stanice), 'E', o.k.Vysledek, o.klic);
    UlozPriZmeneStranky(o.k, o.klic, {"Petr Malý", "Eva Nová"}, &pamet);
    EXPECT_TRUE(fs::exists(hlaso));
    EXPECT_FALSE(o.existuje('O'));
    EXPECT_TRUE(o.existuje('E'));
}

// Harness for the final save. It registers itself as a listener of the precinct and records the
// reason of each check run reported through Zkontrolovano. It counts the calls of the prvniStranka
// step and hands the save the names in jmena, which a test may replace.
struct Zaverecne : TOkrsek::Posluchac {
    test::PripravenyOkrsek o;
    int stranka0 = 0;
    std::vector<DuvodKontrol> kontroly;  // the reasons of the check runs heard of
    std::vector<std::string> jmena{"Petr Malý", "Eva Veselá"};

    Zaverecne() { o.okrsek.Sleduj(this); }
    void Zkontrolovano(DuvodKontrol duvod) override { kontroly.push_back(duvod); }

    // Builds the callbacks UlozZaverecne calls back into and returns its result, which these tests
    // expect true when no blocking error is found.
    bool uloz(PametUlozeni* pamet = nullptr) {
        TOkrsek::KrokyUlozeni kroky;
        kroky.prvniStranka = [this] { ++stranka0; };
        kroky.jmena = [this] { return jmena; };
        return o.okrsek.UlozZaverecne(kroky, pamet);
    }
};

TEST(UlozZaverecne, WarningsOnlyLeaveTheOFile) {
    Zaverecne z;
    test::vyplnSpravnyVysledek(z.o.k);
    z.o.k.Vysledek.VydObalky = z.o.k.Vysledek.ZapsOsoby = 640;  // warning 91 (and 97)
    PrepocitejKC(z.o.k.Vysledek);
    UlozVysledekJako(z.o.k, z.o.klic, 'E');
    // With warnings only, the save returns true and stores the result as the "O" file in place of
    // the "E" one. It calls the first-page step once and reports one check run of reason Kontroly.
    EXPECT_TRUE(z.uloz());
    EXPECT_TRUE(z.o.existuje('O'));
    EXPECT_FALSE(z.o.existuje('E'));
    EXPECT_TRUE(z.o.k.JsouUpozorneni);
    EXPECT_EQ(z.stranka0, 1);
    EXPECT_EQ(z.kontroly, std::vector{DuvodKontrol::Kontroly});
    EXPECT_TRUE(z.o.okrsek.KontrolyOK());
    const TVysledek ulozeny = z.o.nactiUlozeny('O');
    EXPECT_EQ(ulozeny.ZapsOsoby, 640);
    // The stored error list starts with the warning number, ChybaZjistena 0 marks no blocking
    // error, and the seal must match the stored record.
    EXPECT_EQ(ulozeny.SeznamChyb.substr(0, 2), "91");
    EXPECT_EQ(ulozeny.ChybaZjistena, 0);
    EXPECT_EQ(ulozeny.Pecet, SpoctiPecet(ulozeny));
    EXPECT_EQ(NactiStanici(z.o.k.Adr).Stav, StavStanice::Porizeno);
    TKomise komise;
    NactiKomisi(z.o.k.Adr, komise);
    EXPECT_EQ(komise, (TKomise{"Petr Malý", "Eva Veselá"}));
}

TEST(UlozZaverecne, ABlockingErrorLeavesTheEFile) {
    Zaverecne z;
    test::vyplnSpravnyVysledek(z.o.k);
    z.o.k.Vysledek.Hlasy[0] += 5;  // the votes no longer add up: 14
    UlozVysledekJako(z.o.k, z.o.klic, 'O');
    // A blocking error makes the save return false and leave an "E" file in place of the earlier
    // "O" one, with error 14 in its list and ChybaZjistena 1.
    EXPECT_FALSE(z.uloz());
    EXPECT_TRUE(z.o.existuje('E'));
    EXPECT_FALSE(z.o.existuje('O'));
    const TVysledek ulozeny = z.o.nactiUlozeny('E');
    EXPECT_NE(ulozeny.SeznamChyb.find("14"), std::string::npos);
    EXPECT_EQ(ulozeny.ChybaZjistena, 1);
}

TEST(UlozZaverecne, MissingNamesAreABlockingError) {
    Zaverecne z;
    test::vyplnSpravnyVysledek(z.o.k);
    z.jmena = {"Petr Malý"};  // three present, one name
    // Names missing for members present count as a blocking error reported in ProblemyKomise, so
    // the result stays the "E" file.
    EXPECT_FALSE(z.uloz());
    EXPECT_TRUE(z.o.existuje('E'));
    EXPECT_NE(z.o.k.ProblemyKomise.find("není vyplněno jméno ostatního člena komise"), std::string::npos);
}

TEST(UlozZaverecne, AFailingCheckRunLeavesNoOutcome) {
    Zaverecne z;
    test::vyplnSpravnyVysledek(z.o.k);
    // Without OKRSKY.RCD in the program folder, the check run throws ChybaIO.
    fs::remove(z.o.k.Adr.program / "OKRSKY.RCD");
    EXPECT_THROW(z.uloz(), ChybaIO);
    EXPECT_TRUE(z.kontroly.empty());  // nobody is told of a run that did not finish
    EXPECT_FALSE(z.o.okrsek.KontrolyOK());
    EXPECT_TRUE(z.o.existuje('E'));  // written before the check run
}

TEST(UlozZaverecne, NeverBothFiles) {
    // All four combinations of a valid or invalid result and an "E" or "O" file saved beforehand
    // must end with exactly one of the two files.
    for (const bool spravny : {true, false}) {
        for (const char predem : {'E', 'O'}) {
            Zaverecne z;
            test::vyplnSpravnyVysledek(z.o.k);
            // Setting this vote count to 500 makes the result invalid, so the save must return
            // false.
            if (!spravny) z.o.k.Vysledek.Hlasy[2] = 500;
            UlozVysledekJako(z.o.k, z.o.klic, predem);
            EXPECT_EQ(z.uloz(), spravny);
            EXPECT_NE(z.o.existuje('E'), z.o.existuje('O')) << spravny << predem;
        }
    }
}

// After a page change, the final save rewrites neither section I nor the members nor the
// state already stored; the result becomes the "O" file.
TEST(UlozZaverecne, FilesAlreadyWrittenStayAsTheyAre) {
    Zaverecne z;
    test::vyplnSpravnyVysledek(z.o.k);
    PametUlozeni pamet;
    // A page change with memory writes all the files first; the final save, given the same memory,
    // must leave them untouched.
    UlozPriZmeneStranky(z.o.k, z.o.klic, z.jmena, &pamet);
    const fs::path hlaso = z.o.slozka() / "HLASO.RCD", komise = z.o.slozka() / "KOMISE.RCD",
                   stanice = z.o.slozka() / "STANICE.RCD";
    const auto pred = std::array{inode(hlaso), inode(komise), inode(stanice)};
    EXPECT_TRUE(z.uloz(&pamet));
    EXPECT_EQ((std::array{inode(hlaso), inode(komise), inode(stanice)}), pred);
    EXPECT_TRUE(z.o.existuje('O'));
    EXPECT_FALSE(z.o.existuje('E'));
    EXPECT_EQ(NactiStanici(z.o.k.Adr).Stav, StavStanice::Porizeno);
    const TVysledek ulozeny = z.o.nactiUlozeny('O');
    EXPECT_EQ(ulozeny.ZapsOsoby, z.o.k.Vysledek.ZapsOsoby);
    EXPECT_EQ(ulozeny.Pecet, SpoctiPecet(ulozeny));
}

}  // namespace
