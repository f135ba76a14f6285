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

#include "shell.h"

namespace vx {

namespace {

// File systems that hold no installation: kernel interfaces, memory, read-only images.
constexpr std::array<std::string_view, 29> kPseudoTypy = {
    "proc",       "sysfs",    "devtmpfs",  "devpts",     "cgroup",    "cgroup2",  "securityfs", "debugfs",
    "tracefs",    "pstore",   "bpf",       "mqueue",     "hugetlbfs", "configfs", "fusectl",    "autofs",
    "binfmt_misc", "efivarfs", "nsfs",     "rpc_pipefs", "tmpfs",     "ramfs",    "squashfs",   "iso9660",
    "udf",        "selinuxfs", "nfsd",     "fuse.gvfsd-fuse", "fuse.portal"};

bool jePseudo(std::string_view typ) {
    return std::find(kPseudoTypy.begin(), kPseudoTypy.end(), typ) != kPseudoTypy.end();
}

std::string dekodujOktalove(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 3 < s.size() && s[i + 1] >= '0' && s[i + 1] <= '3' &&
            s[i + 2] >= '0' && s[i + 2] <= '7' && s[i + 3] >= '0' && s[i + 3] <= '7') {
            out += static_cast<char>((s[i + 1] - '0') * 64 + (s[i + 2] - '0') * 8 + (s[i + 3] - '0'));
            i += 3;
        } else {
            out += s[i];
        }
    }
    return out;
}

std::string ctiRadek(const fs::path& soubor) {
    std::ifstream f(soubor);
    std::string s;
    std::getline(f, s);
    return s;
}

// Whether the block device major:minor (or the disk it is a partition of) is removable.
bool vymenitelne(unsigned major, unsigned minor) {
    if (major == 0) return false;  // no block device behind it
    const fs::path dev = "/sys/dev/block/" + std::to_string(major) + ":" + std::to_string(minor);
    std::error_code ec;
    const fs::path skutecna = fs::canonical(dev, ec);
    if (ec) return false;
    if (ctiRadek(skutecna / "removable") == "1") return true;
    if (fs::exists(skutecna / "partition", ec) && ctiRadek(skutecna.parent_path() / "removable") == "1") return true;
    return false;
}

bool podCestou(const fs::path& cesta, const fs::path& koren) {
    auto k = koren.begin();
    auto c = cesta.begin();
    for (; k != koren.end(); ++k, ++c) {
        if (k->empty()) continue;
        if (c == cesta.end() || *c != *k) return false;
    }
    return true;
}

bool zapisovatelne(const fs::path& p) { return ::access(p.c_str(), W_OK | X_OK) == 0; }

}  // namespace

bool DostMista(std::uint64_t volnychBajtu, std::int64_t minimum) {
    if (minimum < 0) return true;
    const auto m = static_cast<std::uint64_t>(minimum);
    if (m > std::numeric_limits<std::uint64_t>::max() / kDelitelMista) return false;
    return volnychBajtu > m * kDelitelMista;
}

std::vector<Pripojeni> RozeberMountinfo(std::string_view text) {
    // id parent major:minor root mountpoint options [optional...] - fstype source superoptions
    std::vector<Pripojeni> v;
    std::istringstream in{std::string(text)};
    std::string radek;
    while (std::getline(in, radek)) {
        std::istringstream r(radek);
        std::vector<std::string> pole;
        for (std::string s; r >> s;) pole.push_back(s);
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

std::vector<MistoInstalace> VyberMista(const std::vector<Pripojeni>& pripojeni, const fs::path& domov,
                                       std::int64_t minimum, const DotazyDisku& dotazy) {
    // A later mount on the same point hides the earlier one.
    std::vector<Pripojeni> viditelna;
    for (auto it = pripojeni.rbegin(); it != pripojeni.rend(); ++it) {
        const bool skryte = std::any_of(viditelna.begin(), viditelna.end(),
                                        [&](const Pripojeni& p) { return p.bod == it->bod; });
        if (!skryte) viditelna.push_back(*it);
    }
    std::reverse(viditelna.begin(), viditelna.end());

    const auto zarizeniDomova = domov.empty() ? std::nullopt : dotazy.zarizeni(domov);

    std::vector<MistoInstalace> vysledek;
    std::set<std::uint64_t> videna;
    bool domovPrvni = false;
    for (const auto& p : viditelna) {
        if (p.jenCteni || jePseudo(p.typ)) continue;
        if (podCestou(p.bod, "/media") || podCestou(p.bod, "/run/media")) continue;
        if (dotazy.vymenitelne(p.major, p.minor)) continue;
        const auto zarizeni = dotazy.zarizeni(p.bod);  // none for a bind-mounted file
        if (!zarizeni || videna.count(*zarizeni)) continue;

        const bool jeDomov = zarizeniDomova && *zarizeni == *zarizeniDomova;
        const fs::path misto = jeDomov ? domov : p.bod;
        if (!dotazy.zapisovatelne(misto)) continue;
        const auto volno = dotazy.volno(misto);
        if (!volno) continue;
        videna.insert(*zarizeni);
        if (!DostMista(*volno, minimum)) continue;
        MistoInstalace m{misto, p.bod, p.typ, *volno};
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
        if (::stat(p.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return std::nullopt;
        return static_cast<std::uint64_t>(st.st_dev);
    };
    dotazy.zapisovatelne = zapisovatelne;
    dotazy.volno = [](const fs::path& p) -> std::optional<std::uint64_t> {
        struct statvfs sv {};
        if (::statvfs(p.c_str(), &sv) != 0) return std::nullopt;
        return static_cast<std::uint64_t>(sv.f_bavail) * sv.f_frsize;
    };
    dotazy.vymenitelne = vymenitelne;

    const char* h = std::getenv("HOME");
    std::error_code ec;
    const fs::path domov = (h && *h) ? fs::weakly_canonical(fs::path(h), ec) : fs::path();
    return VyberMista(RozeberMountinfo(text), domov, minimum, dotazy);
}

}  // namespace vx
