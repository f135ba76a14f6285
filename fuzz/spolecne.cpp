/*
 * Provides the helpers shared by the fuzz targets. These are a per-process scratch folder, made on
 * first use and removed at normal exit, and a reporter that prints a broken property and aborts.
 * There is also a readable quoting of bytes, keys loaded once from the source tree, and small file
 * and view helpers. slozka() and cista() both reach the same function-local Slozka, so whichever
 * runs first creates the folder; cista() empties it but keeps the folder itself. The process-wide
 * fsync and fdatasync are replaced by no-ops.
 */
#include "fuzz/spolecne.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>

namespace vx::fuzz {

namespace {

struct Slozka {
    fs::path cesta;
    pid_t vlastnik = 0;
    Slozka() {
        std::string vzor = (fs::temp_directory_path() / "vx-fuzz-XXXXXX").string();
        // mkdtemp fills in the XXXXXX inside vzor's own buffer, so vzor holds the created name
        // afterwards; no target can run without the folder, hence the abort.
        if (!::mkdtemp(vzor.data())) {
            std::perror("vx-fuzz: mkdtemp");
            std::abort();
        }
        cesta = vzor;
        vlastnik = ::getpid();
    }
    ~Slozka() {
        // A child made by fork inherits this static object; without the pid check its exit would
        // delete the parent's folder.
        if (::getpid() != vlastnik) return;
        std::error_code ec;
        fs::remove_all(cesta, ec);
    }
};

Slozka& mojeSlozka() {
    // Function-local static: built on the first call, destroyed at normal exit, which removes the
    // folder.
    static Slozka s;
    return s;
}

}  // namespace

void porusena(const char* podminka, const char* soubor, int radek, const std::string& podrobnosti) {
    std::fprintf(stderr, "\n==== PORUŠENA VLASTNOST: %s\n     (%s:%d)\n     %s\n", podminka, soubor, radek,
                 podrobnosti.c_str());
    std::fflush(stderr);
    std::abort();
}

std::string ukaz(std::string_view b, std::size_t nejvic) {
    std::string s = "\"";
    for (std::size_t i = 0; i < b.size() && i < nejvic; ++i) {
        const auto u = static_cast<unsigned char>(b[i]);
        // Backslash and quote are escaped as well, so the text between the added quotes is
        // unambiguous: 'A' stays, '"' becomes \x22.
        if (u >= 0x20 && u < 0x7F && u != '\\' && u != '"') {
            s += static_cast<char>(u);
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02X", u);
            s += buf;
        }
    }
    // For example, "abcdef" with nejvic 3 gives "abc…" (6 B).
    if (b.size() > nejvic) s += "…";
    s += "\" (" + std::to_string(b.size()) + " B)";
    return s;
}

const fs::path& slozka() { return mojeSlozka().cesta; }

const fs::path& cista() {
    const fs::path& s = slozka();
    std::error_code ec;
    // Errors are ignored, so an entry that cannot be removed stays and the loop goes on.
    for (const auto& e : fs::directory_iterator(s, ec)) fs::remove_all(e.path(), ec);
    return s;
}

const fs::path& souborKlicu() {
    static const fs::path p = fs::path(VX_SOURCE_DIR) / "data" / std::string(kSouborKlicu);
    return p;
}

const KlicBlowfish& klic(Klic k) {
    // The lambda runs once; only the four listed keys are loaded, and at() throws
    // std::out_of_range for any other Klic.
    static const std::map<Klic, KlicBlowfish> klice = [] {
        const Nastaveni n = Nastaveni::zeSouboru(souborKlicu());
        std::map<Klic, KlicBlowfish> m;
        for (const Klic x : {Klic::Vysledku, Klic::Seznamu, Klic::CiselnikuOkrsku, Klic::CiselnikuPM})
            m[x] = nactiKlic(n, x);
        return m;
    }();
    return klice.at(k);
}

fs::path demoCiselniky() { return fs::path(VX_SOURCE_DIR) / "data" / "demo"; }

std::string_view jakoText(std::span<const std::uint8_t> b) {
    return {reinterpret_cast<const char*>(b.data()), b.size()};
}

std::span<const std::uint8_t> jakoBajty(std::string_view s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

void zapis(const fs::path& soubor, std::string_view obsah) {
    std::ofstream f(soubor, std::ios::binary | std::ios::trunc);
    f.write(obsah.data(), static_cast<std::streamsize>(obsah.size()));
    if (!f) porusena("zápis pomocného souboru", __FILE__, __LINE__, soubor.string());
}

std::vector<std::uint8_t> cti(const fs::path& soubor) {
    std::ifstream f(soubor, std::ios::binary);
    // A file that cannot be opened yields an empty vector, not an error.
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

std::vector<std::string_view> rozdel(std::string_view vstup, char oddelovac, std::size_t n) {
    std::vector<std::string_view> casti;
    // rozdel("a:b:c", ':', 2) gives "a" and "b:c"; rozdel("a", ':', 3) gives "a", "", "". With n 0
    // the loop never runs and resize(0) leaves the result empty.
    while (casti.size() + 1 < n) {
        const auto k = vstup.find(oddelovac);
        if (k == std::string_view::npos) break;
        casti.push_back(vstup.substr(0, k));
        vstup.remove_prefix(k + 1);
    }
    casti.push_back(vstup);
    casti.resize(n);
    return casti;
}

}  // namespace vx::fuzz

// The fuzz targets write thousands of files a second into a scratch folder that nobody
// keeps: flushing each one to the disk would only make them a hundred times slower, and
// durability is not what they check.
extern "C" int fsync(int) { return 0; }
extern "C" int fdatasync(int) { return 0; }
