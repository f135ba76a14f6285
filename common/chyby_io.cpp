/*
 * Builds the Czech messages of failed file operations. ChybaIO joins file and cause into its
 * message, popisChyby turns an errno value into words, chybaVolani appends those words to a
 * description of the failed call, and jePlno tells a full disk apart from other failures.
 */
#include "common/chyby_io.h"

#include <cerrno>
#include <cstring>

namespace vx {

namespace {
// Example: file "HLASO.RCD" with cause "nelze otevřít" gives "Chyba vstupu/výstupu u souboru
// „HLASO.RCD“: nelze otevřít".
std::string sestavZpravu(const std::filesystem::path& soubor, const std::string& pricina) {
    return "Chyba vstupu/výstupu u souboru „" + soubor.string() + "“: " + pricina;
}
}  // namespace

// The message is composed before the members are set, because the base class takes it in its
// constructor; file and cause are also kept apart, so soubor() and pricina() return them without
// the prefix.
ChybaIO::ChybaIO(const std::filesystem::path& soubor, const std::string& pricina, int kod)
    : std::runtime_error(sestavZpravu(soubor, pricina)), soubor_(soubor), pricina_(pricina), kod_(kod) {}

// EACCES and EPERM, like the other grouped cases, give one and the same text.
std::string popisChyby(int e) {
    switch (e) {
    case ENOENT: return "soubor nebo složka neexistuje";
    case EACCES:
    case EPERM: return "přístup byl odepřen";
    case ENOSPC: return "na disku není dost místa";
    case EDQUOT: return "byla překročena kvóta disku";
    case EFBIG: return "soubor je pro toto médium příliš velký";
    case EROFS: return "médium je jen pro čtení (chráněné proti zápisu)";
    case EIO: return "chyba zařízení při čtení nebo zápisu";
    case ENODEV:
    case ENXIO: return "zařízení není připojeno";
    case ENOTCONN:
    case ESTALE: return "zařízení bylo odpojeno";
    case EISDIR: return "na místě souboru je složka";
    case ENOTDIR: return "část cesty není složka";
    case EEXIST: return "soubor nebo složka toho jména již existuje";
    case ENOTEMPTY: return "složka není prázdná";
    case EBUSY:
    case ETXTBSY: return "soubor je používán";
    case EMFILE:
    case ENFILE: return "je otevřeno příliš mnoho souborů";
    case ENAMETOOLONG: return "název souboru je příliš dlouhý";
    case ELOOP: return "cesta vede přes příliš mnoho symbolických odkazů";
    case EMLINK: return "složka má příliš mnoho položek";
    case EXDEV: return "soubor nelze přesunout na jiný disk";
    case ENOSYS:
    case ENOTSUP: return "médium tuto operaci nepodporuje";
    case EINVAL: return "médium tuto operaci nepřijalo (neplatný název nebo parametr)";
    case ENOMEM: return "nedostatek paměti";
    case EAGAIN: return "prostředek je dočasně nedostupný";
    case EINTR: return "operace byla přerušena";
    case EBADF: return "soubor není otevřen";
    case ETIMEDOUT: return "zařízení neodpovídá";
    case EOVERFLOW: return "soubor je příliš velký";
    default: {
        // strerrorname_np gives a symbolic name for a value it knows, or null; with null the text
        // ends without parentheses, so the bare number is never shown.
        const char* jmeno = ::strerrorname_np(e);
        return std::string("neočekávaná chyba systému") + (jmeno ? std::string(" (") + jmeno + ")" : "");
    }
    }
}

// Example: co "nelze zapsat" with ENOSPC gives the cause "nelze zapsat (na disku není dost místa)"
// and kod ENOSPC, so jePlno(kod()) still works on the caught error.
ChybaIO chybaVolani(const std::filesystem::path& soubor, const std::string& co, int e) {
    return ChybaIO(soubor, co + " (" + popisChyby(e) + ")", e);
}

bool jePlno(int e) { return e == ENOSPC || e == EDQUOT; }

}  // namespace vx
