#pragma once
// The removable media through UDisks2, the way a Linux desktop lists and removes them: the
// mounted file systems whose drive is removable, has removable media or sits on USB; removal
// flushes the file system, unmounts it through UDisks2 (again while it is busy) and powers
// the drive off (or ejects the medium).
#include <QDBusConnection>
#include <functional>
#include <memory>

#include "common/jednotky.h"

namespace vx {

class JednotkyUDisks : public Jednotky {
public:
    // `bus`: the system bus in the program, a private bus in the tests. `cekej`: the pause
    // between two unmount attempts (default: sleeps).
    explicit JednotkyUDisks(QDBusConnection bus, std::function<void(int ms)> cekej = {});

    // Whether the bus is connected and UDisks2 answers on it (or can be started by it).
    static bool dostupne(const QDBusConnection& bus);

    std::vector<TZarExp> NactiZarizeni() override;
    bool OdeberJednotku(const TZarExp& z) override;

private:
    QDBusConnection bus_;
    std::function<void(int)> cekej_;
};

// What the program uses: UDisks2 on the system bus when it is there, asked again at every
// call; otherwise the mount table and sysfs.
std::unique_ptr<Jednotky> jednotkySystemu();

}  // namespace vx
