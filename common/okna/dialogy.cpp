/*
 * Shows messages and Yes/No questions through one replaceable service: dialogy() returns the
 * built-in QtDialogy unless nastavDialogy installed another, and the shortcuts zprava and otazka
 * build a Zprava and pass it there. QtDialogy builds a QMessageBox in Sestav and runs it modally,
 * mapping the clicked button to an Odpoved, while TestovaciDialogy records each message and pops
 * queued answers. bezpecne turns an exception from a command body into an error message through
 * the same path.
 */
#include "common/okna/dialogy.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <algorithm>
#include <exception>

#include "common/okna/okna.h"

namespace vx::ui {

namespace {
// Not owned; null means the built-in QtDialogy. The installed service must outlive its
// installation, since dialogy() hands out a reference to it.
SluzbaDialogu* g_sluzba = nullptr;
}  // namespace

namespace {

// A box without an icon keeps an indent on the left of its text where the icon would stand:
// the same room on the right and the text centred put it in the middle of the box.
void centrujText(QMessageBox& box) {
    // Relies on the label's object name inside QMessageBox; without that label or a grid layout
    // holding it, the box is left as it is.
    auto* text = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    auto* mrizka = qobject_cast<QGridLayout*>(box.layout());
    if (!text || !mrizka || mrizka->indexOf(text) < 0) return;
    const auto sloupec = [&](int i) {
        int r = 0, c = 0, rs = 0, cs = 0;
        mrizka->getItemPosition(i, &r, &c, &rs, &cs);
        return c;
    };
    const int sloupecTextu = sloupec(mrizka->indexOf(text));
    int odsazeni = 0;
    // Adds the width of each spacer in a column left of the text, plus the grid's horizontal
    // spacing (a negative value counts as 0), and gives the sum as the right margin, so the
    // centred text has the same room on both sides.
    for (int i = 0; i < mrizka->count(); ++i)
        if (mrizka->itemAt(i)->spacerItem() && sloupec(i) < sloupecTextu)
            odsazeni += mrizka->itemAt(i)->sizeHint().width() + std::max(0, mrizka->horizontalSpacing());
    text->setContentsMargins(0, 0, odsazeni, 0);
    text->setAlignment(Qt::AlignCenter);
}

}  // namespace

std::unique_ptr<QMessageBox> QtDialogy::Sestav(const Zprava& z, QWidget* rodic) {
    auto box = std::make_unique<QMessageBox>(rodic);
    box->setWindowTitle(z.titulek.empty() ? QApplication::applicationDisplayName() : QString::fromStdString(z.titulek));
    box->setText(naRadky(z.text));
    switch (z.ikona) {
    case Ikona::Zadna: box->setIcon(QMessageBox::NoIcon); break;
    case Ikona::Varovani: box->setIcon(QMessageBox::Warning); break;
    case Ikona::Otazka: box->setIcon(QMessageBox::Question); break;
    case Ikona::Informace: box->setIcon(QMessageBox::Information); break;
    case Ikona::Chyba: box->setIcon(QMessageBox::Critical); break;
    }
    if (z.ikona == Ikona::Zadna) centrujText(*box);
    if (z.tlacitka == Tlacitka::AnoNe) {
        box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box->setDefaultButton(z.vychozi == Odpoved::Ne ? QMessageBox::No : QMessageBox::Yes);
        // Escape always answers No, whichever button Enter presses.
        box->setEscapeButton(QMessageBox::No);
    } else {
        box->setStandardButtons(QMessageBox::Ok);
    }
    return box;
}

Odpoved QtDialogy::zobraz(const Zprava& z, QWidget* rodic) {
    const auto box = Sestav(z, rodic);
    const int vysledek = box->exec();
    // Any result other than Yes, Escape included, counts as Ne.
    if (z.tlacitka == Tlacitka::AnoNe) return vysledek == QMessageBox::Yes ? Odpoved::Ano : Odpoved::Ne;
    return Odpoved::OK;
}

Odpoved TestovaciDialogy::zobraz(const Zprava& z, QWidget*) {
    zobrazene_.push_back(z);
    // An OK message never takes from the queue, so queued answers go only to questions, in their
    // order.
    if (z.tlacitka == Tlacitka::OK) return Odpoved::OK;
    if (odpovedi_.empty()) return Odpoved::Ano;
    const Odpoved o = odpovedi_.front();
    odpovedi_.pop_front();
    return o;
}

SluzbaDialogu& dialogy() {
    // Built on first use and kept for the program's lifetime; a test service only shadows it while
    // g_sluzba is set.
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
    // An exception whose what() is empty still gets the general message.
    if (text.empty()) text = "Neočekávaná chyba programu.";
    // Showing the message can throw too; catching it keeps the noexcept promise, whose breach
    // would end the program.
    try {
        zprava(text, titulek, Ikona::Chyba, rodic);
    } catch (...) {
        // Nothing more can be told to the user; the handler still ends quietly.
    }
    return false;
}

}  // namespace vx::ui
