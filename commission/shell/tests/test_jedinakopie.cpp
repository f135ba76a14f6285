#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "common/tests/pomocne_testu.h"
#include "commission/shell/jedinakopie.h"

using namespace vx::ui;

TEST(JedinaKopie, SecondCopyIsRefusedAndCrashedCopyDoesNotBlock) {
    vx::test::DocasnaSlozka d;
    const QString slozka = QString::fromStdString(d.cesta().string());
    {
        auto prvni = zamkniJedinouKopii(slozka);
        ASSERT_TRUE(prvni);
        EXPECT_FALSE(zamkniJedinouKopii(slozka));
    }
    EXPECT_TRUE(zamkniJedinouKopii(slozka));  // released at the end

    // A copy that dies holding the lock.
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        auto z = zamkniJedinouKopii(slozka);
        _exit(z ? 0 : 1);  // no unlock: the lock file stays behind
    }
    int stav = 0;
    waitpid(pid, &stav, 0);
    ASSERT_EQ(WEXITSTATUS(stav), 0);
    EXPECT_TRUE(std::filesystem::exists(d / "vx-okrskovy-program.lock"));
    EXPECT_TRUE(zamkniJedinouKopii(slozka));
}
