// What the installer's window shows: on every panel the longest value of every field, typed
// key by key, stands whole in the field, and every control the keyboard reaches is drawn
// differently while it has the focus. Runs at scale 1 and, as a separate ctest entry, at 2.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <map>

#include "common/okna/dialogy.h"
#include "common/okna/tests/klavesy.h"
#include "common/okna/tests/vzhled.h"
#include "installer/okno/form1.h"
#include "installer/okno/tests/prvky.h"
#include "tests/podpora/instalacni_sady.h"

namespace vx::test {
namespace {

using ui::TForm1;
using ui::TSEdit;

void zpracujUdalosti() {
    for (int i = 0; i < 4; ++i) QApplication::processEvents();
}

class OknoInstalatoru : public ::testing::Test {
protected:
    Uzivatel uzivatel;
    DocasnaSlozka d;
    ui::TestovaciDialogy dialogy;
    ui::PouzijDialogy pouzij{dialogy};
    std::unique_ptr<TForm1> okno;

    // The window of a precinct kit on its first panel, shown with the focus.
    TForm1& spust() {
        const fs::path sada = d / "sada";
        const fs::path disk = d / "disk";
        fs::create_directories(disk);
        sestavSadu(sada);
        instalator::Prostredi p;
        p.jeTiskarna = [] { return true; };
        p.pevnaSirka = [](std::string_view r) { return r == "Courier New"; };
        p.hodiny = [] { return den(2023, 1, 13); };
        okno = std::make_unique<TForm1>(sada / "ZOdozav", p);
        okno->Mista = [disk] { return std::vector<instalator::MistoInstalace>{{disk, disk, "ext4", 5'000'000'000}}; };
        okno->KonecProgramu = [](int) {};
        okno->Inicializace();
        okno->show();
        QApplication::setActiveWindow(okno.get());
        zpracujUdalosti();
        return *okno;
    }

    // One content panel alone, as the wizard shows them one at a time.
    void ukaz(QWidget* panel) {
        for (QWidget* p : panely()) p->setVisible(p == panel);
        zpracujUdalosti();
    }

    std::vector<QWidget*> panely() const { return test::panely(*okno); }
};

// The longest value of each field: as many characters as it takes, the widest letter where it
// takes letters (upper case, as these fields show them); for fields without a limit the longest
// their purpose gives: a folder on a place that UDisks mounts for a long user name and volume
// label, the case number and a protocol line of the test panel.
const std::map<QString, QString>& nejdelsi() {
    static const std::map<QString, QString> m = {
        {"EInstalovatNaDisk", "W"},
        {"EAdresar", "/run/media/predsedkyne-okrskove-komise/VOLBY PREZIDENTA 2023 - DATA KOMISE/Davor"},
        {"EKolo", "2"},
        {"ECisloObce", "999999"},
        {"ECisloOkrsku", "99999"},
        {"EStanice", "99"},
        {"ECisloPM", "999"},
        {"EHesloSpravce", QString(15, QLatin1Char('W'))},
        {"EOpakovaniHesla", QString(15, QLatin1Char('W'))},
        {"EInstaluje", QString(15, QLatin1Char('W'))},
        {"ETCase", "99"},
        {"ETP1", "Zkouška tisku protokolu na tiskárně PDF"},
        {"ETP2", "Zkouška tisku protokolu na tiskárně PDF"},
        {"ETP3", "Zkouška tisku protokolu na tiskárně PDF"},
        {"ETP4", "Zkouška tisku protokolu na tiskárně PDF"},
    };
    return m;
}

TEST_F(OknoInstalatoru, TheLongestValueOfEveryFieldIsShownWhole) {
    TForm1& o = spust();
    // only what the fields show: the rules of leaving them (which put the focus back into a
    // field whose value they refuse) are not asked
    for (TSEdit* e : o.findChildren<TSEdit*>()) e->OnExit = nullptr;
    int poli = 0;
    for (QWidget* panel : panely()) {
        ukaz(panel);
        const QList<TSEdit*> pole = panel->findChildren<TSEdit*>();
        for (TSEdit* e : pole) {
            const auto it = nejdelsi().find(e->objectName());
            ASSERT_NE(it, nejdelsi().end()) << "pole bez nejdelší hodnoty: " << e->objectName().toStdString();
            if (e->isReadOnly() || e->focusPolicy() == Qt::NoFocus || !e->isEnabled()) {
                e->setText(it->second);  // the program fills it
            } else {
                e->setFocus(Qt::TabFocusReason);
                zpracujUdalosti();
                ASSERT_TRUE(e->hasFocus()) << e->objectName().toStdString();
                e->selectAll();
                pisDo(e, it->second);
            }
            EXPECT_EQ(e->text(), it->second) << e->objectName().toStdString();
            EXPECT_TRUE(celyText(e));
            ++poli;
        }
        // and once the focus has gone, which a field of two lines shows wrapped
        prvek<QLabel>(o, "Panel1")->setFocus();
        for (TSEdit* e : pole) {
            if (e->Zalamovat()) {
                ASSERT_FALSE(e->hasFocus());
                EXPECT_TRUE(celyText(e));
            }
        }
    }
    EXPECT_EQ(poli, static_cast<int>(nejdelsi().size()));
    EXPECT_TRUE(prvek<TSEdit>(o, "EAdresar")->Zalamovat());
}

// The memo under the folder field keeps its whole text after the field grew to two lines.
TEST_F(OknoInstalatoru, TheHelpTextOfTheDiskPanelIsWhole) {
    TForm1& o = spust();
    ukaz(prvek<QWidget>(o, "PDiskAdresar"));
    // the plain text layout counts lines: each line's height, and the document's margin above and below
    const QPlainTextEdit* m = prvek<QPlainTextEdit>(o, "MDiskAdresar");
    const double radku = m->document()->size().height();
    EXPECT_EQ(radku, 8);
    EXPECT_LE(radku * m->fontMetrics().lineSpacing() + 2 * m->document()->documentMargin(), m->viewport()->height());
    const QPlainTextEdit* napoveda = prvek<QPlainTextEdit>(o, "MDiskAdresar");
    EXPECT_LE(prvek<TSEdit>(o, "EAdresar")->geometry().bottom(), napoveda->geometry().top());
    EXPECT_LE(napoveda->geometry().bottom(), prvek<QWidget>(o, "PDiskAdresar")->height());
}

TEST_F(OknoInstalatoru, EveryFocusableControlShowsWhereTheKeysGo) {
    TForm1& o = spust();
    int ovladacu = 0;
    for (QWidget* panel : panely()) {
        ukaz(panel);
        // the hidden buttons of a panel are shown by its rules; they are looked at too
        for (const char* n : {"BInstalovaOkrsek", "BInstalovatPM", "CheckBox1"})
            if (QWidget* b = prvek<QWidget>(o, n); panel->isAncestorOf(b)) b->show();
        // the uninstaller lists the installed precincts, the first one current
        QListWidget* seznam = prvek<QListWidget>(o, "CheckListBox1");
        if (panel == prvek<QWidget>(o, "POdinstalace") && seznam->count() == 0) {
            seznam->addItems({"Prezident-Pořízení K1 00001", "Prezident-Pořízení K1 00002"});
            seznam->setCurrentRow(0);
        }
        for (QWidget* c : panel->findChildren<QWidget*>()) {
            if (!c->isVisible() || !c->isEnabled() || !(c->focusPolicy() & Qt::TabFocus) || c->focusProxy() ||
                !c->parentWidget() || c->parentWidget() != panel)
                continue;
            EXPECT_TRUE(fokusJeVidet(c, prvek<QLabel>(o, "Panel1"), zpracuj)) << panel->objectName().toStdString();
            ++ovladacu;
        }
    }
    EXPECT_GE(ovladacu, 20);
}

}  // namespace
}  // namespace vx::test
