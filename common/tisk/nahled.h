#pragma once
// TPrintPreview: holds the pages of a document as recorded drawings, shows one of them with a
// zoom, and prints a range of them; in direct printing mode the pages of a document go to
// the printer as one job instead.
#include <QAbstractScrollArea>
#include <functional>
#include <memory>
#include <string>

#include "common/tisk/platno.h"

namespace vx::tisk {

enum class TZoomState { zsZoomOther, zsZoomToWidth, zsZoomToFit };
enum class TPreviewState { psReady, psCreating, psPrinting };

class TPrintPreview : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit TPrintPreview(QWidget* rodic = nullptr);
    ~TPrintPreview() override;

    // Building a document. BeginDoc starts a new one (in direct printing mode a separate
    // one, the shown document stays), NewPage adds a page, Canvas draws on the last page,
    // EndDoc finishes it; with direct printing, EndDoc sends its pages as one job and returns
    // false when that failed (the user has been told).
    void BeginDoc();
    void NewPage();
    TPlatno& Canvas();
    bool EndDoc();

    int TotalPages() const;
    int CurrentPage() const { return aktualni_; }  // 1-based; 0 for an empty document
    void setCurrentPage(int strana);

    int Zoom() const;           // per cent of the real size (also in the fitting states)
    void setZoom(int procent);  // sets the zoom state to zsZoomOther
    TZoomState ZoomState() const { return zoomState_; }
    void setZoomState(TZoomState z);

    // Prints pages od .. doStrany of the shown document on the chosen printer as one job with
    // PrintJobTitle and Copies. False when nothing was printed (the user has been told).
    bool PrintPages(int od, int doStrany);
    TPreviewState State() const { return stav_; }

    bool DirectPrint() const { return primy_; }
    void setDirectPrint(bool p) { primy_ = p; }
    const std::string& PrintJobTitle() const { return titulek_; }
    void setPrintJobTitle(const std::string& t) { titulek_ = t; }
    int Copies() const { return kopie_; }
    void setCopies(int k) { kopie_ = std::max(1, k); }

    // The default font of every new page.
    Pismo Font;

    // Fired when the document or the page shown changes.
    std::function<void()> OnChange;

    const Dokument& Pages() const { return dokument_; }
    // Pixels per page unit at the current zoom on this widget.
    double meritko() const;

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void zmena();
    void upravPosuvniky();
    double meritkoProZoom(int procent) const;
    bool tiskni(const Dokument& d, int od, int doStrany, int kopie);

    Dokument dokument_;
    Dokument primyDokument_;
    bool stavimPrimy_ = false;
    std::unique_ptr<ZaznamovePlatno> platno_;
    int aktualni_ = 0;
    int zoom_ = 100;
    TZoomState zoomState_ = TZoomState::zsZoomToWidth;
    TPreviewState stav_ = TPreviewState::psReady;
    bool primy_ = false;
    std::string titulek_ = "DAVOR";
    int kopie_ = 1;
};

// Czech message caption of printing failures.
inline constexpr const char* kTitulekTisku = "Tisk";

}  // namespace vx::tisk
