/*
 * Passes every change of the program's files through the disk:: calls and krokZapisu steps, so the
 * crash test mode can count them and take them back. NovySoubor replaces a whole file: it writes a
 * locked temporary beside the target, sets its permissions and flushes it, renames it over the
 * target, and then flushes the folder. zapisBezpecne and kopirujSoubor are built on that sequence.
 * While a ZaznamPridaneho is alive, new files and folders are recorded in a per-thread list, so
 * vratPridane can remove them or rename them back, newest first.
 */
#include "common/soubory.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "common/chyby_io.h"
#include "common/pady.h"
#include "common/text1250.h"

namespace vx {

// Tries the exact name first. Otherwise it returns the first entry whose malymi form matches, in
// folder order. With no match, or an unreadable folder, it returns the exact path, so a caller can
// create the file there.
fs::path najdi(const fs::path& adresar, std::string_view jmeno) {
    const fs::path presne = adresar / fs::path(std::string(jmeno));
    std::error_code ec;
    if (fs::exists(fs::symlink_status(presne, ec))) return presne;
    const std::string hledane = malymi(jmeno);
    for (fs::directory_iterator it(adresar, ec), konec; !ec && it != konec; it.increment(ec)) {
        const std::string nazev = it->path().filename().string();
        if (malymi(nazev) == hledane) return it->path();
    }
    return presne;
}

bool existuje(const fs::path& adresar, std::string_view jmeno) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(najdi(adresar, jmeno), ec));
}

// The fstat size only reserves room. Reading goes on to end of file, so a file that grows or
// shrinks meanwhile is read as it then is.
std::vector<std::uint8_t> nactiSoubor(const fs::path& soubor) {
    const int fd = ::open(soubor.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw chybaVolani(soubor, "soubor nelze otevřít", errno);
    struct stat st {};
    // A folder opens read-only without error, so it is refused here with EISDIR.
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        const int e = S_ISDIR(st.st_mode) ? EISDIR : errno;
        ::close(fd);
        throw chybaVolani(soubor, "soubor nelze číst", e);
    }
    std::vector<std::uint8_t> data;
    data.reserve(static_cast<std::size_t>(st.st_size));
    std::uint8_t buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int e = errno;
            ::close(fd);
            throw chybaVolani(soubor, "soubor nelze číst", e);
        }
        if (n == 0) break;
        data.insert(data.end(), buf, buf + n);
    }
    ::close(fd);
    return data;
}

namespace {

// List of the innermost live ZaznamPridaneho on this thread; while it is null, nothing is
// recorded.
thread_local std::vector<Pridano>* g_zaznam = nullptr;

// An empty puvodni marks something created, to be deleted when taken back. A set one marks a file
// renamed from that path.
void zaznamenej(const fs::path& cesta, const fs::path& puvodni = {}) {
    if (g_zaznam) g_zaznam->push_back({cesta, puvodni});
}

// True only when lstat reports ENOENT. Any other failure counts as present, so such a target is
// not recorded as new.
bool chybi(const fs::path& p) {
    struct stat st {};
    return ::lstat(p.c_str(), &st) != 0 && errno == ENOENT;
}

// A bare file name belongs to ".", so a folder flush never gets an empty path.
fs::path slozkaSouboru(const fs::path& soubor) {
    const fs::path s = soubor.parent_path();
    return s.empty() ? fs::path(".") : s;
}

// Writes everything; the errno value of a failure (a write that stores nothing is a full medium).
int zapisVse(int fd, std::span<const std::uint8_t> obsah) {
    std::size_t hotovo = 0;
    while (hotovo < obsah.size()) {
        const ssize_t n = ::write(fd, obsah.data() + hotovo, obsah.size() - hotovo);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n == 0) return ENOSPC;
        hotovo += static_cast<std::size_t>(n);
    }
    return 0;
}

// A file system that cannot store permissions: FUSE media say so (ENOSYS, ENOTSUP), the
// kernel's FAT refuses a mode it cannot keep (EPERM).
bool nelzeUlozitPrava(int fd, int e) {
    // Only EPERM needs the file system type checked.
    if (e == ENOSYS || e == ENOTSUP) return true;
    if (e != EPERM) return false;
    struct statfs s {};
    constexpr long kExfat = 0x2011BAB0;
    return ::fstatfs(fd, &s) == 0 && (s.f_type == MSDOS_SUPER_MAGIC || s.f_type == kExfat);
}

