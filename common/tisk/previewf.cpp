/*
 * Builds the preview window: a toolbar row (zoom, page buttons, page label, printer set-up, print,
 * close) above a TPrintPreview that takes the remaining space. As a print target, the layout calls
 * ZacatekTisku, then VratCanvas once per page, then KonecTisku. The set-up button fills a
 * NastaveniTiskarny from the page count, range and copies, and passes it to PrintDialog. Confirmed
 * values are copied back and later handed to PrintPreview when printing. dialogTiskarnyQt is the
 * default PrintDialog and is also used by VyberTiskarny.
 */
#include "common/tisk/previewf.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QKeyEvent>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/okna/dialogy.h"
#include "common/tisk/tiskarna.h"

namespace vx::tisk {

namespace {

// A small printer pictogram for the printer set-up button.
QIcon ikonaTiskarny() {
    QPixmap pm(20, 20);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel coordinates below put one-pixel antialiased outlines on pixel centres, so
    // they stay sharp.
    p.setPen(QPen(QColor(40, 40, 40), 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(5.5, 1.5, 9, 6));  // paper in
    p.setBrush(QColor(150, 150, 160));
    p.drawRoundedRect(QRectF(1.5, 7.5, 17, 7), 1.5, 1.5);  // body
    p.setBrush(Qt::white);
    p.drawRect(QRectF(5.5, 12.5, 9, 6));  // paper out
    p.setPen(QColor(60, 60, 60));
    p.drawLine(QPointF(7, 15), QPointF(13, 15));
    p.drawLine(QPointF(7, 17), QPointF(12, 17));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 180, 40));
    p.drawEllipse(QPointF(15.5, 10), 1, 1);
    return QIcon(pm);
}

QToolButton* tlacitko(QWidget* rodic, QStyle::StandardPixmap ikona, const QString& hint) {
    auto* b = new QToolButton(rodic);
    b->setIcon(rodic->style()->standardIcon(ikona));
    b->setToolTip(hint);
    b->setAccessibleName(hint);  // a picture alone says nothing to a screen reader
    b->setAutoRaise(true);
    // Clicking a page button leaves keyboard focus where it was.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

}  // namespace

bool dialogTiskarnyQt(NastaveniTiskarny& n, QWidget* rodic) {
    QPrinter printer(QPrinter::HighResolution);
    // An empty name keeps the printer QPrinter starts with.
    if (!n.tiskarna.empty()) printer.setPrinterName(QString::fromStdString(n.tiskarna));
    // The dialog never shows fewer than one copy.
    printer.setCopyCount(std::max(1, n.kopie));
    QPrintDialog d(&printer, rodic);
    d.setOption(QAbstractPrintDialog::PrintToFile, false);
    // The dialog only chooses printer, pages and copies; nothing is printed when it is
    // confirmed, so neither its caption nor its confirm button may say "Tisk".
    d.setWindowTitle(QString::fromStdString(n.titulek));
    if (auto* tlacitka = d.findChild<QDialogButtonBox*>())
        if (QPushButton* ok = tlacitka->button(QDialogButtonBox::Ok))
            ok->setText(QString::fromUtf8(kPotvrzeniTiskarny));
    // The page range is offered only when maxStrana is positive; VyberTiskarny passes 0.
    d.setOption(QAbstractPrintDialog::PrintPageRange, n.maxStrana > 0);
    if (n.maxStrana > 0) {
        d.setMinMax(n.minStrana, n.maxStrana);
        d.setFromTo(n.od, n.doStrany);
        // The range is preselected only when it differs from the full span. For example, pages 2
        // to 5 of 5 preselect PageRange, while 1 to 5 opens with all pages.
        if (n.od != n.minStrana || n.doStrany != n.maxStrana) d.setPrintRange(QAbstractPrintDialog::PageRange);
    }
    // On cancel, n is left untouched.
    if (d.exec() != QDialog::Accepted) return false;
    n.tiskarna = printer.printerName().toStdString();
    n.kopie = printer.copyCount();
    // od and doStrany are read even when all pages were chosen. rozsah tells the caller which
    // applies.
    n.rozsah = d.printRange() == QAbstractPrintDialog::PageRange;
    n.od = d.fromPage();
    n.doStrany = d.toPage();
    return true;
}

TpreviewF::TpreviewF(QWidget* rodic) : QDialog(rodic) {
    setWindowTitle(QStringLiteral("Preview"));
    setProperty("HelpContext", HelpContext);
    setMinimumWidth(600);
    resize(801, 412);

    previewP = new QWidget(this);
    previewP->setFixedHeight(29);

    LupaL = new QLabel(QStringLiteral("Lupa:"), previewP);
    QFont tucne = LupaL->font();
    tucne.setBold(true);
    LupaL->setFont(tucne);
    LupaL->move(8, 7);

    zoomCB = new QComboBox(previewP);
    zoomCB->addItems({QStringLiteral("50%"), QStringLiteral("100%"), QStringLiteral("Celá šířka"),
                      QStringLiteral("Celá strana"), QStringLiteral("1000%")});
    zoomCB->setToolTip(QStringLiteral("Změna náhledu"));
    zoomCB->setGeometry(46, 3, 100, 23);
    // Index 2 is "Celá šířka", matching the zsZoomToWidth state that FormShow sets.
    zoomCB->setCurrentIndex(2);

    firstSB = tlacitko(previewP, QStyle::SP_MediaSkipBackward, QStringLiteral("První strana"));
    priorSB = tlacitko(previewP, QStyle::SP_MediaSeekBackward, QStringLiteral("Předchozí strana"));
    nextSB = tlacitko(previewP, QStyle::SP_MediaSeekForward, QStringLiteral("Následující strana"));
    lastSB = tlacitko(previewP, QStyle::SP_MediaSkipForward, QStringLiteral("Poslední strana"));
    // Tool buttons are placed 25 apart from x = 156, so x ends at 256 and the page label starts at
    // 268.
    int x = 156;
    for (QToolButton* b : {firstSB, priorSB, nextSB, lastSB}) {
        b->setGeometry(x, 3, 24, 23);
        x += 25;
    }

    pageNL = new QLabel(QStringLiteral("Strana"), previewP);
    pageNL->setGeometry(x + 12, 3, 200, 23);

    printerSetupSB = new QToolButton(previewP);
    printerSetupSB->setIcon(ikonaTiskarny());
    printerSetupSB->setToolTip(QStringLiteral("Nastavení tiskárny"));
    printerSetupSB->setAccessibleName(printerSetupSB->toolTip());
    printerSetupSB->setAutoRaise(true);
    // Set-up, print and close are only sized here; FormResize positions them from the right edge.
    printerSetupSB->resize(25, 25);

    printBtn = new QPushButton(QStringLiteral("Tisk"), previewP);
    printBtn->setToolTip(QStringLiteral("Tisk dle nastavení"));
    printBtn->resize(75, 25);

    zavritBtn = new QPushButton(QStringLiteral("Zavřít"), previewP);
    zavritBtn->setToolTip(QStringLiteral("Ukončení náhledu"));
    zavritBtn->resize(75, 25);
    // No default button: Enter presses only the focused button (keyPressEvent), so nobody
    // prints by accident.
    zavritBtn->setAutoDefault(false);
    printBtn->setAutoDefault(false);

    PrintPreview = new TPrintPreview(this);
    PrintPreview->setPrintJobTitle("DAVOR");
    PrintPreview->Font.nazev = "Arial";
    // Whenever the preview reports a change, the page label and paging buttons are refreshed.
    PrintPreview->OnChange = [this] { PrintPreviewChange(); };

    auto* rozvrzeni = new QVBoxLayout(this);
    rozvrzeni->setContentsMargins(0, 0, 0, 0);
    rozvrzeni->setSpacing(0);
    rozvrzeni->addWidget(previewP);
    rozvrzeni->addWidget(PrintPreview, 1);

    connect(zoomCB, qOverload<int>(&QComboBox::activated), this, [this](int i) { zoomCBChange(i); });
    connect(firstSB, &QToolButton::clicked, this, [this] { firstSBClick(); });
    connect(priorSB, &QToolButton::clicked, this, [this] { priorSBClick(); });
    connect(nextSB, &QToolButton::clicked, this, [this] { nextSBClick(); });
    connect(lastSB, &QToolButton::clicked, this, [this] { lastSBClick(); });
    // Both reach the printer side; whatever fails there is told, never thrown on.
    connect(printerSetupSB, &QToolButton::clicked, this,
            [this] { ui::bezpecne(kTitulekTisku, this, [this] { printerSetupSBClick(); }); });
    connect(printBtn, &QPushButton::clicked, this,
            [this] { ui::bezpecne(kTitulekTisku, this, [this] { TiskBtnClick(); }); });
    connect(zavritBtn, &QPushButton::clicked, this, [this] { zavritBtnClick(); });

    // Sets the label and buttons for the preview's state before any document is drawn.
    PrintPreviewChange();
    FormResize();
}

void TpreviewF::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // Enter presses the focused button, as Space does; elsewhere it does nothing.
        if (auto* b = qobject_cast<QPushButton*>(focusWidget()); b && b->isEnabled()) b->click();
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

// ---- Print target ----

void TpreviewF::ZacatekTisku() { PocetStran = 0; }

TPlatno& TpreviewF::VratCanvas() {
    // The first call after ZacatekTisku begins the document; later calls add a page. A new
    // document needs ZacatekTisku first, so that PocetStran is 0 again.
    if (PocetStran > 0)
        PrintPreview->NewPage();
    else
        PrintPreview->BeginDoc();
    ++PocetStran;
    // Each new page resets the print range to all pages so far; after the third call it is 1 to 3.
    odStrany = 1;
    doStrany = PocetStran;
    return PrintPreview->Canvas();
}

bool TpreviewF::KonecTisku() { return PrintPreview->EndDoc(); }

// ---- Handlers ----

void TpreviewF::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    FormShow();
}

