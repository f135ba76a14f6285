/*
 * Maps the four code lists to their fixed record layouts and answers lookups straight from the
 * file bytes. The search key is converted to windows-1250 once and compared with each record's
 * counted text, and numbers are read little-endian in place, so only a matching record is ever
 * decoded. Each lookup opens its file through SouborZaznamu and keeps nothing between calls. The
 * candidate functions fill and index a 20-slot table, with a dashed placeholder in slots that have
 * no record.
 */
#include "common/ciselniky.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "common/chyby_io.h"
#include "common/soubory.h"
#include "common/text1250.h"
#include "common/zaznam.h"

namespace vx {

namespace {

using K = KodovaniPole;

// Every text field is a count byte at its offset followed by its characters, so the next field
// starts past the width: Obec at 0 uses bytes 0–6 and NazevObce starts at 7.
constexpr PoleZaznamu<TObec, std::string> kPoleObce[] = {
    {"Obec", 0, 6, K::Text, &TObec::Obec},
    {"NazevObce", 7, 40, K::Text, &TObec::NazevObce},
    {"MinOkrsek", 48, 5, K::Text, &TObec::MinOkrsek},
    {"MaxOkrsek", 54, 5, K::Text, &TObec::MaxOkrsek},
    {"Okres", 60, 4, K::Text, &TObec::Okres},
    {"NazevOkresu", 65, 25, K::Text, &TObec::NazevOkresu},
};
// The build fails when platneRozlozeni rejects the table against the 91-byte record size.
static_assert(platneRozlozeni(kPoleObce, kVelikostObce));

constexpr PoleZaznamu<TKandidat, std::string> kPoleKandidata[] = {
    {"CKand", 0, 2, K::Text, &TKandidat::CKand},
    {"Jmeno", 3, 40, K::Text, &TKandidat::Jmeno},
    {"Prijmeni", 44, 40, K::Text, &TKandidat::Prijmeni},
};
static_assert(platneRozlozeni(kPoleKandidata, kVelikostKandidata));

constexpr PoleZaznamu<TZvlOkrsek, std::string, std::int32_t> kPoleZvlOkrsku[] = {
    {"Obec", 0, 6, K::Text, &TZvlOkrsek::Obec},
    {"Okrsek", 8, 4, K::Cislo32, &TZvlOkrsek::Okrsek},
    {"NazevOkrsku", 12, 25, K::TextSMezerami, &TZvlOkrsek::NazevOkrsku},
    {"NazevZeme", 38, 25, K::TextSMezerami, &TZvlOkrsek::NazevZeme},
};
static_assert(platneRozlozeni(kPoleZvlOkrsku, kVelikostZvlOkrsku));

constexpr PoleZaznamu<TVolici, std::string, std::int32_t> kPoleVolicu[] = {
    {"Obec", 0, 6, K::Text, &TVolici::Obec},
    {"Okrsek", 8, 4, K::Cislo32, &TVolici::Okrsek},
    {"VolSeznam", 12, 4, K::Cislo32, &TVolici::VolSeznam},
};
static_assert(platneRozlozeni(kPoleVolicu, kVelikostVolicu));

// The fields the lookups compare straight in the file's bytes.
constexpr auto kKodObce = poleZaznamu(kPoleObce, &TObec::Obec);
constexpr auto kMinOkrsek = poleZaznamu(kPoleObce, &TObec::MinOkrsek);
constexpr auto kMaxOkrsek = poleZaznamu(kPoleObce, &TObec::MaxOkrsek);
constexpr auto kKodZvlOkrsku = poleZaznamu(kPoleZvlOkrsku, &TZvlOkrsek::Obec);
constexpr auto kCisloZvlOkrsku = poleZaznamu(kPoleZvlOkrsku, &TZvlOkrsek::Okrsek);
constexpr auto kKodVolicu = poleZaznamu(kPoleVolicu, &TVolici::Obec);
constexpr auto kOkrsekVolicu = poleZaznamu(kPoleVolicu, &TVolici::Okrsek);
constexpr auto kPocetVolicu = poleZaznamu(kPoleVolicu, &TVolici::VolSeznam);

// Text of a counted field compared with windows-1250 bytes, without converting the record.
bool stejnyText(std::span<const std::uint8_t> rec, std::size_t offset, std::size_t n, std::string_view hledane1250) {
    // The count byte is capped at the field width, so a damaged count cannot read past the field;
    // a key longer than the width never matches, because its size cannot equal the capped length.
    const std::size_t l = std::min<std::size_t>(rec[offset], n);
    return l == hledane1250.size() && std::memcmp(rec.data() + offset + 1, hledane1250.data(), l) == 0;
}

std::int32_t ctiI32(std::span<const std::uint8_t> rec, std::size_t offset) {
    std::uint32_t u = 0;
    // Little-endian: bytes 05 01 00 00 give 0x0105 = 261; building the value unsigned and then
    // casting keeps the sign of a value with the top bit set.
    for (int k = 3; k >= 0; --k) u = (u << 8) | rec[offset + k];
    return static_cast<std::int32_t>(u);
}

// Decimal bound of a precinct range (blanks around it allowed).
std::int64_t ctiMez(std::span<const std::uint8_t> rec, std::size_t offset, std::size_t n, const fs::path& soubor) {
    // Blanks on both sides are trimmed, so "  12 " gives 12; an all-blank or non-numeric bound, or
    // digits followed by other text, throws ChybaIO quoting the bad text after z1250.
    const std::size_t l = std::min<std::size_t>(rec[offset], n);
    const char* z = reinterpret_cast<const char*>(rec.data() + offset + 1);
    const char* k = z + l;
    while (z < k && *z == ' ') ++z;
    while (k > z && k[-1] == ' ') --k;
    std::int64_t v = 0;
    const auto [p, ec] = std::from_chars(z, k, v);
    if (z == k || ec != std::errc() || p != k)
        throw ChybaIO(soubor,
                      "poškozený záznam obce: rozsah okrsků „" + z1250(std::string_view(z, k - z)) + "“ není číslo");
    return v;
}

}  // namespace

std::array<std::uint8_t, kVelikostObce> zakodujObec(const TObec& o) {
    return zakodujZaznam<kVelikostObce>(kPoleObce, o);
}

TObec dekodujObec(std::span<const std::uint8_t> b) { return dekodujZaznam<TObec, kVelikostObce>(kPoleObce, b); }

std::array<std::uint8_t, kVelikostKandidata> zakodujKandidata(const TKandidat& k) {
    return zakodujZaznam<kVelikostKandidata>(kPoleKandidata, k);
}

TKandidat dekodujKandidata(std::span<const std::uint8_t> b) {
    return dekodujZaznam<TKandidat, kVelikostKandidata>(kPoleKandidata, b);
}

std::array<std::uint8_t, kVelikostZvlOkrsku> zakodujZvlOkrsek(const TZvlOkrsek& o) {
    return zakodujZaznam<kVelikostZvlOkrsku>(kPoleZvlOkrsku, o);
}

TZvlOkrsek dekodujZvlOkrsek(std::span<const std::uint8_t> b) {
    return dekodujZaznam<TZvlOkrsek, kVelikostZvlOkrsku>(kPoleZvlOkrsku, b);
}

std::array<std::uint8_t, kVelikostVolicu> zakodujVolice(const TVolici& v) {
    return zakodujZaznam<kVelikostVolicu>(kPoleVolicu, v);
}

TVolici dekodujVolice(std::span<const std::uint8_t> b) {
    return dekodujZaznam<TVolici, kVelikostVolicu>(kPoleVolicu, b);
}

bool JeObec(const Adresare& adr, std::string_view obec) {
    const SouborZaznamu f(najdi(adr.program, kSouborObci), kVelikostObce);
    const std::string hledane = do1250(obec);
    std::size_t i = 0;
    // The first record is read before the end test, so an empty file fails in zaznam instead of
    // returning false.
    do {
        if (stejnyText(f.zaznam(i), kKodObce.offset, kKodObce.delka, hledane)) return true;
    } while (++i < f.pocet());
    return false;
}

bool JeOkrsek(const Adresare& adr, std::string_view obec, std::int32_t okrsek) {
    // Unlike JeObec, this lookup reads the municipality list of the data directory.
    const SouborZaznamu f(najdi(adr.data, kSouborObci), kVelikostObce);
    const std::string hledane = do1250(obec);
    std::size_t i = 0;
    do {
        const auto r = f.zaznam(i);
        // The code is compared first, so the bounds of other municipalities are never parsed;
        // MinOkrsek "1" and MaxOkrsek "12" accept precincts 1 to 12, both ends included.
        if (stejnyText(r, kKodObce.offset, kKodObce.delka, hledane) &&
            ctiMez(r, kMinOkrsek.offset, kMinOkrsek.delka, f.cesta()) <= okrsek &&
            okrsek <= ctiMez(r, kMaxOkrsek.offset, kMaxOkrsek.delka, f.cesta()))
            return true;
    } while (++i < f.pocet());
    return false;
}

bool JeZvlastniOkrsek(const Adresare& adr, std::string_view obec, std::int32_t okrsek, TObec& obecVystup) {
    const SouborZaznamu f(najdi(adr.program, kSouborZvlOkrsku), kVelikostZvlOkrsku);
    const std::string hledane = do1250(obec);
    bool nalezeno = false;
    std::size_t i = 0;
    do {
        const auto r = f.zaznam(i);
        // The search stops at the first record whose number equals okrsek, whether or not its code
        // matches; only on a code match are the names copied, the precinct name into NazevObce and
        // the country into NazevOkresu, with the other fields of obecVystup left untouched.
        const bool stejneCislo = ctiI32(r, kCisloZvlOkrsku.offset) == okrsek;
        if (stejneCislo && stejnyText(r, kKodZvlOkrsku.offset, kKodZvlOkrsku.delka, hledane)) {
            const TZvlOkrsek z = dekodujZvlOkrsek(r);
            obecVystup.NazevObce = z.NazevOkrsku;
            obecVystup.NazevOkresu = z.NazevZeme;
            nalezeno = true;
        }
        if (stejneCislo) break;
    } while (++i < f.pocet());
    return nalezeno;
}

std::int32_t PocetVolicu(const Adresare& adr, std::string_view obec, std::int32_t okrsek) {
    const SouborZaznamu f(najdi(adr.program, kSouborVolicu), kVelikostVolicu);
    const std::string hledane = do1250(obec);
    std::int32_t vysledek = 0;
    // Every record is scanned and, when several match, the last one's count wins; no match gives
    // 0. Unlike the do-while lookups, this loop tests the count before reading a record.
    for (std::size_t i = 0; i < f.pocet(); ++i) {
        const auto r = f.zaznam(i);
        if (ctiI32(r, kOkrsekVolicu.offset) == okrsek && stejnyText(r, kKodVolicu.offset, kKodVolicu.delka, hledane))
            vysledek = ctiI32(r, kPocetVolicu.offset);
    }
    return vysledek;
}

int PocetKandidatu(const Adresare& adr) {
    const SouborZaznamu f(najdi(adr.stanice, kSouborKandidatu), kVelikostKandidata);
    f.zaznam(0);  // an empty list is an input error
    // The result is the file's record count, which can exceed the 20 slots of the table.
    return static_cast<int>(f.pocet());
}

void NactiKandidaty(const Adresare& adr, TKandidati& kandidati) {
    // Every slot first gets the placeholder "--" with 15 and 20 dashes, so slots beyond the file's
    // records keep it; records past the 20th are ignored.
    for (auto& k : kandidati) k = TKandidat{"--", std::string(15, '-'), std::string(20, '-')};
    const SouborZaznamu f(najdi(adr.stanice, kSouborKandidatu), kVelikostKandidata);
    const std::size_t n = std::min<std::size_t>(f.pocet(), kandidati.size());
    for (std::size_t i = 0; i < n; ++i) kandidati[i] = dekodujKandidata(f.zaznam(i));
}

TKandidat VratKandidata(const TKandidati& kandidati, int slot) {
    // Slots outside 1..20 give the same placeholder as NactiKandidaty; slot 3 returns element 2.
    if (slot < 1 || slot > kPocetKandidatu) return TKandidat{"--", std::string(15, '-'), std::string(20, '-')};
    return kandidati[static_cast<std::size_t>(slot - 1)];
}

}  // namespace vx
