#include "installer/plocha.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <thread>

extern char** environ;

namespace vx::instalator {

bool OznacDuveryhodny(const fs::path& spoustec, std::chrono::milliseconds limit) noexcept {
    // The attribute lives in the session's metadata service; without a session bus there is
    // none to ask (and gio would only start a bus of its own that outlives it).
    const char* sbernice = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (!sbernice || !*sbernice) return false;

    std::string cesta = spoustec.string();
    std::string prikaz = "gio", set = "set", atribut = "metadata::trusted", hodnota = "true";
    char* argv[] = {prikaz.data(), set.data(), cesta.data(), atribut.data(), hodnota.data(), nullptr};

    posix_spawn_file_actions_t akce;
    if (posix_spawn_file_actions_init(&akce) != 0) return false;
    for (int fd : {0, 1, 2}) posix_spawn_file_actions_addopen(&akce, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0);
    pid_t pid = 0;
    const int chyba = posix_spawnp(&pid, "gio", &akce, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&akce);
    if (chyba != 0) return false;  // no gio: nothing to mark with

    const auto konec = std::chrono::steady_clock::now() + limit;
    int stav = 0;
    for (;;) {
        const pid_t r = ::waitpid(pid, &stav, WNOHANG);
        if (r == pid) break;
        if (r < 0) return false;
        if (std::chrono::steady_clock::now() >= konec) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &stav, 0);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return WIFEXITED(stav) && WEXITSTATUS(stav) == 0;
}

}  // namespace vx::instalator
