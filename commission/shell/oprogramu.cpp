/*
 * Builds the fixed-size About box: a raised panel holding the program's caption lines, its version
 * and a dashed rule, with an OK button below that accepts it. The window flags keep a title bar
 * without the default title-bar buttons. Each show centres the box.
 */
#include "commission/shell/oprogramu.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "common/okna/okna.h"

namespace vx::ui {

TZ_OProgramu_F::TZ_OProgramu_F(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setWindowTitle(QStringLiteral("O programu"));
    setFixedSize(420, 256);
    Panel = new QFrame(this);
    Panel->setFrameShape(QFrame::Panel);
    Panel->setFrameShadow(QFrame::Raised);
    Panel->setGeometry(8, 8, 401, 185);
    // Labels are children of Panel, so their x and y count from the panel's corner at (8, 8), not
    // from the dialog's.
    auto stitek = [this](int x, int y, const QString& text, const QFont& f, const QColor& barva) {
        auto* l = new QLabel(text, Panel);
        l->setFont(f);
        if (barva.isValid()) barvaTextu(l, barva);
        l->move(x, y);
        l->adjustSize();
        return l;
    };
    const QColor modra(0, 0, 255), cervena(255, 0, 0);
    Z_OProgramu_Lbl1 = stitek(56, 16, QStringLiteral("VOLBA PREZIDENTA REPUBLIKY"), pismo("MS Sans Serif", 16, true),
                              modra);
    Z_OProgramu_Lbl2 = stitek(52, 40, QStringLiteral("POŘÍZENÍ VÝSLEDKŮ HLASOVÁNÍ"), pismo("MS Sans Serif", 16, true),
                              cervena);
    Z_OProgramu_Lbl7 = stitek(70, 64, QStringLiteral("okrskovými volebními komisemi"), pismo("MS Sans Serif", 16, true),
                              cervena);
    Z_OProgramu_Lbl3 = stitek(172, 92, QStringLiteral("verze 3.0"), pismo("Arial", 13, true), QColor());
    // A line of 97 dashes used as a rule, pinned to width 388 and aligned left so that it spans
    // the panel from x 8 without running past its 401-pixel width.
    Z_OProgramu_Lbl6 = stitek(8, 108, QString(97, QLatin1Char('-')), font(), QColor());
    Z_OProgramu_Lbl6->setFixedWidth(388);
    Z_OProgramu_Lbl6->setAlignment(Qt::AlignLeft);
    Z_OProgramu_BBtn = new QPushButton(QStringLiteral("OK"), this);
    // Centred horizontally: (420 − 89) / 2 = 165.5, rounded down to 165.
    Z_OProgramu_BBtn->setGeometry(165, 208, 89, 33);
    Z_OProgramu_BBtn->setDefault(true);
    connect(Z_OProgramu_BBtn, &QPushButton::clicked, this, [this] { Z_OProgramu_BBtnClick(); });
}

void TZ_OProgramu_F::FormShow() { centruj(this); }

void TZ_OProgramu_F::Z_OProgramu_BBtnClick() { accept(); }

void TZ_OProgramu_F::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Centring follows the base show handling, so it runs on every show, not only the first.
    FormShow();
}

}  // namespace vx::ui
