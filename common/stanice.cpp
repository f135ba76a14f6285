/*
 * Encodes and decodes the 232-byte station record through one field table, maps the state and
 * round enums to their one-byte texts, reads and rewrites the record on disk, and chooses the
 * working directories at start-up. The table kPoleStanice drives both zakodujStanici and
 * dekodujStanici. ZapisStav changes only the state field's bytes inside the record as read, and
 * rewrites the file through zapisBezpecne. ZvolAdresare prefers a record beside the program;
 * otherwise it takes one plain folder name under "data".
 */
#include "common/stanice.h"

#include <algorithm>
#include <cstring>

#include "common/chyby_io.h"
#include "common/soubory.h"
#include "common/zaznam.h"

namespace vx {

// Zadny falls out of the switch to "", which stavZTextu maps back to Zadny.
std::string_view textStavu(StavStanice s) {
    switch (s) {
    case StavStanice::Porizeno: return "N";
    case StavStanice::Exportovano: return "A";
    case StavStanice::Zadny: break;
    }
    return "";
}

// Any other text, the empty one included, reads as Zadny.
StavStanice stavZTextu(std::string_view text) {
    if (text == "N") return StavStanice::Porizeno;
    if (text == "A") return StavStanice::Exportovano;
    return StavStanice::Zadny;
}

// The state is stored as its text.
void zapisHodnotu(Zaznam& z, KodovaniPole k, std::size_t offset, std::size_t delka, StavStanice v) {
    zapisHodnotu(z, k, offset, delka, std::string(textStavu(v)));
}
void ctiHodnotu(const Zaznam& z, KodovaniPole k, std::size_t offset, std::size_t delka, StavStanice& v) {
    std::string text;
    ctiHodnotu(z, k, offset, delka, text);
    v = stavZTextu(text);
}

std::string_view textKola(KoloVoleb k) {
    switch (k) {
    case KoloVoleb::Prvni: return "1";
    case KoloVoleb::Druhe: return "2";
    case KoloVoleb::Jine: break;
    }
    return "";
}

// With textKola, Jine round-trips through "".
KoloVoleb koloZTextu(std::string_view text) {
    if (text == "1") return KoloVoleb::Prvni;
    if (text == "2") return KoloVoleb::Druhe;
    return KoloVoleb::Jine;
}

// Jine gives 0, the same as a text that is not a number.
std::int32_t cisloKola(KoloVoleb k) {
    switch (k) {
    case KoloVoleb::Prvni: return 1;
    case KoloVoleb::Druhe: return 2;
    case KoloVoleb::Jine: break;
    }
    return 0;
}

// The round is stored as its text.
void zapisHodnotu(Zaznam& z, KodovaniPole k, std::size_t offset, std::size_t delka, KoloVoleb v) {
    zapisHodnotu(z, k, offset, delka, std::string(textKola(v)));
}
void ctiHodnotu(const Zaznam& z, KodovaniPole k, std::size_t offset, std::size_t delka, KoloVoleb& v) {
    std::string text;
    ctiHodnotu(z, k, offset, delka, text);
    v = koloZTextu(text);
}

namespace {

using PoleStanice =
    PoleZaznamu<TStanice, std::string, std::int32_t, std::array<std::uint8_t, 51>, StavStanice, KoloVoleb>;
using K = KodovaniPole;

// Most rows leave a byte between fields (Stanice ends at 2, CisloPM starts at 3), and those bytes
// belong to no row; platneRozlozeni checks the rows against kVelikostStanice while compiling.
constexpr PoleStanice kPoleStanice[] = {
    {"Stanice", 0, 2, K::Text, &TStanice::Stanice},
    {"CisloPM", 3, 3, K::Text, &TStanice::CisloPM},
    {"Nazev", 7, 40, K::Text, &TStanice::Nazev},
    {"Obec", 48, 6, K::Text, &TStanice::Obec},
    {"Okrsek", 56, 4, K::Cislo32, &TStanice::Okrsek},
    {"Okres", 60, 4, K::Text, &TStanice::Okres},
    {"NazevOkresu", 65, 25, K::Text, &TStanice::NazevOkresu},
    {"Kolo", 91, 1, K::Text, &TStanice::Kolo},
    {"MD5Prog", 93, 32, K::Text, &TStanice::MD5Prog},
    {"MD5Pristupy", 126, 32, K::Text, &TStanice::MD5Pristupy},
    {"Rezerva1", 159, 10, K::Text, &TStanice::Rezerva1},
    {"Rezerva2", 170, 51, K::Bajty, &TStanice::Rezerva2},
    {"PriponaFontu", 221, 3, K::Text, &TStanice::PriponaFontu},
    {"KodSystemu", 225, 2, K::Text, &TStanice::KodSystemu},
    {"Stav", 228, 1, K::Text, &TStanice::Stav},
};
static_assert(platneRozlozeni(kPoleStanice, kVelikostStanice));

}  // namespace

std::array<std::uint8_t, kVelikostStanice> zakodujStanici(const TStanice& s) {
    return zakodujZaznam<kVelikostStanice>(kPoleStanice, s);
}

TStanice dekodujStanici(std::span<const std::uint8_t> bajty) {
    return dekodujZaznam<TStanice, kVelikostStanice>(kPoleStanice, bajty);
}

bool jeZvlastniOkrsek(const TStanice& s) { return s.Obec == "999997" || s.CisloPM == "999"; }

// Both Druhe and Jine give 'Z'.
char pismenoKola(const TStanice& s) { return s.Kolo == KoloVoleb::Prvni ? 'R' : 'Z'; }

TStanice NactiStanici(const Adresare& adr) {
    // najdi matches the name ignoring case; zaznam(0) throws ChybaIO when the file is shorter than
    // one record.
    const SouborZaznamu f(najdi(adr.data, kSouborStanice), kVelikostStanice);
    return dekodujStanici(f.zaznam(0));
}

void ZapisStav(const Adresare& adr, TStanice& stanice, StavStanice stav) {
    const fs::path cesta = najdi(adr.stanice, kSouborStanice);
    // Reads from the station folder, not the data folder that NactiStanici uses.
    std::vector<std::uint8_t> obsah = nactiSoubor(cesta);
    if (obsah.size() < kVelikostStanice)
        throw ChybaIO(cesta, "čtení za koncem souboru (soubor je prázdný nebo zkrácený)");
    // Only the first 232 bytes are patched; any bytes after them in the file are written back as
    // read.
    Zaznam z(std::span<const std::uint8_t>(obsah).first(kVelikostStanice));
    // Only this object's Stav is written, so its other default fields never reach the record.
    TStanice seStavem;
    seStavem.Stav = stav;
    // Written through the table's own row: the copy of a row made while compiling
    // (poleZaznamu) serves for offsets only, clang's build mis-visits its member pointer.
    for (const auto& p : kPoleStanice)
        if (p.misto == decltype(p.misto)(&TStanice::Stav)) zapisPole(z, p, seStavem);
    // A state already stored leaves the file as it is: every rewrite waits for the disk.
    if (!std::equal(z.bajty().begin(), z.bajty().end(), obsah.begin())) {
        std::copy(z.bajty().begin(), z.bajty().end(), obsah.begin());
        zapisBezpecne(cesta, obsah);
    }
    // Assigned only after the write, so a throw above leaves `stanice` as it was.
    stanice = dekodujStanici(obsah);
}

void ZapisStanici(const fs::path& soubor, const TStanice& s) {
    const auto b = zakodujStanici(s);
    zapisBezpecne(soubor, b);
}

namespace {
bool jeProstyNazevSlozky(const std::string& a) {
    if (a.empty() || a == "." || a == "..") return false;
    // The string is built with length 3 so that NUL is among the rejected characters, along with
    // slash and backslash.
    return a.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}
}  // namespace

VolbaAdresaru ZvolAdresare(const fs::path& programovySoubor, const std::vector<std::string>& argumenty) {
    VolbaAdresaru v;
    const fs::path program = programovySoubor.parent_path();
    const fs::path data = najdi(program, "data");
    v.adresare.program = program;
    v.adresare.data = data;
    // A "stanice.rcd" beside the program (any case) wins over any argument; stanice is then the
    // program folder while data stays program/data.
    if (existuje(program, "stanice.rcd")) {
        v.adresare.stanice = program;
        v.ok = true;
        return v;
    }
    v.titulek = std::string(kTitulekSpusteni);
    // Exactly one argument is considered; none or several give kZpravaSpousteni.
    if (argumenty.size() == 1) {
        const std::string& arg = argumenty[0];
        if (jeProstyNazevSlozky(arg)) {
            const fs::path okrsek = najdi(data, arg);
            // Both paths are set before the check, so a failed choice still carries them.
            v.adresare.stanice = okrsek;
            v.adresare.data = okrsek;
            std::error_code ec;
            if (fs::is_directory(okrsek, ec) && existuje(okrsek, kSouborStanice)) {
                v.ok = true;
                v.titulek.clear();
                return v;
            }
        }
        // A name that is not plain, a missing folder and a folder without a record all end here,
        // keeping the caption.
        v.zprava = std::string(kZpravaNenalezenKonfig);
        return v;
    }
    v.zprava = std::string(kZpravaSpousteni);
    return v;
}

}  // namespace vx
