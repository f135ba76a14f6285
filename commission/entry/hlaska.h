#pragma once
// THlaskaF: the modal dialog in which the entry window shows one error of the catalogue and
// lets the user choose between correcting the field and going on.
#include <QColor>
#include <QDialog>
#include <cstdint>
#include <string>

class QLabel;
class QPushButton;

namespace vx {
class TCisChyb;
}

namespace vx::ui {

// The message line: the short text, and with a parameter, for error 96 a blank and the
// parameter, for the others " (" parameter ")". The separator is cut so that text and
// separator stay within 63 (blank) or 64 (" (") characters; the text itself is never cut.
std::string TextHlasky(const std::string& zkrText, std::int32_t iChyba, const std::string& iParam);

class THlaskaF : public QDialog {
    Q_OBJECT
public:
    explicit THlaskaF(QWidget* parent = nullptr);

    // The catalogue the texts come from; without one every number reads "Chyba nenalezena".
    void NastavCiselnik(const TCisChyb* c) { ciselnik_ = c; }

    void NastavHlasku(std::int32_t iChyba, const std::string& iParam, bool iInfo, bool iPropust);
    bool UkazHlasku();
    void Ramecek(const QColor& iColor);

    QLabel* HlaskaL;
    QLabel* ChybaL;
    QPushButton* OpravitBtn;
    QPushButton* IgnorovatBtn;
    bool Opravit = true;
    QColor aktColor = Qt::red;

    void FormShow();
    void OpravitBtnClick();
    void IgnorovatBtnClick();

protected:
    void showEvent(QShowEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void obarvi(const QColor& c);
    const TCisChyb* ciselnik_ = nullptr;
};

}  // namespace vx::ui
