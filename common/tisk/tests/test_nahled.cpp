// The preview window offscreen: page label and navigation, zoom states, the printer dialog's
// range and copies, printing through a recorded printer side, direct printing, printer
// failures; and the copies dialog.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "common/okna/dialogy.h"
#include "common/tisk/pocetkopii.h"
#include "common/tisk/tests/pomocne_tisku.h"
#include "common/tisk/previewf.h"
#include "common/okna/sedit.h"
#include "common/okna/tests/klavesy.h"
#include "common/okna/tests/vzhled.h"
#include "common/tisk/tiskarna.h"

namespace vx::tisk {
namespace {

// A preview window with a recorded printer side and recorded messages.
struct Nahled {
    // Members are built in declaration order and destroyed in reverse. The folder exists before
    // tiskarny takes its path for the job copies, and pouzijTiskarny and pouzijDialogy are built
    // from tiskarny and dialogy before okno is built, and are destroyed after it.
    test::DocasnaSlozka slozka;
    test::ZaznamTiskaren tiskarny{slozka.cesta()};
    PouzijTiskarny pouzijTiskarny{tiskarny};
    ui::TestovaciDialogy dialogy;
    ui::PouzijDialogy pouzijDialogy{dialogy};
    TpreviewF okno;

    Nahled() {
        // The chosen printer is cleared before and after each test, so a choice made in one test
        // (RozsahAKopieZDialoguTiskarny ends on "Kancelar") does not carry into the next. With
        // nothing chosen, vybranaTiskarna() falls back to the default, as the VyberTiskarny test
        // checks.
        nastavTiskarnu("");
        okno.resize(801, 412);
    }
    ~Nahled() { nastavTiskarnu(""); }