// A folder flushed to the disk, or the failure worded for the disk or a medium.
void slozkaNaDisk(const fs::path& slozka, bool medium) {
    // Failures that mean the file system cannot flush a folder are ignored. Any other failure
    // throws, worded for a disk or a medium.
    if (disk::slozkaNaDisk(slozka) == 0) return;
    const int e = errno;
    if (e == EINVAL || e == ENOSYS || e == ENOTSUP) return;  // the medium cannot flush folders
    throw chybaVolani(slozka, medium ? "zápis složky na médium se nezdařil" : "zápis složky na disk se nezdařil", e);
}

// The entries of a folder by name, read through its descriptor.
std::vector<std::string> jmenaVeSlozce(int fd) {
    std::vector<std::string> jmena;
    // Read through a duplicate because closedir also closes the descriptor given to fdopendir, and
    // the caller still owns fd.
    const int kopie = ::dup(fd);
    if (kopie < 0) return jmena;
    DIR* d = ::fdopendir(kopie);
    if (!d) {
        ::close(kopie);
        return jmena;
    }
    // All names are read first and deleted afterwards, so the deletions do not disturb readdir.
    while (const dirent* e = ::readdir(d)) {
        const std::string_view j = e->d_name;
        if (j != "." && j != "..") jmena.emplace_back(j);
    }
    ::closedir(d);
    return jmena;
}

// Deletes what a folder holds, never through a symbolic link; whether all of it went. A
// subfolder that cannot be removed whole is flushed with what did go.
bool smazObsah(int fd, const fs::path& slozka) {
    bool vse = true;
    for (const auto& j : jmenaVeSlozce(fd)) {
        const fs::path p = slozka / j;
        // The open decides the kind: a real subfolder is emptied recursively, while a link to a
        // folder, or any other entry, fails to open and is unlinked as it is.
        const int pod = ::openat(fd, j.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (pod >= 0) {
            const bool cela = smazObsah(pod, p);
            ::close(pod);
            // A subfolder is removed only when all of its content went. Otherwise vse becomes
            // false and the partial deletions inside it are flushed.
            if (cela && disk::smazSlozku(fd, p) == 0) {
                krokZapisu("složka smazána", p);
                continue;
            }
            vse = false;
            if (disk::slozkaNaDisk(p) == 0) krokZapisu("složka na disku", p);
        } else if (disk::smaz(fd, p) == 0) {
            krokZapisu("smazán", p);
        } else {
            vse = false;
        }
    }
    return vse;
}

}  // namespace

// ---- NovySoubor ----

NovySoubor::NovySoubor(fs::path cil, bool medium) : cil_(std::move(cil)), medium_(medium) {
    // Temporaries left in the target's folder are removed first; those still locked by a live
    // writer are kept.
    uklidDocasne(slozkaSouboru(cil_));
    // mkstemp fills the six X's, giving "<target>.novy-" plus six characters, the pattern
    // jeDocasny recognises.
    std::string vzor = cil_.string() + ".novy-XXXXXX";
    fd_ = disk::vytvorDocasny(vzor);
    if (fd_ < 0) throw chybaVolani(cil_, medium_ ? "soubor nelze na médiu vytvořit" : "soubor nelze vytvořit", errno);
    docasny_ = vzor;
    // Held until the rename: the cleaning of other programs leaves a locked temporary alone.
    ::flock(fd_, LOCK_EX | LOCK_NB);
    krokZapisu("dočasný soubor založen", docasny_);
}

// Until naMisto succeeds, the temporary is deleted here, so a failed or abandoned write leaves the
// target as it was.
NovySoubor::~NovySoubor() {
    if (fd_ >= 0) ::close(fd_);
    if (!naMiste_ && !docasny_.empty()) disk::smaz(AT_FDCWD, docasny_);
}

void NovySoubor::zapis(std::span<const std::uint8_t> data) {
    if (const int e = zapisVse(fd_, data))
        throw chybaVolani(cil_, medium_ ? "zápis na médium se nezdařil" : "zápis se nezdařil", e);
}

// Permissions are set on the temporary before the rename, so the target never appears with other
// ones; media that cannot store them are let through. Trvalost::Zadna returns before the fsync.
void NovySoubor::naDisk(mode_t prava, Trvalost trvalost) {
    krokZapisu("dočasný soubor zapsán", docasny_);
    if (disk::nastavPrava(fd_, docasny_, prava) != 0) {
        const int e = errno;
        if (!nelzeUlozitPrava(fd_, e)) throw chybaVolani(cil_, "práva souboru nelze nastavit", e);
    }
    if (trvalost == Trvalost::Zadna) return;
    if (disk::naDisk(fd_) != 0)
        throw chybaVolani(cil_, medium_ ? "zápis na médium se nezdařil" : "zápis na disk se nezdařil", errno);
    krokZapisu(medium_ ? "dočasný soubor na médiu" : "dočasný soubor na disku", docasny_);
}

