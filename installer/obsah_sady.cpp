/*
 * Writes and checks the kit's list of SHA-256 digests. ZapisSeznamSady hashes every regular file
 * under the kit except the list itself. KontrolaSeznamuSady parses the list strictly, hashes each
 * listed file and compares it, then requires every file the installation uses to be listed. A kit
 * that passes is remembered in posledniPrijata by its resolved path, the list text and the stat of
 * each listed file. While none of these change, a second check in the same process skips the
 * hashing.
 */
#include "installer/obsah_sady.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>

#include "common/chyby_io.h"
#include "common/otisk.h"
#include "common/soubory.h"

namespace vx::instalator {

namespace {

std::string uvozovky(std::string_view s) { return "„" + std::string(s) + "“"; }

const std::string kNicNeniInstalovano = "; nic nebylo nainstalováno. Zkopírujte instalační sadu znovu.";

// Only lower-case hexadecimal is accepted, so a list with upper-case digests is reported as
// damaged.
bool jeHex(std::string_view s) {
    return s.size() == 64 &&
           std::all_of(s.begin(), s.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// A path of the list: relative, with "/", no empty, "." or ".." part.
bool platnaCesta(std::string_view s) {
    // An absolute path, a backslash or a NUL is refused before the parts are checked.
    if (s.empty() || s.front() == '/' || s.find('\\') != std::string_view::npos ||
        s.find('\0') != std::string_view::npos)
        return false;
    std::size_t zacatek = 0;
    for (;;) {
        // Each part between slashes is checked: "knihovny/qt.conf" passes, while "a//b", "./a" and
        // "a/" all fail on an empty or "." part.
        const std::size_t konec = std::min(s.find('/', zacatek), s.size());
        const std::string_view cast = s.substr(zacatek, konec - zacatek);
        if (cast.empty() || cast == "." || cast == "..") return false;
        if (konec == s.size()) return true;
        zacatek = konec + 1;
    }
}

// What a file of the kit is on the disk: device, inode, size, modification and change times.
using StavSouboru = std::array<std::int64_t, 7>;

// A file that cannot be stat'ed is recorded as none, so its later appearance also counts as a
// change.
std::optional<StavSouboru> stavSouboru(const fs::path& f) {
    struct stat st {};
    if (::stat(f.c_str(), &st) != 0) return std::nullopt;
    // The change time is kept as well as the modification time, so a rewrite that restores the
    // modification time still invalidates the remembered kit.
    return StavSouboru{static_cast<std::int64_t>(st.st_dev),
                       static_cast<std::int64_t>(st.st_ino),
                       st.st_size,
                       st.st_mtim.tv_sec,
                       st.st_mtim.tv_nsec,
                       st.st_ctim.tv_sec,
                       st.st_ctim.tv_nsec};
}

// The kit last found matching its list in this run, so that the installation checking it
// again (the unattended mode before preparing the working folder, and the preparation itself)
// does not read tens of megabytes twice. Any file replaced or written since, or another list,
// and it is read again.
struct PrijataSada {
    fs::path sada;
    std::string seznam;
    std::vector<std::optional<StavSouboru>> soubory;
    bool operator==(const PrijataSada&) const = default;
};
// Holds only the last kit that passed; checking another kit replaces it.
std::optional<PrijataSada> posledniPrijata;

}  // namespace

std::vector<std::string> SouboryVeSlozce(const fs::path& slozka) {
    std::vector<std::string> v;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(slozka, ec), konec; !ec && it != konec; it.increment(ec)) {
        std::error_code ec2;
        if (!it->is_symlink(ec2) && it->is_regular_file(ec2))
            v.push_back(it->path().lexically_relative(slozka).generic_string());
    }
    // The error is checked after the loop, because any iteration error ends the loop first.
    if (ec) throw ChybaIO(slozka, "složku nelze přečíst (" + popisChyby(ec.value()) + ")");
    // Sorting by bytes makes the written list the same for the same files whatever the directory
    // order.
    std::sort(v.begin(), v.end());
    return v;
}

void ZapisSeznamSady(const fs::path& sada) {
    std::string seznam;
    for (const std::string& s : SouboryVeSlozce(sada)) {
        // Only a name exactly equal to the list's name is skipped.
        if (s == kSeznamSady) continue;
        seznam += sha256Souboru(sada / s) + "  " + s + "\n";
    }
    zapisBezpecne(sada / std::string(kSeznamSady), seznam);
}

std::optional<std::string> KontrolaSeznamuSady(const fs::path& sada, const std::vector<fs::path>& pouzite) {
    // A kit without a list is accepted unchecked.
    if (!existuje(sada, kSeznamSady)) return std::nullopt;
    const fs::path soubor = najdi(sada, kSeznamSady);
    const std::string oSeznamu = "Seznam souborů instalační sady " + uvozovky(soubor.filename().string());
    std::vector<std::uint8_t> obsah;
    try {
        obsah = nactiSoubor(soubor);
    } catch (const ChybaIO& e) {
        return oSeznamu + " nelze přečíst (" + e.pricina() + ")" + kNicNeniInstalovano;
    }

    // Every line is "digest  path\n"; anything else means the list itself was damaged.
    std::map<std::string, std::string> otisky;
    std::vector<std::string> poradi;
    const std::string_view text(reinterpret_cast<const char*>(obsah.data()), obsah.size());
    std::size_t zacatek = 0, cislo = 0;
    while (zacatek < text.size()) {
        ++cislo;
        const std::size_t konec = text.find('\n', zacatek);
        const std::string_view radek = text.substr(zacatek, konec == std::string_view::npos ? konec : konec - zacatek);
        // 66 is the 64 digits plus two spaces. A shorter line gives an empty path, which
        // platnaCesta refuses.
        const std::string_view cesta = radek.size() > 66 ? radek.substr(66) : std::string_view();
        // A final line without "\n" is refused too, as is a path listed twice. The hex test comes
        // first, so a line shorter than 64 bytes never reaches the substr at 64.
        if (konec == std::string_view::npos || !jeHex(radek.substr(0, 64)) || radek.substr(64, 2) != "  " ||
            !platnaCesta(cesta) || otisky.count(std::string(cesta)))
            return oSeznamu + " je poškozený (řádek " + std::to_string(cislo) + ")" + kNicNeniInstalovano;
        otisky.emplace(cesta, radek.substr(0, 64));
        poradi.emplace_back(cesta);
        zacatek = konec + 1;
    }
    if (poradi.empty()) return oSeznamu + " je prázdný" + kNicNeniInstalovano;

    std::error_code ec;
    PrijataSada tato{fs::weakly_canonical(sada, ec), std::string(text), {}};
    for (const std::string& cesta : poradi) tato.soubory.push_back(stavSouboru(sada / cesta));
    for (const std::string& cesta : poradi) {
        // Equality here means the same resolved folder, list text and file stats as the last
        // accepted kit, so the whole hashing loop is left at its first step.
        if (posledniPrijata == tato) break;  // read whole a moment ago, nothing changed since
        const fs::path f = sada / cesta;
        if (!fs::is_regular_file(f, ec))
            return "V instalační sadě chybí soubor " + uvozovky(cesta) + ", který uvádí seznam " +
                   uvozovky(soubor.filename().string()) + kNicNeniInstalovano;
        std::string otisk;
        try {
            otisk = sha256Souboru(f);
        } catch (const ChybaIO& e) {
            return "Soubor " + uvozovky(cesta) + " instalační sady nelze přečíst (" + e.pricina() + ")" +
                   kNicNeniInstalovano;
        }
        if (otisk != otisky[cesta])
            return "Soubor " + uvozovky(cesta) + " instalační sady nesouhlasí se seznamem " +
                   uvozovky(soubor.filename().string()) + " (jeho SHA-256 je jiný): sada je poškozená" +
                   kNicNeniInstalovano;
    }

    // Recorded only once every digest matched; the check of the used files below does not undo it.
    posledniPrijata = tato;

    // What the installation takes must have been checked.
    for (const fs::path& p : pouzite) {
        // Each used path is made relative to the kit and compared exactly, with case, to the
        // listed paths; a file outside the kit yields a "../" path and is reported as not listed.
        const std::string cesta = p.lexically_relative(sada).generic_string();
        if (!otisky.count(cesta))
            return "Soubor " + uvozovky(cesta) + " instalační sady není uveden v seznamu " +
                   uvozovky(soubor.filename().string()) + ": sada je poškozená nebo do ní byl soubor přidán" +
                   kNicNeniInstalovano;
    }
    return std::nullopt;
}

}  // namespace vx::instalator