    // A document of n pages, each with its number as text.
    void dokument(int n, const std::string& titulek = "VYPIS") {
        // The title is set before ZacatekTisku, and the preview later hands it on as the job
        // title. Each VratCanvas call opens one more page, so n calls give n pages. After
        // KonecTisku the preview shows the new document from page 1.
        okno.NastavTitulekUlohy(titulek);
        okno.ZacatekTisku();
        for (int i = 1; i <= n; ++i) okno.VratCanvas().TextOut(200, 200, "strana " + std::to_string(i));
        okno.KonecTisku();
    }
    std::string stitek() const { return okno.pageNL->text().toStdString(); }
    // enabled state of first, prior, next, last
    std::array<bool, 4> tlacitka() const {
        return {okno.firstSB->isEnabled(), okno.priorSB->isEnabled(), okno.nextSB->isEnabled(),
                okno.lastSB->isEnabled()};
    }
    // at() throws std::out_of_range when there is no job with that 0-based index. std::stoi throws
    // when pdfinfo gives no "Pages" value, so a missing print file ends the test instead of
    // reading as zero.
    int stranPdf(std::size_t uloha) const { return std::stoi(test::pdfinfo(tiskarny.ulohy.at(uloha).soubor, "Pages")); }
};

TEST(Nahled, PrazdnyDokument) {
    Nahled n;
    // With no document the label says so, total and current page are both 0, and none of the four
    // navigation buttons can be used.
    EXPECT_EQ(n.stitek(), "Prázdný dokument");
    EXPECT_EQ(n.okno.PrintPreview->TotalPages(), 0);
    EXPECT_EQ(n.okno.PrintPreview->CurrentPage(), 0);
    EXPECT_EQ(n.tlacitka(), (std::array<bool, 4>{false, false, false, false}));
    EXPECT_EQ(n.okno.windowTitle(), QStringLiteral("Preview"));
    // No title has been set, so the default job title is checked.
    EXPECT_EQ(n.okno.PrintPreview->PrintJobTitle(), "DAVOR");
}

TEST(Nahled, JednostrankovyDokumentMaVsechnaTlacitkaVypnuta) {
    Nahled n;
    n.dokument(1);
    // A single page leaves nothing to move to, so every navigation button is disabled, as in the
    // empty case.
    EXPECT_EQ(n.stitek(), "Strana 1 z 1");
    EXPECT_EQ(n.tlacitka(), (std::array<bool, 4>{false, false, false, false}));
    EXPECT_EQ(n.okno.PocetStran, 1);
    EXPECT_EQ(n.okno.PrintPreview->PrintJobTitle(), "VYPIS");
}

TEST(Nahled, NavigaceMeziStranami) {
    Nahled n;
    n.dokument(3);
    using B = std::array<bool, 4>;
    EXPECT_EQ(n.stitek(), "Strana 1 z 3");
    // On page 1 of 3 only next and last are enabled. Each step below pairs a handler with the page
    // and button states expected after it.
    EXPECT_EQ(n.tlacitka(), (B{false, false, true, true}));
    struct Krok {
        void (TpreviewF::*klik)();
        int strana;
        B tlacitka;
    };
    // Handlers are called through member pointers, not by clicking, so a disabled button does not
    // block them. This lets the third and sixth steps show that next on the last page and prior on
    // page 1 leave the page unchanged.
    for (const Krok& k : {Krok{&TpreviewF::nextSBClick, 2, {true, true, true, true}},
                          Krok{&TpreviewF::lastSBClick, 3, {true, true, false, false}},
                          Krok{&TpreviewF::nextSBClick, 3, {true, true, false, false}},  // not beyond the last
                          Krok{&TpreviewF::priorSBClick, 2, {true, true, true, true}},
                          Krok{&TpreviewF::firstSBClick, 1, {false, false, true, true}},
                          Krok{&TpreviewF::priorSBClick, 1, {false, false, true, true}}}) {  // not below 1
        (n.okno.*k.klik)();
        EXPECT_EQ(n.okno.PrintPreview->CurrentPage(), k.strana);
        EXPECT_EQ(n.stitek(), "Strana " + std::to_string(k.strana) + " z 3");
        EXPECT_EQ(n.tlacitka(), k.tlacitka) << "strana " << k.strana;
    }
    // the buttons are wired to their handlers
    n.okno.lastSB->setEnabled(true);
    n.okno.lastSB->click();
    EXPECT_EQ(n.okno.PrintPreview->CurrentPage(), 3);

    // a new document starts on its first page, and the print range covers it
    n.dokument(2);
    EXPECT_EQ(n.stitek(), "Strana 1 z 2");
    EXPECT_EQ(n.okno.odStrany, 1);
    EXPECT_EQ(n.okno.doStrany, 2);
}

TEST(Nahled, StavyLupy) {
    Nahled n;
    n.dokument(2);
    n.okno.show();
    QApplication::processEvents();
    TPrintPreview* p = n.okno.PrintPreview;
    // Pixels per inch divided by 254 gives pixels per unit, so 254 layout units make one inch at
    // 100 %.
    const double sto = p->logicalDpiX() / 254.0;  // pixels per unit at 100 %

    // zoomCB indices map as follows: 0 is 50 %, 1 is 100 %, 4 is 1000 %, 2 fits the width and 3
    // fits the whole page. Fixed percentages report zsZoomOther.
    n.okno.zoomCBChange(0);
    EXPECT_EQ(p->ZoomState(), TZoomState::zsZoomOther);
    EXPECT_EQ(p->Zoom(), 50);
    EXPECT_DOUBLE_EQ(p->meritko(), sto / 2);

    n.okno.zoomCBChange(1);
    EXPECT_EQ(p->Zoom(), 100);

    n.okno.zoomCBChange(4);
    EXPECT_EQ(p->ZoomState(), TZoomState::zsZoomOther);
    EXPECT_EQ(p->Zoom(), 1000);
    EXPECT_DOUBLE_EQ(p->meritko(), sto * 10);
    // At 1000 % the page is wider than the view, so the horizontal scroll bar gains a range.
    EXPECT_GT(p->horizontalScrollBar()->maximum(), 0);

    n.okno.zoomCBChange(2);  // the page as wide as the view
    EXPECT_EQ(p->ZoomState(), TZoomState::zsZoomToWidth);
    // Fit-to-width leaves 20 pixels of the viewport width free, within 1 pixel of rounding. The
    // page is then no wider than the view but still taller, so only vertical scrolling remains.
    EXPECT_NEAR(p->meritko() * kSirkaStrany, p->viewport()->width() - 20, 1);
    EXPECT_EQ(p->horizontalScrollBar()->maximum(), 0);
    EXPECT_GT(p->verticalScrollBar()->maximum(), 0);

    n.okno.zoomCBChange(3);  // the whole page
    EXPECT_EQ(p->ZoomState(), TZoomState::zsZoomToFit);
    // Fit-to-page keeps both page dimensions within the viewport less 20 pixels, with 1 pixel of
    // rounding allowed, so neither scroll bar has a range.
    EXPECT_LE(p->meritko() * kVyskaStrany, p->viewport()->height() - 20 + 1);
    EXPECT_LE(p->meritko() * kSirkaStrany, p->viewport()->width() - 20 + 1);
    EXPECT_EQ(p->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(p->horizontalScrollBar()->maximum(), 0);

    // showing the window again goes back to the full width and one copy
    n.okno.PocetKopii = 4;
    n.okno.hide();
    n.okno.show();
    QApplication::processEvents();
    EXPECT_EQ(p->ZoomState(), TZoomState::zsZoomToWidth);
    EXPECT_EQ(n.okno.zoomCB->currentIndex(), 2);
    EXPECT_EQ(n.okno.PocetKopii, 1);
    EXPECT_EQ(p->Copies(), 1);
    n.okno.hide();
}

TEST(Nahled, OknoAlesponSestSetSirokeATlacitkaUPravehoOkraje) {
    Nahled n;
    n.okno.show();
    // A resize below the minimum is clamped, so the width stays at least 600 after asking for 400.
    n.okno.resize(400, 300);
    QApplication::processEvents();
    EXPECT_GE(n.okno.width(), 600);
    n.okno.resize(900, 400);
    QApplication::processEvents();
    // QRect::right() is x + width - 1, hence the +1. The chain is: Zavřít ends 20 pixels inside
    // the right edge, the print button 30 pixels left of it, and the printer setup button 15
    // pixels left of that.
    EXPECT_EQ(n.okno.zavritBtn->geometry().right() + 1, 900 - 20);
    EXPECT_EQ(n.okno.printBtn->geometry().right() + 1, n.okno.zavritBtn->x() - 30);
    EXPECT_EQ(n.okno.printerSetupSB->geometry().right() + 1, n.okno.printBtn->x() - 15);
    n.okno.hide();
}

TEST(Nahled, RozsahAKopieZDialoguTiskarny) {
    Nahled n;
    n.dokument(3);
    NastaveniTiskarny videno;
    NastaveniTiskarny odpoved;
    bool potvrdit = true;
    // The fake dialog records the settings it was offered, replaces them with odpoved, and keeps
    // the offered printer when odpoved names none. Its return value stands for OK or Cancel.
    n.okno.PrintDialog = [&](NastaveniTiskarny& s, QWidget*) {
        videno = s;
        const std::string tiskarna = s.tiskarna;
        s = odpoved;
        if (s.tiskarna.empty()) s.tiskarna = tiskarna;
        return potvrdit;
    };

    // range 2-2 and three copies: page 2 only
    odpoved.rozsah = true;
    odpoved.od = 2;
    odpoved.doStrany = 2;
    odpoved.kopie = 3;
    n.okno.printerSetupSBClick();
    // On the first opening the dialog is offered the whole document (1..3), one copy and the
    // default printer.
    EXPECT_EQ(videno.minStrana, 1);
    EXPECT_EQ(videno.maxStrana, 3);
    EXPECT_EQ(videno.od, 1);
    EXPECT_EQ(videno.doStrany, 3);
    EXPECT_EQ(videno.kopie, 1);
    EXPECT_EQ(videno.tiskarna, "PDF");  // the default printer
    // The job carries one page and three copies. pdfinfo confirms the PDF has one page, and
    // pdftotext finding "strana 2" shows it is page 2 rather than page 1.
    n.okno.TiskBtnClick();
    ASSERT_EQ(n.tiskarny.ulohy.size(), 1u);
    EXPECT_EQ(n.tiskarny.ulohy[0].stran, 1);
    EXPECT_EQ(n.tiskarny.ulohy[0].kopie, 3);
    EXPECT_EQ(n.tiskarny.ulohy[0].titulek, "VYPIS");
    EXPECT_EQ(n.tiskarny.ulohy[0].tiskarna, "PDF");
    EXPECT_EQ(n.stranPdf(0), 1);
    EXPECT_NE(test::pdftext(n.tiskarny.ulohy[0].soubor).find("strana 2"), std::string::npos);

    // all pages, another printer, copies 0 counts as one
    odpoved = {};
    odpoved.tiskarna = "Kancelar";
    odpoved.kopie = 0;
    odpoved.od = 2;
    odpoved.doStrany = 2;
    n.okno.printerSetupSBClick();
    // The dialog is offered what the previous confirmation chose: page 2 and three copies.
    EXPECT_EQ(videno.od, 2);  // the dialog showed the range chosen before
    EXPECT_EQ(videno.kopie, 3);
    EXPECT_EQ(n.okno.odStrany, 1);
    EXPECT_EQ(n.okno.doStrany, 3);
    EXPECT_EQ(n.okno.PocetKopii, 1);
    // Printing through the button's click also proves the button is wired to printing.
    n.okno.printBtn->click();
    ASSERT_EQ(n.tiskarny.ulohy.size(), 2u);
    EXPECT_EQ(n.tiskarny.ulohy[1].stran, 3);
    EXPECT_EQ(n.tiskarny.ulohy[1].kopie, 1);
    EXPECT_EQ(n.tiskarny.ulohy[1].tiskarna, "Kancelar");
    EXPECT_EQ(n.stranPdf(1), 3);

    // cancelled: range and copies stay
    odpoved.rozsah = true;
    odpoved.od = 3;
    odpoved.doStrany = 3;
    odpoved.kopie = 5;
    potvrdit = false;
    n.okno.printerSetupSBClick();
    EXPECT_EQ(n.okno.odStrany, 1);
    EXPECT_EQ(n.okno.doStrany, 3);
    EXPECT_EQ(n.okno.PocetKopii, 1);
    EXPECT_EQ(vybranaTiskarna(), "Kancelar");
    EXPECT_TRUE(n.dialogy.zobrazene().empty());
}

// A keyboard user: Enter on the focused "Tisk" prints, Enter anywhere else prints nothing, and
// Enter on the focused "Zavřít" closes the window.
TEST(Nahled, EnterStiskneJenTlacitkoSFokusem) {
    Nahled n;
    n.dokument(2);
    n.okno.show();
    // setFocus only takes effect in the active window, so the window is activated before the
    // focus-dependent Enter presses.
    QApplication::setActiveWindow(&n.okno);

    n.okno.zoomCB->setFocus();
    // Enter on the zoom combo must not trigger a default button: no job is sent and the window
    // stays open.
    QTest::keyClick(n.okno.zoomCB, Qt::Key_Return);
    EXPECT_TRUE(n.tiskarny.ulohy.empty());
    EXPECT_TRUE(n.okno.isVisible());

    n.okno.printBtn->setFocus();
    // Enter on the focused print button sends the whole two-page document as one job.
    QTest::keyClick(n.okno.printBtn, Qt::Key_Return);
    ASSERT_EQ(n.tiskarny.ulohy.size(), 1u);
    EXPECT_EQ(n.tiskarny.ulohy[0].stran, 2);

    n.okno.zavritBtn->setFocus();
    // Enter on Zavřít hides the window and sends no further job.
    QTest::keyClick(n.okno.zavritBtn, Qt::Key_Return);
    EXPECT_EQ(n.tiskarny.ulohy.size(), 1u);
    EXPECT_FALSE(n.okno.isVisible());
}

// The printer dialog of the preview (and of "Výběr tiskárny") only chooses printer, pages and
// copies: its confirm button must not say "Tisk", also while the dialog is shown.
TEST(Nahled, PotvrzeniDialoguTiskarnyNeniTisk) {
    QString napis, titulek;
    bool videt = false;
    // dialogTiskarnyQt runs a modal loop. This zero-delay timer fires inside that loop while the
    // dialog is the active modal widget, reads its title and OK text, and rejects it so the call
    // returns false. If no modal dialog is found, nothing is recorded and the videt check fails.
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!d) return;
        videt = d->isVisible();
        titulek = d->windowTitle();
        if (auto* tlacitka = d->findChild<QDialogButtonBox*>())
            if (QPushButton* ok = tlacitka->button(QDialogButtonBox::Ok)) napis = ok->text();
        d->reject();
    });
    NastaveniTiskarny n;
    // A page range is supplied so the dialog shows its range controls as in the preview.
    n.maxStrana = 3;
    n.doStrany = 3;
    EXPECT_FALSE(dialogTiskarnyQt(n, nullptr));
    EXPECT_TRUE(videt);
    EXPECT_EQ(napis, QString::fromUtf8(kPotvrzeniTiskarny));
    // The '&' mnemonic marker is removed before searching, so "&Tisk" would still be caught. The
    // exact comparison above already ran on the unmodified text.
    EXPECT_FALSE(napis.remove(QLatin1Char('&')).contains(QStringLiteral("Tisk"), Qt::CaseInsensitive));
    EXPECT_FALSE(napis.contains(QStringLiteral("Print"), Qt::CaseInsensitive));
    EXPECT_EQ(titulek, QStringLiteral("Nastavení tiskárny"));
}

