#pragma once
// The desktop's trust in a launcher. GNOME starts a launcher lying on the desktop with a
// double-click only when the file is marked trusted (its attribute "metadata::trusted", kept
// by the desktop session's metadata service and set with the tool gio); otherwise it asks
// first or refuses. Marking is best effort: without a desktop session or without gio nothing
// happens, and a failure never stops an installation.
#include <chrono>
#include <filesystem>

namespace vx::instalator {

namespace fs = std::filesystem;

// Marks the launcher file trusted, when a desktop session (its bus) is there. Waits for gio at
// most `limit`; a gio that does not finish by then is ended. Returns whether it was marked.
bool OznacDuveryhodny(const fs::path& spoustec,
                      std::chrono::milliseconds limit = std::chrono::milliseconds(5000)) noexcept;

}  // namespace vx::instalator
