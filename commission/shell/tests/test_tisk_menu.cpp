// Printing from the main window offscreen: the protocol of checks in the preview after every
// check run, the test page of "Zkušební tisk", and the printer chosen in "Výběr tiskárny" used
// by the jobs that follow. The preview is closed by the test as soon as it is shown.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QPushButton>
#include <fstream>

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QTimer>

#include "common/okna/tests/prvek.h"
#include "common/tisk/tiskarna.h"
#include "common/hlasovani.h"
#include "common/tests/pomocne_testu.h"
#include "commission/shell/hlavniokno.h"
#include "commission/shell/tests/naplneny_okrsek.h"
#include "common/okna/dialogy.h"
#include "commission/shell/tisk_menu.h"
#include "tests/podpora/instalace_ukazky.h"

using namespace vx;
using namespace vx::ui;
namespace fs = std::filesystem;

namespace {

using vx::test::kKlice;

// A printer side that keeps the jobs.
class TiskarnySeFrontou : public tisk::Tiskarny {
public:
    // Two fixed printers: "PDF" is also the default from vychozi, and "Kancelar" is the one the
    // selection test picks.
    std::vector<std::string> seznam() override { return {"PDF", "Kancelar"}; }
    std::string vychozi() override { return "PDF"; }
    // Every job is recorded before the answer is returned, so a test can inspect a job even when
    // odpoved makes the printer refuse it.
    tisk::VysledekTisku tiskni(const tisk::UlohaTisku& u) override {
        ulohy.push_back(u);
        return odpoved;
    }
    std::vector<tisk::UlohaTisku> ulohy;
    // Accepting answer by default; SelhaniTiskarny replaces it with one whose first field is false
    // and which carries a message.
    tisk::VysledekTisku odpoved{true, {}, 1};
};

// Watches the preview window: each time it is shown, keeps what it shows, runs `behem` and
// closes it.
class Hlidac : public QObject {
public:
    // The filter is installed at construction, before FormCreate in OknoSTiskem, so no showing of
    // the preview is missed.
    explicit Hlidac(tisk::TpreviewF* n) : nahled(n) { n->installEventFilter(this); }

    // Snapshot of one showing, taken before the preview is closed: the pages, the job title, the
    // text of the page label and whether the preview was modal.
    struct Zobrazeni {
        tisk::Dokument stranky;
        std::string titulek;
        std::string stitek;
        bool modalni = false;
    };
    tisk::TpreviewF* nahled;
    std::vector<Zobrazeni> zobrazeni;
    std::function<void()> behem;

    // Texts of one page of one showing, in the order the page returns them; at() throws on a bad
    // index, which gtest reports as a failed test.
    std::vector<std::string> texty(std::size_t zobrazeni_, std::size_t strana) const {
        std::vector<std::string> v;
        for (const auto* t : zobrazeni.at(zobrazeni_).stranky.at(strana).texty()) v.push_back(t->text);
        return v;
    }
    // True if any page of showing z finds the text through najdi.
    bool obsahuje(std::size_t z, const std::string& text) const {
        for (const auto& s : zobrazeni.at(z).stranky)
            if (s.najdi(text)) return true;
        return false;
    }

protected:
    // The work is queued rather than done in the filter, so it runs after the show has finished
    // and the pages are in place; behem runs before the close so a test can press print while the
    // preview is up.
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == nahled && e->type() == QEvent::Show) {
            QMetaObject::invokeMethod(
                nahled,
                [this] {
                    zobrazeni.push_back({nahled->PrintPreview->Pages(), nahled->PrintPreview->PrintJobTitle(),
                                         nahled->pageNL->text().toStdString(), nahled->isModal()});
                    if (behem) behem();
                    nahled->zavritBtn->click();
                },
                Qt::QueuedConnection);
        }
        // Returning false lets the Show event reach the preview as usual.
        return false;
    }
};