void TpreviewF::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    FormResize();
}

void TpreviewF::FormShow() {
    // Every showing returns to full-width zoom and one copy, dropping any copies chosen before.
    PrintPreview->setZoomState(TZoomState::zsZoomToWidth);
    zoomCB->setCurrentIndex(2);
    PocetKopii = 1;
    PrintPreview->setCopies(1);
    FormResize();
}

void TpreviewF::FormResize() {
    // Resizing here fires resizeEvent again, which re-enters FormResize with a width that passes.
    if (width() < 600) resize(600, height());
    const int w = width();
    // Right-aligned from the edge: close is 20 in, print 30 left of close, set-up 15 left of
    // print. At width 801 they land at 706, 601 and 561.
    zavritBtn->move(w - 20 - zavritBtn->width(), 2);
    printBtn->move(zavritBtn->x() - 30 - printBtn->width(), 2);
    printerSetupSB->move(printBtn->x() - 15 - printerSetupSB->width(), 2);
}

void TpreviewF::zoomCBChange(int index) {
    switch (index) {
    // The case numbers follow the order of the combo box items; reordering the items needs the
    // same change here.
    case 0: PrintPreview->setZoom(50); break;
    case 1: PrintPreview->setZoom(100); break;
    case 2: PrintPreview->setZoomState(TZoomState::zsZoomToWidth); break;
    case 3: PrintPreview->setZoomState(TZoomState::zsZoomToFit); break;
    case 4: PrintPreview->setZoom(1000); break;
    default: break;
    }
    PrintPreview->setFocus();
}

