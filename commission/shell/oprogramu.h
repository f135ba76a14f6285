/*
 * Declares the About box; its controls are public members, and showEvent calls FormShow so that
 * the box is centred each time it appears.
 */
#pragma once
// TZ_OProgramu_F: the About box.
#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

namespace vx::ui {

class TZ_OProgramu_F : public QDialog {
    Q_OBJECT
public:
    explicit TZ_OProgramu_F(QWidget* parent = nullptr);

    QFrame* Panel;
    QLabel* Z_OProgramu_Lbl1;
    QLabel* Z_OProgramu_Lbl2;
    QLabel* Z_OProgramu_Lbl7;
    QLabel* Z_OProgramu_Lbl3;
    QLabel* Z_OProgramu_Lbl6;
    QPushButton* Z_OProgramu_BBtn;

    void FormShow();
    void Z_OProgramu_BBtnClick();

protected:
    void showEvent(QShowEvent* e) override;
};

}  // namespace vx::ui
