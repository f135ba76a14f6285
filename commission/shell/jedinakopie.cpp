#include "commission/shell/jedinakopie.h"

#include <QDir>
#include <QStandardPaths>

namespace vx::ui {

std::unique_ptr<QLockFile> zamkniJedinouKopii(QString slozka) {
    if (slozka.isEmpty()) slozka = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (slozka.isEmpty()) slozka = QDir::tempPath();
    QDir().mkpath(slozka);
    auto zamek = std::make_unique<QLockFile>(slozka + QStringLiteral("/vx-okrskovy-program.lock"));
    // Not stale by age: only when the process named in it is gone.
    zamek->setStaleLockTime(0);
    if (!zamek->tryLock(0)) return nullptr;
    return zamek;
}

}  // namespace vx::ui
