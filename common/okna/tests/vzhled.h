#pragma once
// For window tests: how a control is drawn. Two grabs of one control compared pixel by pixel
// (the focus shows), and whether an edit field shows its whole text.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>

#include "common/okna/sedit.h"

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
            const int d = std::max(
                {std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
            if (d >= prah) ++n;
        }
    return n;
}

// The control drawn with the keyboard focus and without it (the focus first moved to `jinam`,
// `cekej` lets the window finish its handlers): at least a line along its width changes (100
// pixels of a wide one). For an edit field only its edge counts, so that the caret and the
// selection inside do not stand in for a visible focus.
inline ::testing::AssertionResult fokusJeVidet(QWidget* c, QWidget* jinam, const std::function<void()>& cekej) {
    const std::string jmeno = c->objectName().isEmpty() ? c->metaObject()->className() : c->objectName().toStdString();
    jinam->setFocus(Qt::TabFocusReason);
    cekej();
    if (c->hasFocus()) return ::testing::AssertionFailure() << jmeno << " nepustil fokus";
    const QImage bez = snimekOvladace(c);
    c->setFocus(Qt::TabFocusReason);
    cekej();
    if (!c->hasFocus()) return ::testing::AssertionFailure() << jmeno << " nevzal fokus";
    const QImage s = snimekOvladace(c);
    const bool pole = qobject_cast<QLineEdit*>(c) != nullptr;
    const int zmeneno = zmenenePixely(bez, s, pole ? 2 : 0);
    const int treba = static_cast<int>(std::min(c->width(), 100) * s.devicePixelRatio());
    if (zmeneno >= treba) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << jmeno << ": s fokusem se liší " << zmeneno << " pixelů, třeba " << treba;
}

// Whether a field shows its text whole while it is not being edited: on its one line, or
// wrapped word by word within its height.
inline ::testing::AssertionResult celyText(ui::TSEdit* e) {
    const QRect r = e->OblastTextu();
    const QFontMetrics m = e->fontMetrics();
    const QString t = e->displayText();
    const QRect b = e->Zalamovat() ? m.boundingRect(QRect(0, 0, r.width(), 100000), Qt::TextWordWrap, t)
                                   : QRect(0, 0, m.horizontalAdvance(t), m.height());
    if (b.width() <= r.width() && b.height() <= r.height()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << e->objectName().toStdString() << " „" << t.toStdString() << "“ potřebuje "
                                         << b.width() << "×" << b.height() << ", pole ukazuje " << r.width() << "×"
                                         << r.height();
}

}  // namespace vx::test
