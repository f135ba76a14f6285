#pragma once
// Typing in window tests: text key by key, as a keyboard would send it.
#include <QApplication>
#include <QKeyEvent>
#include <QString>
#include <QTest>

namespace vx::test {

// One character; letters outside ASCII arrive as key events carrying only their text.
inline void pisZnak(QWidget* w, QChar ch) {
    if (!w) return;
    if (ch.unicode() < 128) {
        QTest::keyClick(w, ch.toLatin1());
        return;
    }
    QKeyEvent stisk(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(w, &stisk);
    QKeyEvent uvolneni(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(w, &uvolneni);
}

inline void pisDo(QWidget* w, const QString& text) {
    for (const QChar ch : text) pisZnak(w, ch);
}

// Each character to the control that has the focus when it is typed (a key can open an
// editor that takes the next ones).
template <typename Fokus>
void pisDoFokusu(const QString& text, Fokus fokus) {
    for (const QChar ch : text) pisZnak(fokus(), ch);
}

}  // namespace vx::test
