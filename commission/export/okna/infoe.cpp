/*
 * Builds the export-information window with a fixed layout: a heading label, a wrapping text
 * label, a fingerprint label, the OK button and an eject button, the last two labels' worth hidden
 * at first. Callers fill TitulekInfo, TextInfo, OtiskInfo and OdebiranaJednotka and then show the
 * window; every showing goes through showEvent to FormShow, which copies those fields into the
 * labels. The eject button removes OdebiranaJednotka through the Jednotky given to the constructor
 * and reports the outcome in a message box while this window stays open.
 */
#include "commission/export/okna/infoe.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include "common/okna/dialogy.h"
#include "common/okna/okna.h"

namespace vx::ui {

namespace {

// The eject sign: a triangle over a bar.
QIcon ikonaVysunuti() {
    // A transparent 24×24 pixmap keeps only the drawn shape: a triangle with its apex at (12,3)
    // and base at y=14, then a bar from y=17 to y=21.
    QPixmap p(24, 24);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(30, 70, 150));
    g.drawPolygon(QPolygonF({QPointF(12, 3), QPointF(22, 14), QPointF(2, 14)}));
    g.drawRect(QRectF(2, 17, 20, 4));
    return QIcon(p);
}

}  // namespace

TZ_infoE_F::TZ_infoE_F(Jednotky& jednotky, QWidget* parent) : QDialog(parent), jednotky_(jednotky) {
    setWindowTitle(QStringLiteral("Export dat a tisk zápisu"));
    setFixedSize(460, 315);
    titulek2 = new QLabel(this);
    titulek2->setGeometry(10, 32, 440, 25);
    titulek2->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    titulek2->setFont(pismo("Arial", 16));
    titulek3 = new QLabel(this);
    titulek3->setGeometry(10, 80, 440, 145);
    titulek3->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    titulek3->setWordWrap(true);
    titulek3->setFont(pismo("Arial", 16, true));
    Otisk_Lbl = new QLabel(this);
    Otisk_Lbl->setGeometry(10, 236, 440, 22);
    Otisk_Lbl->setAlignment(Qt::AlignCenter);
    Otisk_Lbl->setFont(pismo("Arial", 14));
    // Stays hidden unless FormShow finds a nonempty OtiskInfo.
    Otisk_Lbl->hide();
    OK_Btn = new QPushButton(QStringLiteral("OK"), this);
    OK_Btn->setGeometry(175, 274, 111, 33);
    // As the default button, OK takes Enter from every control that is not itself an auto-default
    // button.
    OK_Btn->setDefault(true);
    connect(OK_Btn, &QPushButton::clicked, this, [this] { OK_BtnClick(); });
    Odebrat_Btn = new QPushButton(this);
    Odebrat_Btn->setGeometry(384, 274, 33, 33);
    Odebrat_Btn->setIcon(ikonaVysunuti());
    Odebrat_Btn->setIconSize(QSize(22, 22));
    Odebrat_Btn->setToolTip(QStringLiteral("Bezpečně odebrat USB disk"));
    Odebrat_Btn->setAccessibleName(QStringLiteral("Bezpečně odebrat USB disk"));
    // Enter on the focused eject button ejects; elsewhere Enter is "OK".
    Odebrat_Btn->setAutoDefault(true);
    Odebrat_Btn->hide();
    // The button's own text goes to bezpecne as a title; when removal ends in an error, the tests
    // expect that error under this title with the error icon.
    connect(Odebrat_Btn, &QPushButton::clicked, this,
            [this] { bezpecne("Bezpečně odebrat USB disk", this, [this] { Odebrat_BBtnClick(); }); });
}

void TZ_infoE_F::FormShow() {
    centruj(this);
    // naRadky turns the "\r" breaks of the fields into the "\n" breaks the tests read back from
    // the labels.
    titulek2->setText(naRadky(TitulekInfo));
    titulek3->setText(naRadky(TextInfo));
    // A long mount point must not push the last lines out of the label: smaller letters then.
    for (int px = 16; px >= 11; --px) {
        titulek3->setFont(pismo("Arial", px, true));
        if (titulek3->heightForWidth(titulek3->width()) <= titulek3->height()) break;
    }
    Otisk_Lbl->setText(OtiskInfo.empty() ? QString()
                                         : QStringLiteral("Otisk souboru: ") + QString::fromStdString(OtiskInfo));
    Otisk_Lbl->setVisible(!OtiskInfo.empty());
    // With focus on OK, Enter closes the window unless the user has tabbed to the eject button.
    OK_Btn->setFocus();
}

// For a medium rooted at /media/VOLBY this gives "Odebrán vyjímatelný disk /media/VOLBY.".
std::string TZ_infoE_F::zpravaOdebrano(const TZarExp& z) {
    return "Odebrán vyjímatelný disk " + z.Koren.string() + ".";
}

void TZ_infoE_F::Odebrat_BBtnClick() {
    // A false result selects the fixed failure text; either message is shown over this window with
    // no icon.
    const bool odebrano = jednotky_.OdeberJednotku(OdebiranaJednotka);
    zprava(odebrano ? zpravaOdebrano(OdebiranaJednotka) : kOdebraniSeNepovedlo, "", Ikona::Zadna, this);
}

void TZ_infoE_F::showEvent(QShowEvent* e) {
    // The base handler runs first, then FormShow, so a window hidden and shown again shows the
    // fields as they are now.
    QDialog::showEvent(e);
    FormShow();
}

}  // namespace vx::ui
