#pragma once
// The entry window opened on a made-up precinct, with a stand-in for the main window: the
// session's check runs are counted (no protocol is printed), the export command is counted,
// the dialogs are recorded and the error messages answered from a queue.
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <deque>
#include <memory>
#include <optional>

#include "common/okna/tests/prvek.h"
#include "commission/checks/prikaz_kontrol.h"
#include "commission/okrsek/relace.h"
#include "commission/okrsek/tests/pripravek_okrsku.h"
#include "common/okna/dialogy.h"
#include "common/okna/sedit.h"
#include "common/okna/tests/klavesy.h"
#include "commission/entry/hlaska.h"
#include "commission/entry/mrizka.h"
#include "commission/entry/vstupniokno.h"

namespace vx::test {

// One message as the dialog showed it.
struct ZobrazenaHlaska {
    QString nadpis;  // "Chyba č. 14"
    QString text;    // the message line
    QColor barva;
    QString tlacitko;  // "&Ignorovat" or "&Potvrdit"
    QString pole;      // the focused control while it was shown
    int stranka = 0;
};

struct OknoVstupu : TOkrsek::Posluchac {
    PripravenyOkrsek o;
    ui::TestovaciDialogy dialogy;
    ui::PouzijDialogy pouzij{dialogy};
    QWidget hlavni;
    std::unique_ptr<ui::TR_Vstupni_Form> okno;
    int kontrol = 0;
    std::optional<DuvodKontrol> duvodKontrol;  // of the last check run
    int exportu = 0;
    std::optional<DuvodExportu> duvodExportu;  // of the last export started
    int napoveda = 0;                          // the help context last asked for
    std::vector<ZobrazenaHlaska> hlasky;
    std::deque<bool> odpovedi;  // answers to the message dialog: true "&Opravit"; empty: "&Ignorovat"

    explicit OknoVstupu(const ukazka::Volby& v = {}) : o(v) {
        hlavni.setWindowTitle(
            QStringLiteral("Volba prezidenta republiky - pořízení dat okrskovými volebními komisemi"));
        ui::VazbaVstupu vazba;
        vazba.hlavniOkno = &hlavni;
        vazba.ExportTisk = [this](DuvodExportu duvod) {
            ++exportu;
            duvodExportu = duvod;
        };
        vazba.Napoveda = [this](int kontext) { napoveda = kontext; };
        o.okrsek.Sleduj(this);
        okno = std::make_unique<ui::TR_Vstupni_Form>(o.okrsek, std::move(vazba));
        okno->ZobrazHlasku = [this](ui::THlaskaF& d) {
            QWidget* f = okno->focusWidget();
            hlasky.push_back({d.ChybaL->text(), d.HlaskaL->text(), d.aktColor, d.IgnorovatBtn->text(),
                              f ? f->objectName() : QString(),
                              test::prvek<QTabWidget>(*okno, "R_TN_T1")->currentIndex()});
            if (odpovedi.empty()) return false;
            const bool a = odpovedi.front();
            odpovedi.pop_front();
            return a;
        };
    }

    ~OknoVstupu() override { o.okrsek.Sleduj(nullptr); }
    void Zkontrolovano(DuvodKontrol duvod) override {
        ++kontrol;
        duvodKontrol = duvod;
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
    int stranka() const { return test::prvek<QTabWidget>(*okno, "R_TN_T1")->currentIndex(); }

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
