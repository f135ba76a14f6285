// F2 in the main window: the entry window typed through with key events alone, saved, the
// protocol of checks closed with Esc, and the files read back.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QTimer>

#include "common/okna/tests/prvek.h"
#include "common/hlasovani.h"
#include "common/okna/dialogy.h"
#include "common/okna/sedit.h"
#include "common/okna/tests/klavesy.h"
#include "common/tests/pomocne_testu.h"
#include "common/tisk/previewf.h"
#include "commission/entry/hlaska.h"
#include "commission/shell/hlavniokno.h"
#include "commission/shell/tests/naplneny_okrsek.h"
#include "commission/shell/tisk_menu.h"
#include "tests/podpora/instalace_ukazky.h"
#include "commission/shell/vstup_menu.h"

using namespace vx;
using namespace vx::ui;
namespace fs = std::filesystem;

namespace {

// The main window on a made-up precinct with its print and data-entry commands.
struct HlavniOkno {
    test::DocasnaSlozka d;
    TestovaciDialogy dialogy;
    PouzijDialogy pouzij{dialogy};
    TOkrsek okrsek;
    std::unique_ptr<TVX_menu> okno;
    // Entry window from ZapojVstup; because this fixture also wires data entry, PorizeniDat_MI is
    // enabled here.
    TR_Vstupni_Form* vstup = nullptr;
    tisk::TpreviewF* nahled = nullptr;

    HlavniOkno() {
        const std::string argument = ukazka::vytvor(d.cesta(), test::kKlice);
        okno = std::make_unique<TVX_menu>(okrsek);
        okno->Okrsek().Hodiny = [] { return DatumCas{2023, 1, 14, 14, 30, 5}; };
        okno->Okrsek().Nahoda = [](std::int32_t) { return 4242; };
        // The printer dialog always answers Cancel; these tests never print.
        nahled = ZapojTisk(*okno, [](tisk::NastaveniTiskarny&, QWidget*) { return false; });
        vstup = ZapojVstup(*okno);
        EXPECT_TRUE(okno->FormCreate(d / "VUVidurE", {argument}));
        okno->show();
        test::prvek<QTimer>(*okno, "Timer")->stop();
        // The main window is made active explicitly so key events sent to the focused control
        // arrive on the offscreen platform.
        QApplication::setActiveWindow(okno.get());
        QApplication::processEvents();
    }
};

void cekej() {
    // Several passes let queued calls, such as the answers of Obsluha, and the focus changes they
    // cause settle before the next key.
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// The focused control. When a dialog closes, the offscreen platform leaves the activation (and
// the focus) with it; a window manager would give it back to the window below.
QWidget* fokus() {
    QWidget* f = QApplication::focusWidget();
    // When no control has focus or its window is hidden, the active modal window is activated so
    // its focused control becomes the focus again; the result can still be null.
    if (!f || !f->window()->isVisible())
        if (QWidget* m = QApplication::activeModalWidget()) QApplication::setActiveWindow(m);
    return QApplication::focusWidget();
}

std::string jmenoFokusu() {
    QWidget* f = fokus();
    // Name and class of the focused control, or "nic" when nothing has focus; tests compare only
    // the part before the first space.
    return f ? f->objectName().toStdString() + " (" + f->metaObject()->className() + ")" : std::string("nic");
}

void klavesa(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QTest::keyClick(fokus(), k, m);
    cekej();
}

// The focus is found again through fokus, since a key may move it to another window.
void pis(const QString& text) { test::pisDoFokusu(text, fokus); }

// Return after the text moves on to the next field, which the focus checks in the script rely on.
void zadej(const QString& text) {
    pis(text);
    klavesa(Qt::Key_Return);
}

// Answers the modal windows that open over the entry window, by keyboard, as soon as each is
// shown: a message is confirmed ("&Potvrdit": Tab, Space), the preview of the protocol closed
// with Esc.
class Obsluha : public QObject {
public:
    // Filters go on both windows once, so every later showing of either one is answered.
    Obsluha(THlaskaF* hlaska, tisk::TpreviewF* nahled) : hlaska_(hlaska), nahled_(nahled) {
        hlaska_->installEventFilter(this);
        nahled_->installEventFilter(this);
    }
    std::vector<QString> hlasky;
    int nahledu = 0;
    std::vector<std::string> texty;

protected:
    // The answer is queued so it runs after the window is shown; returning false lets the Show
    // event through.
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show && (o == hlaska_ || o == nahled_))
            QMetaObject::invokeMethod(
                this, [this, o] { odpovez(o); }, Qt::QueuedConnection);
        return false;
    }

private:
    void odpovez(QObject* o) {
        // Visibility is checked again because the window may be gone by the time the queued call
        // runs.
        if (o == hlaska_ && hlaska_->isVisible()) {
            hlasky.push_back(hlaska_->ChybaL->text() + QStringLiteral(": ") + hlaska_->HlaskaL->text());
            QApplication::setActiveWindow(hlaska_);
            hlaska_->OpravitBtn->setFocus();
            // Focus starts on OpravitBtn, Tab moves it to the next button, and Space presses
            // whatever then has focus.
            QTest::keyClick(hlaska_->OpravitBtn, Qt::Key_Tab);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        } else if (o == nahled_ && nahled_->isVisible()) {
            ++nahledu;
            // Every text of every page is kept before Esc closes the preview.
            for (const auto& s : nahled_->PrintPreview->Pages())
                for (const auto* t : s.texty()) texty.push_back(t->text);
            QApplication::setActiveWindow(nahled_);
            QTest::keyClick(nahled_, Qt::Key_Escape);
        }
    }
    THlaskaF* hlaska_;
    tisk::TpreviewF* nahled_;
};

