#pragma once
// Window tests reach a window's controls by their object names, as scripts and screen readers
// do; the windows keep their members private. A name the window lacks fails the test.
#include <gtest/gtest.h>

#include <QObject>
#include <QString>
#include <stdexcept>
#include <string>

namespace vx::test {

// The child of `okno` of type T named `jmeno`; a missing one fails the test and ends it.
template <typename T>
T* prvek(const QObject& okno, const QString& jmeno) {
    T* p = okno.findChild<T*>(jmeno);
    if (!p) {
        const std::string text = "no control named \"" + jmeno.toStdString() + "\" of the requested type in " +
                                 okno.objectName().toStdString();
        ADD_FAILURE() << text;
        throw std::runtime_error(text);
    }
    return p;
}

template <typename T>
T* prvek(const QObject& okno, const char* jmeno) {
    return prvek<T>(okno, QString::fromLatin1(jmeno));
}

}  // namespace vx::test
