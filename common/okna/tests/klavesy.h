#pragma once
// Typing in window tests: text key by key into a widget, as a keyboard would send it.
#include <QApplication>
#include <QKeyEvent>
#include <QString>
#include <QTest>

namespace vx::test {

// Letters outside ASCII arrive as key events carrying only their text.
inline void pisDo(QWidget* w, const QString& text) {
    for (const QChar ch : text) {
        if (ch.unicode() < 128) {
            QTest::keyClick(w, ch.toLatin1());
        } else {
            QKeyEvent stisk(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(w, &stisk);
            QKeyEvent uvolneni(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(w, &uvolneni);
        }
    }
}

}  // namespace vx::test