TEST(Nahled, PrimyTiskPosleCelyDokumentJakoJednuUlohuANahledNemeni) {
    Nahled n;
    n.dokument(1, "VYPIS");
    // With direct printing on, the next document goes straight to the printer side as one job
    // under its own title, and the preview keeps showing the one-page "VYPIS" document.
    n.okno.PrintPreview->setDirectPrint(true);
    n.dokument(2, "ZAPIS");
    n.okno.PrintPreview->setDirectPrint(false);
    ASSERT_EQ(n.tiskarny.ulohy.size(), 1u);
    EXPECT_EQ(n.tiskarny.ulohy[0].titulek, "ZAPIS");
    EXPECT_EQ(n.tiskarny.ulohy[0].stran, 2);
    EXPECT_EQ(n.stranPdf(0), 2);
    EXPECT_EQ(n.okno.PrintPreview->TotalPages(), 1);  // the shown document stays
    EXPECT_NE(n.okno.PrintPreview->Pages()[0].najdi("strana 1"), nullptr);
}

TEST(Nahled, ChybejiciNeboSelhavajiciTiskarnaDaCeskouZpravu) {
    Nahled n;
    n.dokument(1);
    // The default printer is emptied and the constructor cleared any choice, so printing finds no
    // printer. No job is sent and exactly one warning is shown under the title "Tisk".
    n.tiskarny.vychoziTiskarna.clear();
    n.okno.TiskBtnClick();  // no printer at all
    EXPECT_TRUE(n.tiskarny.ulohy.empty());
    ASSERT_EQ(n.dialogy.zobrazene().size(), 1u);
    EXPECT_EQ(n.dialogy.zobrazene()[0].text, zpravaZadnaTiskarna());
    EXPECT_EQ(n.dialogy.zobrazene()[0].titulek, "Tisk");
    EXPECT_EQ(n.dialogy.zobrazene()[0].ikona, ui::Ikona::Varovani);

    n.dialogy.vycisti();
    nastavTiskarnu("Kancelar");
    // The printer side answers with a failure and its own text. PrintPages returns false, the text
    // is shown as given, and the preview goes back to psReady.
    n.tiskarny.odpoved = VysledekTisku{false, "Tiskárna „Kancelar“ úlohu „VYPIS“ nepřijala.", 0};
    EXPECT_FALSE(n.okno.PrintPreview->PrintPages(1, 1));
    ASSERT_EQ(n.dialogy.zobrazene().size(), 1u);
    EXPECT_EQ(n.dialogy.zobrazene()[0].text, "Tiskárna „Kancelar“ úlohu „VYPIS“ nepřijala.");
    EXPECT_EQ(n.okno.PrintPreview->State(), TPreviewState::psReady);  // ready for another try

    n.dialogy.vycisti();
    // A document with no pages, so pages 2..5 are an empty range. Printing fails and shows one
    // message; its text is not checked.
    n.okno.ZacatekTisku();
    n.okno.KonecTisku();
    EXPECT_FALSE(n.okno.PrintPreview->PrintPages(2, 5));  // nothing in that range
    EXPECT_EQ(n.dialogy.zobrazene().size(), 1u);
}

