// Unpacking the installation archive: the input is the archive.
//
// The unpacking never writes outside its folder. The folder holds symbolic links to a
// neighbouring folder and to a file in it before the unpacking starts; while it runs, every
// call that creates, opens for writing, removes, renames or links a file is checked before
// it happens, with the symbolic links on its way resolved: its target must lie inside the
// folder. Afterwards the neighbours are compared with what they were. Besides, an entry that
// grows past the size the archive announces for it is stopped: the files left hold at most
// the announced bytes and one read buffer (64 KiB) for each entry.
#include <dlfcn.h>
#include <fcntl.h>
#include <stdarg.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <map>

#include "common/rozbalzip.h"
#include "fuzz/spolecne.h"

using namespace vx;
using namespace vx::fuzz;

namespace {

bool hlidat = false;  // only while the archive is unpacked
fs::path koren;       // the folder, without symbolic links

template <typename F>
F skutecna(const char* jmeno) {
    void* f = ::dlsym(RTLD_NEXT, jmeno);
    if (!f) {
        std::fprintf(stderr, "vx-fuzz: %s nenalezena\n", jmeno);
        std::abort();
    }
    return reinterpret_cast<F>(f);
}

fs::path cestaDeskriptoru(int fd) {
    if (fd == AT_FDCWD) return fs::current_path();
    std::error_code ec;
    return fs::read_symlink("/proc/self/fd/" + std::to_string(fd), ec);
}

bool uvnitr(const fs::path& p) {
    const auto rel = p.lexically_relative(koren);
    return !rel.empty() && *rel.begin() != ".." && !rel.is_absolute();
}

// Where a call on (dirfd, path) really lands: the folder part with every link resolved, then
// the last name; with `nasleduje` a link standing there is followed too.
fs::path cil(int dirfd, const char* cesta, bool nasleduje) {
    fs::path p = cesta;
    if (p.is_relative()) p = cestaDeskriptoru(dirfd) / p;
    p = p.lexically_normal();
    if (p.has_filename() == false) p = p.parent_path();
    std::error_code ec;
    fs::path slozka = fs::weakly_canonical(p.parent_path(), ec);
    if (ec) slozka = p.parent_path();
    fs::path c = slozka / p.filename();
    if (nasleduje && fs::is_symlink(fs::symlink_status(c, ec))) c = fs::weakly_canonical(c, ec);
    return c.lexically_normal();
}

void over(const char* volani, int dirfd, const char* cesta, bool nasleduje) {
    if (!hlidat) return;
    const fs::path c = cil(dirfd, cesta, nasleduje);
    if (c == koren || uvnitr(c)) return;
    hlidat = false;
    VX_PLATI(false, std::string(volani) + "(\"" + cesta + "\") by zapsal mimo složku rozbalení: " + c.string());
}

bool zapisuje(int flags) { return (flags & (O_WRONLY | O_RDWR | O_CREAT | O_TRUNC | O_APPEND)) != 0; }

// Every way of opening a file goes through the real openat (open(p, ...) is openat(AT_FDCWD,
// p, ...)); one that may write is checked first.
int otevreni(const char* volani, int dirfd, const char* cesta, int flags, mode_t m) {
    static auto f = skutecna<int (*)(int, const char*, int, ...)>("openat");
    if (zapisuje(flags)) over(volani, dirfd, cesta, !(flags & O_NOFOLLOW));
    return f(dirfd, cesta, flags, m);
}

}  // namespace

// The mode argument of open and openat: present only when a file may be created.
#define VX_REZIM(flags)                                                         \
    va_list a;                                                                  \
    va_start(a, flags);                                                         \
    const mode_t m = ((flags) & (O_CREAT | O_TMPFILE)) ? va_arg(a, mode_t) : 0; \
    va_end(a)

// ---- The calls that change the file system, checked while the archive is unpacked ----

