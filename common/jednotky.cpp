/*
 * Finds mounted removable media and unmounts them on request. The mount table from
 * /proc/self/mountinfo is parsed, and for each entry the sysfs node named by its major:minor
 * decides whether it is removable or on USB. The by-label links give it a display name and statvfs
 * gives its size and free space. JednotkyZTabulky takes these sources as replaceable hooks in
 * ZdrojeJednotek and fills in the system ones where none are given, so the listing and the unmount
 * retry loop work the same with either.
 */
#include "common/jednotky.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "common/chyby_io.h"

namespace vx {

namespace {

// Mountinfo writes blanks and other special bytes as a backslash and three octal digits: "\040"
// gives 4*8+0 = 32, a blank. The first digit is limited to 0–3 so that the value fits in a byte,
// and anything else is copied unchanged.
std::string dekodujOktalove(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 3 < s.size() && s[i + 1] >= '0' && s[i + 1] <= '3' && s[i + 2] >= '0' &&
            s[i + 2] <= '7' && s[i + 3] >= '0' && s[i + 3] <= '7') {
            out += static_cast<char>((s[i + 1] - '0') * 64 + (s[i + 2] - '0') * 8 + (s[i + 3] - '0'));
            i += 3;
        } else {
            out += s[i];
        }
    }
    return out;
}

// udev writes the names in /dev/disk/by-label with "\x20" for a blank and so on.
std::string dekodujUdev(std::string_view s) {
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // Example: "KARTA\x20A" gives "KARTA A"; a backslash not followed by "x" and two hex
        // digits stays as written.
        if (s[i] == '\\' && i + 3 < s.size() && s[i + 1] == 'x' && hex(s[i + 2]) >= 0 && hex(s[i + 3]) >= 0) {
            out += static_cast<char>(hex(s[i + 2]) * 16 + hex(s[i + 3]));
            i += 3;
        } else {
            out += s[i];
        }
    }
    return out;
}

// Returns the first line, or an empty string when the file cannot be opened; callers compare it
// with "1" or "0", so a missing attribute matches neither.
std::string ctiRadek(const fs::path& soubor) {
    std::ifstream f(soubor);
    std::string s;
    std::getline(f, s);
    return s;
}

// The sysfs node of a block device, resolved to its place in the device tree.
std::optional<fs::path> uzelZarizeni(const fs::path& sysfs, unsigned major, unsigned minor) {
    if (major == 0) return std::nullopt;  // no block device behind it (FUSE, tmpfs, ...)
    std::error_code ec;
    // canonical resolves the dev/block link to the device's real path in the tree, whose
    // components the USB and partition tests inspect; a missing link gives nullopt.
    const fs::path uzel = fs::canonical(sysfs / "dev" / "block" / (std::to_string(major) + ":" + std::to_string(minor)),
                                        ec);
    if (ec) return std::nullopt;
    return uzel;
}