// Main window with a recording printer side and a printer dialog answered from volbaTiskarny. The
// guards pouzij and pouzijTiskarny are built before the window and destroyed after it, and hlidac,
// declared last, is destroyed before the window deletes the preview it watches.
struct OknoSTiskem {
    test::DocasnaSlozka d;
    TestovaciDialogy dialogy;
    PouzijDialogy pouzij{dialogy};
    TiskarnySeFrontou tiskarny;
    tisk::PouzijTiskarny pouzijTiskarny{tiskarny};
    std::string argument;
    TOkrsek okrsek;
    std::unique_ptr<TVX_menu> okno;
    // Owned by the window as its Qt child (checked in PrikazyTisku...), so it is not deleted here.
    tisk::TpreviewF* nahled = nullptr;
    std::unique_ptr<Hlidac> hlidac;
    // what the printer dialog answers: a printer, or nothing for Cancel
    std::string volbaTiskarny;
    // Counts every call of the printer dialog, Cancels included.
    int dialogTiskarny = 0;

    OknoSTiskem() {
        // The chosen printer is held by tisk outside any window, so it is reset here and in the
        // destructor; otherwise a choice made in one test would reach the next.
        tisk::nastavTiskarnu("");
        argument = ukazka::vytvor(d.cesta(), kKlice);
        okno = std::make_unique<TVX_menu>(okrsek);
        // Fixed clock and random source make the protocol show "Datum: 14.01.2023" and "Čas  :
        // 14:30" in every run.
        okno->Okrsek().Hodiny = [] { return DatumCas{2023, 1, 14, 14, 30, 5}; };
        okno->Okrsek().Nahoda = [](std::int32_t) { return 4242; };
        nahled = ZapojTisk(*okno, [this](tisk::NastaveniTiskarny& n, QWidget*) {
            // Counts the call, then answers Cancel (false) while volbaTiskarny is empty; otherwise
            // it puts that printer into the settings and confirms.
            ++dialogTiskarny;
            if (volbaTiskarny.empty()) return false;
            n.tiskarna = volbaTiskarny;
            return true;
        });
        hlidac = std::make_unique<Hlidac>(nahled);
        EXPECT_TRUE(okno->FormCreate(d / "VUVidurE", {argument}));
        okno->show();
        // The window's timer is stopped so it cannot fire while a test runs; processEvents lets
        // the show finish first.
        test::prvek<QTimer>(*okno, "Timer")->stop();
        QApplication::processEvents();
    }
    ~OknoSTiskem() { tisk::nastavTiskarnu(""); }

    // Section I filled in and a result of 640 voters that passes the blocking checks, or one
    // whose votes do not add up.
    void ulozVysledek(char stav, bool spravny) {
        // The commission is filled in before the result is saved.
        test::vyplnKomisi(okno->Okrsek().Zaznamy().Adr);
        test::ulozVysledek(*okno, stav, spravny);
    }
};

// This fixture wires only printing (no ZapojVstup), so data entry and export stay disabled while
// the three print commands are enabled.
TEST(TiskZMenu, PrikazyTiskuJsouZapojeneOstatniNe) {
    OknoSTiskem o;
    EXPECT_TRUE(test::prvek<QAction>(*o.okno, "ZkusebniTisk_MI")->isEnabled());
    EXPECT_TRUE(test::prvek<QAction>(*o.okno, "VyberTiskarny_MI")->isEnabled());
    EXPECT_TRUE(test::prvek<QAction>(*o.okno, "Kontroly_MI")->isEnabled());
    EXPECT_FALSE(test::prvek<QAction>(*o.okno, "PorizeniDat_MI")->isEnabled());  // other windows, not printing
    EXPECT_FALSE(test::prvek<QAction>(*o.okno, "ExportTisk_MI")->isEnabled());
    EXPECT_EQ(o.nahled->parent(), o.okno.get());
}