TEST(VyberTiskarny, ZvolenaTiskarnaPlatiProDalsiUlohy) {
    Nahled n;
    EXPECT_EQ(vybranaTiskarna(), "PDF");  // nothing chosen: the default
    NastaveniTiskarny videno;
    // Each call builds a dialog callback that holds videno by reference and the chosen printer and
    // answer by value. The callbacks are used only while videno is alive.
    auto dialog = [&](std::string volba, bool ok) {
        return [&videno, volba, ok](NastaveniTiskarny& s, QWidget*) {
            videno = s;
            s.tiskarna = volba;
            return ok;
        };
    };
    EXPECT_TRUE(VyberTiskarny(&n.okno, dialog("Kancelar", true)));
    EXPECT_EQ(videno.tiskarna, "PDF");
    EXPECT_EQ(videno.maxStrana, 0);  // no page range in this dialog
    EXPECT_EQ(vybranaTiskarna(), "Kancelar");
    // On Cancel the callback still wrote "PDF" into the settings it was given, but the chosen
    // printer stays "Kancelar".
    EXPECT_FALSE(VyberTiskarny(&n.okno, dialog("PDF", false)));  // cancelled
    EXPECT_EQ(vybranaTiskarna(), "Kancelar");
    n.dokument(1);
    // The printer chosen outside the preview is used by the preview's next print.
    n.okno.TiskBtnClick();
    ASSERT_EQ(n.tiskarny.ulohy.size(), 1u);
    EXPECT_EQ(n.tiskarny.ulohy[0].tiskarna, "Kancelar");
}