void TpreviewF::PrintPreviewChange() {
    // A current page of 0 means the document has no pages.
    if (PrintPreview->CurrentPage() > 0) {
        pageNL->setText(
            QStringLiteral("Strana %1 z %2").arg(PrintPreview->CurrentPage()).arg(PrintPreview->TotalPages()));
        aktBtn();
    } else {
        pageNL->setText(QStringLiteral("Prázdný dokument"));
        for (QToolButton* b : {firstSB, priorSB, nextSB, lastSB}) b->setEnabled(false);
    }
}

void TpreviewF::firstSBClick() {
    PrintPreview->setCurrentPage(1);
    aktBtn();
}

void TpreviewF::priorSBClick() {
    // Clamped so paging never leaves the range 1 to TotalPages.
    PrintPreview->setCurrentPage(std::max(1, PrintPreview->CurrentPage() - 1));
    aktBtn();
}

void TpreviewF::nextSBClick() {
    PrintPreview->setCurrentPage(std::min(PrintPreview->TotalPages(), PrintPreview->CurrentPage() + 1));
    aktBtn();
}

void TpreviewF::lastSBClick() {
    PrintPreview->setCurrentPage(PrintPreview->TotalPages());
    aktBtn();
}

void TpreviewF::aktBtn() {
    const int a = PrintPreview->CurrentPage();
    const int n = PrintPreview->TotalPages();
    // Forward buttons are disabled on the last page and back buttons on the first. With a single
    // page, all four are disabled.
    lastSB->setEnabled(a != n);
    nextSB->setEnabled(a != n);
    firstSB->setEnabled(a != 1);
    priorSB->setEnabled(a != 1);
}

void TpreviewF::printerSetupSBClick() {
    NastaveniTiskarny n;
    n.tiskarna = vybranaTiskarna();
    n.minStrana = 1;
    // The dialog's page range always spans every recorded page.
    n.maxStrana = PocetStran;
    n.od = odStrany;
    n.doStrany = doStrany;
    n.kopie = PocetKopii;
    // With no PrintDialog set, nothing is asked, but the copy count is still normalised and passed
    // on.
    if (PrintDialog && PrintDialog(n, this)) {
        PocetKopii = n.kopie;
        if (n.rozsah) {
            odStrany = n.od;
            doStrany = n.doStrany;
        } else {
            // Choosing all pages resets the range to 1 to PocetStran.
            odStrany = 1;
            doStrany = PocetStran;
        }
        if (!n.tiskarna.empty()) nastavTiskarnu(n.tiskarna);
    }
    // A copy count below 1 from the dialog becomes 1.
    PocetKopii = std::max(1, PocetKopii);
    PrintPreview->setCopies(PocetKopii);
}

void TpreviewF::TiskBtnClick() {
    // Prints only when the preview reports psReady; otherwise only focus moves.
    if (PrintPreview->State() == TPreviewState::psReady) {
        PrintPreview->setCopies(PocetKopii);
        PrintPreview->PrintPages(odStrany, doStrany);
    }
    PrintPreview->setFocus();
}

bool VyberTiskarny(QWidget* rodic, const DialogTiskarny& dialog) {
    NastaveniTiskarny n;
    n.tiskarna = vybranaTiskarna();
    n.maxStrana = 0;  // no page range in this dialog
    n.titulek = "Výběr tiskárny";
    // An empty dialog function counts as not confirmed, and the printer stays as it was.
    if (!dialog || !dialog(n, rodic)) return false;
    if (!n.tiskarna.empty()) nastavTiskarnu(n.tiskarna);
    return true;
}

}  // namespace vx::tisk