extern "C" {

int open(const char* cesta, int flags, ...) {
    VX_REZIM(flags);
    return otevreni("open", AT_FDCWD, cesta, flags, m);
}

int open64(const char* cesta, int flags, ...) {
    VX_REZIM(flags);
    return otevreni("open64", AT_FDCWD, cesta, flags, m);
}

int openat(int dirfd, const char* cesta, int flags, ...) {
    VX_REZIM(flags);
    return otevreni("openat", dirfd, cesta, flags, m);
}

int openat64(int dirfd, const char* cesta, int flags, ...) {
    VX_REZIM(flags);
    return otevreni("openat64", dirfd, cesta, flags, m);
}

int creat(const char* cesta, mode_t m) {
    static auto f = skutecna<int (*)(const char*, mode_t)>("creat");
    over("creat", AT_FDCWD, cesta, true);
    return f(cesta, m);
}

FILE* fopen(const char* cesta, const char* rezim) {
    static auto f = skutecna<FILE* (*)(const char*, const char*)>("fopen");
    if (rezim[0] != 'r' || std::strchr(rezim, '+')) over("fopen", AT_FDCWD, cesta, true);
    return f(cesta, rezim);
}

FILE* fopen64(const char* cesta, const char* rezim) {
    static auto f = skutecna<FILE* (*)(const char*, const char*)>("fopen64");
    if (rezim[0] != 'r' || std::strchr(rezim, '+')) over("fopen64", AT_FDCWD, cesta, true);
    return f(cesta, rezim);
}

int mkdir(const char* cesta, mode_t m) {
    static auto f = skutecna<int (*)(const char*, mode_t)>("mkdir");
    over("mkdir", AT_FDCWD, cesta, false);
    return f(cesta, m);
}

int mkdirat(int dirfd, const char* cesta, mode_t m) {
    static auto f = skutecna<int (*)(int, const char*, mode_t)>("mkdirat");
    over("mkdirat", dirfd, cesta, false);
    return f(dirfd, cesta, m);
}

int unlink(const char* cesta) {
    static auto f = skutecna<int (*)(const char*)>("unlink");
    over("unlink", AT_FDCWD, cesta, false);
    return f(cesta);
}

int unlinkat(int dirfd, const char* cesta, int flags) {
    static auto f = skutecna<int (*)(int, const char*, int)>("unlinkat");
    over("unlinkat", dirfd, cesta, false);
    return f(dirfd, cesta, flags);
}

int rmdir(const char* cesta) {
    static auto f = skutecna<int (*)(const char*)>("rmdir");
    over("rmdir", AT_FDCWD, cesta, false);
    return f(cesta);
}

int rename(const char* stara, const char* nova) {
    static auto f = skutecna<int (*)(const char*, const char*)>("rename");
    over("rename", AT_FDCWD, stara, false);
    over("rename", AT_FDCWD, nova, false);
    return f(stara, nova);
}

int renameat(int d1, const char* stara, int d2, const char* nova) {
    static auto f = skutecna<int (*)(int, const char*, int, const char*)>("renameat");
    over("renameat", d1, stara, false);
    over("renameat", d2, nova, false);
    return f(d1, stara, d2, nova);
}

int link(const char* stara, const char* nova) {
    static auto f = skutecna<int (*)(const char*, const char*)>("link");
    over("link", AT_FDCWD, stara, true);
    over("link", AT_FDCWD, nova, false);
    return f(stara, nova);
}

int linkat(int d1, const char* stara, int d2, const char* nova, int flags) {
    static auto f = skutecna<int (*)(int, const char*, int, const char*, int)>("linkat");
    over("linkat", d1, stara, (flags & AT_SYMLINK_FOLLOW) != 0);
    over("linkat", d2, nova, false);
    return f(d1, stara, d2, nova, flags);
}

int symlink(const char* cil, const char* nova) {
    static auto f = skutecna<int (*)(const char*, const char*)>("symlink");
    over("symlink", AT_FDCWD, nova, false);
    return f(cil, nova);
}

int symlinkat(const char* cil, int dirfd, const char* nova) {
    static auto f = skutecna<int (*)(const char*, int, const char*)>("symlinkat");
    over("symlinkat", dirfd, nova, false);
    return f(cil, dirfd, nova);
}

int truncate(const char* cesta, off_t delka) {
    static auto f = skutecna<int (*)(const char*, off_t)>("truncate");
    over("truncate", AT_FDCWD, cesta, true);
    return f(cesta, delka);
}

}  // extern "C"

