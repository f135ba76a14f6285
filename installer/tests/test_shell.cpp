/*
 * Covers the installer's Linux desktop layer. It checks where the desktop and launcher folders are
 * found from XDG variables and user-dirs.dirs, how a .lnk shortcut name becomes an executable
 * .desktop launcher that reads back into TShellLinkInfo and passes desktop-file-validate, and how
 * text fields are limited to 260 characters. It also checks that a tree is deleted without
 * following links out of it, and how install locations are chosen from parsed mountinfo. The Shell
 * fixture points HOME at a temporary folder and unsets the XDG variables, so each folder rule
 * starts from its default. The location tests feed VyberMista made-up DotazyDisku lambdas, and one
 * test runs on the real machine.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <tuple>

#include "common/chyby_io.h"
#include "common/tests/pomocne_testu.h"
#include "installer/tests/pomocne_xml.h"
#include "installer/shell.h"

using namespace vx;
using namespace vx::instalator;
using vx::test::DocasnaSlozka;
using vx::test::zapisText;

namespace fs = std::filesystem;

namespace {

using vx::test::Prostredi;

class Shell : public ::testing::Test {
protected:
    DocasnaSlozka domov;
    Prostredi env;
    // With the XDG variables unset, every default folder is derived from the temporary HOME.
    void SetUp() override {
        env.nastav("HOME", domov.cesta().string());
        env.nastav("XDG_CONFIG_HOME", std::nullopt);
        env.nastav("XDG_DATA_HOME", std::nullopt);
        env.nastav("XDG_DESKTOP_DIR", std::nullopt);
    }
};

// Runs desktop-file-validate on a launcher; returns its exit status and output.
std::pair<int, std::string> validuj(const fs::path& soubor) {
    // Forks the validator with its stdout and stderr both sent into one pipe. If exec fails, the
    // child exits with 127. The parent closes its write end before reading, since otherwise read
    // would never see end of file, and only then waits for the child.
    int roura[2];
    // A pipe that cannot be made is reported as status -1 with the text "pipe", so the test shows
    // the cause in its output.
    if (::pipe(roura) != 0) return {-1, "pipe"};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(roura[1], 1);
        ::dup2(roura[1], 2);
        ::close(roura[0]);
        ::close(roura[1]);
        ::execlp("desktop-file-validate", "desktop-file-validate", soubor.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(roura[1]);
    std::string vystup;
    char buf[4096];
    // Reads until read returns 0 at end of file, or a negative value on error, appending exactly
    // the bytes received.
    for (ssize_t n; (n = ::read(roura[0], buf, sizeof buf)) > 0;) vystup.append(buf, static_cast<std::size_t>(n));
    ::close(roura[0]);
    int stav = 0;
    ::waitpid(pid, &stav, 0);
    // A child ended by a signal, rather than by exiting, is reported as -1 so it can never pass as
    // status 0.
    return {WIFEXITED(stav) ? WEXITSTATUS(stav) : -1, vystup};
}

}  // namespace

// ---- Folders ----

TEST_F(Shell, DesktopFolderFollowsUserDirsThenTheVariableThenTheDefault) {
    // With nothing configured, the desktop is HOME/Desktop. An absolute XDG_DESKTOP_DIR is used as
    // given, and a relative one is ignored.
    EXPECT_EQ(SlozkaPlochy(), domov / "Desktop");

    env.nastav("XDG_DESKTOP_DIR", "/srv/plocha");
    EXPECT_EQ(SlozkaPlochy(), "/srv/plocha");
    env.nastav("XDG_DESKTOP_DIR", "relativni");
    EXPECT_EQ(SlozkaPlochy(), domov / "Desktop");

    // A user-dirs.dirs file under HOME/.config wins over the variable. Its $HOME prefix is
    // expanded, and unrelated lines such as the download folder are skipped.
    fs::create_directories(domov / ".config");
    zapisText(
        domov / ".config" / "user-dirs.dirs",
        "# written by xdg-user-dirs-update\nXDG_DOWNLOAD_DIR=\"$HOME/Stažené\"\nXDG_DESKTOP_DIR=\"$HOME/Plocha\"\n");
    EXPECT_EQ(SlozkaPlochy(), domov / "Plocha");

    // XDG_CONFIG_HOME moves where user-dirs.dirs is read. An escaped quote inside the value is
    // unescaped, a bare $HOME means the home folder itself, and a value that is neither
    // $HOME-based nor absolute falls back to HOME/Desktop.
    DocasnaSlozka konfig;
    env.nastav("XDG_CONFIG_HOME", konfig.cesta().string());
    zapisText(konfig / "user-dirs.dirs", "XDG_DESKTOP_DIR=\"/data/Pracovn\\\"í plocha\"\n");
    EXPECT_EQ(SlozkaPlochy(), "/data/Pracovn\"í plocha");
    zapisText(konfig / "user-dirs.dirs", "XDG_DESKTOP_DIR=\"$HOME\"\n");
    EXPECT_EQ(SlozkaPlochy(), domov.cesta());
    zapisText(konfig / "user-dirs.dirs", "XDG_DESKTOP_DIR=\"plocha\"\n");  // neither $HOME nor absolute
    EXPECT_EQ(SlozkaPlochy(), domov / "Desktop");
}

// The launcher folder is the applications folder under XDG_DATA_HOME when that is absolute, and
// otherwise under HOME/.local/share.
TEST_F(Shell, ApplicationsFolderIsInTheDataHome) {
    EXPECT_EQ(SlozkaProgramu(), domov / ".local" / "share" / "applications");
    env.nastav("XDG_DATA_HOME", "/srv/data");
    EXPECT_EQ(SlozkaProgramu(), fs::path("/srv/data/applications"));
    env.nastav("XDG_DATA_HOME", "relativni");
    EXPECT_EQ(SlozkaProgramu(), domov / ".local" / "share" / "applications");
}

// ---- Shortcuts ----

TEST_F(Shell, OnlyLnkNamesMakeAShortcut) {
    struct Pripad {
        const char* jmeno;
        bool vytvori;
    };
    // Only a final extension of exactly lnk, in any letter case, makes a shortcut. Names such as
    // .lnk.url, .lnkx or a bare name are refused.
    const Pripad pripady[] = {{"a.lnk", true}, {"b.LNK", true},      {"c.Lnk", true},      {"d.url", false},
                              {"e", false},    {"f.lnk.url", false}, {"g.desktop", false}, {"h.lnkx", false}};
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.jmeno);
        DocasnaSlozka d;
        EXPECT_EQ(VytvorOdkaz("/opt/p/prog", "", d / p.jmeno, ""), p.vytvori);
        std::size_t souboru = 0;
        // Counts the folder's entries to prove that a refused name leaves no file at all, not just
        // that the call returned false.
        for ([[maybe_unused]] const auto& e : fs::directory_iterator(d.cesta())) ++souboru;
        EXPECT_EQ(souboru, p.vytvori ? 1u : 0u);
    }
}

TEST_F(Shell, LauncherIsReadBackAndValidates) {
    struct Pripad {
        const char* nazev;
        std::string cil;
        std::string argument;
        std::string popis;
    };
    // The cases cover an empty argument, a district ending in a dot, blanks and Czech letters, and
    // characters that the shell and the Exec quoting treat specially, including a literal $HOME
    // and %u. All of them must come back byte for byte and still validate.
    const Pripad pripady[] = {
        {"precinct", "/home/u/Davor/VUVidurE.K1/VXDevodO.exe", "00015.01", ""},
        {"take-over point without argument", "/home/u/Davor/VXDevod.K2/VXDevod.exe", "", "Přebírací místo"},
        {"empty district", "/opt/Davor/VUVidurE.K1/VXDevodO.exe", "00015.", ""},
        {"blanks and Czech letters", "/home/u/Pracovní plocha/Volby 2023/program", "00001.07", "Okrsek č. 1"},
        {"characters the shell and the launcher treat specially", "/tmp/a\"b`c$d\\e%f'g;h&i/prog", "x\"y $HOME %u \\n",
         "popis\\ s \\n"},
        {"leading blank in the folder", "/tmp/ složka/prog", " arg", " popis"},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.nazev);
        DocasnaSlozka d;
        // The .lnk name is only a handle: the file actually written is the .desktop file with the
        // same stem, and it must carry the owner execute bit.
        const fs::path odkaz = d / "Prezident-Pořízení K1 00015.lnk";
        ASSERT_TRUE(VytvorOdkaz(p.cil, p.argument, odkaz, p.popis));

        const fs::path soubor = d / "Prezident-Pořízení K1 00015.desktop";
        ASSERT_TRUE(fs::is_regular_file(soubor));
        EXPECT_EQ(SouborOdkazu(odkaz), soubor);
        struct stat st {};
        ASSERT_EQ(::stat(soubor.c_str(), &st), 0);
        EXPECT_TRUE(st.st_mode & S_IXUSR);

        const TShellLinkInfo i = CtiOdkaz(odkaz);
        EXPECT_EQ(i.PathName, p.cil);
        EXPECT_EQ(i.Arguments, p.argument);
        EXPECT_EQ(i.Description, p.popis);
        // The working directory is not passed in. It is the target's parent folder with a trailing
        // slash, and no icon is set.
        EXPECT_EQ(i.WorkingDirectory, fs::path(p.cil).parent_path().string() + "/");
        EXPECT_EQ(i.IconLocation, "");
        EXPECT_EQ(CtiOdkaz(soubor), i);  // the launcher itself reads the same

        // The external validator must exit with 0 and must not print "error", even when it exits
        // with 0.
        const auto [kod, vystup] = validuj(soubor);
        EXPECT_EQ(kod, 0) << vystup;
        EXPECT_EQ(vystup.find("error"), std::string::npos) << vystup;
    }
}

// The launcher text puts the target and the argument each in its own double quotes on the Exec
// line, writes Path with a trailing slash, and leaves out Comment when the description is empty.
TEST_F(Shell, LauncherCarriesNameExecAndWorkingDirectoryForTheDesktop) {
    DocasnaSlozka d;
    ASSERT_TRUE(
        VytvorOdkaz("/opt/Davor/VUVidurE.K1/VXDevodO.exe", "00015.01", d / "Prezident-Pořízení K1 00015.lnk", ""));
    const auto b = vx::test::ctiBajty(d / "Prezident-Pořízení K1 00015.desktop");
    const std::string t(b.begin(), b.end());
    EXPECT_NE(t.find("[Desktop Entry]\n"), std::string::npos) << t;
    EXPECT_NE(t.find("\nType=Application\n"), std::string::npos) << t;
    EXPECT_NE(t.find("\nName=Prezident-Pořízení K1 00015\n"), std::string::npos) << t;
    EXPECT_NE(t.find("\nExec=\"/opt/Davor/VUVidurE.K1/VXDevodO.exe\" \"00015.01\"\n"), std::string::npos) << t;
    EXPECT_NE(t.find("\nPath=/opt/Davor/VUVidurE.K1/\n"), std::string::npos) << t;
    EXPECT_EQ(t.find("Comment="), std::string::npos) << t;  // no description given
}

// Writing to the same name twice keeps only the newer target, and the missing folders on the way
// are created. Listing then reports the .lnk name, not the .desktop file.
TEST_F(Shell, ShortcutOfTheSameNameIsReplacedAndMissingFoldersAreCreated) {
    const fs::path odkaz = domov / "Plocha" / "Davor2023" / "Odebrat2023.lnk";
    ASSERT_TRUE(VytvorOdkaz("/a/stary", "", odkaz, ""));
    ASSERT_TRUE(VytvorOdkaz("/b/novy", "", odkaz, ""));
    EXPECT_EQ(CtiOdkaz(odkaz).PathName, "/b/novy");
    EXPECT_TRUE(ExistujeOdkaz(odkaz));
    EXPECT_EQ(OdkazyVeSlozce(domov / "Plocha" / "Davor2023"), std::vector<std::string>{"Odebrat2023.lnk"});
}

// The list is sorted and holds only launchers: a text file and a folder whose name ends in
// .desktop are skipped, and a missing folder lists as empty. SmazOdkaz returns true only when it
// actually removed something.
TEST_F(Shell, ShortcutsOfAFolderAreListedAndDeleted) {
    const fs::path slozka = domov / "apps" / "Davor2023";
    ASSERT_TRUE(VytvorOdkaz("/p/x", "00015.", slozka / "Prezident-Pořízení K1 00015.lnk", ""));
    ASSERT_TRUE(VytvorOdkaz("/p/x", "00002.", slozka / "Prezident-Pořízení K1 00002.lnk", ""));
    ASSERT_TRUE(VytvorOdkaz("/p/odebrat", "", slozka / "Odebrat2023.lnk", ""));
    zapisText(slozka / "poznamka.txt", "");
    fs::create_directory(slozka / "slozka.desktop");

    const std::vector<std::string> ocekavane = {"Odebrat2023.lnk", "Prezident-Pořízení K1 00002.lnk",
                                                "Prezident-Pořízení K1 00015.lnk"};
    EXPECT_EQ(OdkazyVeSlozce(slozka), ocekavane);
    EXPECT_TRUE(OdkazyVeSlozce(domov / "nic").empty());

    EXPECT_TRUE(SmazOdkaz(slozka / "Prezident-Pořízení K1 00002.lnk"));
    EXPECT_FALSE(SmazOdkaz(slozka / "Prezident-Pořízení K1 00002.lnk"));  // already gone: no error
    EXPECT_FALSE(ExistujeOdkaz(slozka / "Prezident-Pořízení K1 00002.lnk"));
    EXPECT_EQ(OdkazyVeSlozce(slozka).size(), 2u);
}

TEST_F(Shell, UnreadableShortcutIsAnError) {
    // A missing launcher is an I/O error. Content that exists but cannot be read as a launcher is
    // ChybaOdkazu instead.
    EXPECT_THROW(CtiOdkaz(domov / "chybi.lnk"), ChybaIO);
    struct Pripad {
        const char* nazev;
        const char* obsah;
    };
    // Refused: an empty file, an Exec outside the Desktop Entry group, a missing or empty Exec,
    // and a quote that is never closed.
    const Pripad pripady[] = {
        {"empty", ""},
        {"other group", "[Desktop Action x]\nExec=/bin/true\n"},
        {"no Exec", "[Desktop Entry]\nType=Application\nName=x\n"},
        {"empty Exec", "[Desktop Entry]\nExec=\n"},
        {"open quote", "[Desktop Entry]\nExec=\"/bin/true\n"},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.nazev);
        zapisText(domov / "x.desktop", p.obsah);
        EXPECT_THROW(CtiOdkaz(domov / "x.lnk"), ChybaOdkazu);
    }
}

TEST_F(Shell, LauncherWrittenByHandIsReadAsDesktopsReadIt) {
    // Blanks around the equals sign are allowed. The quoted argument loses its quotes, %% becomes
    // %, and Exec from the later Desktop Action group does not replace the entry's own.
    zapisText(domov / "x.desktop",
              "# comment\n[Desktop Entry]\nName=X\nExec = /usr/bin/prog \"a b\" c%%d\nPath=/usr/bin\nIcon=prog\n"
              "[Desktop Action nove]\nExec=/jiny\n");
    const TShellLinkInfo i = CtiOdkaz(domov / "x.lnk");
    EXPECT_EQ(i.PathName, "/usr/bin/prog");
    EXPECT_EQ(i.Arguments, "a b c%d");
    EXPECT_EQ(i.WorkingDirectory, "/usr/bin");
    EXPECT_EQ(i.IconLocation, "prog");
}

// Each text field of a shortcut is read into 260 characters: a longer one comes back cut
// (characters, not bytes), and none is made that would not come back whole.
TEST_F(Shell, PoleZastupceSeUrizneNa260Znaku) {
    // The description is 259 p followed by two two-byte letters, so it is 261 characters. Cutting
    // by characters keeps exactly the first accented letter, where cutting by bytes would split
    // it.
    const std::string cesta = "/" + std::string(300, 'c');
    const std::string argument = std::string(200, 'a') + std::string(100, 'a');
    const std::string popis = std::string(259, 'p') + "řž";  // 261 characters, 263 bytes
    const std::string pracovni = "/" + std::string(280, 'w') + "/";
    zapisText(domov / "dlouhy.desktop", "[Desktop Entry]\nExec=" + cesta + " " + argument + "\nPath=" + pracovni +
                                            "\nComment=" + popis + "\nIcon=" + std::string(261, 'i') + "\n");
    const TShellLinkInfo i = CtiOdkaz(domov / "dlouhy.lnk");
    EXPECT_EQ(i.PathName, cesta.substr(0, 260));
    EXPECT_EQ(i.Arguments, argument.substr(0, 260));
    EXPECT_EQ(i.Description, std::string(259, 'p') + "ř");
    EXPECT_EQ(i.WorkingDirectory, pracovni.substr(0, 260));
    EXPECT_EQ(i.IconLocation, std::string(260, 'i'));

    // Exactly 260 characters come back whole.
    const fs::path slozka = "/" + std::string(250, 'd');
    // 1 + 250 + 1 + 8 = 260 characters, the exact limit, which must survive writing and reading
    // unchanged.
    ASSERT_EQ((slozka / "program1").string().size(), 260u);
    ASSERT_TRUE(VytvorOdkaz(slozka / "program1", std::string(260, 'x'), domov / "presne.lnk", std::string(260, 'p')));
    const TShellLinkInfo p = CtiOdkaz(domov / "presne.lnk");
    EXPECT_EQ(p.PathName, (slozka / "program1").string());
    EXPECT_EQ(p.Arguments, std::string(260, 'x'));
    EXPECT_EQ(p.Description, std::string(260, 'p'));

    // A target, argument or description one character over the limit makes VytvorOdkaz throw
    // ChybaIO and leaves no shortcut behind, so nothing is written that would read back cut.
    for (const auto& [cil, arg, popisOdkazu] :
         {std::tuple<fs::path, std::string, std::string>{"/" + std::string(260, 't') + "/prog", "", ""},
          {slozka / "program12", "", ""},  // target of 261 characters
          {"/opt/prog", std::string(261, 'x'), ""},
          {"/opt/prog", "", std::string(261, 'p')}}) {
        EXPECT_THROW(VytvorOdkaz(cil, arg, domov / "moc.lnk", popisOdkazu), ChybaIO) << cil << " " << arg.size();
        EXPECT_FALSE(ExistujeOdkaz(domov / "moc.lnk"));
    }
}

// ---- Tree deletion ----

TEST_F(Shell, TreeIsDeletedWithoutFollowingLinksOutOfIt) {
    // The tree holds a read-only file, links to a folder and to a file outside it, and a dangling
    // link. All of them go, while the link targets and the tree's parent stay.
    const fs::path venku = domov / "venku";
    fs::create_directories(venku / "hluboko");
    zapisText(venku / "cenny.txt", "data");
    zapisText(venku / "hluboko" / "cenny2.txt", "data");

    const fs::path strom = domov / "Davor" / "VUVidurE.K1";
    fs::create_directories(strom / "Data" / "00015.01");
    fs::create_directories(strom / "Export");
    zapisText(strom / "OKRSKY.RCD", "x");
    zapisText(strom / "Data" / "00015.01" / "STANICE.RCD", "x");
    fs::permissions(strom / "OKRSKY.RCD", fs::perms::owner_read);  // read-only file goes too
    fs::create_directory_symlink(venku, strom / "Data" / "odkaz-na-slozku");
    fs::create_symlink(venku / "cenny.txt", strom / "Export" / "odkaz-na-soubor");
    fs::create_symlink(domov / "neexistuje", strom / "visici");

    SmazAdresar(strom.string() + "/");  // a trailing separator is ignored
    // symlink_status is used so that a leftover dangling link at the tree's place would still
    // count as existing.
    EXPECT_FALSE(fs::exists(fs::symlink_status(strom)));
    EXPECT_TRUE(fs::exists(domov / "Davor"));
    EXPECT_TRUE(fs::exists(venku / "cenny.txt"));
    EXPECT_TRUE(fs::exists(venku / "hluboko" / "cenny2.txt"));
}

// When the path given is itself a link to a folder, only the link is removed and the folder's
// contents stay.
TEST_F(Shell, LinkGivenAsTheTreeIsRemovedAsALink) {
    const fs::path cil = domov / "cil";
    fs::create_directories(cil / "a");
    zapisText(cil / "a" / "f", "x");
    fs::create_directory_symlink(cil, domov / "odkaz");
    SmazAdresar(domov / "odkaz");
    EXPECT_FALSE(fs::exists(fs::symlink_status(domov / "odkaz")));
    EXPECT_TRUE(fs::exists(cil / "a" / "f"));
}

// A missing path or an empty one is ignored without an error and without touching HOME. A path
// naming a plain file removes that file.
TEST_F(Shell, DeletingWhatCannotBeDeletedReportsNothing) {
    SmazAdresar(domov / "neexistuje");
    SmazAdresar("");
    EXPECT_TRUE(fs::exists(domov.cesta()));
    zapisText(domov / "soubor", "x");
    SmazAdresar(domov / "soubor");
    EXPECT_FALSE(fs::exists(domov / "soubor"));
}

// ---- Room for an installation ----

TEST(MistoNaDisku, FreeSpaceMustExceedTheMinimumTimes1028576) {
    // Free space must be strictly greater than the minimum times 1 028 576. So 30 × 1 028 576 is
    // not enough, but one byte more is. A zero minimum still needs one byte, and a negative
    // minimum is always met.
    struct Pripad {
        std::uint64_t volno;
        std::int64_t minimum;
        bool dost;
    };
    const Pripad pripady[] = {
        {30ull * 1028576, 30, false},
        {30ull * 1028576 + 1, 30, true},
        {30ull * 1048576, 30, true},  // 30 MiB is more than 30 units of 1 028 576
        {29ull * 1028576, 30, false},
        {0, 0, false},
        {1, 0, true},
        {0, -1, true},
        {~0ull, std::numeric_limits<std::int64_t>::max(), false},
        {~0ull, 1000000, true},
    };
    for (const auto& p : pripady) EXPECT_EQ(DostMista(p.volno, p.minimum), p.dost) << p.volno << " / " << p.minimum;
}

TEST(MistoNaDisku, MountinfoIsParsed) {
    // The last line has too few fields and is dropped, so 4 of 5 are kept. Fields after the lone
    // dash give the type and the source, even when optional fields such as shared:7 come before
    // it. \040 in the mount point becomes a blank, and ro in the mount options marks the mount
    // read-only.
    const std::string text =
        "22 28 0:21 / /proc rw,relatime - proc proc rw\n"
        "28 1 254:0 / / rw,relatime - ext4 /dev/vda rw,discard\n"
        "40 28 8:17 / /media/u/USB\\040DISK rw,nosuid shared:7 master:1 - vfat /dev/sdb1 rw\n"
        "41 28 8:2 /sub /srv/ro ro,relatime - xfs /dev/sda2 ro\n"
        "broken line\n";
    const auto p = RozeberMountinfo(text);
    ASSERT_EQ(p.size(), 4u);
    EXPECT_EQ(p[1].bod, "/");
    EXPECT_EQ(p[1].typ, "ext4");
    EXPECT_EQ(p[1].zdroj, "/dev/vda");
    EXPECT_EQ(p[1].major, 254u);
    EXPECT_EQ(p[1].minor, 0u);
    EXPECT_FALSE(p[1].jenCteni);
    EXPECT_EQ(p[2].bod, "/media/u/USB DISK");
    EXPECT_EQ(p[2].typ, "vfat");
    EXPECT_EQ(p[2].minor, 17u);
    EXPECT_TRUE(p[3].jenCteni);
}

namespace {

// A made-up machine: folders with their device, writability and free space.
struct FalesnyDisk {
    // zarizeni is the device number the stat-style query returns. An empty volno means the free
    // space cannot be found.
    std::uint64_t zarizeni;
    bool zapisovatelny;
    std::optional<std::uint64_t> volno;
};

// The lambdas keep copies of the map and the minor set. A folder not in the map has no device, is
// not writable and has unknown free space, and removability is decided by the minor number alone.
DotazyDisku falesneDotazy(const std::map<std::string, FalesnyDisk>& slozky, std::set<unsigned> vymenitelneMinor) {
    DotazyDisku d;
    d.zarizeni = [slozky](const fs::path& p) -> std::optional<std::uint64_t> {
        const auto it = slozky.find(p.string());
        if (it == slozky.end()) return std::nullopt;
        return it->second.zarizeni;
    };
    d.zapisovatelne = [slozky](const fs::path& p) {
        return slozky.count(p.string()) && slozky.at(p.string()).zapisovatelny;
    };
    d.volno = [slozky](const fs::path& p) {
        return slozky.count(p.string()) ? slozky.at(p.string()).volno : std::nullopt;
    };
    d.vymenitelne = [vymenitelneMinor](unsigned, unsigned minor) { return vymenitelneMinor.count(minor) > 0; };
    return d;
}

}  // namespace

// Offered in order: the home folder first, with /home as its mount point, then /work, then the
// later /data. /proc, /tmp, the read-only /archiv, removable minor 33, the unwritable /srv and /,
// /plny with exactly the limit and so too little, /nezjistitelny with unknown free space, the
// bind-mounted file and the hidden first /data are all left out.
TEST(MistoNaDisku, ChoiceOfInstallLocations) {
    constexpr std::uint64_t kDost = 100ull * 1028576, kMalo = 30ull * 1028576;
    const auto pripojeni = RozeberMountinfo(
        "1 0 0:21 / /proc rw - proc proc rw\n"
        "2 0 254:0 / / rw - ext4 /dev/vda rw\n"
        "3 0 0:25 / /tmp rw - tmpfs tmpfs rw\n"
        "4 0 8:1 / /data rw - ext4 /dev/sda1 rw\n"
        "5 0 8:2 / /archiv ro - ext4 /dev/sda2 ro\n"
        "6 0 8:17 / /media/u/USB rw - vfat /dev/sdb1 rw\n"
        "7 0 8:33 / /mnt/karta rw - vfat /dev/sdc1 rw\n"            // removable device
        "8 0 8:3 / /srv rw - xfs /dev/sda3 rw\n"                    // root-owned
        "9 0 8:4 / /plny rw - ext4 /dev/sda4 rw\n"                  // too little room
        "10 0 8:5 / /nezjistitelny rw - ext4 /dev/sda5 rw\n"        // free space unknown
        "11 0 254:0 /work /work rw - ext4 /dev/vda rw\n"            // same file system as /
        "12 0 254:0 /etc/hosts /etc/hosts rw - ext4 /dev/vda rw\n"  // a bind-mounted file
        "13 0 8:6 / /data rw - ext4 /dev/sda6 rw\n"                 // hides the first /data
        "14 0 8:7 / /home rw - ext4 /dev/sda7 rw\n");
    const std::map<std::string, FalesnyDisk> slozky = {
        {"/", {1, false, kDost}},         {"/work", {1, true, kDost}},
        {"/tmp", {2, true, kDost}},       {"/data", {6, true, kDost}},
        {"/archiv", {5, true, kDost}},    {"/media/u/USB", {7, true, kDost}},
        {"/mnt/karta", {8, true, kDost}}, {"/srv", {9, false, kDost}},
        {"/plny", {10, true, kMalo}},     {"/nezjistitelny", {11, true, std::nullopt}},
        {"/home", {12, false, kDost}},    {"/home/u", {12, true, kDost}},
    };
    const auto mista = VyberMista(pripojeni, "/home/u", 30, falesneDotazy(slozky, {33}));
    std::vector<std::string> nabidnuto;
    for (const auto& m : mista) nabidnuto.push_back(m.misto.string());
    const std::vector<std::string> ocekavane = {"/home/u", "/work", "/data"};
    EXPECT_EQ(nabidnuto, ocekavane);
    EXPECT_EQ(mista[0].pripojeni, "/home");
    EXPECT_EQ(mista[0].volnychBajtu, kDost);
    EXPECT_EQ(mista[2].typ, "ext4");
}

// The home folder lies on the root file system, which is not writable, yet the home folder itself
// is. So it is offered first, as itself, with / as its mount point, ahead of /data. A minimum of
// 200 exceeds the 100 units each place has, so nothing is offered.
TEST(MistoNaDisku, HomeOnTheRootFileSystemIsOfferedFirstAsItself) {
    constexpr std::uint64_t kDost = 100ull * 1028576;
    const auto pripojeni = RozeberMountinfo(
        "2 0 8:1 / /data rw - ext4 /dev/sda1 rw\n"
        "3 0 254:0 / / rw - ext4 /dev/vda rw\n");
    const std::map<std::string, FalesnyDisk> slozky = {
        {"/", {1, false, kDost}}, {"/data", {2, true, kDost}}, {"/root", {1, true, kDost}}};
    const auto mista = VyberMista(pripojeni, "/root", 30, falesneDotazy(slozky, {}));
    ASSERT_EQ(mista.size(), 2u);
    EXPECT_EQ(mista[0].misto, "/root");
    EXPECT_EQ(mista[0].pripojeni, "/");
    EXPECT_EQ(mista[1].misto, "/data");
    EXPECT_TRUE(VyberMista(pripojeni, "/root", 200, falesneDotazy(slozky, {})).empty());
}

TEST(MistoNaDisku, ThisMachineOffersTheHomeFolderFirst) {
    // The build folder stands for the home folder: it lies on a writable disk.
    vx::test::Prostredi env;
    // The canonical current folder stands in as HOME, so the first offer can be compared to one
    // exact path.
    const fs::path domov = fs::canonical(fs::current_path());
    env.nastav("HOME", domov.string());
    const auto mista = PevneDiskySMistem(30);
    ASSERT_FALSE(mista.empty());
    EXPECT_EQ(mista[0].misto, domov);
    // Every offer on the real machine must meet the minimum, must not be proc or tmpfs, and must
    // be writable for this process. The largest possible minimum leaves nothing.
    for (const auto& m : mista) {
        EXPECT_TRUE(DostMista(m.volnychBajtu, 30));
        EXPECT_NE(m.typ, "proc");
        EXPECT_NE(m.typ, "tmpfs");
        EXPECT_EQ(::access(m.misto.c_str(), W_OK), 0) << m.misto;
    }
    EXPECT_TRUE(PevneDiskySMistem(std::numeric_limits<std::int64_t>::max()).empty());
}
