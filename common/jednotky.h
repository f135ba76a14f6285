#pragma once
// Removable media: the mounted USB disks and cards the export can go to, with their size and
// free space, and their safe removal. The program asks UDisks2 over the system bus when it
// runs (common/udisks); without it this layer reads the mount table and sysfs itself. Both
// are behind `Jednotky`, which the tests replace.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

namespace fs = std::filesystem;

// One mounted removable medium.
struct TZarExp {
    std::string Pozice;          // how the dialogs name it: the volume label, or the mount point's last folder
    fs::path Koren;              // mount point: the export goes into this folder
    std::string Zarizeni;        // what removal works on: the UDisks2 object or the device node
    std::uint64_t IdSvazku = 0;  // st_dev of the mount point when listed (0: not known)
    std::int64_t Size = -1;      // total bytes; -1 when it cannot be read (no medium)
    std::int64_t Free = -1;      // free bytes; -1 when it cannot be read
};

// A removal that the system refused for another reason than a busy medium (not allowed, the
// device failed). The message is Czech and names the medium.
class ChybaJednotky : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Jednotky {
public:
    virtual ~Jednotky() = default;
    // The mounted removable media ordered by mount point. Never fails: what cannot be read
    // reports -1.
    virtual std::vector<TZarExp> NactiZarizeni() = 0;
    // Flushes the medium, unmounts it (up to 20 attempts 500 ms apart while it is busy) and
    // powers the drive off where the system can. True when the medium may be pulled out now
    // (also when it was no longer mounted); false for a medium that is not removable or stays
    // busy. ChybaJednotky for other failures.
    virtual bool OdeberJednotku(const TZarExp& z) = 0;
};

inline constexpr int kPokusuOdpojeni = 20;
inline constexpr int kPrestavkaOdpojeniMs = 500;

// ---- What a removable medium is ----

// What the system says of the drive a mounted file system lies on: UDisks2 in its Drive
// properties, sysfs in the flags and the place of the block device.
struct DruhDisku {
    bool vymenitelny = false;        // the drive is removable (UDisks2 "Removable", the sysfs flag)
    bool vymenitelneMedium = false;  // its medium can be taken out (UDisks2 "MediaRemovable")
    bool naUsb = false;              // it sits on a USB bus
};
// The one definition of a removable medium, whichever source describes the drive: a removable
// drive or medium, or a drive on USB (a USB hard disk is not marked removable). A file system
// without a block device (FUSE, tmpfs) is none.
bool JeVymenitelneMedium(const DruhDisku& d);

// ---- The mount table ----

// One mounted file system as /proc/self/mountinfo lists it.
struct Pripojeni {
    fs::path bod;
    std::string typ;
    std::string zdroj;
    unsigned major = 0, minor = 0;
    bool jenCteni = false;
};
// Parses the text of /proc/self/mountinfo (octal escapes such as "\040" are decoded).
std::vector<Pripojeni> RozeberMountinfo(std::string_view text);

// Whether the block device major:minor (or the disk it is a partition of) has the
// `removable` flag in the sysfs tree `sysfs` ("/sys").
bool jeVymenitelne(const fs::path& sysfs, unsigned major, unsigned minor);
// Whether the block device sits on a USB bus (its device path runs through a "usb" node).
bool jeNaUsb(const fs::path& sysfs, unsigned major, unsigned minor);

// Size and free space of a mounted file system, and its st_dev.
struct MistoSvazku {
    std::int64_t celkem = -1;
    std::int64_t volno = -1;
    std::uint64_t id = 0;
};
// statvfs and stat of a folder; nothing when either fails.
std::optional<MistoSvazku> mistoSvazku(const fs::path& bod);

// Forces what the system holds for the file system of `bod` onto the medium (syncfs).
// ChybaJednotky naming the mount point when it fails.
void vyprazdniSvazek(const fs::path& bod);

// ---- Without UDisks2: the mount table and sysfs ----

struct ZdrojeJednotek {
    std::function<std::string()> tabulka;  // text of the mount table; default /proc/self/mountinfo
    fs::path sysfs = "/sys";
    fs::path dev = "/dev";  // for the labels in dev/disk/by-label
    // Whether a mounted file system is a removable medium; default: JeVymenitelneMedium of what
    // sysfs says of its block device. Tests give their own (a FAT image mounted through FUSE has
    // no block device in sysfs).
    std::function<bool(const Pripojeni&)> vymenitelne;
    std::function<void(int ms)> cekej;  // default: sleeps
    // Unmounts; 0 or the errno value. Default umount2.
    std::function<int(const fs::path&)> odpoj;
};

class JednotkyZTabulky : public Jednotky {
public:
    explicit JednotkyZTabulky(ZdrojeJednotek z = {});
    std::vector<TZarExp> NactiZarizeni() override;
    // Without a service that powers drives off, the medium is removable once unmounted.
    bool OdeberJednotku(const TZarExp& z) override;

private:
    std::vector<Pripojeni> pripojeni() const;
    ZdrojeJednotek z_;
};

// The name the dialogs give a medium: its label, or the last folder of its mount point.
std::string nazevMedia(const std::string& stitek, const fs::path& bod);
// A size for people: "850 MB", "12,3 GB", "1 024,0 GB" (binary units, tenths cut off).
std::string velikostProLidi(std::uint64_t bajtu);

// Whether `bod` is still the mount point of the file system `id` (listed earlier).
bool stalePripojeno(const fs::path& bod, std::uint64_t id);

}  // namespace vx