TEST(TiskZMenu, KontrolyUkazouProtokolPoKazdemBehu) {
    OknoSTiskem o;
    // A result whose votes do not add up, so the check run has errors to list.
    o.ulozVysledek('E', false);
    o.okno->Kontroly_MIClick();
    ASSERT_EQ(o.hlidac->zobrazeni.size(), 1u);
    const auto& z = o.hlidac->zobrazeni[0];
    EXPECT_TRUE(z.modalni);
    EXPECT_EQ(z.titulek, "VYPIS");
    EXPECT_EQ(z.stitek, "Strana 1 z 1");
    const auto texty = o.hlidac->texty(0, 0);
    ASSERT_GE(texty.size(), 5u);
    EXPECT_EQ(texty[0], "List č.:  1");
    EXPECT_EQ(texty[1], "PROTOKOL O KONTROLÁCH ZA OKRSEK");
    // rfind from position 0 returning 0 is a prefix test: the line only has to begin with the
    // identification.
    EXPECT_EQ(texty[3].rfind("Identifikace okrsku:  529303      2", 0), 0u) << texty[3];
    // every error of the check run has its line, the date comes from the main window's clock
    ASSERT_GT(o.okno->Okrsek().Zaznamy().ProtokolChyb.Count(), 0u);
    for (std::size_t i = 0; i < o.okno->Okrsek().Zaznamy().ProtokolChyb.Count(); ++i) {
        // Each error line is the error number formatted by CisloZprava with 2 as its second
        // argument, then " - ", then the message with its parameters filled in.
        const std::string radek = tisk::CisloZprava(o.okno->Okrsek().Zaznamy().ProtokolChyb.VratChybu(i).Chyba, 2) +
                                  " - " + o.okno->Okrsek().Zaznamy().ProtokolChyb.VratHlaskuParam(i);
        EXPECT_TRUE(o.hlidac->obsahuje(0, radek)) << radek;
    }
    EXPECT_TRUE(o.hlidac->obsahuje(0, "Datum: 14.01.2023"));
    EXPECT_TRUE(o.hlidac->obsahuje(0, "Čas  : 14:30"));
    EXPECT_TRUE(o.hlidac->obsahuje(0, "529303 - 2 VX 1. kolo"));
    EXPECT_TRUE(o.dialogy.zobrazene().empty());

    // the data corrected: the next run shows its own protocol again
    o.ulozVysledek('E', true);
    o.okno->Kontroly_MIClick();
    // The preview is shown again for the second run, so there are two snapshots and index 1 is the
    // new protocol.
    ASSERT_EQ(o.hlidac->zobrazeni.size(), 2u);
    EXPECT_FALSE(o.hlidac->obsahuje(1, "14 - " + o.okno->Okrsek().Zaznamy().CiselnikChyb.NajdiChybu(14).ZkrText + " "));
    EXPECT_EQ(o.okno->Okrsek().Zaznamy().JsouChyby, false);
    // Comparing the two booleans checks both directions: the no-errors line appears exactly when
    // the error list is empty.
    EXPECT_EQ(o.okno->Okrsek().Zaznamy().ProtokolChyb.Count() == 0,
              o.hlidac->obsahuje(1, "Nebyly zjištěny žádné chyby"));
}

// With no result saved, the check run shows the message "Data nejsou pořízena!" and never opens
// the preview.
TEST(TiskZMenu, KontrolyBezDatProtokolNeukazou) {
    OknoSTiskem o;
    o.okno->Kontroly_MIClick();
    EXPECT_TRUE(o.hlidac->zobrazeni.empty());
    ASSERT_EQ(o.dialogy.zobrazene().size(), 1u);
    EXPECT_EQ(o.dialogy.zobrazene()[0].text, "Data nejsou pořízena!");
}

TEST(TiskZMenu, BezHackuPlatiIProProtokol) {
    OknoSTiskem o;
    o.ulozVysledek('E', false);
    // After BezHacku the protocol is printed without diacritics: the heading and the time label
    // lose their accents.
    o.okno->BezHacku_MIClick();
    ASSERT_FALSE(o.okno->SHacky());
    o.okno->Kontroly_MIClick();
    ASSERT_EQ(o.hlidac->zobrazeni.size(), 1u);
    EXPECT_EQ(o.hlidac->texty(0, 0)[1], "PROTOKOL O KONTROLACH ZA OKRSEK");
    EXPECT_TRUE(o.hlidac->obsahuje(0, "Cas  : 14:30"));
}

