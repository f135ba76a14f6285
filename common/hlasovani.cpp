#include "hlasovani.h"

#include <algorithm>
#include <charconv>

#include "chyby_io.h"
#include "soubory.h"
#include "zaznam.h"

namespace vx {

namespace {

// Offset and width of every counted text of the voting record, in file order.
struct PoleHlasovani {
    std::size_t offset;
    std::size_t n;
    std::string THlasovani::*pole;
};

constexpr PoleHlasovani kPole[] = {
    {0, 10, &THlasovani::DatumVoleb},   {11, 5, &THlasovani::Zahajeno1},    {17, 5, &THlasovani::Ukonceno1},
    {23, 5, &THlasovani::Zahajeno2},    {29, 5, &THlasovani::Ukonceno2},    {35, 1, &THlasovani::Odroceno},
    {37, 23, &THlasovani::OdrocenoD},   {61, 2, &THlasovani::OdrocenoH},    {64, 2, &THlasovani::OdrocenoM},
    {67, 200, &THlasovani::DuvodOdroc}, {268, 1, &THlasovani::Prodlouzeno}, {270, 23, &THlasovani::ProdlouzD},
    {294, 2, &THlasovani::ProdlouzH},   {297, 2, &THlasovani::ProdlouzM},   {300, 200, &THlasovani::DuvodProdl},
    {501, 1, &THlasovani::Preruseno},   {503, 23, &THlasovani::PrerusD},    {527, 5, &THlasovani::PrerusOd},
    {533, 5, &THlasovani::PrerusDo},    {539, 200, &THlasovani::DuvodPrer}, {740, 1, &THlasovani::Stiznosti},
    {742, 2, &THlasovani::StizListu},   {745, 1, &THlasovani::Schranka},    {750, 2, &THlasovani::ClenuOVKC},
    {753, 2, &THlasovani::ClenuOVKP},   {756, 200, &THlasovani::Ostatni},   {957, 200, &THlasovani::PoverPred},
    {1158, 35, &THlasovani::Zapisovat},
};

template <std::size_t N>
std::array<std::uint8_t, N> doPole(const Zaznam& z) {
    std::array<std::uint8_t, N> a{};
    std::copy(z.bajty().begin(), z.bajty().end(), a.begin());
    return a;
}

}  // namespace

std::array<std::uint8_t, kVelikostHlasovani> zakodujHlasovani(const THlasovani& h) {
    Zaznam z(kVelikostHlasovani);
    for (const auto& p : kPole) z.setText(p.offset, p.n, h.*p.pole);
    return doPole<kVelikostHlasovani>(z);
}

THlasovani dekodujHlasovani(std::span<const std::uint8_t> b) {
    const Zaznam z(b.first(kVelikostHlasovani));
    THlasovani h;
    for (const auto& p : kPole) h.*p.pole = z.text(p.offset, p.n);
    return h;
}

void UlozHlasovani(const Adresare& adr, const THlasovani& h) {
    zapisBezpecne(najdi(adr.data, kSouborHlasovani), zakodujHlasovani(h));
}

THlasovani NactiHlasovani(const Adresare& adr) {
    const SouborZaznamu f(najdi(adr.data, kSouborHlasovani), kVelikostHlasovani);
    return dekodujHlasovani(f.zaznam(0));
}

void NastavPocetClenu(TKomise& komise, int n) {
    komise.resize(static_cast<std::size_t>(static_cast<unsigned>(n) % 256u));
}

void UlozKomisi(const Adresare& adr, const TKomise& komise) {
    std::vector<std::uint8_t> obsah;
    obsah.reserve(komise.size() * kVelikostClena);
    for (const auto& jmeno : komise) {
        Zaznam z(kVelikostClena);
        z.setText(0, 50, jmeno);
        obsah.insert(obsah.end(), z.bajty().begin(), z.bajty().end());
    }
    zapisBezpecne(najdi(adr.data, kSouborKomise), obsah);
}

void NactiKomisi(const Adresare& adr, TKomise& komise) {
    const SouborZaznamu f(najdi(adr.data, kSouborKomise), kVelikostClena);
    TKomise nove(std::min<std::size_t>(f.pocet(), 255));
    for (std::size_t i = 0; i < nove.size(); ++i) nove[i] = Zaznam(f.zaznam(i)).text(0, 50);
    komise = std::move(nove);
}

int PritomnychClenu(const THlasovani& h) {
    std::string s;
    for (char c : h.ClenuOVKP)
        if (c != ' ') s += c;
    int n = 0;
    const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
    if (s.empty() || ec != std::errc() || p != s.data() + s.size() || n < 2) return 0;
    return n;
}

void NactiSeznamKomise(const Adresare& adr, const THlasovani& h, TKomise& komise) {
    const int n = PritomnychClenu(h);
    if (n == 0) return;
    NastavPocetClenu(komise, n);
    const fs::path cesta = najdi(adr.data, kSouborKomise);
    if (!nactiSoubor(cesta).empty()) NactiKomisi(adr, komise);
}

void UlozSeznamKomise(const Adresare& adr, const THlasovani& h, const std::vector<std::string>& jmena,
                      TKomise& komise) {
    const int n = PritomnychClenu(h);
    if (n == 0) return;
    NastavPocetClenu(komise, n - 1);
    for (std::size_t i = 0; i < komise.size(); ++i) komise[i] = i < jmena.size() ? jmena[i] : std::string();
    UlozKomisi(adr, komise);
}

std::array<std::uint8_t, kVelikostMonitoru> zakodujMonitor(const TMonitor& m) {
    Zaznam z(kVelikostMonitoru);
    z.setText(0, 2, m.Akce);
    z.setText(3, 8, m.Datum);
    z.setText(12, 8, m.Cas);
    z.setText(21, 15, m.Kdo);
    z.setText(37, 17, m.Predmet);
    return doPole<kVelikostMonitoru>(z);
}

TMonitor dekodujMonitor(std::span<const std::uint8_t> b) {
    const Zaznam z(b.first(kVelikostMonitoru));
    return {z.text(0, 2), z.text(3, 8), z.text(12, 8), z.text(21, 15), z.text(37, 17)};
}

void PridejMonitor(const fs::path& adresar, const TMonitor& m) {
    pripoj(najdi(adresar, kSouborMonitor), zakodujMonitor(m), kVelikostMonitoru);
}

}  // namespace vx
