// What the installer's window decides without widgets: the mode of the start, the places and
// their letters, and the install folder after a place or the folder dialog.
#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "installer/pruvodce.h"

namespace vx::test {
namespace {

using namespace vx::instalator;

// One start of the program: its name as launched, its arguments, whether a display is present, and
// the mode ZvolRezim must pick.
struct SpusteniPripad {
    const char* nazev;
    const char* program;
    std::vector<std::string> argumenty;
    bool displej;
    Rezim rezim;
};

class Spusteni : public ::testing::TestWithParam<SpusteniPripad> {};

TEST_P(Spusteni, OknoJenNaDispleji_ABezVoleb) {
    const auto& p = GetParam();
    EXPECT_EQ(ZvolRezim(p.program, p.argumenty, p.displej), p.rezim);
}

// With no arguments and a display, the wizard runs. Any argument, or no display, makes the run
// unattended. The name Odebrat2023.EXE, in any letter case, selects the uninstaller instead: its
// window only with a display and no arguments, otherwise its command form. A name that merely
// contains Odebrat after a prefix stays the wizard.
INSTANTIATE_TEST_SUITE_P(
    Pripady, Spusteni,
    ::testing::Values(SpusteniPripad{"PruvodceNaDispleji", "ZOdozav", {}, true, Rezim::Pruvodce},
                      SpusteniPripad{"BezDisplejeNehlidana", "ZOdozav", {}, false, Rezim::Nehlidana},
                      SpusteniPripad{"VolbyNaDispleji", "ZOdozav", {"--obec", "999999"}, true, Rezim::Nehlidana},
                      SpusteniPripad{"NapovedaNaDispleji", "ZOdozav", {"--help"}, true, Rezim::Nehlidana},
                      SpusteniPripad{"OdebratNaDispleji", "Odebrat2023.EXE", {}, true, Rezim::OknoOdinstalace},
                      SpusteniPripad{"OdebratMalymiPismeny", "odebrat2023.exe", {}, true, Rezim::OknoOdinstalace},
                      SpusteniPripad{"OdebratSVolbou", "Odebrat2023.EXE", {"--vse"}, true, Rezim::PrikazovaOdinstalace},
                      SpusteniPripad{"OdebratBezDispleje", "Odebrat2023.EXE", {}, false, Rezim::PrikazovaOdinstalace},
                      SpusteniPripad{"XOdebratNeniOdinstalator", "XOdebrat.EXE", {}, true, Rezim::Pruvodce}),
    [](const auto& info) { return std::string(info.param.nazev); });

// The environment variables of one case and whether JeDisplej must see a display in them.
struct DisplejPripad {
    const char* nazev;
    std::map<std::string, std::string> prostredi;
    bool displej;
};

class Displej : public ::testing::TestWithParam<DisplejPripad> {};

TEST_P(Displej, PodleProstredi) {
    const auto& p = GetParam();
    // Looks variables up in the case's map only, so an unset variable reads as nullopt and nothing
    // from the real environment leaks in.
    const auto promenna = [&](const char* n) -> std::optional<std::string> {
        const auto it = p.prostredi.find(n);
        if (it == p.prostredi.end()) return std::nullopt;
        return it->second;
    };
    EXPECT_EQ(JeDisplej(promenna), p.displej);
}

// A non-empty DISPLAY or WAYLAND_DISPLAY counts as a display, and an empty DISPLAY does not.
// QT_QPA_PLATFORM set to offscreen or minimal overrides DISPLAY. xcb still needs DISPLAY.
INSTANTIATE_TEST_SUITE_P(
    Pripady, Displej,
    ::testing::Values(DisplejPripad{"NicNastaveno", {}, false}, DisplejPripad{"X11", {{"DISPLAY", ":0"}}, true},
                      DisplejPripad{"Wayland", {{"WAYLAND_DISPLAY", "wayland-0"}}, true},
                      DisplejPripad{"PrazdnyDisplay", {{"DISPLAY", ""}}, false},
                      DisplejPripad{
                          "OffscreenNeniDisplej", {{"DISPLAY", ":0"}, {"QT_QPA_PLATFORM", "offscreen"}}, false},
                      DisplejPripad{"MinimalNeniDisplej", {{"DISPLAY", ":0"}, {"QT_QPA_PLATFORM", "minimal"}}, false},
                      DisplejPripad{"XcbSDisplejem", {{"DISPLAY", ":1"}, {"QT_QPA_PLATFORM", "xcb"}}, true},
                      DisplejPripad{"XcbBezDispleje", {{"QT_QPA_PLATFORM", "xcb"}}, false}),
    [](const auto& info) { return std::string(info.param.nazev); });

// Builds a place whose path and mount point are the same, on ext4, with 5 000 000 000 free bytes
// unless a test gives another amount.
MistoInstalace misto(const char* cesta, std::uint64_t volno = 5'000'000'000) { return {cesta, cesta, "ext4", volno}; }

// Letters are given from A in the order the places were passed. Index accepts exactly one ASCII
// letter in either case and refuses anything else. 5 000 000 000 bytes is about 4.66 GiB, and the
// label shows 4,6, so the figure is cut to one decimal, not rounded.
TEST(NabidkaMist, PismenaVybirajiMistaVPoradi) {
    const NabidkaMist n = NabidniMista({misto("/home/jan"), misto("/srv"), misto("/data")});
    EXPECT_EQ(n.Pismena(), "ABC");
    EXPECT_EQ(n.TextDisku(), "[ABC]");
    EXPECT_EQ(n.Index("A"), 0u);
    EXPECT_EQ(n.Index("c"), 2u);  // the field shows upper case; a lower-case letter is the same place
    EXPECT_FALSE(n.Index("D"));
    EXPECT_FALSE(n.Index(""));
    EXPECT_FALSE(n.Index("AB"));
    EXPECT_FALSE(n.Index("1"));
    EXPECT_FALSE(n.Index("Č"));
    EXPECT_EQ(PopisMista(n, 1), "B  /srv  (volných 4,6 GB)");
}

// Of 40 places only the first 26 are kept, one per letter A to Z, so disk25 is last. An empty
// offer has no letters and shows "[]".
TEST(NabidkaMist, NejvyseDvacetSestMist) {
    std::vector<MistoInstalace> mista;
    for (int i = 0; i < 40; ++i) mista.push_back(misto(("/mnt/disk" + std::to_string(i)).c_str()));
    const NabidkaMist n = NabidniMista(mista);
    EXPECT_EQ(n.Pismena(), "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    EXPECT_EQ(n.mista.back().misto, "/mnt/disk25");
    EXPECT_EQ(n.Index("Z"), 25u);
    EXPECT_TRUE(NabidniMista({}).prazdna());
    EXPECT_EQ(NabidniMista({}).TextDisku(), "[]");
}

// Below 1 GiB the size is shown in whole MB, cut down: 1 073 741 823 bytes is 1023.99 MB, shown as
// "1 023 MB". From 1 GiB up it is GB with one decimal comma, also cut: 13 207 024 435 bytes is
// 12.2999 GB, shown as "12,2 GB". Thousands are split by a space.
TEST(NabidkaMist, VolneMistoProLidi) {
    EXPECT_EQ(VolneMisto(31'457'280), "30 MB");
    EXPECT_EQ(VolneMisto(1'073'741'823), "1 023 MB");
    EXPECT_EQ(VolneMisto(1'073'741'824), "1,0 GB");
    EXPECT_EQ(VolneMisto(13'207'024'435), "12,2 GB");
    EXPECT_EQ(VolneMisto(2'199'023'255'552), "2 048,0 GB");
}

// Trailing separators, doubled ones included, are dropped before Davor is appended. Blanks and
// accented letters in the folder pass through unchanged.
TEST(AdresarInstalace, NaMisteAPoVyberu) {
    EXPECT_EQ(AdresarNaMiste("/home/jan"), "/home/jan/Davor");
    EXPECT_EQ(AdresarNaMiste("/home/jan/"), "/home/jan/Davor");
    EXPECT_EQ(AdresarNaMiste("/"), "/Davor");
    EXPECT_EQ(AdresarPoVyberu("/srv/volby"), "/srv/volby/Davor");
    EXPECT_EQ(AdresarPoVyberu("/srv/volby//"), "/srv/volby/Davor");
    EXPECT_EQ(AdresarPoVyberu("/home/jan/Složka s mezerou"), "/home/jan/Složka s mezerou/Davor");
}

// Containment goes by whole path components, not by string prefix, so /home/janek is not inside
// /home/jan. A path that climbs out with .. is refused. The place itself counts as inside.
TEST(AdresarInstalace, VybranaSlozkaMusiLezetVMiste) {
    EXPECT_TRUE(LeziVMiste("/home/jan", "/home/jan"));
    EXPECT_TRUE(LeziVMiste("/home/jan/", "/home/jan/volby"));
    EXPECT_TRUE(LeziVMiste("/", "/srv"));
    EXPECT_FALSE(LeziVMiste("/home/jan", "/home/janek"));
    EXPECT_FALSE(LeziVMiste("/home/jan", "/home"));
    EXPECT_FALSE(LeziVMiste("/home/jan", "/home/jan/../eva"));
    EXPECT_FALSE(LeziVMiste("/home/jan", "/srv"));
}

// Only a path starting with / is valid: empty, relative, backslash-rooted and ~-prefixed forms are
// all refused.
TEST(AdresarInstalace, JenCelaCesta) {
    EXPECT_TRUE(PlatnyInstalacniAdresar("/home/jan/Davor"));
    EXPECT_FALSE(PlatnyInstalacniAdresar(""));
    EXPECT_FALSE(PlatnyInstalacniAdresar("Davor"));
    EXPECT_FALSE(PlatnyInstalacniAdresar("\\Davor"));
    EXPECT_FALSE(PlatnyInstalacniAdresar("~/Davor"));
}

}  // namespace
}  // namespace vx::test
