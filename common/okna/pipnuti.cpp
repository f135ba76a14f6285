/*
 * Keeps one replaceable beep action for the whole run; by default it sounds the application beep.
 */
#include "common/okna/pipnuti.h"

#include <QApplication>

namespace vx::ui {

std::function<void()>& pipnuti() {
    // Created on the first call; emptying it makes pipni do nothing.
    static std::function<void()> f = [] { QApplication::beep(); };
    return f;
}

}  // namespace vx::ui
