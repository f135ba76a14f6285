#pragma once
// A small disk that fills up: a tmpfs of a given size mounted on a folder, for the tests of
// writes that run out of room. Mounting needs root (scripts/test.sh runs as root);
// `chybi()` says why it cannot be used here.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace vx::test {

class MalyDisk {
public:
    MalyDisk(const std::filesystem::path& bod, std::size_t kilobajtu) : bod_(bod) {
        if (::geteuid() != 0) {
            duvod_ = "malý disk (tmpfs) lze připojit jen jako root";
            return;
        }
        std::filesystem::create_directories(bod_);
        const std::string prikaz = "mount -t tmpfs -o size=" + std::to_string(kilobajtu) + "k,mode=0755 tmpfs '" +
                                   bod_.string() + "' >/dev/null 2>&1";
        if (std::system(prikaz.c_str()) != 0) {
            duvod_ = "tmpfs se nepodařilo připojit na " + bod_.string();
            return;
        }
        pripojeno_ = true;
    }
    ~MalyDisk() {
        if (pripojeno_) std::system(("umount -l '" + bod_.string() + "' >/dev/null 2>&1").c_str());
    }
    MalyDisk(const MalyDisk&) = delete;
    MalyDisk& operator=(const MalyDisk&) = delete;

    // Empty when the disk is mounted; otherwise why not.
    const std::string& chybi() const { return duvod_; }
    const std::filesystem::path& bod() const { return bod_; }

private:
    std::filesystem::path bod_;
    std::string duvod_;
    bool pripojeno_ = false;
};

}  // namespace vx::test