void NovySoubor::naMisto(const std::function<void()>& predPrejmenovanim, Trvalost trvalost) {
    // The callback runs just before the rename, so its work is done before the new content takes
    // the name.
    if (predPrejmenovanim) predPrejmenovanim();
    // Checked before the rename, since the name exists either way afterwards. Only a new target is
    // recorded for vratPridane.
    const bool novy = chybi(cil_);
    if (disk::prejmenuj(docasny_, cil_) != 0)
        throw chybaVolani(cil_, medium_ ? "soubor nelze na médiu uložit pod jeho jménem" : "soubor nelze přepsat",
                          errno);
    // Set right after the rename, so the destructor no longer deletes this path, which is now the
    // target.
    naMiste_ = true;
    ::close(fd_);  // the content is on the disk already; the lock goes with it
    fd_ = -1;
    if (novy) zaznamenej(cil_);
    krokZapisu("přejmenován na", cil_);
    // Only Uplna flushes the folder, which makes the rename itself last.
    if (trvalost != Trvalost::Uplna) return;
    const fs::path slozka = slozkaSouboru(cil_);
    slozkaNaDisk(slozka, medium_);
    krokZapisu(medium_ ? "složka na médiu" : "složka na disku", slozka);
}

// ---- Writes ----

void zapisBezpecne(const fs::path& soubor, std::span<const std::uint8_t> obsah,
                   const std::function<void()>& predPrejmenovanim, mode_t prava) {
    NovySoubor n(soubor);
    n.zapis(obsah);
    n.naDisk(prava);
    n.naMisto(predPrejmenovanim);
}

void zapisBezpecne(const fs::path& soubor, std::string_view obsah, mode_t prava) {
    zapisBezpecne(soubor, std::span(reinterpret_cast<const std::uint8_t*>(obsah.data()), obsah.size()), {}, prava);
}

// Returns the copy written and flushed (as trvalost allows) but not yet renamed; the caller
// decides when naMisto puts it in place.
std::unique_ptr<NovySoubor> pripravKopii(const fs::path& z, const fs::path& na, mode_t prava, Trvalost trvalost) {
    const auto chyba = [&](int e, const std::string& pricina = {}) {
        return ChybaIO(na, "soubor nelze zkopírovat z „" + z.string() + "“ (" + (e ? popisChyby(e) : pricina) + ")", e);
    };
    const int zdroj = ::open(z.c_str(), O_RDONLY | O_CLOEXEC);
    if (zdroj < 0) throw chyba(errno);
    struct stat sz {
    }, sn{};
    if (::fstat(zdroj, &sz) != 0 || !S_ISREG(sz.st_mode)) {
        const int e = S_ISDIR(sz.st_mode) ? EISDIR : errno;
        ::close(zdroj);
        throw chyba(e);
    }
    // stat follows links, so a target that is a link to the source also counts as the same file.
    if (::stat(na.c_str(), &sn) == 0) {
        // The source itself, or a folder, is never replaced.
        const bool tentyz = sn.st_dev == sz.st_dev && sn.st_ino == sz.st_ino;
        if (tentyz || S_ISDIR(sn.st_mode)) {
            ::close(zdroj);
            throw chyba(tentyz ? EEXIST : EISDIR);
        }
    }
    try {
        auto n = std::make_unique<NovySoubor>(na);
        // The kernel copies between the two files' caches itself where it can (no round trip
        // of every byte through a buffer here); where it cannot, or stops, the rest is read
        // and written here, which also tells any failure as such.
        for (;;) {
            // Up to 1 GiB per call, advancing both file offsets. The loop ends at zero (end of
            // source) or on any other error, and the read loop below copies whatever is left from
            // the current offset.
            const ssize_t r = ::copy_file_range(zdroj, nullptr, n->fd(), nullptr, std::size_t{1} << 30, 0);
            if (r > 0) continue;
            if (r < 0 && errno == EINTR) continue;
            break;
        }
        std::uint8_t buf[65536];
        for (;;) {
            const ssize_t r = ::read(zdroj, buf, sizeof buf);
            if (r < 0 && errno == EINTR) continue;
            if (r < 0) throw chyba(errno);
            if (r == 0) break;
            n->zapis(std::span<const std::uint8_t>(buf, static_cast<std::size_t>(r)));
        }
        // With prava 0 the source's permission bits are used: a source of mode 0100755 gives 0755.
        n->naDisk(prava ? prava : (sz.st_mode & 07777), trvalost);
        ::close(zdroj);
        return n;
    } catch (const ChybaIO& e) {
        ::close(zdroj);
        // An error already worded as a copy failure passes unchanged. Others, such as a write
        // failure from NovySoubor, are reworded to name the source.
        if (e.soubor() == na && e.pricina().starts_with("soubor nelze zkopírovat")) throw;
        throw chyba(e.kod(), e.pricina());
    }
}

