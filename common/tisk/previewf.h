#pragma once
// TpreviewF: the preview window of every printed document. The layout asks it for page
// canvases while it draws (ZacatekTisku, VratCanvas, KonecTisku); the window then shows the
// pages with a zoom, pages through them, lets the user choose printer, page range and copies,
// and prints.
#include <QDialog>
#include <functional>
#include <string>

#include "common/tisk/nahled.h"
#include "common/tisk/vxtisk.h"

class QComboBox;
class QLabel;
class QPushButton;
class QToolButton;

namespace vx::tisk {

// What the printer dialog shows and gives back.
struct NastaveniTiskarny {
    std::string tiskarna;  // chosen printer; empty: unchanged
    int minStrana = 1;
    int maxStrana = 1;
    int od = 1;  // page range shown / chosen
    int doStrany = 1;
    int kopie = 1;
    bool rozsah = false;                         // the user chose a page range (otherwise all pages)
    std::string titulek = "Nastavení tiskárny";  // caption of the dialog
};
// Shows a printer dialog; true when the user confirmed. Tests install their own.
using DialogTiskarny = std::function<bool(NastaveniTiskarny&, QWidget* rodic)>;
// The platform's printer dialog (printer, page range, copies). Its confirm button reads
// kPotvrzeniTiskarny: confirming it prints nothing.
bool dialogTiskarnyQt(NastaveniTiskarny& n, QWidget* rodic);
inline constexpr const char* kPotvrzeniTiskarny = "Použít";

class TpreviewF : public QDialog, public CilTisku {
    Q_OBJECT
public:
    explicit TpreviewF(QWidget* rodic = nullptr);

    static constexpr int HelpContext = 20;

    TPrintPreview* PrintPreview;
    QWidget* previewP;
    QLabel* LupaL;
    QComboBox* zoomCB;
    QToolButton* firstSB;
    QToolButton* priorSB;
    QToolButton* nextSB;
    QToolButton* lastSB;
    QLabel* pageNL;
    QToolButton* printerSetupSB;
    QPushButton* printBtn;
    QPushButton* zavritBtn;

    int PocetStran = 0;
    int PocetKopii = 1;
    int odStrany = 1;
    int doStrany = 1;

    DialogTiskarny PrintDialog = dialogTiskarnyQt;

    // Print target of the layout.
    void ZacatekTisku() override;
    TPlatno& VratCanvas() override;
    bool KonecTisku() override;
    void NastavTitulekUlohy(const std::string& titulek) override { PrintPreview->setPrintJobTitle(titulek); }
    bool PrimyTisk() const override { return PrintPreview->DirectPrint(); }

    // Shows the window modally (the print jobs call this after building a document).
    int ZobrazModalne() { return exec(); }

    // Event handlers.
    void FormShow();
    void FormResize();
    void zoomCBChange(int index);
    void PrintPreviewChange();
    void firstSBClick();
    void priorSBClick();
    void nextSBClick();
    void lastSBClick();
    void aktBtn();
    void printerSetupSBClick();
    void TiskBtnClick();
    void zavritBtnClick() { close(); }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
};

// "Výběr tiskárny" of the main menu: the printer dialog; the printer chosen there becomes the
// printer of later jobs. True when the user confirmed.
bool VyberTiskarny(QWidget* rodic, const DialogTiskarny& dialog = dialogTiskarnyQt);

}  // namespace vx::tisk
