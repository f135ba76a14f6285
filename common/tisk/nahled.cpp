/*
 * A scroll area that collects a document's pages through a canvas that records drawing commands,
 * shows the current page scaled inside a grey margin, and prints page ranges as a PDF sent to the
 * chosen printer. Building goes BeginDoc, then NewPage and Canvas as needed, then EndDoc. stav_ is
 * psCreating in between, and stavimPrimy_ picks whether the pages go to the shown document or to a
 * separate one that EndDoc prints and drops. The zoom state and zoom_ give one scale, used by both
 * the scroll bar ranges and painting; zmena refreshes both and fires OnChange.
 */
#include "common/tisk/nahled.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <cmath>

#include "common/okna/dialogy.h"
#include "common/tisk/pisma.h"
#include "common/tisk/tiskarna.h"

namespace vx::tisk {

namespace {
constexpr int kOkraj = 10;  // pixels of background around the page
}

TPrintPreview::TPrintPreview(QWidget* rodic)
    : QAbstractScrollArea(rodic), platno_(std::make_unique<ZaznamovePlatno>(meridlo())) {
    Font.nazev = "Arial";
    Font.velikost = 10;
    setFrameShape(QFrame::NoFrame);  // no bevel
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setAutoFillBackground(true);
}

TPrintPreview::~TPrintPreview() = default;

void TPrintPreview::BeginDoc() {
    stav_ = TPreviewState::psCreating;
    // The mode is fixed for the whole document here, so setDirectPrint during building does not
    // switch targets.
    stavimPrimy_ = primy_;
    Dokument& d = stavimPrimy_ ? primyDokument_ : dokument_;
    d.clear();
    // A new document always starts with one empty page.
    d.emplace_back();
    platno_->nastavStranku(&d.back());
    platno_->Font = Font;
    platno_->Pen = Pero{};
    platno_->MoveTo(0, 0);
    // A direct document is never shown, so the shown page and OnChange are left alone.
    if (!stavimPrimy_) {
        aktualni_ = 1;
        zmena();
    }
}

void TPrintPreview::NewPage() {
    // NewPage outside building starts a document, which gets only its first page.
    if (stav_ != TPreviewState::psCreating) {
        BeginDoc();
        return;
    }
    Dokument& d = stavimPrimy_ ? primyDokument_ : dokument_;
    d.emplace_back();
    platno_->nastavStranku(&d.back());  // pages are addressed by index, never by a stale pointer
    // Each page starts with the widget's font, a default pen and the position at 0,0.
    platno_->Font = Font;
    platno_->Pen = Pero{};
    platno_->MoveTo(0, 0);
    if (!stavimPrimy_) zmena();
}

TPlatno& TPrintPreview::Canvas() {
    // A vector may move its pages when it grows: always point at the last one.
    Dokument& d = stavimPrimy_ ? primyDokument_ : dokument_;
    if (stav_ == TPreviewState::psCreating && !d.empty()) platno_->nastavStranku(&d.back());
    return *platno_;
}

bool TPrintPreview::EndDoc() {
    // Nothing was being built: nothing to do, and not a failure.
    if (stav_ != TPreviewState::psCreating) return true;
    // Detached while not building, so the canvas holds no pointer into a vector that may change.
    platno_->nastavStranku(nullptr);
    stav_ = TPreviewState::psReady;
    if (stavimPrimy_) {
        stavimPrimy_ = false;
        // Moved out so that primyDokument_ is empty for the next direct build, whatever tiskni
        // does.
        Dokument d = std::move(primyDokument_);
        primyDokument_.clear();
        // A direct job prints one copy of pages 1..size; Copies is not used here.
        return tiskni(d, 1, static_cast<int>(d.size()), 1);
    }
    zmena();
    return true;
}

int TPrintPreview::TotalPages() const { return static_cast<int>(dokument_.size()); }

void TPrintPreview::setCurrentPage(int strana) {
    const int n = TotalPages();
    // Clamped to 1..n; an empty document gives 0.
    const int nova = n == 0 ? 0 : std::clamp(strana, 1, n);
    if (nova == aktualni_) return;
    aktualni_ = nova;
    zmena();
}

int TPrintPreview::Zoom() const {
    if (zoomState_ == TZoomState::zsZoomOther) return zoom_;
    // In the fitting states, reports the computed scale relative to the 100 % scale; e.g. a scale
    // twice that of 100 % gives 200.
    return static_cast<int>(std::lround(meritko() / meritkoProZoom(100) * 100));
}

void TPrintPreview::setZoom(int procent) {
    // Limited to 5..2000 %.
    zoom_ = std::clamp(procent, 5, 2000);
    zoomState_ = TZoomState::zsZoomOther;
    upravPosuvniky();
    viewport()->update();
}

void TPrintPreview::setZoomState(TZoomState z) {
    zoomState_ = z;
    upravPosuvniky();
    viewport()->update();
}

// A page unit is a tenth of a millimetre, 254 to the inch: at 96 dpi and 100 % this gives 96/254,
// about 0.378 pixels per unit.
double TPrintPreview::meritkoProZoom(int procent) const { return procent / 100.0 * logicalDpiX() / 254.0; }

double TPrintPreview::meritko() const {
    // Area inside the margin, at least 1 pixel, so the scale stays positive in a tiny viewport.
    const double sirka = std::max(1, viewport()->width() - 2 * kOkraj);
    const double vyska = std::max(1, viewport()->height() - 2 * kOkraj);
    switch (zoomState_) {
    case TZoomState::zsZoomToWidth: return sirka / kSirkaStrany;
    case TZoomState::zsZoomToFit: return std::min(sirka / kSirkaStrany, vyska / kVyskaStrany);
    case TZoomState::zsZoomOther: break;
    }
    return meritkoProZoom(zoom_);
}

void TPrintPreview::upravPosuvniky() {
    const double s = meritko();
    const int w = static_cast<int>(std::lround(kSirkaStrany * s)) + 2 * kOkraj;
    const int h = static_cast<int>(std::lround(kVyskaStrany * s)) + 2 * kOkraj;
    // The range is how far the page with its margins exceeds the viewport, and 0 when it fits.
    horizontalScrollBar()->setRange(0, std::max(0, w - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    verticalScrollBar()->setRange(0, std::max(0, h - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
    // One arrow step scrolls 50 page units at the current scale.
    verticalScrollBar()->setSingleStep(std::max(1, static_cast<int>(50 * s)));
    horizontalScrollBar()->setSingleStep(std::max(1, static_cast<int>(50 * s)));
}

void TPrintPreview::resizeEvent(QResizeEvent* e) {
    QAbstractScrollArea::resizeEvent(e);
    upravPosuvniky();
}

// paintEvent takes positions from the scroll bar values, so a repaint is enough.
void TPrintPreview::scrollContentsBy(int, int) { viewport()->update(); }

void TPrintPreview::paintEvent(QPaintEvent*) {
    QPainter p(viewport());
    // With no page to show, only the dark background is painted.
    if (aktualni_ < 1 || aktualni_ > TotalPages()) return;
    const double s = meritko();
    const double w = kSirkaStrany * s, h = kVyskaStrany * s;
    // A page that fits is centred; a larger one starts kOkraj in, shifted by the scroll value.
    const double x0 = w + 2 * kOkraj <= viewport()->width() ? (viewport()->width() - w) / 2
                                                            : kOkraj - horizontalScrollBar()->value();
    const double y0 = h + 2 * kOkraj <= viewport()->height() ? (viewport()->height() - h) / 2
                                                             : kOkraj - verticalScrollBar()->value();
    const QRectF strana(x0, y0, w, h);
    // Shadow 3 pixels down and right, under the white page.
    p.fillRect(strana.translated(3, 3), QColor(60, 60, 60));
    p.fillRect(strana, Qt::white);
    p.setPen(QColor(120, 120, 120));
    p.drawRect(strana);
    // Drawing that runs off the page is cut at its edge.
    p.setClipRect(strana);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.translate(x0, y0);
    // From here on, the page's commands are in page units.
    p.scale(s, s);
    vykresliStranku(p, dokument_[static_cast<std::size_t>(aktualni_ - 1)]);
}

bool TPrintPreview::PrintPages(int od, int doStrany) {
    const int n = TotalPages();
    od = std::max(1, od);
    doStrany = std::min(n, doStrany);
    // The range is cut to the existing pages first; e.g. 3..10 of 5 pages prints 3..5, and 6..10
    // gives the warning.
    if (n == 0 || od > doStrany) {
        ui::zprava("Není co tisknout: dokument nemá žádnou stranu v zadaném rozsahu.", kTitulekTisku,
                   ui::Ikona::Varovani, this);
        return false;
    }
    return tiskni(dokument_, od, doStrany, kopie_);
}

bool TPrintPreview::tiskni(const Dokument& d, int od, int doStrany, int kopie) {
    const TPreviewState predtim = stav_;
    stav_ = TPreviewState::psPrinting;
    // Restores the previous state on every return, the early ones included.
    struct Obnov {
        TPreviewState& s;
        TPreviewState v;
        ~Obnov() { s = v; }
    } obnov{stav_, predtim};

    const std::string tiskarna = vybranaTiskarna();
    if (tiskarna.empty()) {
        ui::zprava(zpravaZadnaTiskarna(), kTitulekTisku, ui::Ikona::Varovani, this);
        return false;
    }
    // The temporary folder and the PDF in it are removed when slozka leaves scope, after the print
    // call has returned.
    QTemporaryDir slozka;
    const std::filesystem::path soubor = std::filesystem::path(slozka.path().toStdString()) / "tisk.pdf";
    if (!slozka.isValid() || !zapisPdf(d, od, doStrany, soubor, titulek_)) {
        ui::zprava("Tiskový soubor úlohy „" + titulek_ + "“ nelze vytvořit (dočasná složka není zapisovatelná).",
                   kTitulekTisku, ui::Ikona::Varovani, this);
        return false;
    }
    // The job's page count comes from the range as given, already clamped by PrintPages.
    const VysledekTisku r = tiskarny().tiskni(UlohaTisku{tiskarna, titulek_, kopie, soubor, doStrany - od + 1});
    if (!r.ok) {
        ui::zprava(r.chyba, kTitulekTisku, ui::Ikona::Varovani, this);
        return false;
    }
    return true;
}

// Refreshes the scroll bars and the view before OnChange, so a listener sees the new state.
void TPrintPreview::zmena() {
    upravPosuvniky();
    viewport()->update();
    if (OnChange) OnChange();
}

}  // namespace vx::tisk
