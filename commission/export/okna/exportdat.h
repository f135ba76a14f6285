#pragma once
// TZ_ExportDat_F: the dialog in which the commission chooses where its result goes — a
// mounted USB disk or the "Export" folder beside the program — and which then writes the
// export and tells what was written in the export-information window.
#include <QDialog>
#include <functional>
#include <string>
#include <vector>

#include "commission/export/export.h"
#include "common/jednotky.h"
#include "common/stanice.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace vx::ui {

class TZ_infoE_F;

class TZ_ExportDat_F : public QDialog {
    Q_OBJECT
public:
    TZ_ExportDat_F(Jednotky& jednotky, TZ_infoE_F& info, QWidget* parent = nullptr);

    static constexpr int HelpContext = 80;

    // The precinct whose "O" file is exported; set before showing.
    Adresare Adr;
    TStanice Stanice;
    // Set when an export was written and confirmed; the export command prints only then.
    bool ExportProveden = false;
    // F1 in the dialog (the main window's help at a context).
    std::function<void(int kontext)> Napoveda;
    // Tests stop the copy between its steps.
    KrokyExportu Kroky;

    QLabel* Z_ExportDat_Lbl;
    QComboBox* Z_SeznZar_CB;
    QPushButton* Z_ExportDatOK_Btn;
    QPushButton* Z_ExportDatZrus_Btn;
    QPushButton* Z_ZnovuNacist_Btn;

    // The media behind the list's items (the last item, the hard disk, has none).
    std::vector<TZarExp> Zarizeni;

    void FormShow();
    void NaplnSeznam();
    void Z_SeznZar_CBChange(const QString& text);
    void Z_ZnovuNacist_BtnClick() { NaplnSeznam(); }
    void Z_ExportDatOK_BtnClick();
    void Z_ExportDatZrus_BtnClick();

    // Texts of the list. A medium whose name another listed medium has too (two sticks
    // labelled alike) is named with its size and mount point as well.
    static std::string polozkaMedia(const TZarExp& z, bool jmenoDvakrat = false);
    std::string polozkaDisku() const;
    fs::path slozkaExportu() const;

public slots:
    void reject() override { Z_ExportDatZrus_BtnClick(); }

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void vyberText();

    Jednotky& jednotky_;
    TZ_infoE_F& info_;
};

inline constexpr const char* kVyjimatelneZarizeni = "vyjímatelné zařízení";

}  // namespace vx::ui
