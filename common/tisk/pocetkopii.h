#pragma once
// TZ_PocetKopii_F: asks, before the record of the vote is printed, how many copies the
// printer is to produce at once. One character; anything that is not a digit 1 .. 9 gives one
// copy. The dialog closes only with its OK button.
#include <QDialog>

class QLabel;
class QPushButton;

namespace vx::ui {
class TSEdit;
}

namespace vx::tisk {

class TZ_PocetKopii_F : public QDialog {
    Q_OBJECT
public:
    explicit TZ_PocetKopii_F(QWidget* rodic = nullptr);

    QLabel* Z_PocetKopii_Lbl1;
    QLabel* Z_PocetKopii_Lbl2;
    ui::TSEdit* Z_PocetKopii_SE;
    QPushButton* Z_PKOK_Btn;

    // The number chosen (2 until the dialog is confirmed).
    int KopieZapisu() const { return KopieZapisu_; }

    void FormShow();
    void Z_PKOK_BtnClick();

    // The rule of the OK button: the number of copies for an edit text.
    static int PocetKopii(const QString& text);

public slots:
    void reject() override {}  // no cancel: Esc and closing do nothing

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    int KopieZapisu_ = 2;
    bool zavrit_ = false;
};

}  // namespace vx::tisk
