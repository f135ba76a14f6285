/*
 * Asks how many copies of the T/1 record to print. Each time the window is shown, the field is
 * reset to "2". OK converts its text with PocetKopii and stores the result in KopieZapisu_.
 * closeEvent refuses any close that OK did not start, and reject is overridden to do nothing, so
 * the dialog has no way out except OK.
 */
#include "common/tisk/pocetkopii.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <cmath>

#include "common/okna/okna.h"
#include "common/okna/sedit.h"

namespace vx::tisk {

TZ_PocetKopii_F::TZ_PocetKopii_F(QWidget* rodic)
    : QDialog(rodic, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setWindowTitle(QStringLiteral("Tisk zápisu"));
    setFixedSize(330, 130);

    Z_PocetKopii_Lbl1 = new QLabel(QStringLiteral("Zadejte počet kopií při tisku zápisu T/1:"), this);
    Z_PocetKopii_Lbl1->setGeometry(16, 16, 250, 20);
    Z_PocetKopii_Lbl2 = new QLabel(QStringLiteral("(bude automaticky vytištěno min. 1krát)"), this);
    Z_PocetKopii_Lbl2->setGeometry(16, 40, 300, 20);

    Z_PocetKopii_SE = new ui::TSEdit(this);
    // With one character allowed, only a single digit can be typed.
    Z_PocetKopii_SE->setMaxLength(1);
    Z_PocetKopii_SE->setValueType(ui::TValueType::vtString);
    Z_PocetKopii_SE->setAlignment(ui::TAlignment::taCenter);
    Z_PocetKopii_SE->setDefaultValue(QStringLiteral("2"));
    Z_PocetKopii_SE->setText(QStringLiteral("2"));
    Z_PocetKopii_SE->setGeometry(272, 14, 36, 24);
    Z_PocetKopii_SE->setAccessibleName(QStringLiteral("Počet kopií zápisu T/1"));
    Z_PocetKopii_Lbl1->setBuddy(Z_PocetKopii_SE);

    Z_PKOK_Btn = new QPushButton(QStringLiteral("OK"), this);
    Z_PKOK_Btn->setGeometry(127, 84, 75, 28);
    // Enter in the field moves on to OK, and Enter there presses it; OK does not look chosen
    // while the field has the keyboard.
    ui::bezVychozihoTlacitka(this);
    connect(Z_PKOK_Btn, &QPushButton::clicked, this, [this] { Z_PKOK_BtnClick(); });
}

// With one character, the two comparisons let only the digits 1 to 9 through. A longer text such
// as "1a" passes both comparisons, but toInt then fails and the result is one copy.
int TZ_PocetKopii_F::PocetKopii(const QString& text) {
    // Texts that sort before "1" (a "0", nothing, a punctuation mark) or after "9" (a letter)
    // give one copy.
    if (QString::compare(text, QStringLiteral("1")) < 0 || QString::compare(text, QStringLiteral("9")) > 0) return 1;
    bool ok = false;
    const int n = text.toInt(&ok);
    return ok ? n : 1;
}

void TZ_PocetKopii_F::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    FormShow();
}

void TZ_PocetKopii_F::FormShow() {
    // Centres the dialog on its own screen, or on the primary screen if it has none. If neither
    // exists, the position is left unchanged.
    if (const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen()) {
        const QRect g = s->geometry();
        move(static_cast<int>(std::lround(g.width() / 2.0 - width() / 2.0)),
             static_cast<int>(std::lround(g.height() / 2.0 - height() / 2.0)));
    }
    // Every showing starts again at two copies, whatever the previous run chose.
    Z_PocetKopii_SE->setText(QStringLiteral("2"));
    KopieZapisu_ = 2;
    Z_PocetKopii_SE->setFocus();
}

void TZ_PocetKopii_F::Z_PKOK_BtnClick() {
    const QString text = Z_PocetKopii_SE->text();
    const int n = PocetKopii(text);
    // Shows the value that will be used: a text like "0" or "x" is replaced by "1".
    if (n == 1 && text != QStringLiteral("1")) Z_PocetKopii_SE->setText(QStringLiteral("1"));
    KopieZapisu_ = n;
    // zavrit_ is true only while accept() runs, so closeEvent lets through a close that comes from
    // it and ignores all others.
    zavrit_ = true;
    accept();
    zavrit_ = false;
}

void TZ_PocetKopii_F::closeEvent(QCloseEvent* e) {
    if (zavrit_)
        QDialog::closeEvent(e);
    else
        e->ignore();
}

}  // namespace vx::tisk
