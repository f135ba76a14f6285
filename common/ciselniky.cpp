#include "ciselniky.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "chyby_io.h"
#include "soubory.h"
#include "text1250.h"
#include "zaznam.h"

namespace vx {

namespace {

template <std::size_t N>
std::array<std::uint8_t, N> doPole(const Zaznam& z) {
    std::array<std::uint8_t, N> a{};
    std::copy(z.bajty().begin(), z.bajty().end(), a.begin());
    return a;
}

// Text of a counted field compared with windows-1250 bytes, without converting the record.
bool stejnyText(std::span<const std::uint8_t> rec, std::size_t offset, std::size_t n, std::string_view hledane1250) {
    const std::size_t l = std::min<std::size_t>(rec[offset], n);
    return l == hledane1250.size() && std::memcmp(rec.data() + offset + 1, hledane1250.data(), l) == 0;
}

std::int32_t ctiI32(std::span<const std::uint8_t> rec, std::size_t offset) {
    std::uint32_t u = 0;
    for (int k = 3; k >= 0; --k) u = (u << 8) | rec[offset + k];
    return static_cast<std::int32_t>(u);
}

// Decimal bound of a precinct range (blanks around it allowed).
std::int64_t ctiMez(std::span<const std::uint8_t> rec, std::size_t offset, std::size_t n, const fs::path& soubor) {
    const std::size_t l = std::min<std::size_t>(rec[offset], n);
    const char* z = reinterpret_cast<const char*>(rec.data() + offset + 1);
    const char* k = z + l;
    while (z < k && *z == ' ') ++z;
    while (k > z && k[-1] == ' ') --k;
    std::int64_t v = 0;
    const auto [p, ec] = std::from_chars(z, k, v);
    if (z == k || ec != std::errc() || p != k)
        throw ChybaIO(soubor, "poškozený záznam obce: rozsah okrsků „" + z1250(std::string_view(z, k - z)) +
                                  "“ není číslo");
    return v;
}

void textSMezerami(Zaznam& z, std::size_t offset, std::size_t n, std::string_view utf8) {
    z.setText(offset, n, utf8);
    auto b = z.bajty();
    std::fill(b.begin() + offset + 1 + b[offset], b.begin() + offset + 1 + n, static_cast<std::uint8_t>(' '));
}

}  // namespace

std::array<std::uint8_t, kVelikostObce> zakodujObec(const TObec& o) {
    Zaznam z(kVelikostObce);
    z.setText(0, 6, o.Obec);
    z.setText(7, 40, o.NazevObce);
    z.setText(48, 5, o.MinOkrsek);
    z.setText(54, 5, o.MaxOkrsek);
    z.setText(60, 4, o.Okres);
    z.setText(65, 25, o.NazevOkresu);
    return doPole<kVelikostObce>(z);
}

TObec dekodujObec(std::span<const std::uint8_t> b) {
    const Zaznam z(b.first(kVelikostObce));
    return {z.text(0, 6), z.text(7, 40), z.text(48, 5), z.text(54, 5), z.text(60, 4), z.text(65, 25)};
}

std::array<std::uint8_t, kVelikostKandidata> zakodujKandidata(const TKandidat& k) {
    Zaznam z(kVelikostKandidata);
    z.setText(0, 2, k.CKand);
    z.setText(3, 40, k.Jmeno);
    z.setText(44, 40, k.Prijmeni);
    return doPole<kVelikostKandidata>(z);
}

TKandidat dekodujKandidata(std::span<const std::uint8_t> b) {
    const Zaznam z(b.first(kVelikostKandidata));
    return {z.text(0, 2), z.text(3, 40), z.text(44, 40)};
}

std::array<std::uint8_t, kVelikostZvlOkrsku> zakodujZvlOkrsek(const TZvlOkrsek& o) {
    Zaznam z(kVelikostZvlOkrsku);
    z.setText(0, 6, o.Obec);
    z.setI32(8, o.Okrsek);
    textSMezerami(z, 12, 25, o.NazevOkrsku);
    textSMezerami(z, 38, 25, o.NazevZeme);
    return doPole<kVelikostZvlOkrsku>(z);
}

TZvlOkrsek dekodujZvlOkrsek(std::span<const std::uint8_t> b) {
    const Zaznam z(b.first(kVelikostZvlOkrsku));
    return {z.text(0, 6), z.i32(8), z.text(12, 25), z.text(38, 25)};
}

std::array<std::uint8_t, kVelikostVolicu> zakodujVolice(const TVolici& v) {
    Zaznam z(kVelikostVolicu);
    z.setText(0, 6, v.Obec);
    z.setI32(8, v.Okrsek);
    z.setI32(12, v.VolSeznam);
    return doPole<kVelikostVolicu>(z);
}

TVolici dekodujVolice(std::span<const std::uint8_t> b) {
    const Zaznam z(b.first(kVelikostVolicu));
    return {z.text(0, 6), z.i32(8), z.i32(12)};
}

bool JeObec(const Adresare& adr, std::string_view obec) {
    const SouborZaznamu f(najdi(adr.program, kSouborObci), kVelikostObce);
    const std::string hledane = do1250(obec);
    std::size_t i = 0;
    do {
        if (stejnyText(f.zaznam(i), 0, 6, hledane)) return true;
    } while (++i < f.pocet());
    return false;
}

bool JeOkrsek(const Adresare& adr, std::string_view obec, std::int32_t okrsek) {
    const SouborZaznamu f(najdi(adr.data, kSouborObci), kVelikostObce);
    const std::string hledane = do1250(obec);
    std::size_t i = 0;
    do {
        const auto r = f.zaznam(i);
        if (stejnyText(r, 0, 6, hledane) && ctiMez(r, 48, 5, f.cesta()) <= okrsek &&
            okrsek <= ctiMez(r, 54, 5, f.cesta()))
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
        const bool stejneCislo = ctiI32(r, 8) == okrsek;
        if (stejneCislo && stejnyText(r, 0, 6, hledane)) {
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
    for (std::size_t i = 0; i < f.pocet(); ++i) {
        const auto r = f.zaznam(i);
        if (ctiI32(r, 8) == okrsek && stejnyText(r, 0, 6, hledane)) vysledek = ctiI32(r, 12);
    }
    return vysledek;
}

int PocetKandidatu(const Adresare& adr) {
    const SouborZaznamu f(najdi(adr.stanice, kSouborKandidatu), kVelikostKandidata);
    f.zaznam(0);  // an empty list is an input error
    return static_cast<int>(f.pocet());
}

void NactiKandidaty(const Adresare& adr, TKandidati& kandidati) {
    for (auto& k : kandidati) k = TKandidat{"--", std::string(15, '-'), std::string(20, '-')};
    const SouborZaznamu f(najdi(adr.stanice, kSouborKandidatu), kVelikostKandidata);
    const std::size_t n = std::min<std::size_t>(f.pocet(), kandidati.size());
    for (std::size_t i = 0; i < n; ++i) kandidati[i] = dekodujKandidata(f.zaznam(i));
}

TKandidat VratKandidata(const TKandidati& kandidati, int slot) {
    if (slot < 1 || slot > kPocetKandidatu) return TKandidat{"--", std::string(15, '-'), std::string(20, '-')};
    return kandidati[static_cast<std::size_t>(slot - 1)];
}

}  // namespace vx
