#include "soubory.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "chyby_io.h"
#include "pady.h"
#include "text1250.h"

namespace vx {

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

std::vector<std::uint8_t> nactiSoubor(const fs::path& soubor) {
    const int fd = ::open(soubor.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw ChybaIO(soubor, "soubor nelze otevřít (" + popisChyby(errno) + ")");
    struct stat st {};
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        const int e = S_ISDIR(st.st_mode) ? EISDIR : errno;
        ::close(fd);
        throw ChybaIO(soubor, "soubor nelze číst (" + popisChyby(e) + ")");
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
            throw ChybaIO(soubor, "soubor nelze číst (" + popisChyby(e) + ")");
        }
        if (n == 0) break;
        data.insert(data.end(), buf, buf + n);
    }
    ::close(fd);
    return data;
}

namespace {

void zapisVse(int fd, std::span<const std::uint8_t> obsah, const fs::path& soubor) {
    std::size_t hotovo = 0;
    while (hotovo < obsah.size()) {
        const ssize_t n = ::write(fd, obsah.data() + hotovo, obsah.size() - hotovo);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw ChybaIO(soubor, "zápis se nezdařil (" + popisChyby(errno) + ")");
        }
        hotovo += static_cast<std::size_t>(n);
    }
}

void synchronizujSlozku(const fs::path& slozka) {
    const int fd = ::open(slozka.empty() ? "." : slozka.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

void zapisBezpecne(const fs::path& soubor, std::span<const std::uint8_t> obsah,
                   const std::function<void()>& predPrejmenovanim) {
    std::string vzor = soubor.string() + ".novy-XXXXXX";
    const int fd = ::mkstemp(vzor.data());
    if (fd < 0) throw ChybaIO(soubor, "soubor nelze vytvořit (" + popisChyby(errno) + ")");
    const fs::path docasny = vzor;
    try {
        zapisVse(fd, obsah, soubor);
        krokZapisu("dočasný soubor zapsán", docasny);
        if (::fchmod(fd, 0644) != 0 || ::fsync(fd) != 0)
            throw ChybaIO(soubor, "zápis na disk se nezdařil (" + popisChyby(errno) + ")");
        if (::close(fd) != 0) {
            const int e = errno;
            ::unlink(docasny.c_str());
            throw ChybaIO(soubor, "zápis na disk se nezdařil (" + popisChyby(e) + ")");
        }
    } catch (...) {
        ::close(fd);
        ::unlink(docasny.c_str());
        throw;
    }
    krokZapisu("dočasný soubor na disku", docasny);
    try {
        if (predPrejmenovanim) predPrejmenovanim();
        if (::rename(docasny.c_str(), soubor.c_str()) != 0)
            throw ChybaIO(soubor, "soubor nelze přepsat (" + popisChyby(errno) + ")");
    } catch (...) {
        ::unlink(docasny.c_str());
        throw;
    }
    krokZapisu("přejmenován na", soubor);
    synchronizujSlozku(soubor.parent_path());
    krokZapisu("složka na disku", soubor.parent_path());
}

void zapisBezpecne(const fs::path& soubor, std::string_view obsah) {
    zapisBezpecne(soubor, std::span(reinterpret_cast<const std::uint8_t*>(obsah.data()), obsah.size()));
}

void vytvorSlozky(const fs::path& slozka) {
    std::error_code ec;
    if (fs::is_directory(slozka, ec)) return;
    fs::create_directories(slozka, ec);
    if (ec) throw ChybaIO(slozka, "složku nelze vytvořit (" + popisChyby(ec.value()) + ")");
    krokZapisu("složka vytvořena", slozka);
}

void kopirujSoubor(const fs::path& z, const fs::path& na) {
    const auto chyba = [&](int e) {
        return ChybaIO(na, "soubor nelze zkopírovat z „" + z.string() + "“ (" + popisChyby(e) + ")");
    };
    const int zdroj = ::open(z.c_str(), O_RDONLY | O_CLOEXEC);
    if (zdroj < 0) throw chyba(errno);
    struct stat sz {}, sn {};
    if (::fstat(zdroj, &sz) != 0 || !S_ISREG(sz.st_mode)) {
        const int e = S_ISDIR(sz.st_mode) ? EISDIR : errno;
        ::close(zdroj);
        throw chyba(e);
    }
    if (::stat(na.c_str(), &sn) == 0) {
        // The source itself, or a folder, is never replaced.
        const bool tentyz = sn.st_dev == sz.st_dev && sn.st_ino == sz.st_ino;
        if (tentyz || S_ISDIR(sn.st_mode)) {
            ::close(zdroj);
            throw chyba(tentyz ? EEXIST : EISDIR);
        }
    }
    // Beside the target under a temporary name, renamed over it when whole: a copy that is
    // stopped never leaves a part of a file under the target's name.
    std::string vzor = na.string() + ".novy-XXXXXX";
    const int cil = ::mkstemp(vzor.data());
    if (cil < 0) {
        const int e = errno;
        ::close(zdroj);
        throw chyba(e);
    }
    krokZapisu("dočasná kopie založena", vzor);
    try {
        std::uint8_t buf[65536];
        for (;;) {
            const ssize_t n = ::read(zdroj, buf, sizeof buf);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) throw chyba(errno);
            if (n == 0) break;
            zapisVse(cil, std::span<const std::uint8_t>(buf, static_cast<std::size_t>(n)), na);
        }
        if (::fchmod(cil, sz.st_mode & 07777) != 0) throw chyba(errno);
    } catch (...) {
        ::close(zdroj);
        ::close(cil);
        ::unlink(vzor.c_str());
        throw;
    }
    ::close(zdroj);
    if (::close(cil) != 0) {
        const int e = errno;
        ::unlink(vzor.c_str());
        throw chyba(e);
    }
    krokZapisu("dočasná kopie zapsána", vzor);
    if (::rename(vzor.c_str(), na.c_str()) != 0) {
        const int e = errno;
        ::unlink(vzor.c_str());
        throw chyba(e);
    }
    krokZapisu("přejmenován na", na);
}

void pripoj(const fs::path& soubor, std::span<const std::uint8_t> obsah) {
    const int fd = ::open(soubor.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) throw ChybaIO(soubor, "soubor nelze otevřít pro zápis (" + popisChyby(errno) + ")");
    try {
        zapisVse(fd, obsah, soubor);
        krokZapisu("připojeno na konec", soubor);
        if (::fsync(fd) != 0) throw ChybaIO(soubor, "zápis na disk se nezdařil (" + popisChyby(errno) + ")");
    } catch (...) {
        ::close(fd);
        throw;
    }
    if (::close(fd) != 0) throw ChybaIO(soubor, "zápis na disk se nezdařil (" + popisChyby(errno) + ")");
    krokZapisu("připojené na disku", soubor);
}

bool smazPokudJe(const fs::path& soubor) {
    if (::unlink(soubor.c_str()) != 0) return false;
    krokZapisu("smazán", soubor);
    return true;
}

void prejmenuj(const fs::path& z, const fs::path& na) {
    if (::rename(z.c_str(), na.c_str()) != 0)
        throw ChybaIO(z, "soubor nelze přejmenovat na „" + na.filename().string() + "“ (" + popisChyby(errno) + ")");
    krokZapisu("přejmenován na", na);
    synchronizujSlozku(na.parent_path());
    krokZapisu("složka na disku", na.parent_path());
}

SouborZaznamu::SouborZaznamu(const fs::path& soubor, std::size_t velikostZaznamu)
    : cesta_(soubor), velikost_(velikostZaznamu), data_(nactiSoubor(soubor)) {
    pocet_ = data_.size() / velikost_;
}

std::span<const std::uint8_t> SouborZaznamu::zaznam(std::size_t i) const {
    if (i >= pocet_) throw ChybaIO(cesta_, "čtení za koncem souboru (soubor je prázdný nebo zkrácený)");
    return std::span<const std::uint8_t>(data_).subspan(i * velikost_, velikost_);
}

}  // namespace vx
