#pragma once
// The system beep of both programs; tests replace it to count beeps.
#include <functional>

namespace vx::ui {

std::function<void()>& pipnuti();
inline void pipni() {
    if (pipnuti()) pipnuti()();
}

}  // namespace vx::ui
