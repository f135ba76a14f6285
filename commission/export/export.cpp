#include "commission/export/export.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "common/chyby_io.h"
#include "common/otisk.h"
#include "common/pady.h"
#include "common/soubory.h"
#include "common/vysledek.h"

namespace vx {

namespace {

const char* const kOdpojeno = "médium bylo odpojeno nebo vytaženo; vložte je znovu a export zopakujte";

void overSvazek(int fd, const fs::path& co, std::uint64_t id) {
    struct stat st {};
    if (id != 0 && (::fstat(fd, &st) != 0 || static_cast<std::uint64_t>(st.st_dev) != id)) throw ChybaIO(co, kOdpojeno);
}

void overSlozku(const CilExportu& cil) {
    struct stat st {};
    if (::stat(cil.slozka.c_str(), &st) != 0)
        throw ChybaIO(cil.slozka, "složka pro export není dostupná (" + popisChyby(errno) + ")");
    if (!S_ISDIR(st.st_mode)) throw ChybaIO(cil.slozka, "místo pro export není složka");
    if (cil.idSvazku != 0 && static_cast<std::uint64_t>(st.st_dev) != cil.idSvazku)
        throw ChybaIO(cil.slozka, kOdpojeno);
}

// A folder's entries onto the medium. File systems that cannot flush a folder say EINVAL.
void vyprazdniSlozku(const fs::path& slozka) {
    try {
        synchronizujSlozku(slozka);
    } catch (const ChybaIO& e) {
        if (e.kod() != EROFS) throw;
    }
}

// The file as the medium gives it back: the cached pages are dropped first, so that what is
// compared is read from the medium where the system allows it.
std::vector<std::uint8_t> prectiZMedia(const fs::path& soubor, std::uint64_t id) {
    const int fd = ::open(soubor.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw ChybaIO(soubor, "zapsaný soubor nelze z média přečíst (" + popisChyby(errno) + ")");
    std::vector<std::uint8_t> data;
    try {
        overSvazek(fd, soubor, id);
        ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
        std::uint8_t buf[65536];
        for (;;) {
            const ssize_t n = ::read(fd, buf, sizeof buf);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) throw ChybaIO(soubor, "zapsaný soubor nelze z média přečíst (" + popisChyby(errno) + ")");
            if (n == 0) break;
            data.insert(data.end(), buf, buf + n);
        }
    } catch (...) {
        ::close(fd);
        throw;
    }
    ::close(fd);
    return data;
}

// A file of the export's name that holds something else (an export of an earlier result)
// goes first, with its folder flushed: an export that stops from here on leaves on the
// medium no file of the name or the whole new one, never a result that is no longer the
// precinct's. The same bytes stay.
void odstranJinyExport(const fs::path& cilovy, const std::vector<std::uint8_t>& obsah, const fs::path& slozka) {
    struct stat st {};
    if (::lstat(cilovy.c_str(), &st) != 0) return;
    if (S_ISREG(st.st_mode) && static_cast<std::uint64_t>(st.st_size) == obsah.size()) {
        try {
            if (nactiSoubor(cilovy) == obsah) return;
        } catch (const ChybaIO&) {
            // unreadable: it goes as well
        }
    }
    if (disk::smaz(AT_FDCWD, cilovy) != 0 && errno != ENOENT)
        throw chybaVolani(cilovy, "starší soubor exportu nelze z média odstranit", errno);
    krokZapisu("smazán starší export", cilovy);
    vyprazdniSlozku(slozka);
    krokZapisu("složka na médiu", slozka);
}

}  // namespace

std::string nazevExportu(const TStanice& stanice) {
    return nazevVysledku(identOkrsku(stanice), 'O', pismenoKola(stanice));
}

VysledekExportu ExportujVysledek(const CilExportu& cil, const Adresare& adr, const TStanice& stanice,
                                 const KrokyExportu& kroky) {
    const std::string nazev = nazevExportu(stanice);
    const fs::path zdroj = cestaVysledku(adr, stanice, identOkrsku(stanice), 'O');
    const std::vector<std::uint8_t> obsah = nactiSoubor(zdroj);

    if (cil.vytvorit) vytvorSlozky(cil.slozka);
    overSlozku(cil);
    // found before an earlier export goes: a new one keeps its spelling
    const fs::path cilovy = najdi(cil.slozka, nazev);
    odstranJinyExport(cilovy, obsah, cil.slozka);
    // Temporaries of exports that were cut off (the stick pulled, the power gone) take room,
    // and on a FAT medium places of its root folder: they go before the room is counted.
    uklidDocasne(cil.slozka);
    struct statvfs sv {};
    if (::statvfs(cil.slozka.c_str(), &sv) == 0 && static_cast<std::uint64_t>(sv.f_bavail) * sv.f_frsize < obsah.size())
        throw ChybaIO(cil.slozka / nazev, "na médiu není dost volného místa (volných " +
                                              std::to_string(static_cast<std::uint64_t>(sv.f_bavail) * sv.f_frsize) +
                                              " bajtů, soubor má " + std::to_string(obsah.size()) + " bajtů)");

    // Written beside its name (temporaries of earlier exports that were cut off go first),
    // with the permissions of every other file, flushed, renamed, the folder flushed.
    NovySoubor novy(cilovy, true);
    overSvazek(novy.fd(), cilovy, cil.idSvazku);
    novy.zapis(obsah);
    novy.naDisk(kPravaSouboru);
    overSvazek(novy.fd(), cilovy, cil.idSvazku);
    if (kroky.poZapisu) kroky.poZapisu();

    overSlozku(cil);
    novy.naMisto();
    try {
        if (kroky.poPrejmenovani) kroky.poPrejmenovani();
        if (prectiZMedia(cilovy, cil.idSvazku) != obsah)
            throw ChybaIO(cilovy, "soubor přečtený zpět z média se liší od originálu „" + zdroj.string() +
                                      "“; médium je vadné nebo bylo během zápisu vytaženo");
        overSlozku(cil);
    } catch (...) {
        // A copy that cannot be vouched for must not be carried away as the export.
        smazPokudJe(cilovy);
        throw;
    }
    return {cilovy, kratkyOtisk(obsah), obsah.size()};
}

}  // namespace vx