namespace {

// Everything of the scratch folder outside the unpacking folder: type, link target, content.
std::map<std::string, std::string> okoli(const fs::path& p, const fs::path& slozka) {
    std::map<std::string, std::string> m;
    for (auto it = fs::recursive_directory_iterator(p); it != fs::recursive_directory_iterator(); ++it) {
        const fs::path& e = it->path();
        if (e == slozka) {
            it.disable_recursion_pending();
            continue;
        }
        const auto s = fs::symlink_status(e);
        std::string popis;
        if (fs::is_symlink(s))
            popis = "odkaz " + fs::read_symlink(e).string();
        else if (fs::is_directory(s))
            popis = "složka";
        else {
            const auto b = cti(e);
            popis = "soubor " + std::string(jakoText(b));
        }
        m[e.lexically_relative(p).string()] = popis;
    }
    return m;
}

std::uintmax_t bajtuVeSlozce(const fs::path& slozka) {
    std::uintmax_t n = 0;
    for (auto it = fs::recursive_directory_iterator(slozka); it != fs::recursive_directory_iterator(); ++it)
        if (fs::is_regular_file(fs::symlink_status(it->path()))) n += fs::file_size(it->path());
    return n;
}

// What the archive announces for all its entries, and one read buffer for each (nothing when
// libzip cannot read it).
std::uint64_t ohlaseno(const fs::path& archiv) {
    int chyba = 0;
    zip_t* z = zip_open(archiv.c_str(), ZIP_RDONLY, &chyba);
    if (!z) return 0;
    std::uint64_t n = 0;
    const zip_int64_t pocet = zip_get_num_entries(z, 0);
    for (zip_int64_t i = 0; i < pocet; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(z, static_cast<zip_uint64_t>(i), 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE))
            n += st.size + (64u << 10);
    }
    zip_discard(z);
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // A hostile archive may expand without end: no file of this process grows past 64 MiB
    // (the write then fails instead of filling the disk).
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit r{64u << 20, 64u << 20};
    ::setrlimit(RLIMIT_FSIZE, &r);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t velikost) {
    const fs::path& p = cista();
    const fs::path archiv = p / "VXarchvo.compress";
    zapis(archiv, jakoText({data, velikost}));
    fs::create_directories(p / "venku" / "slozka");
    zapis(p / "venku" / "tajne.txt", "původní obsah");
    const fs::path slozka = p / "temp";
    fs::create_directory(slozka);
    fs::create_directory_symlink("../venku", slozka / "odkaz");
    fs::create_symlink("../venku/tajne.txt", slozka / "soubor");
    fs::create_symlink("../venku/nove.txt", slozka / "novy");
    const auto predtim = okoli(p, slozka);

    koren = fs::canonical(slozka);
    hlidat = true;
    const bool rozbaleno = RozbalZip(archiv, slozka);
    hlidat = false;

    const auto potom = okoli(p, slozka);
    for (const auto& [cesta, popis] : potom) {
        const auto it = predtim.find(cesta);
        VX_PLATI(it != predtim.end() && it->second == popis, "rozbalení změnilo " + cesta + " mimo svou složku");
    }
    VX_PLATI(potom.size() == predtim.size(), "rozbalení smazalo něco mimo svou složku");

    const std::uintmax_t zapsano = bajtuVeSlozce(slozka);
    const std::uint64_t ohlasenoBajtu = ohlaseno(archiv);
    VX_PLATI(zapsano <= ohlasenoBajtu, "rozbalení (" + std::string(rozbaleno ? "úspěšné" : "neúspěšné") + ") zapsalo " +
                                           std::to_string(zapsano) + " B, archiv ohlašuje i s rezervou " +
                                           std::to_string(ohlasenoBajtu) + " B");
    return 0;
}
