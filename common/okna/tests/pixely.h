#pragma once
// For window tests: how a control is drawn, compared pixel by pixel between two grabs.
#include <QImage>
#include <QWidget>
#include <algorithm>
#include <cstdlib>

namespace vx::test {

// The control as it is drawn now, in device pixels.
inline QImage snimekOvladace(QWidget* w) { return w->grab().toImage().convertToFormat(QImage::Format_RGB32); }

// The pixels of two grabs of one control that differ clearly (by at least `prah` in one colour
// channel). With `okraj` > 0 only the band of that many logical pixels along the control's
// edge counts: there a focus frame shows, and a caret blinking inside does not.
inline int zmenenePixely(const QImage& a, const QImage& b, int okraj = 0, int prah = 48) {
    if (a.size() != b.size()) return a.width() * a.height();
    const int pas = static_cast<int>(okraj * a.devicePixelRatio());
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            if (pas > 0 && x >= pas && y >= pas && x < a.width() - pas && y < a.height() - pas) continue;
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            const int d = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                    std::abs(qBlue(p) - qBlue(q))});
            if (d >= prah) ++n;
        }
    return n;
}

}  // namespace vx::test
