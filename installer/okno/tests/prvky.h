#pragma once
// The window's controls as the tests reach them: by their object names. A name the window
// does not have fails the test loudly instead of handing back a null pointer.
#include <gtest/gtest.h>

#include <QObject>
#include <stdexcept>
#include <string>
#include <vector>

#include <QWidget>

namespace vx::test {

template <class T>
T* prvek(const QObject& okno, const char* nazev) {
    T* p = okno.findChild<T*>(QString::fromLatin1(nazev));
    if (!p) {
        const std::string zprava = std::string("okno nemá ovládací prvek „") + nazev + "“ hledaného typu";
        ADD_FAILURE() << zprava;
        throw std::runtime_error(zprava);
    }
    return p;
}

// The six panels of the installer's window, in the order the window makes them.
inline std::vector<QWidget*> panely(const QObject& okno) {
    std::vector<QWidget*> v;
    for (const char* n : {"PDiskAdresar", "PKolo", "POkrsek", "PPrebiraciMisto", "POdinstalace", "PTest"})
        v.push_back(prvek<QWidget>(okno, n));
    return v;
}

}  // namespace vx::test