std::string ctiMountinfo() {
    std::ifstream f("/proc/self/mountinfo");
    std::ostringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

// Label of the device node `zdroj` from the links in dev/disk/by-label.
std::string stitekZarizeni(const fs::path& dev, const std::string& zdroj) {
    // Only sources under /dev/ can have a label; the source and each by-label link are resolved to
    // their final node before comparing.
    if (zdroj.rfind("/dev/", 0) != 0) return {};
    std::error_code ec;
    const fs::path uzel = fs::weakly_canonical(dev / zdroj.substr(5), ec);
    if (ec) return {};
    for (fs::directory_iterator it(dev / "disk" / "by-label", ec), konec; !ec && it != konec; it.increment(ec)) {
        std::error_code ec2;
        if (fs::canonical(it->path(), ec2) == uzel && !ec2) return dekodujUdev(it->path().filename().string());
    }
    return {};
}

void pockej(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

int odpojSystemem(const fs::path& bod) { return ::umount2(bod.c_str(), 0) == 0 ? 0 : errno; }

}  // namespace

bool JeVymenitelneMedium(const DruhDisku& d) { return d.vymenitelny || d.vymenitelneMedium || d.naUsb; }

std::vector<Pripojeni> RozeberMountinfo(std::string_view text) {
    // id parent major:minor root mountpoint options [optional...] - fstype source superoptions
    std::vector<Pripojeni> v;
    std::istringstream in{std::string(text)};
    std::string radek;
    while (std::getline(in, radek)) {
        std::istringstream r(radek);
        std::vector<std::string> pole;
        for (std::string s; r >> s;) pole.push_back(s);
        // The separator is searched only after the six fixed fields, and the file system type and
        // source must follow it, so truncated lines are skipped.
        const auto pomlcka = pole.size() < 6 ? pole.end() : std::find(pole.begin() + 6, pole.end(), "-");
        if (pole.size() < 6 || pomlcka == pole.end() || std::distance(pomlcka, pole.end()) < 3) continue;
        Pripojeni p;
        const std::string& mm = pole[2];
        const std::size_t dvojtecka = mm.find(':');
        if (dvojtecka == std::string::npos) continue;
        p.major = static_cast<unsigned>(std::strtoul(mm.substr(0, dvojtecka).c_str(), nullptr, 10));
        p.minor = static_cast<unsigned>(std::strtoul(mm.substr(dvojtecka + 1).c_str(), nullptr, 10));
        p.bod = dekodujOktalove(pole[4]);
        std::istringstream volby(pole[5]);
        for (std::string o; std::getline(volby, o, ',');)
            if (o == "ro") p.jenCteni = true;
        p.typ = *(pomlcka + 1);
        p.zdroj = dekodujOktalove(*(pomlcka + 2));
        v.push_back(std::move(p));
    }
    return v;
}

bool jeVymenitelne(const fs::path& sysfs, unsigned major, unsigned minor) {
    const auto uzel = uzelZarizeni(sysfs, major, minor);
    if (!uzel) return false;
    if (ctiRadek(*uzel / "removable") == "1") return true;
    std::error_code ec;
    // A partition has no removable flag of its own, so it takes the flag of its parent disk node.
    return fs::exists(*uzel / "partition", ec) && ctiRadek(uzel->parent_path() / "removable") == "1";
}

bool jeNaUsb(const fs::path& sysfs, unsigned major, unsigned minor) {
    const auto uzel = uzelZarizeni(sysfs, major, minor);
    if (!uzel) return false;
    // Example: a node under .../usb1/1-1/.../block/sdb has a component starting with "usb", so sdb
    // counts as on USB.
    for (const auto& cast : *uzel) {
        const std::string s = cast.string();
        if (s.rfind("usb", 0) == 0) return true;  // "usb1", "usb3" ...
    }
    return false;
}

std::optional<MistoSvazku> mistoSvazku(const fs::path& bod) {
    struct statvfs sv {};
    struct stat st {};
    if (::statvfs(bod.c_str(), &sv) != 0 || ::stat(bod.c_str(), &st) != 0) return std::nullopt;
    MistoSvazku m;
    // Sizes are blocks times the fragment size; f_bavail counts only the space open to
    // unprivileged users, and st_dev identifies the volume for later checks.
    m.celkem = static_cast<std::int64_t>(sv.f_blocks) * static_cast<std::int64_t>(sv.f_frsize);
    m.volno = static_cast<std::int64_t>(sv.f_bavail) * static_cast<std::int64_t>(sv.f_frsize);
    m.id = static_cast<std::uint64_t>(st.st_dev);
    return m;
}

void vyprazdniSvazek(const fs::path& bod) {
    const int fd = ::open(bod.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) throw ChybaJednotky("Disk „" + bod.string() + "“ nelze otevřít (" + popisChyby(errno) + ").");
    const int r = ::syncfs(fd);
    // errno is saved before close, which could change it.
    const int e = errno;
    ::close(fd);
    if (r != 0) throw ChybaJednotky("Data na disk „" + bod.string() + "“ nelze dopsat (" + popisChyby(e) + ").");
}

std::string nazevMedia(const std::string& stitek, const fs::path& bod) {
    if (!stitek.empty()) return stitek;
    fs::path p = bod;
    // A mount point ending in a slash has an empty filename, so its parent is used:
    // "/media/KARTA/" gives "KARTA"; the root "/" has no name and returns "/".
    if (!p.has_filename() && p.has_parent_path() && p != p.root_path()) p = p.parent_path();
    const std::string posledni = p.filename().string();
    return posledni.empty() ? bod.string() : posledni;
}

std::string velikostProLidi(std::uint64_t bajtu) {
    constexpr std::uint64_t kMB = 1024ull * 1024;
    constexpr std::uint64_t kGB = kMB * 1024;
    auto tisice = [](std::uint64_t n) {
        // Thousands separated by a space, as Czech numbers are written.
        std::string s = std::to_string(n);
        for (int i = static_cast<int>(s.size()) - 3; i > 0; i -= 3) s.insert(static_cast<std::size_t>(i), " ");
        return s;
    };
    if (bajtu < kGB) return tisice(bajtu / kMB) + " MB";
    // Tenths are cut, not rounded: 2.25 GiB gives "2,2 GB"; below one GiB only whole MiB are
    // shown, so 1 048 575 bytes give "0 MB".
    const std::uint64_t desetiny = (bajtu % kGB) * 10 / kGB;
    return tisice(bajtu / kGB) + "," + std::to_string(desetiny) + " GB";
}

bool stalePripojeno(const fs::path& bod, std::uint64_t id) {
    struct stat st {};
    if (::stat(bod.c_str(), &st) != 0) return false;
    // A failed stat means nothing is mounted there; an id of 0 accepts whatever volume is there.
    return id == 0 || static_cast<std::uint64_t>(st.st_dev) == id;
}

JednotkyZTabulky::JednotkyZTabulky(ZdrojeJednotek z) : z_(std::move(z)) {
    if (!z_.tabulka) z_.tabulka = ctiMountinfo;
    if (!z_.vymenitelne)
        z_.vymenitelne = [sysfs = z_.sysfs](const Pripojeni& p) {
            // the sysfs flag stands for both: the kernel sets it for a removable medium
            return JeVymenitelneMedium(
                {jeVymenitelne(sysfs, p.major, p.minor), false, jeNaUsb(sysfs, p.major, p.minor)});
        };
    if (!z_.cekej) z_.cekej = pockej;
    if (!z_.odpoj) z_.odpoj = odpojSystemem;
}

std::vector<Pripojeni> JednotkyZTabulky::pripojeni() const {
    // A later mount on the same point hides the earlier one.
    std::vector<Pripojeni> viditelna;
    const auto vse = RozeberMountinfo(z_.tabulka());
    // Walking the entries from the end keeps only the last mount of each point, so the result is
    // in reverse table order.
    for (auto it = vse.rbegin(); it != vse.rend(); ++it)
        if (std::none_of(viditelna.begin(), viditelna.end(), [&](const Pripojeni& p) { return p.bod == it->bod; }))
            viditelna.push_back(*it);
    return viditelna;
}

std::vector<TZarExp> JednotkyZTabulky::NactiZarizeni() {
    std::vector<TZarExp> v;
    try {
        for (const Pripojeni& p : pripojeni()) {
            if (!z_.vymenitelne(p)) continue;
            TZarExp z;
            z.Koren = p.bod;
            z.Zarizeni = p.zdroj;
            z.Pozice = nazevMedia(stitekZarizeni(z_.dev, p.zdroj), p.bod);
            // A reader whose card was taken out keeps its node with the size 0.
            const auto uzel = uzelZarizeni(z_.sysfs, p.major, p.minor);
            const bool bezMedia = uzel && ctiRadek(*uzel / "size") == "0";
            // Size, Free and IdSvazku are set only for a medium that is present and has a nonzero
            // size; otherwise they keep their default values.
            if (const auto m = mistoSvazku(p.bod); m && !bezMedia && m->celkem > 0) {
                z.Size = m->celkem;
                z.Free = m->volno;
                z.IdSvazku = m->id;
            }
            v.push_back(std::move(z));
        }
    } catch (const std::exception&) {
        // What could not be read is simply not listed.
    }
    // A failure ends the scan but keeps the media found before it; sorting by mount point makes
    // the order independent of the table.
    std::sort(v.begin(), v.end(), [](const TZarExp& a, const TZarExp& b) { return a.Koren < b.Koren; });
    return v;
}

bool JednotkyZTabulky::OdeberJednotku(const TZarExp& z) {
    const auto vse = pripojeni();
    const auto p = std::find_if(vse.begin(), vse.end(), [&](const Pripojeni& q) { return q.bod == z.Koren; });
    // Unmounted since it was listed, or something else mounted there now.
    if (p == vse.end() || !stalePripojeno(z.Koren, z.IdSvazku)) return true;
    // A mounted volume that is not removable is refused with false and left mounted.
    if (!z_.vymenitelne(*p)) return false;
    // Buffered data is written out before unmounting; a failing sync throws ChybaJednotky, and no
    // unmount is tried.
    vyprazdniSvazek(z.Koren);
    for (int pokus = 1;; ++pokus) {
        const int e = z_.odpoj(z.Koren);
        if (e == 0) return true;
        // Only EBUSY is retried, with a pause of kPrestavkaOdpojeniMs between tries; after
        // kPokusuOdpojeni busy tries the result is false, and any other error throws.
        if (e != EBUSY) throw ChybaJednotky("Disk „" + z.Koren.string() + "“ nelze odpojit (" + popisChyby(e) + ").");
        if (pokus == kPokusuOdpojeni) return false;
        z_.cekej(kPrestavkaOdpojeniMs);
    }
}

}  // namespace vx
