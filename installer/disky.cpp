// The file systems offered for an installation.
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <limits>
#include <set>
#include <sstream>

#include "installer/shell.h"

namespace vx::instalator {

namespace {

// File systems that hold no installation: kernel interfaces, memory, read-only images.
constexpr std::array<std::string_view, 29> kPseudoTypy = {
    "proc",        "sysfs",     "devtmpfs", "devpts",          "cgroup",     "cgroup2",  "securityfs", "debugfs",
    "tracefs",     "pstore",    "bpf",      "mqueue",          "hugetlbfs",  "configfs", "fusectl",    "autofs",
    "binfmt_misc", "efivarfs",  "nsfs",     "rpc_pipefs",      "tmpfs",      "ramfs",    "squashfs",   "iso9660",
    "udf",         "selinuxfs", "nfsd",     "fuse.gvfsd-fuse", "fuse.portal"};

// Matching is exact, so a type not in the list, such as another fuse subtype, counts as a real
// file system.
bool jePseudo(std::string_view typ) {
    return std::find(kPseudoTypy.begin(), kPseudoTypy.end(), typ) != kPseudoTypy.end();
}

// Compares whole path components, so "/media/usb" is under "/media" but "/mediax" is not; empty
// components of koren, as from a trailing slash, are skipped.
bool podCestou(const fs::path& cesta, const fs::path& koren) {
    auto k = koren.begin();
    auto c = cesta.begin();
    for (; k != koren.end(); ++k, ++c) {
        if (k->empty()) continue;
        if (c == cesta.end() || *c != *k) return false;
    }
    return true;
}

// Write alone is not enough for a directory; execute is needed to create entries in it.
bool zapisovatelne(const fs::path& p) { return ::access(p.c_str(), W_OK | X_OK) == 0; }

}  // namespace

// A negative minimum means no limit; the check before the multiplication keeps m * kDelitelMista
// from overflowing. The free space must be strictly greater.
bool DostMista(std::uint64_t volnychBajtu, std::int64_t minimum) {
    if (minimum < 0) return true;
    const auto m = static_cast<std::uint64_t>(minimum);
    if (m > std::numeric_limits<std::uint64_t>::max() / kDelitelMista) return false;
    return volnychBajtu > m * kDelitelMista;
}

std::vector<MistoInstalace> VyberMista(const std::vector<Pripojeni>& pripojeni, const fs::path& domov,
                                       std::int64_t minimum, const DotazyDisku& dotazy) {
    // A later mount on the same point hides the earlier one.
    std::vector<Pripojeni> viditelna;
    // Walking backwards, the first mount met on each point is the latest one. Mounts A on /x, B on
    // /y, C on /x keep C and B, which the reverse turns back into B, C.
    for (auto it = pripojeni.rbegin(); it != pripojeni.rend(); ++it) {
        const bool skryte = std::any_of(viditelna.begin(), viditelna.end(),
                                        [&](const Pripojeni& p) { return p.bod == it->bod; });
        if (!skryte) viditelna.push_back(*it);
    }
    std::reverse(viditelna.begin(), viditelna.end());

    // With no home path nothing is treated as home.
    const auto zarizeniDomova = domov.empty() ? std::nullopt : dotazy.zarizeni(domov);

    std::vector<MistoInstalace> vysledek;
    std::set<std::uint64_t> videna;
    bool domovPrvni = false;
    for (const auto& p : viditelna) {
        if (p.jenCteni || jePseudo(p.typ)) continue;
        if (podCestou(p.bod, "/media") || podCestou(p.bod, "/run/media")) continue;
        if (dotazy.vymenitelne(p.major, p.minor)) continue;
        const auto zarizeni = dotazy.zarizeni(p.bod);  // none for a bind-mounted file
        // Seen device numbers keep one file system from being offered twice through several mount
        // points.
        if (!zarizeni || videna.count(*zarizeni)) continue;

        const bool jeDomov = zarizeniDomova && *zarizeni == *zarizeniDomova;
        // On home's device the offered place is home itself, not the mount point.
        const fs::path misto = jeDomov ? domov : p.bod;
        if (!dotazy.zapisovatelne(misto)) continue;
        const auto volno = dotazy.volno(misto);
        if (!volno) continue;
        // Marked as seen before the space check, so other mounts of a too-full device are skipped
        // too.
        videna.insert(*zarizeni);
        if (!DostMista(*volno, minimum)) continue;
        MistoInstalace m{misto, p.bod, p.typ, *volno};
        // Only the first entry on home's device moves to the front; others keep mount order.
        if (jeDomov && !domovPrvni) {
            vysledek.insert(vysledek.begin(), std::move(m));
            domovPrvni = true;
        } else {
            vysledek.push_back(std::move(m));
        }
    }
    return vysledek;
}

std::vector<MistoInstalace> PevneDiskySMistem(std::int64_t minimum) {
    std::string text;
    {
        std::ifstream f("/proc/self/mountinfo");
        std::ostringstream ss;
        ss << f.rdbuf();
        text = ss.str();
    }
    DotazyDisku dotazy;
    dotazy.zarizeni = [](const fs::path& p) -> std::optional<std::uint64_t> {
        struct stat st {};
        // Returning nothing for a non-directory is what makes VyberMista skip a bind-mounted file.
        if (::stat(p.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return std::nullopt;
        return static_cast<std::uint64_t>(st.st_dev);
    };
    dotazy.zapisovatelne = zapisovatelne;
    dotazy.volno = [](const fs::path& p) -> std::optional<std::uint64_t> {
        struct statvfs sv {};
        if (::statvfs(p.c_str(), &sv) != 0) return std::nullopt;
        // Blocks available to unprivileged users times the fragment size, in bytes.
        return static_cast<std::uint64_t>(sv.f_bavail) * sv.f_frsize;
    };
    dotazy.vymenitelne = [](unsigned major, unsigned minor) { return jeVymenitelne("/sys", major, minor); };

    const char* h = std::getenv("HOME");
    std::error_code ec;
    const fs::path domov = (h && *h) ? fs::weakly_canonical(fs::path(h), ec) : fs::path();
    return VyberMista(RozeberMountinfo(text), domov, minimum, dotazy);
}

}  // namespace vx::instalator
