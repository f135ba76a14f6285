/*
 * Tests the shared file layer. It covers name lookup without case, fixed-size record files,
 * rewrites through a temporary beside the target and a rename, appends that cut a torn last
 * record, copies, renames and permissions. It also covers removing temporaries left by killed
 * writers, undoing what an installation added, tree removal without following links, Czech texts
 * for errno values, and DavkaZapisu batches that change targets only when done. Failures are
 * ChybaIO exceptions whose messages name the file. Two tests fork a child that dies between flush
 * and rename to show the old file stays whole.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "common/chyby_io.h"
#include "common/pady.h"
#include "common/tests/pomocne_testu.h"
#include "common/soubory.h"

using namespace vx;
using namespace vx::test;

// najdi compares names without case and returns the spelling on disk. When nothing matches it
// joins the given spelling to the folder, even if that folder is missing.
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
    // 25 bytes in records of 10 give pocet 2. The 5-byte tail is ignored, so index 2 throws
    // instead of returning a short record.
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
    // Writing into a folder that does not exist throws rather than creating the folder.
    EXPECT_THROW(zapisBezpecne(d / "nic" / "X.RCD", obsah), ChybaIO);
    EXPECT_THROW(nactiSoubor(d.cesta()), ChybaIO);  // a folder is not a file
}

TEST(Soubory, RewriteReplacesWholeFile) {
    DocasnaSlozka d;
    zapisBajty(d / "HLASO.RCD", std::vector<std::uint8_t>(100, 1));
    const std::vector<std::uint8_t> nove(10, 2);
    zapisBezpecne(d / "HLASO.RCD", nove);
    EXPECT_EQ(ctiBajty(d / "HLASO.RCD"), nove);
    // Only HLASO.RCD remains, so the rewrite's temporary was renamed into place.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(d.cesta()), {}), 1);  // no temporary left
}

TEST(Soubory, RewriteFailingBeforeRenameKeepsOldFile) {
    DocasnaSlozka d;
    const std::vector<std::uint8_t> stary(1194, 'S');
    zapisBajty(d / "HLASO.RCD", stary);
    const std::vector<std::uint8_t> novy(1194, 'N');
    // The hook runs after the new data are written and before the rename. Throwing there leaves
    // the old content and no temporary.
    EXPECT_THROW(zapisBezpecne(d / "HLASO.RCD", novy, [] { throw ChybaIO("HLASO.RCD", "přerušeno"); }), ChybaIO);
    EXPECT_EQ(ctiBajty(d / "HLASO.RCD"), stary);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(d.cesta()), {}), 1);
}

TEST(Soubory, ProcessKilledMidRewriteLeavesOldFileWhole) {
    DocasnaSlozka d;
    const std::vector<std::uint8_t> stary(1194, 'S');
    zapisBajty(d / "HLASO.RCD", stary);
    // The child rewrites and leaves through _exit(9) inside the hook, so no destructor or cleanup
    // of its own runs.
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        const std::vector<std::uint8_t> novy(1194, 'N');
        zapisBezpecne(d / "HLASO.RCD", novy, [] { _exit(9); });  // dies after the flush, before the rename
        _exit(0);
    }
    int stav = 0;
    waitpid(pid, &stav, 0);
    // Exit status 9 shows the child ended in the hook, not earlier in the write.
    ASSERT_TRUE(WIFEXITED(stav));
    ASSERT_EQ(WEXITSTATUS(stav), 9);
    EXPECT_EQ(ctiBajty(d / "HLASO.RCD"), stary);
    // a later rewrite succeeds whatever the dead process left beside the file
    const std::vector<std::uint8_t> novy(1194, 'N');
    // The temporary the dead child left beside the file must not get in the way of a new rewrite.
    zapisBezpecne(d / "HLASO.RCD", novy);
    EXPECT_EQ(ctiBajty(d / "HLASO.RCD"), novy);
}

TEST(Soubory, AppendCreatesAndExtends) {
    DocasnaSlozka d;
    const std::vector<std::uint8_t> a = {1, 2}, b = {3};
    // pripoj creates the file on first use and appends after that. smazPokudJe reports whether
    // there was anything to delete.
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
    // The target is longer than the source, so the copy must truncate it rather than overwrite in
    // place.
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
        // The four cases are a missing source, a source equal to its target, a folder as source,
        // and a target in a missing folder. Each message must name the target and the quoted
        // source.
        try {
            kopirujSoubor(z, na);
            ADD_FAILURE() << z << " → " << na;
        } catch (const ChybaIO& e) {
            const std::string t = e.what();
            EXPECT_NE(t.find(na.string()), std::string::npos) << t;
            EXPECT_NE(t.find("nelze zkopírovat z „" + z.string() + "“"), std::string::npos) << t;
        }
    }
    // The failed self-copy left the source's 200000 bytes intact.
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
    // prejmenuj replaces an existing target. Once the source is gone, a second call throws and
    // names it.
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

// ---- Permissions, temporaries of killed writers, what an installation adds ----

std::vector<std::string> jmenaVe(const std::filesystem::path& slozka) {
    // Sorted names directly in a folder, without recursing, so whole listings can be compared.
    std::vector<std::string> v;
    for (const auto& e : std::filesystem::directory_iterator(slozka)) v.push_back(e.path().filename());
    std::sort(v.begin(), v.end());
    return v;
}

TEST(Soubory, ZapsaneSouboryMajiPravaSouboruNeboProgramu) {
    DocasnaSlozka d;
    // A umask of 077 would strip group and other bits from anything created normally, so the 0644
    // and 0755 below show these functions set permissions themselves. The old mask is restored
    // before checking.
    const mode_t maska = ::umask(077);  // whatever the user's mask, the files are as given
    zapisBezpecne(d / "HLASO.RCD", std::string_view("h"));
    zapisBezpecne(d / "spoustec.desktop", std::string_view("[Desktop Entry]\n"), kPravaProgramu);
    zapisBajty(d / "VUVidurE", {1, 2});
    kopirujSoubor(d / "VUVidurE", d / "kopie");
    kopirujSoubor(d / "VUVidurE", d / "program", kPravaProgramu);
    ::umask(maska);
    using std::filesystem::perms;
    // Data files get 0644 and kPravaProgramu gives 0755. A copy without that argument takes the
    // source's permissions.
    EXPECT_EQ(std::filesystem::status(d / "HLASO.RCD").permissions(), perms(0644));
    EXPECT_EQ(std::filesystem::status(d / "spoustec.desktop").permissions(), perms(0755));
    EXPECT_EQ(std::filesystem::status(d / "kopie").permissions(),
              std::filesystem::status(d / "VUVidurE").permissions());
    EXPECT_EQ(std::filesystem::status(d / "program").permissions(), perms(0755));
    nastavPrava(d / "kopie", kPravaProgramu);
    EXPECT_EQ(std::filesystem::status(d / "kopie").permissions(), perms(0755));
}

TEST(Soubory, JmenaNasichDocasnychSouboru) {
    // A temporary is a non-empty base, then .novy-, then exactly six letters or digits. A shorter
    // or longer suffix, a dash inside it, another word, or an extra extension does not match.
    for (const char* jmeno : {"HLASO.RCD.novy-a1B2c3", "OR529303.00002.novy-XXXXXX", "x.novy-000000"})
        EXPECT_TRUE(jeDocasny(jmeno)) << jmeno;
    for (const char* jmeno : {"HLASO.RCD", ".novy-a1B2c3", "x.novy-a1B2c", "x.novy-a1B2c34", "x.novy-a1B2-3",
                              "x.nova-a1B2c3", "x.novy-a1B2c3.txt", "data.temp"})
        EXPECT_FALSE(jeDocasny(jmeno)) << jmeno;
}

// A writer killed before its rename leaves its temporary file; the next write into the
// folder removes it, and only it: a temporary another writer still holds stays, and so does
// every file not of our naming.
TEST(Soubory, ZbytekZabitehoZapisuOdstraniDalsiZapisDoSlozky) {
    DocasnaSlozka d;
    zapisBajty(d / "HLASO.RCD", std::vector<std::uint8_t>(1194, 'S'));
    // zaloha.novy-12345 has only five characters after .novy-, so it is not one of ours and must
    // survive the cleanup.
    zapisBajty(d / "zaloha.novy-12345", {1});
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        zapisBezpecne(d / "HLASO.RCD", std::vector<std::uint8_t>(1194, 'N'), [] { _exit(9); });
        _exit(0);
    }
    int stav = 0;
    waitpid(pid, &stav, 0);
    ASSERT_TRUE(WIFEXITED(stav) && WEXITSTATUS(stav) == 9);
    // Sorted, the names are HLASO.RCD, the child's HLASO.RCD.novy- leftover, and
    // zaloha.novy-12345, so the leftover sits at index 1.
    std::vector<std::string> jmena = jmenaVe(d.cesta());
    ASSERT_EQ(jmena.size(), 3u);
    ASSERT_TRUE(jeDocasny(jmena[1])) << jmena[1];
    EXPECT_EQ(ctiBajty(d / jmena[1]), std::vector<std::uint8_t>(1194, 'N'));  // a whole new record, never read

    // A NovySoubor still in progress holds a temporary too. The next zapisBezpecne removes the
    // dead child's temporary but must leave this one.
    NovySoubor zivy(d / "KOMISE.RCD");  // being written by someone alive
    zivy.zapis(std::vector<std::uint8_t>(51, 'k'));
    zapisBezpecne(d / "STANICE.RCD", std::string_view("s"));
    EXPECT_TRUE(std::filesystem::exists(zivy.docasny()));
    EXPECT_FALSE(std::filesystem::exists(d / jmena[1]));
    // naDisk then naMisto finish the live write, and KOMISE.RCD appears in place of its temporary.
    zivy.naDisk();
    zivy.naMisto();
    EXPECT_EQ(jmenaVe(d.cesta()),
              (std::vector<std::string>{"HLASO.RCD", "KOMISE.RCD", "STANICE.RCD", "zaloha.novy-12345"}));
    EXPECT_EQ(ctiBajty(d / "HLASO.RCD"), std::vector<std::uint8_t>(1194, 'S'));
    // Nothing of our naming remains, so an explicit cleanup removes zero files.
    EXPECT_EQ(uklidDocasne(d.cesta()), 0u);
}

// An append the power cut short leaves a torn record; the next one starts at a whole record.
TEST(Soubory, PripojeniOdriznePoskozenyZaznam) {
    DocasnaSlozka d;
    zapisBajty(d / "MONITOR.RCD", {1, 1, 1, 1, 2, 2});
    const std::vector<std::uint8_t> zaznam = {3, 3, 3, 3};
    // The 6-byte file holds one whole 4-byte record and a 2-byte tail. With record size 4 the tail
    // is cut to offset 4 before appending, which gives 8 bytes.
    pripoj(d / "MONITOR.RCD", zaznam, 4);
    EXPECT_EQ(ctiBajty(d / "MONITOR.RCD"), (std::vector<std::uint8_t>{1, 1, 1, 1, 3, 3, 3, 3}));
    pripoj(d / "NOVY.RCD", zaznam, 4);
    EXPECT_EQ(ctiBajty(d / "NOVY.RCD"), zaznam);
}

// What an installation added is taken back, newest first; what it replaced or found stays.
TEST(Soubory, VraceniPridanehoOdstraniJenNove) {
    DocasnaSlozka d;
    zapisBajty(d / "stary.txt", {1});
    std::filesystem::create_directories(d / "Data" / "00015");
    zapisBajty(d / "Data" / "00015" / "OR", {7});
    std::vector<Pridano> pridano;
    {
        // While zaznam lives, creations by the file functions go into pridano. The seven expected
        // are Program, napoveda, obsah.html, novy.txt, the renamed 00015.zaloha, the new
        // Data/00015 and MONITOR.RCD. Rewriting the existing stary.txt adds none.
        const ZaznamPridaneho zaznam(pridano);
        zapisBezpecne(d / "stary.txt", std::string_view("2"));  // replaced: stays replaced
        vytvorSlozky(d / "Program" / "napoveda");
        zapisBezpecne(d / "Program" / "napoveda" / "obsah.html", std::string_view("x"));
        kopirujSoubor(d / "stary.txt", d / "novy.txt");
        prejmenuj(d / "Data" / "00015", d / "Data" / "00015.zaloha");
        vytvorSlozky(d / "Data" / "00015");
        pripoj(d / "Data" / "00015" / "MONITOR.RCD", std::vector<std::uint8_t>{1});
    }
    zapisBezpecne(d / "mimo.txt", std::string_view("bez záznamu"));
    EXPECT_EQ(pridano.size(), 7u);
    // Newest first, the new Data/00015 and its MONITOR.RCD go before the rename is taken back, so
    // the original 00015 with OR returns under its own name. mimo.txt, written after the block,
    // stays.
    vratPridane(pridano);
    EXPECT_TRUE(pridano.empty());
    EXPECT_EQ(jmenaVe(d.cesta()), (std::vector<std::string>{"Data", "mimo.txt", "stary.txt"}));
    EXPECT_EQ(jmenaVe(d / "Data"), std::vector<std::string>{"00015"});
    EXPECT_EQ(ctiBajty(d / "Data" / "00015" / "OR"), std::vector<std::uint8_t>{7});
    EXPECT_EQ(ctiBajty(d / "stary.txt"), std::vector<std::uint8_t>{'2'});
}

TEST(Soubory, StromSeSmazeBezOdkazu) {
    DocasnaSlozka d;
    std::filesystem::create_directories(d / "venku");
    zapisBajty(d / "venku" / "dopis.txt", {1});
    std::filesystem::create_directories(d / "strom" / "a" / "b");
    zapisBajty(d / "strom" / "a" / "b" / "c", {2});
    std::filesystem::create_directory_symlink(d / "venku", d / "strom" / "a" / "odkaz");
    // A trailing slash is accepted, and the link inside is removed as a link, so the file in venku
    // stays.
    smazStrom(d / "strom/");
    EXPECT_FALSE(std::filesystem::exists(d / "strom"));
    EXPECT_EQ(ctiBajty(d / "venku" / "dopis.txt"), std::vector<std::uint8_t>{1});
    smazStrom(d / "nic");  // nothing there: nothing to do
    // smazPrazdnouSlozku returns false for a folder with content and true once the folder is
    // empty.
    EXPECT_TRUE(smazPrazdnouSlozku(d / "venku") == false);
    std::filesystem::remove(d / "venku" / "dopis.txt");
    EXPECT_TRUE(smazPrazdnouSlozku(d / "venku"));
}

// Every failure keeps its errno value and has words for it: never a bare number.
TEST(ChybyIO, KazdaChybaMaSlova) {
    // Each errno value from 1 to 133 must have a Czech text that contains neither its number nor
    // the text č.
    for (int e = 1; e < 134; ++e) {
        const std::string t = popisChyby(e);
        EXPECT_FALSE(t.empty()) << e;
        EXPECT_EQ(t.find(std::to_string(e)), std::string::npos) << e << ": " << t;
        EXPECT_EQ(t.find("č."), std::string::npos) << e << ": " << t;
    }
    EXPECT_EQ(popisChyby(EROFS), "médium je jen pro čtení (chráněné proti zápisu)");
    EXPECT_EQ(popisChyby(ENOSYS), "médium tuto operaci nepodporuje");
    const ChybaIO c = chybaVolani("X.RCD", "zápis se nezdařil", ENOSPC);
    EXPECT_EQ(c.kod(), ENOSPC);
    EXPECT_TRUE(jePlno(c.kod()));
    // The message joins the file in Czech quotes, the action, and the errno text in parentheses.
    EXPECT_STREQ(c.what(), "Chyba vstupu/výstupu u souboru „X.RCD“: zápis se nezdařil (na disku není dost místa)");
}

// ---- Batches ----

namespace {

std::string text(const fs::path& p) {
    const auto b = ctiBajty(p);
    return {b.begin(), b.end()};
}

// Views the string's bytes as unsigned bytes without copying, so the string must outlive the span.
std::span<const std::uint8_t> bajtyTextu(const std::string& t) {
    return {reinterpret_cast<const std::uint8_t*>(t.data()), t.size()};
}

}  // namespace

// Each operation is only staged until dokonci applies it. Before that the targets are untouched,
// but the folders the tree copy needs already exist.
TEST(Davka, TargetsChangeOnlyWhenTheBatchIsDoneInTheOrderGiven) {
    DocasnaSlozka d;
    zapisText(d / "a.rcd", "staré a");
    zapisText(d / "seznam.xml", "seznam");
    zapisText(d / "zdroj", "zdroj");
    fs::create_directories(d / "strom" / "pod");
    zapisText(d / "strom" / "x", "x");
    zapisText(d / "strom" / "pod" / "y", "y");
    ::chmod((d / "strom" / "pod" / "y").c_str(), 0755);
    {
        DavkaZapisu davka;
        davka.zapis(d / "a.rcd", bajtyTextu("nové a"));
        davka.zapis(d / "b.rcd", bajtyTextu("b"), 0600);
        davka.kopiruj(d / "zdroj", d / "kopie");
        davka.smaz(d / "seznam.xml");
        davka.smaz(d / "chybi.xml");  // nothing to delete is no failure
        // kopirujStrom creates the destination folders at once and the files only on dokonci.
        davka.kopirujStrom(d / "strom", d / "cil" / "strom");
        // Until it is done the targets are as they were; the new folders are there already.
        EXPECT_EQ(text(d / "a.rcd"), "staré a");
        EXPECT_FALSE(fs::exists(d / "b.rcd"));
        EXPECT_TRUE(fs::exists(d / "seznam.xml"));
        EXPECT_TRUE(fs::is_directory(d / "cil" / "strom" / "pod"));
        EXPECT_FALSE(fs::exists(d / "cil" / "strom" / "x"));
        davka.dokonci();
    }
    EXPECT_EQ(text(d / "a.rcd"), "nové a");
    EXPECT_EQ(text(d / "b.rcd"), "b");
    EXPECT_EQ(text(d / "kopie"), "zdroj");
    EXPECT_FALSE(fs::exists(d / "seznam.xml"));
    EXPECT_EQ(text(d / "cil" / "strom" / "x"), "x");
    EXPECT_EQ(text(d / "cil" / "strom" / "pod" / "y"), "y");
    // b.rcd gets the 0600 it was given, and y keeps the 0755 it had in the source.
    struct stat st {};
    ASSERT_EQ(::stat((d / "b.rcd").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    ASSERT_EQ(::stat((d / "cil" / "strom" / "pod" / "y").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0755u);  // a copy keeps the source's permissions
    // No temporary is left anywhere.
    EXPECT_EQ(jmenaVe(d.cesta()), (std::vector<std::string>{"a.rcd", "b.rcd", "cil", "kopie", "strom", "zdroj"}));
    EXPECT_EQ(jmenaVe(d / "cil" / "strom"), (std::vector<std::string>{"pod", "x"}));
}

TEST(Davka, ABatchNotDoneLeavesTheTargetsAndNoTemporary) {
    DocasnaSlozka d;
    zapisText(d / "a.rcd", "staré a");
    {
        DavkaZapisu davka;
        davka.zapis(d / "a.rcd", bajtyTextu("nové a"));
        davka.zapis(d / "b.rcd", bajtyTextu("b"));
        davka.smaz(d / "a.rcd");
        // The failing kopiruj throws when staged. Leaving the scope without dokonci discards the
        // staged write of a.rcd, b.rcd and the deletion, and their temporaries.
        EXPECT_THROW(davka.kopiruj(d / "chybi", d / "c.rcd"), ChybaIO);  // the failure on the way
    }
    EXPECT_EQ(text(d / "a.rcd"), "staré a");
    EXPECT_EQ(jmenaVe(d.cesta()), (std::vector<std::string>{"a.rcd"}));
}

TEST(Davka, WhatIsAddedIsRecordedForTakingBack) {
    DocasnaSlozka d;
    std::vector<Pridano> pridano;
    {
        // Folders and files a batch creates are recorded like direct writes, so vratPridane
        // removes s.rcd, hlubsi and nova.
        const ZaznamPridaneho zaznam(pridano);
        DavkaZapisu davka;
        davka.vytvorSlozky(d / "nova" / "hlubsi");
        davka.zapis(d / "nova" / "hlubsi" / "s.rcd", bajtyTextu("s"));
        davka.dokonci();
    }
    ASSERT_TRUE(fs::exists(d / "nova" / "hlubsi" / "s.rcd"));
    vratPridane(pridano);
    EXPECT_FALSE(fs::exists(d / "nova"));
}
