#pragma once
// The entry window opened on a made-up precinct, with a stand-in for the main window: its
// check run is the real one (without the printed protocol), the export command is counted,
// the dialogs are recorded and the error messages answered from a queue.
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <deque>
#include <memory>

#include "commission/checks/prikaz_kontrol.h"
#include "commission/entry/porizeni/tests/pripravek.h"
#include "common/okna/dialogy.h"
#include "common/okna/sedit.h"
#include "common/okna/tests/klavesy.h"
#include "hlaska.h"
#include "mrizka.h"
#include "vstupniokno.h"

namespace vx::test {

// One message as the dialog showed it.
struct ZobrazenaHlaska {
    QString nadpis;   // "Chyba č. 14"
    QString text;     // the message line
    QColor barva;
    QString tlacitko;  // "&Ignorovat" or "&Potvrdit"
    QString pole;      // the focused control while it was shown
    int stranka = 0;
};

struct OknoVstupu {
    PripravenyOkrsek o;
    ui::TestovaciDialogy dialogy;
    ui::PouzijDialogy pouzij{dialogy};
    QWidget hlavni;
    std::unique_ptr<ui::TR_Vstupni_Form> okno;
    int kontrol = 0;
    int exportu = 0;
    int vybranoPriExportu = 0;
    int napoveda = 0;  // the help context last asked for
    std::vector<ZobrazenaHlaska> hlasky;
    std::deque<bool> odpovedi;  // answers to the message dialog: true "&Opravit"; empty: "&Ignorovat"

    explicit OknoVstupu(const ukazka::Volby& v = {}) : o(v) {
        hlavni.setWindowTitle(QStringLiteral("Volba prezidenta republiky - pořízení dat okrskovými volebními komisemi"));
        ui::VazbaVstupu vazba;
        vazba.K = &o.k;
        vazba.hlavniOkno = &hlavni;
        vazba.DnyVoleb = [] { return std::string("13.01. - 14.01.2023"); };
        vazba.Kontroly = [this] {
            ++kontrol;
            return vx::Kontroly(o.k, o.klic);
        };
        vazba.ExportTisk = [this] {
            ++exportu;
            vybranoPriExportu = o.k.Vybrano;
        };
        vazba.Napoveda = [this](int kontext) { napoveda = kontext; };
        vazba.Hodiny = o.hodiny;
        vazba.Nahoda = o.nahoda;
        okno = std::make_unique<ui::TR_Vstupni_Form>(std::move(vazba));
        okno->ZobrazHlasku = [this](ui::THlaskaF& d) {
            QWidget* f = okno->focusWidget();
            hlasky.push_back({d.ChybaL->text(), d.HlaskaL->text(), d.aktColor, d.IgnorovatBtn->text(),
                              f ? f->objectName() : QString(), okno->R_TN_T1->currentIndex()});
            if (odpovedi.empty()) return false;
            const bool a = odpovedi.front();
            odpovedi.pop_front();
            return a;
        };
    }

    void otevri() {
        okno->Otevri();
        QApplication::setActiveWindow(okno.get());
        cekej();
    }
    // Lets the deferred work run: Enter moving on, the raised messages.
    static void cekej() {
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
    }
    QWidget* fokus() const { return QApplication::focusWidget(); }
    QString jmenoFokusu() const { return fokus() ? fokus()->objectName() : QString(); }
    int stranka() const { return okno->R_TN_T1->currentIndex(); }

    // Types a text into the focused control as key events.
    void pis(const QString& text) {
        pisDoFokusu(text, [this] { return fokus(); });
    }
    void klavesa(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(fokus() ? fokus() : okno.get(), k, m);
        cekej();
    }
    // Types into the focused field and presses Enter.
    void zadej(const QString& text) {
        pis(text);
        klavesa(Qt::Key_Return);
    }
    // Puts the focus on a control as a click would.
    void klikni(QWidget* w) {
        w->setFocus(Qt::MouseFocusReason);
        cekej();
    }
    // Page II from page I, and the totals typed from its first field on, each with Enter.
    void naStranu1(std::initializer_list<const char*> hodnoty) {
        klavesa(Qt::Key_PageDown);
        for (const char* h : hodnoty) zadej(QString::fromUtf8(h));
    }
    std::vector<int> cislaHlasek() const {
        std::vector<int> v;
        for (const auto& h : hlasky) {
            const QString n = h.nadpis;
            QString c;
            for (const QChar ch : n)
                if (ch.isDigit()) c += ch;
            v.push_back(c.toInt());
        }
        return v;
    }
};

}  // namespace vx::test
