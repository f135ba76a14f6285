#include "chyby_io.h"

#include <cerrno>

namespace vx {

namespace {
std::string sestavZpravu(const std::filesystem::path& soubor, const std::string& pricina) {
    return "Chyba vstupu/výstupu u souboru „" + soubor.string() + "“: " + pricina;
}
}  // namespace

ChybaIO::ChybaIO(const std::filesystem::path& soubor, const std::string& pricina)
    : std::runtime_error(sestavZpravu(soubor, pricina)), soubor_(soubor), pricina_(pricina) {}

std::string popisChyby(int e) {
    switch (e) {
    case ENOENT: return "soubor nebo složka neexistuje";
    case EACCES:
    case EPERM: return "přístup byl odepřen";
    case ENOSPC: return "na disku není dost místa";
    case EDQUOT: return "byla překročena kvóta disku";
    case EROFS: return "disk je chráněn proti zápisu";
    case EIO: return "chyba zařízení při čtení nebo zápisu";
    case ENODEV:
    case ENXIO: return "zařízení není připojeno";
    case ENOTCONN: return "zařízení bylo odpojeno";
    case EISDIR: return "na místě souboru je složka";
    case ENOTDIR: return "část cesty není složka";
    case EBUSY: return "soubor je používán";
    case EMFILE:
    case ENFILE: return "je otevřeno příliš mnoho souborů";
    case ENAMETOOLONG: return "název souboru je příliš dlouhý";
    default: return "systémová chyba č. " + std::to_string(e);
    }
}

}  // namespace vx