// ---- Copies dialog ----

TEST(PocetKopii, VstupyEditu) {
    // Each case gives the typed text, the expected copy count and the field text after OK. In
    // these cases, "0", letters, an empty field, punctuation and a non-ASCII letter all become 1
    // with the field rewritten to "1". The digits 1, 2, 7 and 9 are kept.
    struct P {
        QString text;
        int kopii;
        QString poOK;
    };
    for (const P& p : {P{"0", 1, "1"}, P{"a", 1, "1"}, P{"", 1, "1"}, P{"!", 1, "1"}, P{"Ž", 1, "1"}, P{"1", 1, "1"},
                       P{"7", 7, "7"}, P{"9", 9, "9"}, P{"2", 2, "2"}}) {
        // A fresh dialog per case. Each is shown with "2" and a count of 2, and OK hides it.
        TZ_PocetKopii_F d;
        d.show();
        QApplication::processEvents();
        EXPECT_EQ(d.Z_PocetKopii_SE->text(), QStringLiteral("2"));
        EXPECT_EQ(d.KopieZapisu(), 2);
        d.Z_PocetKopii_SE->setText(p.text);
        d.Z_PKOK_Btn->click();
        EXPECT_EQ(d.KopieZapisu(), p.kopii) << p.text.toStdString();
        EXPECT_EQ(d.Z_PocetKopii_SE->text(), p.poOK) << p.text.toStdString();
        EXPECT_FALSE(d.isVisible());
    }
}

