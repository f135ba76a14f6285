#pragma once
// A real FAT file system for the tests of removable media: an image made with mkfs.vfat
// (dosfstools) and mounted read-write through FUSE with fusefat, as a USB stick would be.
// The kernel of the build machines has no vfat module, so FUSE it is; both packages come
// from scripts/setup.sh. `chybi()` says why the image cannot be used here.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace vx::test {

class ObrazFat {
public:
    // An image of `kilobajtu` KiB labelled `stitek` in `slozka`, mounted on slozka/<bod>;
    // `volbyMkfs` go to mkfs.vfat as they stand ("-r 16": a root folder of 16 entries).
    ObrazFat(const std::filesystem::path& slozka, int kilobajtu, const std::string& stitek = "VOLBY",
             const std::string& bod = "medium", bool zapisovatelny = true, const std::string& volbyMkfs = "")
        : obraz_(slozka / (bod + ".img")), bod_(slozka / bod), zapisovatelny_(zapisovatelny) {
        duvod_ = nastroje();
        if (!duvod_.empty()) return;
        std::filesystem::create_directories(bod_);
        if (prikaz("mkfs.vfat -C -n '" + stitek + "' " + volbyMkfs + " '" + obraz_.string() + "' " +
                   std::to_string(kilobajtu)) != 0) {
            duvod_ = "mkfs.vfat nevytvořil obraz " + obraz_.string();
            return;
        }
        pripoj();
    }
    ~ObrazFat() { odpoj(); }
    ObrazFat(const ObrazFat&) = delete;
    ObrazFat& operator=(const ObrazFat&) = delete;

    // Empty when the image is mounted; otherwise why not.
    const std::string& chybi() const { return duvod_; }
    const std::filesystem::path& bod() const { return bod_; }
    const std::filesystem::path& obraz() const { return obraz_; }

    void pripoj() {
        if (pripojeno_) return;
        if (prikaz(std::string("fusefat ") + (zapisovatelny_ ? "-o rw+ '" : "-o ro '") + obraz_.string() + "' '" +
                   bod_.string() + "'") != 0) {
            duvod_ = "fusefat nepřipojil obraz " + obraz_.string();
            return;
        }
        pripojeno_ = true;
    }
    // Unmounts underneath whoever uses it (lazily when files are open).
    void odpoj() {
        if (!pripojeno_) return;
        if (prikaz("fusermount -u -z '" + bod_.string() + "'") != 0) prikaz("umount -l '" + bod_.string() + "'");
        pripojeno_ = false;
    }
    // Fills the free space with a file "VYPLN" until the medium refuses more; returns the bytes written.
    std::size_t zaplnit() const {
        const int fd = ::open((bod_ / "VYPLN").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0) return 0;
        const std::string blok(512, 'x');
        std::size_t celkem = 0;
        for (ssize_t n; (n = ::write(fd, blok.data(), blok.size())) > 0;) celkem += static_cast<std::size_t>(n);
        ::close(fd);
        return celkem;
    }
    // After the medium was unmounted by the code under test.
    void zapomen() { pripojeno_ = false; }

    // Whether the folder is still the FUSE mount (not the empty folder below it).
    bool jePripojeno() const {
        struct stat a {
        }, b{};
        if (::stat(bod_.c_str(), &a) != 0 || ::stat(bod_.parent_path().c_str(), &b) != 0) return false;
        return a.st_dev != b.st_dev;
    }

    static int prikaz(const std::string& p) {
        return std::system(("PATH=\"$PATH:/usr/sbin:/sbin\"; { " + p + "; } >/dev/null 2>&1").c_str());
    }

private:
    static std::string nastroje() {
        if (prikaz("command -v mkfs.vfat") != 0) return "chybí mkfs.vfat (balík dosfstools); spusťte scripts/setup.sh";
        if (prikaz("command -v fusefat") != 0) return "chybí fusefat (balík fusefat); spusťte scripts/setup.sh";
        if (prikaz("command -v fusermount || command -v fusermount3") != 0)
            return "chybí fusermount (balík fuse); spusťte scripts/setup.sh";
        if (!std::filesystem::exists("/dev/fuse")) return "chybí /dev/fuse: FUSE není na tomto stroji k dispozici";
        return {};
    }

    std::filesystem::path obraz_;
    std::filesystem::path bod_;
    std::string duvod_;
    bool zapisovatelny_;
    bool pripojeno_ = false;
};

}  // namespace vx::test
