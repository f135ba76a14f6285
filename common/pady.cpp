#include "common/pady.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "common/chyby_io.h"
#include "common/soubory.h"

namespace vx {

namespace fs = std::filesystem;

namespace {

struct Rezim {
    enum { Vypnuto, Zabij, Vypadek, Seznam } druh = Vypnuto;
    long krok = 0;  // the step to die at (Zabij, Vypadek); 0 for a power cut at the end (Vypadek)
};

void napis(const std::string& radek) {
    std::size_t hotovo = 0;
    while (hotovo < radek.size()) {
        const ssize_t n = ::write(STDERR_FILENO, radek.data() + hotovo, radek.size() - hotovo);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        hotovo += static_cast<std::size_t>(n);
    }
}

Rezim nactiRezim() {
    const char* p = std::getenv(kPromennaPadu);
    if (!p || !*p) return {};
    std::string_view h(p);
    if (h == "seznam") return {Rezim::Seznam, 0};
    if (h == kVypadekNaKonci) return {Rezim::Vypadek, 0};
    auto druh = Rezim::Zabij;
    if (h.starts_with(kPredponaVypadku)) {
        druh = Rezim::Vypadek;
        h.remove_prefix(kPredponaVypadku.size());
    }
    long n = 0;
    const auto [konec, ec] = std::from_chars(h.data(), h.data() + h.size(), n);
    if (ec == std::errc() && konec == h.data() + h.size() && n > 0) return {druh, n};
    napis(std::string(kPromennaPadu) + "=" + p +
          ": neznámá hodnota (číslo kroku, „vypadek:“ a číslo kroku, nebo „seznam“); režim pádů je vypnutý\n");
    return {};
}

const Rezim g_rezim = nactiRezim();

timespec ted() {
    timespec t{};
    ::clock_gettime(CLOCK_REALTIME, &t);
    return t;
}

// The start of the process: files changed later were changed by it.
const timespec g_start = ted();

// ---- The power-cut model ----

// A file the model knows: one the calls created, or an older one they renamed, deleted,
// appended to or changed the permissions of.
struct Soubor {
    fs::path cesta;           // its name now; empty once it has none
    off_t naDisku = 0;        // bytes of its content on the disk for sure
    mode_t pravaNaDisku = 0;  // its permissions on the disk for sure
    // Its content and permissions when it lost its name, for the return of a deleted or
    // replaced file.
    std::vector<char> obsah;
    mode_t prava = 0;
};

struct Polozka {
    bool slozka = false;
    int soubor = -1;  // the file in the model; -1 for a folder or an older file nobody touched
};

struct Slozka {
    fs::path cesta;
    std::map<std::string, Polozka> polozky;  // what the calls left in it
    std::size_t naDiskuDo = 0;               // changes of the journal before this one are on the disk
    bool casyPlati = true;                   // its files' change times can be trusted
};

struct Zmena {
    enum Druh { Vytvoren, SlozkaVytvorena, Prejmenovan, Smazan, SlozkaSmazana } druh;
    int slozka;   // the folder whose flush puts it on the disk (for a rename the one it renamed into)
    fs::path z;   // the file or folder (for a rename its old name)
    fs::path na;  // its new name (rename)
    Polozka polozka;
    bool nahrazuje = false;  // the rename replaced `nahrazena`
    Polozka nahrazena;
    mode_t prava = 0755;  // a deleted folder's permissions
};

Zmena zmena(Zmena::Druh druh, int slozka, fs::path z, fs::path na = {}, Polozka polozka = {}) {
    Zmena v{druh, slozka, std::move(z), std::move(na), polozka, false, Polozka{}, 0755};
    return v;
}

struct Model {
    std::vector<Soubor> soubory;
    std::vector<Slozka> slozky;
    std::map<fs::path, int> slozkaPodleCesty;
    std::map<std::pair<dev_t, ino_t>, int> souborPodleInode;
    std::vector<Zmena> denik;
};

Model& model() {
    static Model m;
    return m;
}

fs::path normalni(const fs::path& p) {
    std::error_code ec;
    fs::path a = fs::absolute(p, ec);
    if (ec) a = p;
    a = a.lexically_normal();
    if (!a.has_filename() && a.has_parent_path() && a != a.root_path()) a = a.parent_path();
    return a;
}

bool pozdeji(const timespec& a, const timespec& b) {
    return a.tv_sec > b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec > b.tv_nsec);
}

// Whether the times of a folder's files tell when they changed: FAT media (the kernel's or
// through FUSE) keep no change time and report what they please.
bool casyPlati(const fs::path& slozka) {
    struct statfs s {};
    if (::statfs(slozka.c_str(), &s) != 0) return false;
    constexpr long kFuse = 0x65735546;
    return s.f_type != MSDOS_SUPER_MAGIC && s.f_type != kFuse;
}

void hlasMimo(const std::string& co) { napis(std::string(kZapisMimoPomocniky) + co + "\n"); }

// The entries of a folder on the disk: name → (folder?, stat).
std::map<std::string, struct stat> vypis(const fs::path& slozka) {
    std::map<std::string, struct stat> v;
    DIR* d = ::opendir(slozka.c_str());
    if (!d) return v;
    while (const dirent* e = ::readdir(d)) {
        const std::string_view j = e->d_name;
        if (j == "." || j == "..") continue;
        struct stat st {};
        if (::fstatat(::dirfd(d), e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0) v.emplace(std::string(j), st);
    }
    ::closedir(d);
    return v;
}

// The folder in the model, listed from the disk when the calls touch it for the first time.
// A file there changed after the start of the process was changed outside the calls.
int slozka(const fs::path& cesta) {
    Model& m = model();
    const fs::path p = normalni(cesta);
    if (const auto it = m.slozkaPodleCesty.find(p); it != m.slozkaPodleCesty.end()) return it->second;
    Slozka s;
    s.cesta = p;
    s.casyPlati = casyPlati(p);
    for (const auto& [jmeno, st] : vypis(p)) {
        s.polozky[jmeno] = Polozka{S_ISDIR(st.st_mode), -1};
        if (s.casyPlati && !S_ISDIR(st.st_mode) && pozdeji(st.st_ctim, g_start))
            hlasMimo((p / jmeno).string() + " – změněn před prvním zápisem do složky");
    }
    m.slozky.push_back(std::move(s));
    const int id = static_cast<int>(m.slozky.size()) - 1;
    m.slozkaPodleCesty[p] = id;
    return id;
}

// The model's file at an existing name (an older file gets a record: all of it is on the disk).
int soubor(const fs::path& cesta) {
    Model& m = model();
    const fs::path p = normalni(cesta);
    Slozka& s = m.slozky[static_cast<std::size_t>(slozka(p.parent_path()))];
    struct stat st {};
    if (::lstat(p.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return -1;
    Polozka& pol = s.polozky[p.filename().string()];
    if (pol.soubor >= 0) return pol.soubor;
    Soubor f;
    f.cesta = p;
    f.naDisku = st.st_size;
    f.pravaNaDisku = st.st_mode & 07777;
    m.soubory.push_back(std::move(f));
    pol = Polozka{false, static_cast<int>(m.soubory.size()) - 1};
    m.souborPodleInode[{st.st_dev, st.st_ino}] = pol.soubor;
    return pol.soubor;
}

// Keeps the content of a file that is about to lose its name.
void uschovej(int id) {
    if (id < 0) return;
    Soubor& f = model().soubory[static_cast<std::size_t>(id)];
    f.obsah.clear();
    struct stat st {};
    const int fd = ::open(f.cesta.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return;
    if (::fstat(fd, &st) == 0) f.prava = st.st_mode & 07777;
    char buf[65536];
    for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) != 0;) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        f.obsah.insert(f.obsah.end(), buf, buf + n);
    }
    ::close(fd);
}

int zapamatujNovy(const fs::path& cesta, int fd) {
    Model& m = model();
    const fs::path p = normalni(cesta);
    const int s = slozka(p.parent_path());
    struct stat st {};
    ::fstat(fd, &st);
    Soubor f;
    f.cesta = p;
    f.pravaNaDisku = st.st_mode & 07777;
    m.soubory.push_back(std::move(f));
    const int id = static_cast<int>(m.soubory.size()) - 1;
    m.souborPodleInode[{st.st_dev, st.st_ino}] = id;
    m.slozky[static_cast<std::size_t>(s)].polozky[p.filename().string()] = Polozka{false, id};
    m.denik.push_back(zmena(Zmena::Vytvoren, s, p, {}, Polozka{false, id}));
    return id;
}

int souborFd(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return -1;
    const auto& mapa = model().souborPodleInode;
    const auto it = mapa.find({st.st_dev, st.st_ino});
    return it == mapa.end() ? -1 : it->second;
}

fs::path cestaAt(int slozkaFd, const fs::path& cesta) { return slozkaFd == AT_FDCWD ? cesta : cesta.filename(); }

// Everything under `z` now lies under `na` (a folder renamed, or its rename taken back).
void presunPod(const fs::path& z, const fs::path& na) {
    Model& m = model();
    const auto pod = [&](const fs::path& p, fs::path& nova) {
        const auto rel = p.lexically_relative(z);
        if (rel.empty() || *rel.begin() == "..") return false;
        nova = rel == "." ? na : na / rel;
        return true;
    };
    std::map<fs::path, int> mapa;
    for (auto& [p, id] : m.slozkaPodleCesty) {
        fs::path nova;
        if (pod(p, nova)) {
            m.slozky[static_cast<std::size_t>(id)].cesta = nova;
            mapa[nova] = id;
        } else {
            mapa[p] = id;
        }
    }
    m.slozkaPodleCesty = std::move(mapa);
    for (Soubor& f : m.soubory) {
        fs::path nova;
        if (!f.cesta.empty() && pod(f.cesta, nova)) f.cesta = nova;
    }
}

// The model forgets folders under a removed one (they are gone with it).
void zapomenPod(const fs::path& koren) {
    Model& m = model();
    for (auto it = m.slozkaPodleCesty.begin(); it != m.slozkaPodleCesty.end();) {
        const auto rel = it->first.lexically_relative(koren);
        if (!rel.empty() && *rel.begin() != "..")
            it = m.slozkaPodleCesty.erase(it);
        else
            ++it;
    }
    for (Soubor& f : m.soubory) {
        const auto rel = f.cesta.lexically_relative(koren);
        if (!f.cesta.empty() && !rel.empty() && *rel.begin() != "..") f.cesta.clear();
    }
}

// ---- What the crash test mode checks ----

// Folders the calls changed whose entries are not what the calls left, and files changed
// since the start that the calls never touched.
void zkontroluj() {
    Model& m = model();
    for (const auto& [p, id] : m.slozkaPodleCesty) {
        const Slozka& s = m.slozky[static_cast<std::size_t>(id)];
        struct stat st {};
        if (::lstat(p.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) continue;
        const auto naDisku = vypis(p);
        for (const auto& [jmeno, pst] : naDisku) {
            const auto it = s.polozky.find(jmeno);
            if (it == s.polozky.end()) {
                hlasMimo((p / jmeno).string() + " – vytvořen");
            } else if (it->second.slozka != S_ISDIR(pst.st_mode)) {
                hlasMimo((p / jmeno).string() + " – jiného druhu");
            } else if (s.casyPlati && !it->second.slozka && it->second.soubor < 0 && pozdeji(pst.st_ctim, g_start)) {
                hlasMimo((p / jmeno).string() + " – změněn");
            }
        }
        for (const auto& [jmeno, pol] : s.polozky)
            if (!naDisku.count(jmeno)) hlasMimo((p / jmeno).string() + " – smazán");
    }
}

void odstranStrom(const fs::path& p) {
    std::error_code ec;
    fs::remove_all(p, ec);
}

void obnovSoubor(const fs::path& cesta, int id) {
    Soubor& f = model().soubory[static_cast<std::size_t>(id)];
    const int fd = ::open(cesta.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return;
    std::size_t hotovo = 0;
    while (hotovo < f.obsah.size()) {
        const ssize_t n = ::write(fd, f.obsah.data() + hotovo, f.obsah.size() - hotovo);
        if (n <= 0) break;
        hotovo += static_cast<std::size_t>(n);
    }
    ::fchmod(fd, f.prava);
    ::close(fd);
    f.cesta = cesta;
}

// The power cut: see the header.
void vypadek(long krok) {
    Model& m = model();
    std::size_t vraceno = 0, zkraceno = 0;
    for (std::size_t i = m.denik.size(); i-- > 0;) {
        const Zmena& z = m.denik[i];
        if (i < m.slozky[static_cast<std::size_t>(z.slozka)].naDiskuDo) continue;
        ++vraceno;
        switch (z.druh) {
        case Zmena::Vytvoren:
            ::unlink(z.z.c_str());
            if (z.polozka.soubor >= 0) m.soubory[static_cast<std::size_t>(z.polozka.soubor)].cesta.clear();
            break;
        case Zmena::SlozkaVytvorena:
            odstranStrom(z.z);
            zapomenPod(z.z);
            break;
        case Zmena::Prejmenovan:
            if (::rename(z.na.c_str(), z.z.c_str()) == 0) {
                if (z.polozka.soubor >= 0) m.soubory[static_cast<std::size_t>(z.polozka.soubor)].cesta = z.z;
                if (z.polozka.slozka) presunPod(z.na, z.z);
            }
            if (z.nahrazuje && z.nahrazena.soubor >= 0) obnovSoubor(z.na, z.nahrazena.soubor);
            break;
        case Zmena::Smazan:
            if (z.polozka.soubor >= 0) obnovSoubor(z.z, z.polozka.soubor);
            break;
        case Zmena::SlozkaSmazana: ::mkdir(z.z.c_str(), z.prava); break;
        }
    }
    // What the files kept: the part their last flush wrote and a random part of the rest.
    std::mt19937_64 nahoda(static_cast<std::uint64_t>(krok) * 0x9E3779B97F4A7C15ull);
    for (const Soubor& f : m.soubory) {
        if (f.cesta.empty()) continue;
        struct stat st {};
        if (::lstat(f.cesta.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        if (st.st_size > f.naDisku) {
            const auto zbytek = static_cast<std::uint64_t>(st.st_size - f.naDisku);
            const off_t delka = f.naDisku + static_cast<off_t>(nahoda() % (zbytek + 1));
            if (delka != st.st_size && ::truncate(f.cesta.c_str(), delka) == 0) ++zkraceno;
        }
        if ((st.st_mode & 07777) != f.pravaNaDisku) ::chmod(f.cesta.c_str(), f.pravaNaDisku);
    }
    napis(std::string(kHlaseniVypadku) + "vráceno změn složek " + std::to_string(vraceno) + ", zkráceno souborů " +
          std::to_string(zkraceno) + "\n");
}

void naKonciSeznamu() { zkontroluj(); }

void vypadekNaKonci() {
    zkontroluj();
    vypadek(0);
}

}  // namespace

namespace pad {

const bool zapnuto = g_rezim.druh != Rezim::Vypnuto;

void krok(std::string_view co, const fs::path& soubor) {
    static long citac = 0;
    static const bool kontrolaNaKonci = [] {
        model();  // made before the check is registered, so it is still there at the end
        if (g_rezim.druh == Rezim::Seznam) std::atexit(naKonciSeznamu);
        if (g_rezim.druh == Rezim::Vypadek && g_rezim.krok == 0) std::atexit(vypadekNaKonci);
        return true;
    }();
    (void)kontrolaNaKonci;
    ++citac;
    const bool smrt = (g_rezim.druh == Rezim::Zabij || g_rezim.druh == Rezim::Vypadek) && citac == g_rezim.krok;
    if (g_rezim.druh != Rezim::Seznam && !smrt) return;
    std::string radek = std::string(kPredponaKrokuPadu) + std::to_string(citac) + ": " + std::string(co);
    if (!soubor.empty()) radek += " " + soubor.string();
    if (!smrt) {
        napis(radek + "\n");
        return;
    }
    zkontroluj();
    if (g_rezim.druh == Rezim::Vypadek) vypadek(citac);
    napis(radek + " – SIGKILL\n");
    ::kill(::getpid(), SIGKILL);
    ::pause();  // SIGKILL cannot be caught; nothing after it runs
}

}  // namespace pad

// ---- The calls ----

namespace disk {

int vytvorDocasny(std::string& vzor) {
    if (pad::zapnuto) slozka(normalni(vzor).parent_path());  // as it was before
    const int fd = ::mkstemp(vzor.data());
    if (fd >= 0 && pad::zapnuto) {
        const int e = errno;
        zapamatujNovy(vzor, fd);
        errno = e;
    }
    return fd;
}

int vytvor(int slozkaFd, const fs::path& cesta, int priznaky, mode_t prava) {
    if (pad::zapnuto) slozka(normalni(cesta).parent_path());
    const int fd = ::openat(slozkaFd, cestaAt(slozkaFd, cesta).c_str(), priznaky | O_CREAT | O_EXCL, prava);
    if (fd >= 0 && pad::zapnuto) zapamatujNovy(cesta, fd);
    return fd;
}

int otevriKPripojeni(const fs::path& cesta) {
    if (!pad::zapnuto) return ::open(cesta.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    int fd = ::open(cesta.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd >= 0) {
        soubor(cesta);  // an older file: what it holds now is on the disk
        return fd;
    }
    if (errno != ENOENT) return fd;
    slozka(normalni(cesta).parent_path());
    fd = ::open(cesta.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0) zapamatujNovy(cesta, fd);
    return fd;
}

int zkrat(int fd, off_t delka) {
    const int r = ::ftruncate(fd, delka);
    if (r == 0 && pad::zapnuto) {
        const int id = souborFd(fd);
        if (id >= 0) {
            Soubor& f = model().soubory[static_cast<std::size_t>(id)];
            f.naDisku = std::min(f.naDisku, delka);
        }
    }
    return r;
}

int nastavPrava(int fd, const fs::path& cesta, mode_t prava) {
    if (pad::zapnuto && souborFd(fd) < 0) soubor(cesta);
    return ::fchmod(fd, prava);
}

int naDisk(int fd) {
    const int r = ::fsync(fd);
    if (r == 0 && pad::zapnuto) {
        const int id = souborFd(fd);
        struct stat st {};
        if (id >= 0 && ::fstat(fd, &st) == 0) {
            Soubor& f = model().soubory[static_cast<std::size_t>(id)];
            f.naDisku = st.st_size;
            f.pravaNaDisku = st.st_mode & 07777;
        }
    }
    return r;
}

int slozkaNaDisk(const fs::path& cesta) {
    const int fd = ::open(cesta.empty() ? "." : cesta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return -1;
    const int r = ::fsync(fd);
    const int e = errno;
    ::close(fd);
    // A medium that cannot flush a folder (EINVAL) gives what it can; the model counts it done.
    if (pad::zapnuto && (r == 0 || e == EINVAL || e == ENOSYS || e == ENOTSUP)) {
        Model& m = model();
        m.slozky[static_cast<std::size_t>(slozka(cesta.empty() ? fs::path(".") : cesta))].naDiskuDo = m.denik.size();
    }
    errno = e;
    return r;
}

int prejmenuj(const fs::path& z, const fs::path& na) {
    if (!pad::zapnuto) return ::rename(z.c_str(), na.c_str());
    Model& m = model();
    const fs::path pz = normalni(z), pn = normalni(na);
    const int sz = slozka(pz.parent_path()), sn = slozka(pn.parent_path());
    struct stat st {
    }, stn{};
    const bool jeSlozka = ::lstat(pz.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    const int id = jeSlozka ? -1 : soubor(pz);
    const bool nahrazuje = ::lstat(pn.c_str(), &stn) == 0 && pz != pn;
    int nahrazena = -1;
    if (nahrazuje && !S_ISDIR(stn.st_mode)) {
        nahrazena = soubor(pn);
        uschovej(nahrazena);
    }
    const int r = ::rename(z.c_str(), na.c_str());
    if (r != 0) return r;
    if (pz == pn) return r;
    const Polozka p{jeSlozka, id};
    m.slozky[static_cast<std::size_t>(sz)].polozky.erase(pz.filename().string());
    m.slozky[static_cast<std::size_t>(sn)].polozky[pn.filename().string()] = p;
    if (nahrazena >= 0) m.soubory[static_cast<std::size_t>(nahrazena)].cesta.clear();
    if (id >= 0) m.soubory[static_cast<std::size_t>(id)].cesta = pn;
    if (jeSlozka) presunPod(pz, pn);
    Zmena zm = zmena(Zmena::Prejmenovan, sn, pz, pn, p);
    zm.nahrazuje = nahrazena >= 0;
    zm.nahrazena = Polozka{false, nahrazena};
    m.denik.push_back(std::move(zm));
    return r;
}

int smaz(int slozkaFd, const fs::path& cesta) {
    if (!pad::zapnuto) return ::unlinkat(slozkaFd, cestaAt(slozkaFd, cesta).c_str(), 0);
    Model& m = model();
    const fs::path p = normalni(cesta);
    const int s = slozka(p.parent_path());
    const int id = soubor(p);
    uschovej(id);
    const int r = ::unlinkat(slozkaFd, cestaAt(slozkaFd, cesta).c_str(), 0);
    if (r != 0) return r;
    m.slozky[static_cast<std::size_t>(s)].polozky.erase(p.filename().string());
    if (id >= 0) m.soubory[static_cast<std::size_t>(id)].cesta.clear();
    m.denik.push_back(zmena(Zmena::Smazan, s, p, {}, Polozka{false, id}));
    return r;
}

int vytvorSlozku(int slozkaFd, const fs::path& cesta, mode_t prava) {
    if (pad::zapnuto) slozka(normalni(cesta).parent_path());
    const int r = ::mkdirat(slozkaFd, cestaAt(slozkaFd, cesta).c_str(), prava);
    if (r != 0 || !pad::zapnuto) return r;
    Model& m = model();
    const fs::path p = normalni(cesta);
    const int s = slozka(p.parent_path());
    m.slozky[static_cast<std::size_t>(s)].polozky[p.filename().string()] = Polozka{true, -1};
    slozka(p);  // known from its start: empty
    m.denik.push_back(zmena(Zmena::SlozkaVytvorena, s, p));
    return r;
}

int smazSlozku(int slozkaFd, const fs::path& cesta) {
    if (!pad::zapnuto) return ::unlinkat(slozkaFd, cestaAt(slozkaFd, cesta).c_str(), AT_REMOVEDIR);
    Model& m = model();
    const fs::path p = normalni(cesta);
    const int s = slozka(p.parent_path());
    struct stat st {};
    const mode_t prava = ::lstat(p.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0755;
    const int r = ::unlinkat(slozkaFd, cestaAt(slozkaFd, cesta).c_str(), AT_REMOVEDIR);
    if (r != 0) return r;
    m.slozky[static_cast<std::size_t>(s)].polozky.erase(p.filename().string());
    zapomenPod(p);
    Zmena z = zmena(Zmena::SlozkaSmazana, s, p);
    z.prava = prava;
    m.denik.push_back(std::move(z));
    return r;
}

}  // namespace disk

// ---- Batches ----

namespace {

fs::path slozkaCesty(const fs::path& p) {
    const fs::path s = p.parent_path();
    return s.empty() ? fs::path(".") : s;
}

}  // namespace

DavkaZapisu::DavkaZapisu() = default;
DavkaZapisu::~DavkaZapisu() = default;

void DavkaZapisu::zapis(const fs::path& cil, std::span<const std::uint8_t> obsah, mode_t prava) {
    auto n = std::make_unique<NovySoubor>(cil);
    n->zapis(obsah);
    n->naDisk(prava);
    kroky_.push_back({std::move(n), {}});
}

void DavkaZapisu::kopiruj(const fs::path& z, const fs::path& na, mode_t prava) {
    kroky_.push_back({pripravKopii(z, na, prava), {}});
}

void DavkaZapisu::vytvorSlozky(const fs::path& slozka) {
    for (const fs::path& p : vx::vytvorSlozky(slozka, Trvalost::BezSlozky)) slozky_.insert(slozkaCesty(p));
}

void DavkaZapisu::kopirujStrom(const fs::path& z, const fs::path& na) {
    vytvorSlozky(na);
    std::error_code ec;
    std::vector<fs::directory_entry> polozky;
    for (fs::directory_iterator it(z, ec), konec; !ec && it != konec; it.increment(ec)) polozky.push_back(*it);
    if (ec) throw chybaVolani(z, "složku nelze přečíst", ec.value());
    for (const auto& p : polozky) {
        const std::string jmeno = p.path().filename().string();
        std::error_code ec2;
        if (p.is_symlink(ec2)) continue;
        if (p.is_directory(ec2))
            kopirujStrom(p.path(), najdi(na, jmeno));
        else if (p.is_regular_file(ec2))
            kopiruj(p.path(), najdi(na, jmeno));
    }
}

void DavkaZapisu::smaz(const fs::path& soubor) { kroky_.push_back({nullptr, soubor}); }

void DavkaZapisu::dokonci() {
    std::vector<Krok> kroky = std::move(kroky_);
    kroky_.clear();
    for (Krok& k : kroky) {
        if (k.soubor) {
            k.soubor->naMisto({}, Trvalost::BezSlozky);
            slozky_.insert(slozkaCesty(k.soubor->cil()));
            k.soubor.reset();
        } else if (disk::smaz(AT_FDCWD, k.smazat) == 0) {
            krokZapisu("smazán", k.smazat);
            slozky_.insert(slozkaCesty(k.smazat));
        }
    }
    // The deepest first: a folder's own entries are on the disk before it is.
    std::vector<fs::path> slozky(slozky_.begin(), slozky_.end());
    slozky_.clear();
    std::stable_sort(slozky.begin(), slozky.end(), [](const fs::path& a, const fs::path& b) {
        return std::distance(a.begin(), a.end()) > std::distance(b.begin(), b.end());
    });
    for (const fs::path& s : slozky) {
        synchronizujSlozku(s);
        krokZapisu("složka na disku", s);
    }
}

}  // namespace vx
