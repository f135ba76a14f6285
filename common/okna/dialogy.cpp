#include "common/okna/dialogy.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <exception>

#include "common/okna/okna.h"

namespace vx::ui {

namespace {
SluzbaDialogu* g_sluzba = nullptr;
}  // namespace

Odpoved QtDialogy::zobraz(const Zprava& z, QWidget* rodic) {
    QMessageBox box(rodic);
    box.setWindowTitle(z.titulek.empty() ? QApplication::applicationDisplayName() : QString::fromStdString(z.titulek));
    box.setText(naRadky(z.text));
    switch (z.ikona) {
    case Ikona::Zadna: box.setIcon(QMessageBox::NoIcon); break;
    case Ikona::Varovani: box.setIcon(QMessageBox::Warning); break;
    case Ikona::Otazka: box.setIcon(QMessageBox::Question); break;
    case Ikona::Informace: box.setIcon(QMessageBox::Information); break;
    case Ikona::Chyba: box.setIcon(QMessageBox::Critical); break;
    }
    if (z.tlacitka == Tlacitka::AnoNe) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(z.vychozi == Odpoved::Ne ? QMessageBox::No : QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::No);
        return box.exec() == QMessageBox::Yes ? Odpoved::Ano : Odpoved::Ne;
    }
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
    return Odpoved::OK;
}

Odpoved TestovaciDialogy::zobraz(const Zprava& z, QWidget*) {
    zobrazene_.push_back(z);
    if (z.tlacitka == Tlacitka::OK) return Odpoved::OK;
    if (odpovedi_.empty()) return Odpoved::Ano;
    const Odpoved o = odpovedi_.front();
    odpovedi_.pop_front();
    return o;
}

SluzbaDialogu& dialogy() {
    static QtDialogy vychozi;
    return g_sluzba ? *g_sluzba : vychozi;
}

SluzbaDialogu* nastavDialogy(SluzbaDialogu* s) {
    SluzbaDialogu* p = g_sluzba;
    g_sluzba = s;
    return p;
}

void zprava(const std::string& text, const std::string& titulek, Ikona ikona, QWidget* rodic) {
    dialogy().zobraz(Zprava{text, titulek, ikona, Tlacitka::OK}, rodic);
}

bool otazka(const std::string& text, const std::string& titulek, Ikona ikona, QWidget* rodic) {
    return dialogy().zobraz(Zprava{text, titulek, ikona, Tlacitka::AnoNe}, rodic) == Odpoved::Ano;
}

bool bezpecne(const std::string& titulek, QWidget* rodic, const std::function<void()>& telo) noexcept {
    std::string text;
    try {
        telo();
        return true;
    } catch (const std::exception& e) {
        text = e.what();
    } catch (...) {
        text = "Neočekávaná chyba programu.";
    }
    if (text.empty()) text = "Neočekávaná chyba programu.";
    try {
        zprava(text, titulek, Ikona::Chyba, rodic);
    } catch (...) {
        // Nothing more can be told to the user; the handler still ends quietly.
    }
    return false;
}

}  // namespace vx::ui
