/*
 * Builds the date and time dialog from labels placed at fixed positions and an OK button that
 * accepts it. Each show centres the dialog, fills the date and time from Hodiny at once and starts
 * a one-second timer that refreshes them; each hide stops that timer, so it only runs while the
 * dialog is visible.
 */
#include "commission/shell/info.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "common/okna/okna.h"

namespace vx::ui {

TZ_Info_F::TZ_Info_F(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Informace"));
    resize(542, 221);
    const QColor cervena(255, 0, 0);
    // An invalid colour, the default, leaves the label's own text colour; adjustSize fits each
    // label to the text it is built with.
    auto stitek = [this](int x, int y, const QString& text, int pixely, bool tucne, const QColor& barva = QColor()) {
        auto* l = new QLabel(text, this);
        l->setFont(pismo("Arial", pixely, tucne));
        if (barva.isValid()) barvaTextu(l, barva);
        l->move(x, y);
        l->adjustSize();
        return l;
    };
    Label1 = stitek(216, 20, QStringLiteral("Datum:"), 16, false);
    // Built empty, so these two labels get their text and width only when datumCasTimerTimer first
    // runs.
    Datum_LBL = stitek(280, 20, QString(), 16, true);
    Label2 = stitek(235, 52, QStringLiteral("Čas:"), 16, false);
    Cas_LBL = stitek(280, 52, QString(), 16, true);
    Label3 = stitek(88, 84, QStringLiteral("Zkontrolujte zobrazený datum a čas s aktuálním,"), 16, true, cervena);
    Label4 = stitek(57, 116, QStringLiteral("v případě zjištění rozdílu si datum a čas před zpracováním upravte,"), 13,
                    true);
    Label5 = stitek(151, 140, QStringLiteral("tyto údaje jsou součástí zápisu."), 16, true, cervena);
    Z_OK_Btn = new QPushButton(QStringLiteral("OK"), this);
    Z_OK_Btn->setGeometry(421, 180, 105, 33);
    Z_OK_Btn->setDefault(true);
    connect(Z_OK_Btn, &QPushButton::clicked, this, [this] { Z_OK_BtnClick(); });
    // It can be made larger, but not so small that its texts or its button would be cut off.
    setMinimumSize(542, 221);
    datumCasTimer = new QTimer(this);
    datumCasTimer->setInterval(1000);
    connect(datumCasTimer, &QTimer::timeout, this, [this] { datumCasTimerTimer(); });
}

void TZ_Info_F::FormShow() {
    centruj(this);
    // Filled before the timer starts; otherwise both labels would stay empty for the first second
    // after showing.
    datumCasTimerTimer();
    datumCasTimer->start();
}

void TZ_Info_F::datumCasTimerTimer() {
    const QDateTime t = Hodiny();
    Datum_LBL->setText(t.toString(QStringLiteral("dd.MM.yyyy")));
    // Resized after each new text because the label was sized for empty text; without this a date
    // such as "14.01.2023" would be cut off.
    Datum_LBL->adjustSize();
    Cas_LBL->setText(t.toString(QStringLiteral("hh:mm")));
    Cas_LBL->adjustSize();
}

void TZ_Info_F::Z_OK_BtnClick() { accept(); }

void TZ_Info_F::FormHide() { datumCasTimer->stop(); }

void TZ_Info_F::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    FormShow();
}

void TZ_Info_F::hideEvent(QHideEvent* e) {
    // Stops the timer before the base hide handling, so no tick updates a dialog that is no longer
    // shown.
    FormHide();
    QDialog::hideEvent(e);
}

}  // namespace vx::ui
