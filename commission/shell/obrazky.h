#pragma once
// The two pictures of the main window, drawn by the window itself whenever it paints, so that
// they are as sharp on a high-DPI screen (device pixel ratio 2) as at the ordinary one.
#include <QWidget>
#include <functional>

class QPainter;

namespace vx::ui {

// A ballot box with an envelope going in, 322 x 240.
void kresliUrnu(QPainter& g);
// The badge "VOLBY 2023", 150 x 36.
void kresliZnacku(QPainter& g);

// A picture drawn by a function in the widget's own coordinates, at the device pixel ratio
// of the screen it is shown on.
class TObrazek : public QWidget {
public:
    TObrazek(QWidget* rodic, std::function<void(QPainter&)> kresli);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    std::function<void(QPainter&)> kresli_;
};

}  // namespace vx::ui