TEST(TiskZMenu, ZkusebniTiskUkazeZkusebniStranu) {
    OknoSTiskem o;
    // The ini is written into the installation folder before the command; the test page shows the
    // support address read from it.
    std::ofstream(o.d / "vuvidure.ini") << "[Tisk]\nEmailPodpory=skeny@komise.example.cz\n";
    o.okno->ZkusebniTisk_MIClick();
    ASSERT_EQ(o.hlidac->zobrazeni.size(), 1u);
    EXPECT_EQ(o.hlidac->zobrazeni[0].titulek, "VXTEST.pdf");
    EXPECT_EQ(o.hlidac->zobrazeni[0].stranky.size(), 1u);
    EXPECT_TRUE(o.hlidac->obsahuje(0, "T I S K   z k u š e b n í    s t r a n y"));
    EXPECT_TRUE(o.hlidac->obsahuje(0, "Volba prezidenta republiky konaná ve dnech: " + o.okno->Okrsek().DnyVoleb()));
    EXPECT_TRUE(o.hlidac->obsahuje(0, "14.01.2023, 14:30"));
    // "PDF" is the fake's default, used because the constructor reset any choice.
    EXPECT_TRUE(o.hlidac->obsahuje(0, "PDF"));  // the default printer
    EXPECT_TRUE(o.hlidac->obsahuje(0, "a zašlete naskenované na e-mail skeny@komise.example.cz."));
    EXPECT_TRUE(o.dialogy.zobrazene().empty());
}

TEST(TiskZMenu, VybranaTiskarnaSePouzijeProDalsiTisk) {
    OknoSTiskem o;
    o.volbaTiskarny = "Kancelar";
    o.okno->VyberTiskarny_MIClick();
    EXPECT_EQ(o.dialogTiskarny, 1);
    EXPECT_EQ(tisk::vybranaTiskarna(), "Kancelar");

    // Cancel keeps the choice
    o.volbaTiskarny.clear();
    // Cancel still counts as a dialog call but leaves the earlier choice in place.
    o.okno->VyberTiskarny_MIClick();
    EXPECT_EQ(o.dialogTiskarny, 2);
    EXPECT_EQ(tisk::vybranaTiskarna(), "Kancelar");

    // the test page names it and is printed on it from the preview
    o.hlidac->behem = [&] { o.nahled->printBtn->click(); };
    o.okno->ZkusebniTisk_MIClick();
    ASSERT_EQ(o.hlidac->zobrazeni.size(), 1u);
    EXPECT_TRUE(o.hlidac->obsahuje(0, "Kancelar"));
    ASSERT_EQ(o.tiskarny.ulohy.size(), 1u);
    EXPECT_EQ(o.tiskarny.ulohy[0].tiskarna, "Kancelar");
    EXPECT_EQ(o.tiskarny.ulohy[0].titulek, "VXTEST.pdf");
    EXPECT_EQ(o.tiskarny.ulohy[0].stran, 1);
    EXPECT_EQ(o.tiskarny.ulohy[0].kopie, 1);
}

// A refused job yields one warning titled "Tisk" with the printer's own text, the preview goes
// back to psReady, and the result of the check run is still on disk.
TEST(TiskZMenu, SelhaniTiskarnyDaZpravuAOknoZustanePouzitelne) {
    OknoSTiskem o;
    o.ulozVysledek('E', false);
    o.tiskarny.odpoved = {false, "Tiskárna „PDF“ úlohu „VYPIS“ nepřijala.", 0};
    o.hlidac->behem = [&] { o.nahled->printBtn->click(); };
    o.okno->Kontroly_MIClick();
    ASSERT_EQ(o.tiskarny.ulohy.size(), 1u);
    EXPECT_EQ(o.tiskarny.ulohy[0].titulek, "VYPIS");
    ASSERT_EQ(o.dialogy.zobrazene().size(), 1u);
    EXPECT_EQ(o.dialogy.zobrazene()[0], (Zprava{"Tiskárna „PDF“ úlohu „VYPIS“ nepřijala.", "Tisk", Ikona::Varovani}));
    EXPECT_EQ(o.nahled->PrintPreview->State(), tisk::TPreviewState::psReady);
    EXPECT_TRUE(fs::exists(o.okno->Okrsek().SouborVysledku('E')));  // the check run's result is saved all the same
}

}  // namespace