// The field says to a screen reader what it asks for and is tied to its label; its widest
// character stands whole; the field and the OK button each show the keyboard focus.
TEST(PocetKopii, PoleMaJmenoCelyZnakAViditelnyFokus) {
    TZ_PocetKopii_F d;
    d.show();
    QApplication::setActiveWindow(&d);
    QApplication::processEvents();
    EXPECT_EQ(d.Z_PocetKopii_SE->accessibleName(), QStringLiteral("Počet kopií zápisu T/1"));
    EXPECT_EQ(d.Z_PocetKopii_Lbl1->buddy(), d.Z_PocetKopii_SE);
    vx::test::pisDo(d.Z_PocetKopii_SE, QStringLiteral("W"));
    EXPECT_EQ(d.Z_PocetKopii_SE->text(), QStringLiteral("W"));
    EXPECT_TRUE(vx::test::celyText(d.Z_PocetKopii_SE));
    const auto cekej = [] { QApplication::processEvents(); };
    EXPECT_TRUE(vx::test::fokusJeVidet(d.Z_PocetKopii_SE, d.Z_PKOK_Btn, cekej));
    EXPECT_TRUE(vx::test::fokusJeVidet(d.Z_PKOK_Btn, d.Z_PocetKopii_SE, cekej));
    // Enter in the field moves on to OK, Enter there closes the dialog
    d.Z_PocetKopii_SE->setText(QStringLiteral("3"));
    d.Z_PocetKopii_SE->setFocus();
    QTest::keyClick(d.Z_PocetKopii_SE, Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_TRUE(d.Z_PKOK_Btn->hasFocus());
    QTest::keyClick(d.Z_PKOK_Btn, Qt::Key_Return);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.KopieZapisu(), 3);
}

TEST(PocetKopii, BezZruseniJedenZnakAVychoziDva) {
    TZ_PocetKopii_F d;
    d.show();
    QApplication::processEvents();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Tisk zápisu"));
    // maxLength 1 limits the field to a single character, so at most one digit is entered.
    EXPECT_EQ(d.Z_PocetKopii_SE->maxLength(), 1);
    // Neither reject() nor close() hides the dialog: there is no way to cancel it.
    d.reject();  // Esc
    d.close();   // the window's close
    QApplication::processEvents();
    EXPECT_TRUE(d.isVisible());
    d.Z_PocetKopii_SE->setText(QStringLiteral("5"));
    d.Z_PKOK_BtnClick();
    EXPECT_EQ(d.KopieZapisu(), 5);
    // shown again: "2" again
    d.show();
    QApplication::processEvents();
    EXPECT_EQ(d.Z_PocetKopii_SE->text(), QStringLiteral("2"));
    EXPECT_EQ(d.KopieZapisu(), 2);
    d.Z_PKOK_BtnClick();
}

}  // namespace
}  // namespace vx::tisk
