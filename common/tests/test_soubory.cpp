#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

#include "chyby_io.h"
#include "pomocne.h"
#include "soubory.h"

using namespace vx;
using namespace vx::test;

TEST(Soubory, NamesAreFoundWhateverTheirCase) {
    DocasnaSlozka d;
    zapisBajty(d / "STANICE.RCD", {1});
    std::filesystem::create_directory(d / "Data");
    EXPECT_EQ(najdi(d.cesta(), "stanice.rcd"), d / "STANICE.RCD");
    EXPECT_EQ(najdi(d.cesta(), "data"), d / "Data");
    EXPECT_TRUE(existuje(d.cesta(), "Stanice.Rcd"));
    // a name that is not there keeps the spelling given
    EXPECT_EQ(najdi(d.cesta(), "HLASO.RCD"), d / "HLASO.RCD");
    EXPECT_FALSE(existuje(d.cesta(), "hlaso.rcd"));
    EXPECT_EQ(najdi(d / "nic", "X.RCD"), d / "nic" / "X.RCD");
}

TEST(Soubory, RecordFileIgnoresPartialTail) {
    DocasnaSlozka d;
    zapisBajty(d / "A.RCD", std::vector<std::uint8_t>(25, 7));
    const SouborZaznamu f(d / "A.RCD", 10);
    EXPECT_EQ(f.pocet(), 2u);
    EXPECT_EQ(f.zaznam(1).size(), 10u);
    EXPECT_THROW(f.zaznam(2), ChybaIO);
}

TEST(Soubory, FailuresNameTheFileInCzech) {
    DocasnaSlozka d;
    try {
        nactiSoubor(d / "CHYBI.RCD");
        FAIL();
    } catch (const ChybaIO& e) {
        const std::string z = e.what();
        EXPECT_NE(z.find("CHYBI.RCD"), std::string::npos);
        EXPECT_NE(z.find("neexistuje"), std::string::npos);
    }
    const std::vector<std::uint8_t> obsah = {1, 2, 3};
    EXPECT_THROW(zapisBezpecne(d / "nic" / "X.RCD", obsah), ChybaIO);
    EXPECT_THROW(nactiSoubor(d.cesta()), ChybaIO);  // a folder is not a file
}

TEST(Soubory, RewriteReplacesWholeFile) {
    DocasnaSlozka d;
    zapisBajty(d / "HLASO.RCD", std::vector<std::uint8_t>(100, 1));
    const std::vector<std::uint8_t> nove(10, 2);
    zapisBezpecne(d / "HLASO.RCD", nove);
    EXPECT_EQ(ctiBajty(d / "HLASO.RCD"), nove);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(d.cesta()), {}), 1);  // no temporary left
}

TEST(Soubory, RewriteFailingBeforeRenameKeepsOldFile) {
    DocasnaSlozka d;
    const std::vector<std::uint8_t> stary(1194, 'S');
    zapisBajty(d / "HLASO.RCD", stary);
    const std::vector<std::uint8_t> novy(1194, 'N');
    EXPECT_THROW(zapisBezpecne(d / "HLASO.RCD", novy, [] { throw ChybaIO("HLASO.RCD", "přerušeno"); }), ChybaIO);
    EXPECT_EQ(ctiBajty(d / "HLASO.RCD"), stary);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(d.cesta()), {}), 1);
}

TEST(Soubory, ProcessKilledMidRewriteLeavesOldFileWhole) {
    DocasnaSlozka d;
    const std::vector<std::uint8_t> stary(1194, 'S');
    zapisBajty(d / "HLASO.RCD", stary);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        const std::vector<std::uint8_t> novy(1194, 'N');
        zapisBezpecne(d / "HLASO.RCD", novy, [] { _exit(9); });  // dies after the flush, before the rename
        _exit(0);
    }
    int stav = 0;
    waitpid(pid, &stav, 0);
    ASSERT_TRUE(WIFEXITED(stav));
    ASSERT_EQ(WEXITSTATUS(stav), 9);
    EXPECT_EQ(ctiBajty(d / "HLASO.RCD"), stary);
    // a later rewrite succeeds whatever the dead process left beside the file
    const std::vector<std::uint8_t> novy(1194, 'N');
    zapisBezpecne(d / "HLASO.RCD", novy);
    EXPECT_EQ(ctiBajty(d / "HLASO.RCD"), novy);
}

