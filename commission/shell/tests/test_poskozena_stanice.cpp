// Every menu command of the main window on a damaged station record (empty, cut short,
// random bytes), triggered as a user does: no command may take the program down, each says
// what failed, the window stays, and nothing in the precinct folder is lost.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTimer>
#include <functional>
#include <map>
#include <random>
#include <set>

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QTimer>

#include "common/okna/tests/prvek.h"
#include "common/okna/dialogy.h"
#include "common/tests/pomocne_testu.h"
#include "common/tisk/tiskarna.h"
#include "commission/shell/hlavniokno.h"
#include "commission/shell/tests/naplneny_okrsek.h"
#include "commission/shell/tisk_menu.h"
#include "tests/podpora/instalace_ukazky.h"

using namespace vx;
using namespace vx::ui;
namespace fs = std::filesystem;

namespace {

// A printer side that takes every job and prints nothing.
class ZadnyTisk : public tisk::Tiskarny {
public:
    std::vector<std::string> seznam() override { return {"PDF"}; }
    std::string vychozi() override { return "PDF"; }
    tisk::VysledekTisku tiskni(const tisk::UlohaTisku&) override { return {true, {}, 1}; }
};

struct PoskozenaStanice {
    const char* nazev;
    std::function<std::vector<std::uint8_t>()> obsah;
    bool chybaPriStartu;  // the start-up already reports the record
};

std::vector<std::uint8_t> nahodne(std::size_t n) {
    std::mt19937 g(16);
    std::vector<std::uint8_t> b(n);
    for (auto& x : b) x = static_cast<std::uint8_t>(g());
    return b;
}

// Every folder and file below the precinct folder with its content.
std::map<std::string, std::vector<std::uint8_t>> obsahSlozky(const fs::path& slozka) {
    std::map<std::string, std::vector<std::uint8_t>> m;
    for (const auto& e : fs::recursive_directory_iterator(slozka))
        m[fs::relative(e.path(), slozka).string()] = e.is_regular_file() ? test::ctiBajty(e.path())
                                                                         : std::vector<std::uint8_t>{};
    return m;
}

class PoskozenaStaniceTest : public ::testing::TestWithParam<PoskozenaStanice> {};

TEST_P(PoskozenaStaniceTest, KazdyPrikazHlasiChybuAOknoZustane) {
    test::DocasnaSlozka d;
    TestovaciDialogy dialogy;
    PouzijDialogy pouzij(dialogy);
    ZadnyTisk tiskarny;
    tisk::PouzijTiskarny pouzijTiskarny(tiskarny);
    tisk::nastavTiskarnu("");

    const std::string argument = ukazka::vytvor(d.cesta(), test::kKlice);
    const fs::path slozka = d / "data" / argument;
    // What the commission saved before the record was damaged stays whatever is chosen.
    test::zapisBajty(slozka / "OR529303.00002", {'u', 'l', 'o', 'z', 'e', 'n', 'o'});
    test::zapisBajty(slozka / "STANICE.RCD", GetParam().obsah());
    const auto predtim = obsahSlozky(slozka);

    TOkrsek okrsek;
    TVX_menu okno(okrsek);
    int dialogTiskarny = 0, porizeni = 0, export_ = 0;
    ZapojTisk(okno, [&](tisk::NastaveniTiskarny&, QWidget*) { return ++dialogTiskarny, false; });
    okno.ZapojPorizeniDat([&] { ++porizeni; });
    okno.ZapojExportTisk([&](DuvodExportu) { ++export_; });
    ASSERT_TRUE(okno.FormCreate(d / "VUVidurE", {argument}));
    okno.show();
    test::prvek<QTimer>(okno, "Timer")->stop();
    QApplication::processEvents();
    EXPECT_EQ(dialogy.zobrazene().size(), GetParam().chybaPriStartu ? 1u : 0u);
    for (const auto& z : dialogy.zobrazene()) EXPECT_NE(z.text.find("STANICE.RCD"), std::string::npos) << z.text;

    // Modal windows (About, the preview of the test page) are closed as soon as they show.
    QTimer zavirac;
    QObject::connect(&zavirac, &QTimer::timeout, [] {
        if (QWidget* w = QApplication::activeModalWidget()) w->close();
    });
    zavirac.start(20);

    std::vector<QAction*> prikazy;
    for (QMenu* m : {test::prvek<QMenu>(okno, "Okrsek_MI"), test::prvek<QMenu>(okno, "NastaveniFontu_MI"),
                     test::prvek<QMenu>(okno, "NapovedaH_MI")})
        for (QAction* a : m->actions())
            if (!a->isSeparator() && !a->menu()) prikazy.push_back(a);
    ASSERT_EQ(prikazy.size(), 10u);

    const std::set<QAction*> praceSDaty = {
        test::prvek<QAction>(okno, "PorizeniDat_MI"), test::prvek<QAction>(okno, "Kontroly_MI"),
        test::prvek<QAction>(okno, "ExportTisk_MI"), test::prvek<QAction>(okno, "ZrusitData_MI")};
    for (QAction* a : prikazy) {
        const std::string popis = a->text().remove(QLatin1Char('&')).toStdString();
        dialogy.vycisti();
        if (a == test::prvek<QAction>(okno, "Konec_MI")) dialogy.dalsiOdpoved(Odpoved::Ne);
        a->trigger();
        QApplication::processEvents();
        EXPECT_TRUE(okno.isVisible()) << popis;
        if (praceSDaty.count(a) == 0) continue;
        // The command stops before its work with the error that names the damaged record.
        ASSERT_EQ(dialogy.zobrazene().size(), 1u) << popis;
        const Zprava& z = dialogy.zobrazene()[0];
        EXPECT_EQ(z.titulek, popis);
        EXPECT_EQ(z.ikona, Ikona::Chyba) << popis;
        EXPECT_NE(z.text.find((slozka / "STANICE.RCD").string()), std::string::npos) << z.text;
        EXPECT_NE(z.text.find("záznam stanice"), std::string::npos) << z.text;
    }
    EXPECT_EQ(porizeni, 0);
    EXPECT_EQ(export_, 0);
    EXPECT_EQ(dialogTiskarny, 1);
    EXPECT_EQ(obsahSlozky(slozka), predtim);
    okno.hide();
}

INSTANTIATE_TEST_SUITE_P(Zaznamy, PoskozenaStaniceTest,
                         ::testing::Values(PoskozenaStanice{"Prazdny", [] { return std::vector<std::uint8_t>{}; },
                                                            true},
                                           PoskozenaStanice{"Zkraceny100", [] { return nahodne(100); }, true},
                                           PoskozenaStanice{"Nahodny232", [] { return nahodne(232); }, false}),
                         [](const auto& info) { return std::string(info.param.nazev); });

}  // namespace
