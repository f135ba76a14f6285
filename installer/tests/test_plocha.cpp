// Marking a desktop launcher trusted: gio is called with the attribute when a desktop session
// is there, and whatever gio does never becomes an error.
#include <gtest/gtest.h>

#include <chrono>

#include "installer/plocha.h"
#include "tests/podpora/instalacni_sady.h"

namespace vx::test {
namespace {

using namespace std::chrono_literals;
using namespace vx::instalator;

struct GioPripad {
    const char* nazev;
    const char* telo;  // what the fake gio does after noting its arguments
    bool sbernice;     // a session bus is announced
    bool zavolano;     // gio was started
    bool oznaceno;     // the result
};

class Duvera : public ::testing::TestWithParam<GioPripad> {};

TEST_P(Duvera, JenSeSezenimANikdyChybou) {
    const auto& p = GetParam();
    FalesneGio gio(p.telo);
    Promenna sbernice("DBUS_SESSION_BUS_ADDRESS", p.sbernice ? "unix:path=/nonexistent/bus" : "");
    DocasnaSlozka d;
    const fs::path spoustec = d / "Prezident-Pořízení K1 00015.desktop";
    zapisText(spoustec, "[Desktop Entry]\n");
    EXPECT_EQ(OznacDuveryhodny(spoustec, 300ms), p.oznaceno);
    EXPECT_EQ(fs::exists(gio.zaznam()), p.zavolano);
    if (p.zavolano) {
        EXPECT_EQ(gio.argumenty(), "set\n" + spoustec.string() + "\nmetadata::trusted\ntrue\n");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pripady, Duvera,
    ::testing::Values(GioPripad{"Oznaceno", "exit 0", true, true, true},
                      GioPripad{"BezSezeniNevolano", "exit 0", false, false, false},
                      GioPripad{"GioSelze", "echo 'Setting attribute metadata::trusted not supported' >&2; exit 1",
                                true, true, false},
                      GioPripad{"GioVisi", "exec sleep 30", true, true, false}),
    [](const auto& info) { return std::string(info.param.nazev); });

TEST(Duvera, BezGioNicNedela) {
    DocasnaSlozka prazdna;
    Promenna cesta("PATH", prazdna.cesta().string());
    Promenna sbernice("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus");
    EXPECT_FALSE(OznacDuveryhodny(prazdna / "x.desktop"));
}

}  // namespace
}  // namespace vx::test