void kopirujSoubor(const fs::path& z, const fs::path& na, mode_t prava, Trvalost trvalost) {
    const auto n = pripravKopii(z, na, prava, trvalost);
    try {
        n->naMisto({}, trvalost);
    } catch (const ChybaIO& e) {
        if (e.soubor() == na && e.pricina().starts_with("soubor nelze zkopírovat")) throw;
        throw ChybaIO(
            na,
            "soubor nelze zkopírovat z „" + z.string() + "“ (" + (e.kod() ? popisChyby(e.kod()) : e.pricina()) + ")",
            e.kod());
    }
}

// Missing ancestors are collected from the deepest up to the first existing one, then created from
// the top down. For "a/b/c" with only "a" present, "a/b" is created, then "a/b/c".
std::vector<fs::path> vytvorSlozky(const fs::path& slozka, Trvalost trvalost) {
    std::vector<fs::path> vytvorene;
    std::error_code ec;
    if (fs::is_directory(slozka, ec)) return vytvorene;
    std::vector<fs::path> chybejici;
    for (fs::path p = slozka; !p.empty() && !fs::exists(p, ec); p = p.parent_path()) {
        chybejici.push_back(p);
        // Stops at the root or at a path with no relative part, so the walk cannot loop on a path
        // whose parent is itself.
        if (p == p.root_path() || !p.has_relative_path()) break;
    }
    for (auto it = chybejici.rbegin(); it != chybejici.rend(); ++it) {
        const fs::path& p = *it;
        if (p.filename().empty()) continue;  // "a/b/": the trailing separator is no folder
        if (disk::vytvorSlozku(AT_FDCWD, p, 0755) != 0) {
            const int e = errno;
            // EEXIST is accepted only when a folder now stands there; a file of that name fails.
            if (e == EEXIST && fs::is_directory(p, ec)) continue;
            throw chybaVolani(slozka, "složku nelze vytvořit", e);
        }
        zaznamenej(p);
        vytvorene.push_back(p);
        krokZapisu("složka vytvořena", p);
        // With full durability each new folder's parent is flushed right after the creation,
        // before a child is made inside it.
        if (trvalost != Trvalost::Uplna) continue;
        slozkaNaDisk(slozkaSouboru(p), false);
        krokZapisu("složka na disku", slozkaSouboru(p));
    }
    return vytvorene;
}

void prejmenuj(const fs::path& z, const fs::path& na) {
    // Both folders are flushed below: the target's to keep the new name and, when different, the
    // source's to drop the old one.
    const bool novy = chybi(na);
    if (disk::prejmenuj(z, na) != 0)
        throw chybaVolani(z, "soubor nelze přejmenovat na „" + na.filename().string() + "“", errno);
    // Recorded with its old name, so vratPridane can rename it back.
    if (novy) zaznamenej(na, z);
    krokZapisu("přejmenován na", na);
    slozkaNaDisk(slozkaSouboru(na), false);
    krokZapisu("složka na disku", slozkaSouboru(na));
    if (slozkaSouboru(z) != slozkaSouboru(na)) {
        slozkaNaDisk(slozkaSouboru(z), false);
        krokZapisu("složka na disku", slozkaSouboru(z));
    }
}