TEST(PorizeniDat, AWholeRecordTypedWithTheKeyboardAlone) {
    HlavniOkno h;
    ASSERT_TRUE(test::prvek<QAction>(*h.okno, "PorizeniDat_MI")->isEnabled());
    Obsluha obsluha(test::prvek<THlaskaF>(*h.vstup, "HlaskaF"), h.nahled);
    h.dialogy.dalsiOdpoved(Odpoved::Ne);  // no export now
    bool skriptDobehl = false;
    // The script runs from a zero timer because the entry window is modal: the F2 key click below
    // does not return until it closes, and the timer fires inside its event loop.
    QTimer::singleShot(0, h.vstup, [&] {
        QApplication::setActiveWindow(h.vstup);
        cekej();
        // Text up to the first space is the object name, without the class in brackets.
        EXPECT_EQ(jmenoFokusu().substr(0, jmenoFokusu().find(' ')),
                  test::prvek<TSEdit>(*h.vstup, "R_SEdZahajeno1")->objectName().toStdString());
        // section I
        zadej("7:00");
        zadej("22:00");
        zadej("8:00");
        zadej("14:00");
        // Right moves the choice to the other option and Return confirms it; the answer reads back
        // as "B".
        klavesa(Qt::Key_Right);  // start of voting postponed
        klavesa(Qt::Key_Return);
        zadej("13.01.2023");
        zadej("8");
        zadej("0");
        zadej("porucha osvětlení");
        // Each group of five Returns passes a group left at its default, read back as "N".
        for (int i = 0; i < 5; ++i) klavesa(Qt::Key_Return);  // not extended
        for (int i = 0; i < 5; ++i) klavesa(Qt::Key_Return);  // not interrupted
        klavesa(Qt::Key_Right);                               // complaints were filed
        klavesa(Qt::Key_Return);
        zadej("2");
        klavesa(Qt::Key_Right);  // the portable ballot box was used
        klavesa(Qt::Key_Return);
        EXPECT_EQ(jmenoFokusu().substr(0, jmenoFokusu().find(' ')),
                  test::prvek<QPushButton>(*h.vstup, "Dalsi_Btn")->objectName().toStdString());
        klavesa(Qt::Key_Return);  // "Pokračovat"
        // section II
        EXPECT_EQ(jmenoFokusu().substr(0, jmenoFokusu().find(' ')),
                  test::prvek<TSEdit>(*h.vstup, "R_EdZapsOsoby")->objectName().toStdString());
        zadej("640");
        // Voters equal to issued envelopes raise warning 91; Obsluha confirms it and records it in
        // hlasky.
        zadej("640");  // everybody voted: warning 91, confirmed
        zadej("638");
        zadej("630");
        // PageDown jumps from the last field of the block to the first candidate's votes.
        klavesa(Qt::Key_PageDown);
        EXPECT_EQ(jmenoFokusu().substr(0, jmenoFokusu().find(' ')),
                  test::prvek<TSEdit>(*h.vstup, QStringLiteral("R_EdHlasy%1").arg(1))->objectName().toStdString());
        // The nine votes add up to 630 (150+120+100+90+70+50+30+12+8), the number of valid votes
        // typed above.
        for (const char* v : {"150", "120", "100", "90", "70", "50", "30", "12", "8"}) zadej(v);
        EXPECT_EQ(jmenoFokusu().substr(0, jmenoFokusu().find(' ')),
                  test::prvek<TSEdit>(*h.vstup, "R_EdT1PoslKand")->objectName().toStdString());
        // The field is accepted as offered; it reads back as 9, the number of candidates typed.
        klavesa(Qt::Key_Return);
        // section III
        EXPECT_EQ(jmenoFokusu().substr(0, jmenoFokusu().find(' ')),
                  test::prvek<TSEdit>(*h.vstup, "R_SEdClenuOVKC")->objectName().toStdString());
        zadej("7");
        zadej("4");
        // The first name goes to Zapisovat, the next three to the commission, then PoverPred and
        // Ostatni, as read back at the end.
        zadej("Karel Čermák");
        zadej("Petr Malý");
        zadej("Eva Veselá");
        zadej("Jan Novák");
        zadej("Jana Dvořáková");
        zadej("pozorovatel Jiří Bílý");
        EXPECT_EQ(jmenoFokusu().substr(0, jmenoFokusu().find(' ')),
                  test::prvek<QPushButton>(*h.vstup, "UlozitOkrBtn")->objectName().toStdString());
        // F2 on the save button saves; the protocol preview opens and Obsluha closes it, then the
        // export question gets the queued answer Ne.
        klavesa(Qt::Key_F2);
        skriptDobehl = true;
        // Hiding the window ends its modal loop, so the outer key click returns even when saving
        // failed.
        if (h.vstup->isVisible()) {  // never hang: the save should have closed it
            ADD_FAILURE() << "okno zůstalo po uložení otevřené";
            h.vstup->hide();
        }
    });
    QTest::keyClick(h.okno.get(), Qt::Key_F2);
    ASSERT_TRUE(skriptDobehl);
    EXPECT_FALSE(h.vstup->isVisible());
    // the keyboard is back in the main window (F2, F3, F4 reach it)
    QApplication::processEvents();
    // The main window must be active again for its own shortcuts to work.
    EXPECT_EQ(QApplication::activeWindow(), h.okno.get());

    ASSERT_EQ(obsluha.hlasky.size(), 1u);
    EXPECT_TRUE(obsluha.hlasky[0].startsWith("Upozornění (č. 91)")) << obsluha.hlasky[0].toStdString();
    EXPECT_EQ(obsluha.nahledu, 1);  // the protocol of checks
    EXPECT_NE(std::find(obsluha.texty.begin(), obsluha.texty.end(), "PROTOKOL O KONTROLÁCH ZA OKRSEK"),
              obsluha.texty.end());
    ASSERT_EQ(h.dialogy.zobrazene().size(), 1u);
    EXPECT_EQ(h.dialogy.zobrazene()[0].text, "Chcete pokračovat exportem dat a tiskem zápisu?");

    ASSERT_TRUE(fs::exists(h.okno->Okrsek().SouborVysledku('O')));
    // Saving through entry writes only the 'O' file; no 'E' file is left behind.
    EXPECT_FALSE(fs::exists(h.okno->Okrsek().SouborVysledku('E')));
    TVysledek v;
    NactiVysledek(h.okno->Okrsek().Zaznamy().Adr, h.okno->Okrsek().Zaznamy().Stanice,
                  identOkrsku(h.okno->Okrsek().Zaznamy().Stanice), 'O', v);
    EXPECT_EQ(v.Verze, 1);
    EXPECT_EQ(v.Obec, 529303);
    EXPECT_EQ(v.Okrsek, 2);
    EXPECT_EQ(v.Kolo, 1);
    EXPECT_EQ(v.ZapsOsoby, 640);
    EXPECT_EQ(v.VydObalky, 640);
    EXPECT_EQ(v.OdevzdObalky, 638);
    EXPECT_EQ(v.PlatneHlasy, 630);
    const std::array<std::int32_t, 20> hlasy = {150, 120, 100, 90, 70, 50, 30, 12, 8};
    EXPECT_EQ(v.Hlasy, hlasy);
    EXPECT_EQ(v.T1KC_1, SpoctiT1KC1(v));
    // 1 plus the four counts of section II: 1+640+640+638+630 = 2549.
    EXPECT_EQ(v.T1KC_2, 1 + 640 + 640 + 638 + 630);
    EXPECT_EQ(v.T1KC_3, SpoctiT1KC3(v));
    EXPECT_EQ(v.T1KC_4, v.T1KC_2 + v.T1KC_3);
    EXPECT_EQ(v.PoslKand, 9);
    // The confirmed warning 91 is stored at the start of the error list.
    EXPECT_EQ(v.SeznamChyb.substr(0, 2), "91");
    EXPECT_EQ(v.ChybaZjistena, 0);
    // The date comes from the fixed clock of the fixture.
    EXPECT_EQ(v.DatumVypoctu, "20230114");
    EXPECT_EQ(v.Pecet, SpoctiPecet(v));

    const THlasovani hl = NactiHlasovani(h.okno->Okrsek().Zaznamy().Adr);
    EXPECT_EQ(hl.Zahajeno1, "7:00");
    EXPECT_EQ(hl.Ukonceno1, "22:00");
    EXPECT_EQ(hl.Zahajeno2, "8:00");
    EXPECT_EQ(hl.Ukonceno2, "14:00");
    EXPECT_EQ(hl.Odroceno, "B");
    EXPECT_EQ(hl.OdrocenoD, "13.01.2023");
    EXPECT_EQ(hl.OdrocenoH, "8");
    EXPECT_EQ(hl.OdrocenoM, "");
    EXPECT_EQ(hl.DuvodOdroc, "porucha osvětlení");
    EXPECT_EQ(hl.Prodlouzeno, "N");
    EXPECT_EQ(hl.Preruseno, "N");
    EXPECT_EQ(hl.Stiznosti, "B");
    EXPECT_EQ(hl.StizListu, "2");
    EXPECT_EQ(hl.Schranka, "B");
    EXPECT_EQ(hl.ClenuOVKC, "7");
    EXPECT_EQ(hl.ClenuOVKP, "4");
    EXPECT_EQ(hl.Zapisovat, "Karel Čermák");
    EXPECT_EQ(hl.PoverPred, "Jana Dvořáková");
    EXPECT_EQ(hl.Ostatni, "pozorovatel Jiří Bílý");
    TKomise komise;
    NactiKomisi(h.okno->Okrsek().Zaznamy().Adr, komise);
    EXPECT_EQ(komise, (TKomise{"Petr Malý", "Eva Veselá", "Jan Novák"}));
    EXPECT_EQ(NactiStanici(h.okno->Okrsek().Zaznamy().Adr).Stav, StavStanice::Porizeno);
    EXPECT_TRUE(h.okno->Okrsek().KontrolyOK());
}

