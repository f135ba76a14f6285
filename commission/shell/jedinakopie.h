#pragma once
// One running copy of the program per user.
#include <QLockFile>
#include <QString>
#include <memory>

namespace vx::ui {

// Takes the lock of the running copy in `slozka` (the user's runtime folder by default).
// Null when another live copy holds it. A lock left by a copy that crashed is taken over.
std::unique_ptr<QLockFile> zamkniJedinouKopii(QString slozka = {});

}  // namespace vx::ui