void pripoj(const fs::path& soubor, std::span<const std::uint8_t> obsah, std::size_t velikostZaznamu) {
    const bool novy = chybi(soubor);
    const int fd = disk::otevriKPripojeni(soubor);
    if (fd < 0) throw chybaVolani(soubor, "soubor nelze otevřít pro zápis", errno);
    struct stat st {};
    // A partial record at the end is cut away before appending. With records of 100 bytes and a
    // file of 250, the file is cut to 200 first.
    if (velikostZaznamu > 1 && ::fstat(fd, &st) == 0 && st.st_size % static_cast<off_t>(velikostZaznamu) != 0 &&
        disk::zkrat(fd, st.st_size - st.st_size % static_cast<off_t>(velikostZaznamu)) != 0) {
        const int e = errno;
        ::close(fd);
        throw chybaVolani(soubor, "neúplný poslední záznam nelze odstranit", e);
    }
    if (const int e = zapisVse(fd, obsah)) {
        ::close(fd);
        throw chybaVolani(soubor, "zápis se nezdařil", e);
    }
    krokZapisu("připojeno na konec", soubor);
    if (disk::naDisk(fd) != 0) {
        const int e = errno;
        ::close(fd);
        throw chybaVolani(soubor, "zápis na disk se nezdařil", e);
    }
    ::close(fd);
    krokZapisu("připojené na disku", soubor);
    // Only a newly created file is recorded and needs its folder flushed.
    if (novy) {
        zaznamenej(soubor);
        slozkaNaDisk(slozkaSouboru(soubor), false);
        krokZapisu("složka na disku", slozkaSouboru(soubor));
    }
}

bool smazPokudJe(const fs::path& soubor) {
    // A failed unlink, for any reason, just gives false.
    if (disk::smaz(AT_FDCWD, soubor) != 0) return false;
    krokZapisu("smazán", soubor);
    // The folder flush is best effort: a failure is not reported, and the step is counted only on
    // success.
    if (disk::slozkaNaDisk(slozkaSouboru(soubor)) == 0) krokZapisu("složka na disku", slozkaSouboru(soubor));
    return true;
}

bool smazPrazdnouSlozku(const fs::path& slozka) {
    if (disk::smazSlozku(AT_FDCWD, slozka) != 0) return false;
    krokZapisu("složka smazána", slozka);
    if (disk::slozkaNaDisk(slozkaSouboru(slozka)) == 0) krokZapisu("složka na disku", slozkaSouboru(slozka));
    return true;
}

