/*
 * Builds and shows the modal message for one error of the checks catalogue. NastavHlasku fills the
 * heading, the message line and the second button's label, and picks blue for a warning or red for
 * an error. UkazHlasku then runs the dialog and returns Opravit. FormShow, called from showEvent,
 * resets Opravit to true and gives the focus to the correct button, and paintEvent draws a frame
 * in aktColor around the window.
 */
#include "commission/entry/hlaska.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include "commission/checks/chyby.h"
#include "common/text1250.h"
#include "common/okna/okna.h"
#include "common/okna/pipnuti.h"

namespace vx::ui {

// An empty parameter returns the short text alone. Example: a 63-character text with error 14
// gives mez 64 and zbyva 1, so only the blank of " (" is kept, followed by the parameter and ")".
// With error 96 there is never a closing parenthesis.
std::string TextHlasky(const std::string& zkrText, std::int32_t iChyba, const std::string& iParam) {
    if (iParam.empty()) return zkrText;
    const std::size_t delka = delkaZnaku(zkrText);
    const bool mezera = iChyba == 96;
    const std::string oddelovac = mezera ? " " : " (";
    const std::size_t mez = mezera ? 63 : 64;
    const std::size_t zbyva = delka >= mez ? 0 : mez - delka;
    std::string s = zkrText + oddelovac.substr(0, std::min(zbyva, oddelovac.size())) + iParam;
    if (!mezera) s += ")";
    return s;
}

THlaskaF::THlaskaF(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setWindowTitle(QStringLiteral("Pořízení dat"));
    setFixedSize(678, 140);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    HlaskaL = new QLabel(this);
    HlaskaL->setGeometry(8, 56, 662, 25);
    HlaskaL->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    HlaskaL->setFont(pismo("Arial", 16, true));

    ChybaL = new QLabel(this);
    ChybaL->setGeometry(154, 16, 369, 20);
    ChybaL->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    ChybaL->setFont(pismo("Arial", 16, true));

    OpravitBtn = new QPushButton(QStringLiteral("&Opravit"), this);
    OpravitBtn->setGeometry(202, 100, 97, 33);
    OpravitBtn->setFont(pismo("Arial", 13, true));
    // Enter presses the button that has the focus (there is no default button).
    OpravitBtn->setAutoDefault(true);
    IgnorovatBtn = new QPushButton(QStringLiteral("&Ignorovat"), this);
    IgnorovatBtn->setGeometry(370, 100, 105, 33);
    IgnorovatBtn->setFont(pismo("Arial", 13, true));
    IgnorovatBtn->setAutoDefault(true);

    connect(OpravitBtn, &QPushButton::clicked, this, [this] { OpravitBtnClick(); });
    connect(IgnorovatBtn, &QPushButton::clicked, this, [this] { IgnorovatBtnClick(); });
    obarvi(aktColor);
}

void THlaskaF::obarvi(const QColor& c) {
    barvaTextu(HlaskaL, c);
    barvaTextu(ChybaL, c);
}

void THlaskaF::NastavHlasku(std::int32_t iChyba, const std::string& iParam, bool iInfo, bool iPropust) {
    if (iInfo) {
        aktColor = QColor(0, 0, 255);
        ChybaL->setText(QStringLiteral("Upozornění (č. %1)").arg(iChyba));
        IgnorovatBtn->setText(QStringLiteral("&Potvrdit"));
    } else {
        aktColor = QColor(255, 0, 0);
        ChybaL->setText(QStringLiteral("Chyba č. %1").arg(iChyba));
        IgnorovatBtn->setText(iPropust ? QStringLiteral("&Potvrdit") : QStringLiteral("&Ignorovat"));
    }
    Ramecek(aktColor);
    obarvi(aktColor);
    // Without a catalogue set, a default-built TCisChyb is searched instead.
    const TChybaInfo info = ciselnik_ ? ciselnik_->NajdiChybu(iChyba) : TCisChyb().NajdiChybu(iChyba);
    HlaskaL->setText(QString::fromStdString(TextHlasky(info.ZkrText, iChyba, iParam)));
}

bool THlaskaF::UkazHlasku() {
    // exec runs only when the dialog is not already shown, so a call while it is visible returns
    // the current answer without a nested event loop.
    if (!isVisible()) exec();
    return Opravit;
}

// The frame colour is read from aktColor in paintEvent, so aktColor must be set before this is
// called.
void THlaskaF::Ramecek(const QColor&) { update(); }

void THlaskaF::paintEvent(QPaintEvent* e) {
    QDialog::paintEvent(e);
    QPainter p(this);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(aktColor, 5, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    // Painted after the base dialog, so the frame lies over the white background along the window
    // edge.
    p.drawRect(QRect(0, 0, width(), height()));
}

void THlaskaF::FormShow() {
    OpravitBtn->setFocus();
    // Reset on each showing so an earlier answer never carries over. A dialog closed other than by
    // Ignorovat, such as by Escape, which QDialog maps to reject, reports a correction.
    Opravit = true;
    centruj(this);
    pipni();
}

void THlaskaF::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    FormShow();
}

void THlaskaF::OpravitBtnClick() {
    Opravit = true;
    accept();
}

void THlaskaF::IgnorovatBtnClick() {
    Opravit = false;
    accept();
}

}  // namespace vx::ui
