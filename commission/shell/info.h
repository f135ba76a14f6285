#pragma once
// TZ_Info_F: shown once after start, with the running date and time of the computer, so that
// a wrong clock is noticed before anything is entered.
#include <QDateTime>
#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;
class QTimer;

namespace vx::ui {

class TZ_Info_F : public QDialog {
    Q_OBJECT
public:
    explicit TZ_Info_F(QWidget* parent = nullptr);

    // The clock shown; tests replace it.
    std::function<QDateTime()> Hodiny = [] { return QDateTime::currentDateTime(); };

    QLabel* Label1;
    QLabel* Datum_LBL;
    QLabel* Label2;
    QLabel* Cas_LBL;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QPushButton* Z_OK_Btn;
    QTimer* datumCasTimer;

    void FormShow();
    void datumCasTimerTimer();
    void Z_OK_BtnClick();
    void FormHide();

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
};

}  // namespace vx::ui
