#pragma once
// TZ_infoE_F: the export-information window. The export command shows it before the device
// dialog (what to plug in) and the dialog shows it after the export (where the file went, what
// to hand over, the file's fingerprint), with a button that safely removes the USB disk.
#include <QDialog>
#include <string>

#include "common/jednotky.h"

class QLabel;
class QPushButton;

namespace vx::ui {

class TZ_infoE_F : public QDialog {
    Q_OBJECT
public:
    // `jednotky` removes the medium of the eject button.
    explicit TZ_infoE_F(Jednotky& jednotky, QWidget* parent = nullptr);

    // What the callers set before showing the window. Line breaks in TextInfo as "\r".
    std::string TitulekInfo;
    std::string TextInfo;
    std::string OtiskInfo;      // short fingerprint of the exported file; empty: not shown
    TZarExp OdebiranaJednotka;  // the medium of Odebrat_Btn

    QLabel* titulek2;
    QLabel* titulek3;
    QLabel* Otisk_Lbl;
    QPushButton* OK_Btn;
    QPushButton* Odebrat_Btn;

    void FormShow();
    void OK_BtnClick() { accept(); }
    void Odebrat_BBtnClick();

    // The texts of the eject button's messages.
    static std::string zpravaOdebrano(const TZarExp& z);
    static constexpr const char* kOdebraniSeNepovedlo = "Odebrání se nepovedlo.";

protected:
    void showEvent(QShowEvent* e) override;

private:
    Jednotky& jednotky_;
};

}  // namespace vx::ui
