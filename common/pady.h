#pragma once
// Crash test mode. Every step that changes a file or a folder on disk (a temporary file
// written, flushed, renamed into place, a folder flushed, a file deleted, copied, appended
// to, a folder created or moved) calls krokZapisu. The environment variable VX_PAD, read
// once at the first step, decides what happens there:
//   unset or empty  nothing;
//   a number n > 0  the process kills itself with SIGKILL at its n-th step, counted from
//                   its start, after naming the step on standard error — as if the power
//                   went off right there;
//   "seznam"        every step is listed on standard error as it passes, numbered, so that
//                   a test knows how many steps an operation has and which they are.
// The lines on standard error read "vx-pad N: WHAT FILE" (and " – SIGKILL" at the kill).
#include <filesystem>
#include <string_view>

namespace vx {

inline constexpr const char* kPromennaPadu = "VX_PAD";
inline constexpr std::string_view kPredponaKrokuPadu = "vx-pad ";

void krokZapisu(std::string_view co, const std::filesystem::path& soubor = {});

}  // namespace vx