TEST(PorizeniDat, AnEntryThatCannotBeLoadedIsReportedAndNotOpened) {
    HlavniOkno h;
    // Two bytes and a line end make an 'O' file that cannot be loaded.
    test::zapisBajty(h.okno->Okrsek().SouborVysledku('O'), {'x', 'y', '\r', '\n'});
    h.okno->PorizeniDat_MIClick();
    EXPECT_FALSE(h.vstup->isVisible());
    ASSERT_EQ(h.dialogy.zobrazene().size(), 1u);
    EXPECT_EQ(h.dialogy.zobrazene()[0].titulek, "Vstup dat za okrsek");
    EXPECT_EQ(h.dialogy.zobrazene()[0].ikona, Ikona::Chyba);
    // The error message names the file it could not load, and the file is left on disk.
    EXPECT_NE(h.dialogy.zobrazene()[0].text.find(h.okno->Okrsek().SouborVysledku('O').filename().string()),
              std::string::npos);
    EXPECT_TRUE(fs::exists(h.okno->Okrsek().SouborVysledku('O')));
}

TEST(PorizeniDat, WindowTakesTheMainWindowsCaptionAndPlace) {
    HlavniOkno h;
    h.okno->move(40, 30);
    // Position and modality can only be checked while the modal window is open, hence the timer;
    // the next question, if any, is answered Ano before the close.
    QTimer::singleShot(0, h.vstup, [&] {
        EXPECT_EQ(h.vstup->pos(), h.okno->pos());
        EXPECT_TRUE(h.vstup->isModal());
        h.dialogy.dalsiOdpoved(Odpoved::Ano);
        h.vstup->close();
    });
    // trigger runs the command and returns only after the modal window has closed, so its title is
    // checked afterwards.
    test::prvek<QAction>(*h.okno, "PorizeniDat_MI")->trigger();
    EXPECT_EQ(h.vstup->windowTitle(), "Vstup dat za okrsek - " + h.okno->windowTitle());
    EXPECT_FALSE(h.vstup->isVisible());
}

}  // namespace