void smazStrom(const fs::path& cesta) {
    std::string s = cesta.string();
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    // Trailing slashes are dropped so that lstat sees a link itself rather than its target. An
    // empty path or "/" is never deleted.
    if (s.empty() || s == "/") return;
    const fs::path p(s);
    struct stat st {};
    if (::lstat(s.c_str(), &st) != 0) return;
    // A link, even one to a folder, is unlinked and never entered.
    if (!S_ISDIR(st.st_mode)) {
        smazPokudJe(p);  // a link or a file: removed as it is
        return;
    }
    const int fd = ::open(s.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return;
    const bool cela = smazObsah(fd, p);
    ::close(fd);
    // A folder not emptied whole stays, and the deletions inside it are flushed instead.
    if (cela && disk::smazSlozku(AT_FDCWD, p) == 0) {
        krokZapisu("složka smazána", p);
        if (disk::slozkaNaDisk(slozkaSouboru(p)) == 0) krokZapisu("složka na disku", slozkaSouboru(p));
    } else if (disk::slozkaNaDisk(p) == 0) {
        krokZapisu("složka na disku", p);
    }
}

void synchronizujSlozku(const fs::path& slozka) { slozkaNaDisk(slozka.empty() ? fs::path(".") : slozka, false); }

void zapisMezisoubor(const fs::path& soubor, std::span<const std::uint8_t> obsah) {
    // Written in place, with no temporary and no flush. Deleting first and then creating with
    // O_EXCL means an existing link at the name is removed, not written through.
    if (disk::smaz(AT_FDCWD, soubor) != 0 && errno != ENOENT) throw chybaVolani(soubor, "soubor nelze přepsat", errno);
    const int fd = disk::vytvor(AT_FDCWD, soubor, O_WRONLY | O_CLOEXEC, kPravaSouboru);
    if (fd < 0) throw chybaVolani(soubor, "soubor nelze vytvořit", errno);
    const int e = zapisVse(fd, obsah);
    const int z = ::close(fd) == 0 ? 0 : errno;
    if (e || z) throw chybaVolani(soubor, "zápis se nezdařil", e ? e : z);
    krokZapisu("mezisoubor zapsán", soubor);
}

bool smazMezisoubor(const fs::path& soubor) {
    if (disk::smaz(AT_FDCWD, soubor) != 0) return false;
    krokZapisu("smazán", soubor);
    return true;
}

void nastavPrava(const fs::path& soubor, mode_t prava) {
    // O_NOFOLLOW refuses a link. The mode is set on the descriptor and flushed with fsync.
    const int fd = ::open(soubor.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) throw chybaVolani(soubor, "práva souboru nelze nastavit", errno);
    int e = 0;
    // Refusals from media that cannot store permissions are ignored, and the fsync still runs.
    if (disk::nastavPrava(fd, soubor, prava) != 0 && !nelzeUlozitPrava(fd, errno)) e = errno;
    if (!e && disk::naDisk(fd) != 0) e = errno;
    ::close(fd);
    if (e) throw chybaVolani(soubor, "práva souboru nelze nastavit", e);
    krokZapisu("práva nastavena", soubor);
}

// ---- Our temporary files ----

bool jeDocasny(std::string_view jmeno) {
    constexpr std::string_view kZnacka = ".novy-";
    // Needs at least one character before ".novy-" and exactly six ASCII letters or digits after
    // it. "a.novy-Ab12Cd" (13 bytes) matches; ".novy-Ab12Cd" (12) does not.
    if (jmeno.size() < kZnacka.size() + 7) return false;
    const std::string_view konec = jmeno.substr(jmeno.size() - 6);
    if (jmeno.substr(jmeno.size() - 6 - kZnacka.size(), kZnacka.size()) != kZnacka) return false;
    for (const char c : konec)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

std::size_t uklidDocasne(const fs::path& slozka) {
    std::vector<std::string> jmena;
    if (DIR* d = ::opendir(slozka.c_str())) {
        while (const dirent* e = ::readdir(d))
            if (jeDocasny(e->d_name)) jmena.emplace_back(e->d_name);
        ::closedir(d);
    }
    std::size_t smazano = 0;
    for (const auto& j : jmena) {
        const fs::path p = slozka / j;
        // O_NONBLOCK keeps the open from waiting on a FIFO; only regular files are considered
        // after it.
        const int fd = ::open(p.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat st {};
        // A temporary whose writer still lives is locked by it.
        const bool ziva = ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
                          (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK);
        if (!ziva && disk::smaz(AT_FDCWD, p) == 0) {
            ++smazano;
            krokZapisu("smazán zbytek zápisu", p);
        }
        ::close(fd);
    }
    // One folder flush covers all of the deletions.
    if (smazano > 0 && disk::slozkaNaDisk(slozka) == 0) krokZapisu("složka na disku", slozka);
    return smazano;
}

// ---- What an installation adds ----

ZaznamPridaneho::ZaznamPridaneho(std::vector<Pridano>& kam) : predchozi_(g_zaznam) { g_zaznam = &kam; }
// Restores the outer recorder, so nested scopes stack.
ZaznamPridaneho::~ZaznamPridaneho() { g_zaznam = predchozi_; }

void vratPridane(std::vector<Pridano>& pridane) {
    std::vector<Pridano>* const zaznam = g_zaznam;
    // The previous recorder is restored at the end.
    g_zaznam = nullptr;  // taking back adds nothing
    // Newest first: a file created in a new folder goes before that folder, and renamed files get
    // their old names back.
    for (auto it = pridane.rbegin(); it != pridane.rend(); ++it) {
        if (it->puvodni.empty()) {
            smazStrom(it->cesta);
            continue;
        }
        try {
            prejmenuj(it->cesta, it->puvodni);
        } catch (const ChybaIO&) {
            // left where it is: nothing is lost by that
        }
    }
    // Emptied, so a second call takes nothing back twice.
    pridane.clear();
    g_zaznam = zaznam;
}

SouborZaznamu::SouborZaznamu(const fs::path& soubor, std::size_t velikostZaznamu)
    : cesta_(soubor), velikost_(velikostZaznamu), data_(nactiSoubor(soubor)) {
    // Only whole records count. 250 bytes with records of 100 give pocet_ 2, and the last 50 bytes
    // are never returned.
    pocet_ = data_.size() / velikost_;
}

std::span<const std::uint8_t> SouborZaznamu::zaznam(std::size_t i) const {
    // Any index at or beyond pocet_ throws, including every index when the file holds no whole
    // record.
    if (i >= pocet_) throw ChybaIO(cesta_, "čtení za koncem souboru (soubor je prázdný nebo zkrácený)");
    return std::span<const std::uint8_t>(data_).subspan(i * velikost_, velikost_);
}

}  // namespace vx
