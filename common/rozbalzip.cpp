/*
 * Unpacks a ZIP archive with libzip in two passes. First the directory is read and every entry is
 * checked (total announced size, name, Unix file type) before anything is written. Then each entry
 * is written below the target folder, with its folders walked by descriptor from the target's own
 * descriptor; each part is opened with O_NOFOLLOW, so a symbolic link met on the way ends the
 * walk. Selhani holds the errno and path of the failed system call, and RozbalZip turns them into
 * ChybaRozbaleni, where kod stays 0 when the archive was at fault. Created folders and files are
 * reported as crash-test steps.
 */
#include "common/rozbalzip.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <cerrno>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/chyby_io.h"
#include "common/pady.h"
#include "common/soubory.h"

namespace vx {

namespace fs = std::filesystem;

namespace {

// One checked entry ready to write: its archive index, its name split into non-empty parts,
// whether it is a folder, and the size its data must match exactly.
struct Polozka {
    zip_uint64_t index;
    std::vector<std::string> cast;  // path parts
    bool slozka;
    zip_uint64_t velikost;  // what the directory announces
};

// zip_discard closes an archive without writing anything back to it.
struct ZavriZip {
    void operator()(zip_t* z) const { zip_discard(z); }
};

// Owns one descriptor and closes it once. A move hands ownership over, and uvolni gives it up so
// the caller can close it and check the result.
class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(Fd&& o) noexcept : fd_(o.fd_) { o.fd_ = -1; }
    Fd& operator=(Fd&& o) noexcept {
        if (this != &o) {
            if (fd_ >= 0) ::close(fd_);
            fd_ = o.fd_;
            o.fd_ = -1;
        }
        return *this;
    }
    int get() const { return fd_; }
    int uvolni() { return std::exchange(fd_, -1); }
    bool ok() const { return fd_ >= 0; }

private:
    int fd_;
};

// The parts of an entry name, or false when the name is refused.
bool rozdelJmeno(std::string_view jmeno, std::vector<std::string>& casti, bool& slozka) {
    // A leading separator of either kind is refused, which rejects absolute Unix and
    // backslash-rooted names.
    if (jmeno.empty() || jmeno.front() == '/' || jmeno.front() == '\\') return false;
    if (jmeno.find(':') != std::string_view::npos) return false;  // "C:…" and stream names
    // A trailing separator marks a folder entry.
    slozka = jmeno.back() == '/' || jmeno.back() == '\\';
    casti.clear();
    std::size_t zacatek = 0;
    // Splits at both separators and drops empty and "." parts, so "a//./b" gives {a, b}. Any ".."
    // part refuses the whole name.
    while (zacatek <= jmeno.size()) {
        const auto konec = jmeno.find_first_of("/\\", zacatek);
        const std::string_view cast = jmeno.substr(
            zacatek, konec == std::string_view::npos ? std::string_view::npos : konec - zacatek);
        if (cast == "..") return false;
        if (!cast.empty() && cast != ".") casti.emplace_back(cast);
        if (konec == std::string_view::npos) break;
        zacatek = konec + 1;
    }
    // A name made only of dots and separators, such as "./", leaves no parts and is refused.
    return !casti.empty();
}

// Where writing stopped: the errno value of the failed call and its file.
struct Selhani {
    int kod = 0;
    fs::path soubor;
    // Stores the failure and returns false, so callers can write `return selhani(e, p)`.
    bool operator()(int e, const fs::path& p) {
        kod = e;
        soubor = p;
        return false;
    }
};

// Opens (creating when missing) the folder `cesta` inside `nadrazena`, never through a link.
Fd otevriSlozku(int nadrazena, const fs::path& cesta, Selhani& selhani) {
    const std::string jmeno = cesta.filename().string();
    // O_DIRECTORY with O_NOFOLLOW makes a symbolic link in the folder's place fail to open instead
    // of being followed.
    Fd fd(::openat(nadrazena, jmeno.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!fd.ok() && errno == ENOENT) {
        // EEXIST, meaning a folder appeared between the two calls, is not treated as a failure;
        // the second open decides.
        if (disk::vytvorSlozku(nadrazena, cesta, 0755) != 0 && errno != EEXIST) {
            selhani(errno, cesta);
            return Fd();
        }
        krokZapisu("složka vytvořena", cesta);
        fd = Fd(::openat(nadrazena, jmeno.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    }
    return fd;
}

// The errno value of a failed write (a write that stores nothing is a full medium).
int zapisVse(int fd, const char* data, std::size_t n) {
    // EINTR repeats the same write, and a short write advances and continues.
    while (n > 0) {
        const ssize_t w = ::write(fd, data, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (w == 0) return ENOSPC;
        data += w;
        n -= static_cast<std::size_t>(w);
    }
    return 0;
}

bool rozbalPolozku(zip_t* zip, const Polozka& p, int koren, const fs::path& adresar, Selhani& selhani) {
    // Duplicated so the loop can replace slozka with each subfolder while the root descriptor
    // stays open for the next entry.
    Fd slozka(::dup(koren));
    if (!slozka.ok()) return selhani(errno, adresar);
    fs::path cesta = adresar;
    // A folder entry opens or creates all of its parts, a file entry only those before its name:
    // "a/b/c.txt" walks a, then b.
    const std::size_t slozek = p.slozka ? p.cast.size() : p.cast.size() - 1;
    for (std::size_t i = 0; i < slozek; ++i) {
        cesta /= p.cast[i];
        slozka = otevriSlozku(slozka.get(), cesta, selhani);
        if (!slozka.ok()) return false;
    }
    if (p.slozka) return true;

    // zip_fclose as deleter closes the entry on every early return.
    std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> vstup(zip_fopen_index(zip, p.index, 0), zip_fclose);
    // This failure belongs to the archive, so Selhani is left alone and kod stays 0.
    if (!vstup) return false;

    const std::string& jmeno = p.cast.back();
    cesta /= jmeno;
    // A file of that name is replaced by a new one: never written through a link.
    if (disk::smaz(slozka.get(), cesta) != 0 && errno != ENOENT) return selhani(errno, cesta);
    // disk::vytvor adds O_CREAT | O_EXCL. Together with the deletion above, the file must be new,
    // so anything placed at the name meanwhile, a link included, makes creation fail.
    Fd vystup(disk::vytvor(slozka.get(), cesta, O_WRONLY | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (!vystup.ok()) return selhani(errno, cesta);
    std::vector<char> buf(1 << 16);
    // Counted as data arrives, so an entry can never write more than the size checked in
    // RozbalZip; a shorter one is refused after the loop.
    zip_uint64_t celkem = 0;
    for (;;) {
        const zip_int64_t n = zip_fread(vstup.get(), buf.data(), buf.size());
        if (n < 0) return false;  // damaged data or a wrong checksum
        if (n == 0) break;
        celkem += static_cast<zip_uint64_t>(n);
        if (celkem > p.velikost) return false;  // more than it announced
        if (const int e = zapisVse(vystup.get(), buf.data(), static_cast<std::size_t>(n))) return selhani(e, cesta);
    }
    if (celkem != p.velikost) return false;
    // Released from the guard and closed here so that its result can be checked.
    if (zip_fclose(vstup.release()) != 0) return false;
    // close is checked because a write error of the file can still be reported there.
    if (::close(vystup.uvolni()) != 0) return selhani(errno, cesta);
    krokZapisu("rozbalen", cesta);
    return true;
}

using Zip = std::unique_ptr<zip_t, ZavriZip>;

Zip otevriZip(const fs::path& archiv) {
    int chyba = 0;
    // ZIP_CHECKCONS asks libzip to check the archive's consistency on opening. The error code it
    // fills is not used.
    return Zip(zip_open(archiv.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &chyba));
}

// What the directory announces; none when it cannot be read or a size is missing.
std::optional<std::vector<PolozkaZipu>> obsah(zip_t* zip) {
    const zip_int64_t pocet = zip_get_num_entries(zip, 0);
    if (pocet < 0) return std::nullopt;
    std::vector<PolozkaZipu> v;
    for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(pocet); ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        // An entry without a name or a size fails the whole listing, because both the total limit
        // and the exact-size check rely on the size.
        if (zip_stat_index(zip, i, 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME) || !(st.valid & ZIP_STAT_SIZE))
            return std::nullopt;
        v.push_back({st.name, st.size});
    }
    return v;
}

}  // namespace

// Any exception, allocation included, becomes an empty result.
std::optional<std::vector<PolozkaZipu>> ObsahZipu(const fs::path& archiv) noexcept {
    try {
        const Zip zip = otevriZip(archiv);
        if (!zip) return std::nullopt;
        return obsah(zip.get());
    } catch (...) {
        return std::nullopt;
    }
}

bool RozbalZip(const fs::path& archiv, const fs::path& adresar, ChybaRozbaleni* chyba) noexcept {
    Selhani selhani;
    // Fills chyba on every return: an empty value on success, otherwise what Selhani recorded.
    const auto konec = [&](bool ok) {
        if (chyba) *chyba = ok ? ChybaRozbaleni{} : ChybaRozbaleni{selhani.kod, selhani.soubor};
        return ok;
    };
    try {
        const Zip zip = otevriZip(archiv);
        if (!zip) return konec(false);
        const auto ohlaseno = obsah(zip.get());
        if (!ohlaseno) return konec(false);
        std::uint64_t celkem = 0;
        for (const PolozkaZipu& p : *ohlaseno) {
            // Written as a subtraction so the sum cannot overflow. With 200 MiB counted, an entry
            // of 100 MiB exceeds the 56 MiB left of 256 MiB and the archive is refused.
            if (p.velikost > kNejvetsiRozbaleni - celkem) return konec(false);
            celkem += p.velikost;
        }

        // All names are checked before anything is written.
        std::vector<Polozka> polozky;
        // Position i in the list is the archive index, because obsah lists entries 0 to n-1 in
        // order.
        for (zip_uint64_t i = 0; i < ohlaseno->size(); ++i) {
            const PolozkaZipu& z = (*ohlaseno)[i];
            Polozka p{i, {}, false, z.velikost};
            if (!rozdelJmeno(z.jmeno, p.cast, p.slozka)) return konec(false);
            zip_uint8_t os = 0;
            zip_uint32_t atributy = 0;
            if (zip_file_get_external_attributes(zip.get(), i, 0, &os, &atributy) != 0) return konec(false);
            if (os == ZIP_OPSYS_UNIX) {
                // For Unix entries the high 16 bits of the external attributes hold st_mode. A
                // type of 0 means none was recorded and is accepted.
                const mode_t typ = static_cast<mode_t>(atributy >> 16) & S_IFMT;
                if (typ != 0 && typ != S_IFREG && typ != S_IFDIR) return konec(false);  // links and special files
                // A folder type makes the entry a folder even when its name has no trailing
                // separator.
                if (typ == S_IFDIR) p.slozka = true;
            }
            polozky.push_back(std::move(p));
        }

        try {
            // Target folders are made with the crash-safe helper. Its ChybaIO is turned into
            // Selhani, with EIO used when it carries no errno.
            vytvorSlozky(adresar);
        } catch (const ChybaIO& e) {
            selhani(e.kod() ? e.kod() : EIO, e.soubor());
            return konec(false);
        }
        // Root descriptor from which every entry's path is walked.
        Fd koren(::open(adresar.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (!koren.ok()) {
            selhani(errno, adresar);
            return konec(false);
        }
        // Entries are written in archive order. The first failure stops the unpacking, and what
        // was written before it stays.
        for (const Polozka& p : polozky)
            if (!rozbalPolozku(zip.get(), p, koren.get(), adresar, selhani)) return konec(false);
        return konec(true);
    } catch (...) {
        return konec(false);
    }
}

}  // namespace vx