TEST(Soubory, AppendCreatesAndExtends) {
    DocasnaSlozka d;
    const std::vector<std::uint8_t> a = {1, 2}, b = {3};
    pripoj(d / "M.RCD", a);
    pripoj(d / "M.RCD", b);
    EXPECT_EQ(ctiBajty(d / "M.RCD"), (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_TRUE(smazPokudJe(d / "M.RCD"));
    EXPECT_FALSE(smazPokudJe(d / "M.RCD"));
}

TEST(Soubory, CopyReplacesTheTargetWholeWithTheSourceAndItsPermissions) {
    DocasnaSlozka d;
    std::vector<std::uint8_t> velky(200000);
    for (std::size_t i = 0; i < velky.size(); ++i) velky[i] = static_cast<std::uint8_t>(i * 7);
    zapisBajty(d / "VUVidurE", velky);
    std::filesystem::permissions(d / "VUVidurE", std::filesystem::perms(0755));
    zapisBajty(d / "cil", std::vector<std::uint8_t>(300000, 1));  // longer: cut to the source
    kopirujSoubor(d / "VUVidurE", d / "cil");
    EXPECT_EQ(ctiBajty(d / "cil"), velky);
    EXPECT_EQ(std::filesystem::status(d / "cil").permissions(), std::filesystem::perms(0755));
    kopirujSoubor(d / "VUVidurE", d / "novy");
    EXPECT_EQ(ctiBajty(d / "novy"), velky);

    // Failures name the target and the source; a file is never copied onto itself (it
    // would be emptied before it is read).
    for (const auto& [z, na] : {std::pair{d / "CHYBI", d / "x"}, std::pair{d / "VUVidurE", d / "VUVidurE"},
                                std::pair{d.cesta(), d / "y"}, std::pair{d / "VUVidurE", d / "nic" / "z"}}) {
        try {
            kopirujSoubor(z, na);
            ADD_FAILURE() << z << " → " << na;
        } catch (const ChybaIO& e) {
            const std::string t = e.what();
            EXPECT_NE(t.find(na.string()), std::string::npos) << t;
            EXPECT_NE(t.find("nelze zkopírovat z „" + z.string() + "“"), std::string::npos) << t;
        }
    }
    EXPECT_EQ(ctiBajty(d / "VUVidurE"), velky);
    // The copy was written beside its target and renamed: no temporary file stays.
    std::vector<std::string> jmena;
    for (const auto& e : std::filesystem::directory_iterator(d.cesta())) jmena.push_back(e.path().filename());
    std::sort(jmena.begin(), jmena.end());
    EXPECT_EQ(jmena, (std::vector<std::string>{"VUVidurE", "cil", "novy"}));
}

TEST(Soubory, RenameReplacesTheTargetInOneStep) {
    DocasnaSlozka d;
    zapisBajty(d / "ER529303.00002", {1});
    zapisBajty(d / "OR529303.00002", {2});
    prejmenuj(d / "ER529303.00002", d / "OR529303.00002");
    EXPECT_EQ(ctiBajty(d / "OR529303.00002"), (std::vector<std::uint8_t>{1}));
    EXPECT_FALSE(std::filesystem::exists(d / "ER529303.00002"));
    try {
        prejmenuj(d / "ER529303.00002", d / "X");
        ADD_FAILURE();
    } catch (const ChybaIO& e) {
        EXPECT_NE(std::string(e.what()).find("ER529303.00002"), std::string::npos) << e.what();
    }
}
