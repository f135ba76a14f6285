/*
 * Lays out the voting record, the member-name records and the log records, and stores them through
 * the shared record codec. The voting record is one 1194-byte record replaced as a whole. The
 * member list is a run of 51-byte name records whose length follows the count of members present
 * in ClenuOVKP, as PritomnychClenu reads it. The log only grows, one appended 55-byte record at a
 * time.
 */
#include "common/hlasovani.h"

#include <algorithm>
#include <charconv>

#include "common/chyby_io.h"
#include "common/soubory.h"
#include "common/zaznam.h"

namespace vx {

namespace {

using K = KodovaniPole;

// Zapisovat starts at 1158 with its count byte and 35 characters and so ends at 1194, the record
// size the assert checks.
constexpr PoleZaznamu<THlasovani, std::string> kPoleHlasovani[] = {
    {"DatumVoleb", 0, 10, K::Text, &THlasovani::DatumVoleb},
    {"Zahajeno1", 11, 5, K::Text, &THlasovani::Zahajeno1},
    {"Ukonceno1", 17, 5, K::Text, &THlasovani::Ukonceno1},
    {"Zahajeno2", 23, 5, K::Text, &THlasovani::Zahajeno2},
    {"Ukonceno2", 29, 5, K::Text, &THlasovani::Ukonceno2},
    {"Odroceno", 35, 1, K::Text, &THlasovani::Odroceno},
    {"OdrocenoD", 37, 23, K::Text, &THlasovani::OdrocenoD},
    {"OdrocenoH", 61, 2, K::Text, &THlasovani::OdrocenoH},
    {"OdrocenoM", 64, 2, K::Text, &THlasovani::OdrocenoM},
    {"DuvodOdroc", 67, 200, K::Text, &THlasovani::DuvodOdroc},
    {"Prodlouzeno", 268, 1, K::Text, &THlasovani::Prodlouzeno},
    {"ProdlouzD", 270, 23, K::Text, &THlasovani::ProdlouzD},
    {"ProdlouzH", 294, 2, K::Text, &THlasovani::ProdlouzH},
    {"ProdlouzM", 297, 2, K::Text, &THlasovani::ProdlouzM},
    {"DuvodProdl", 300, 200, K::Text, &THlasovani::DuvodProdl},
    {"Preruseno", 501, 1, K::Text, &THlasovani::Preruseno},
    {"PrerusD", 503, 23, K::Text, &THlasovani::PrerusD},
    {"PrerusOd", 527, 5, K::Text, &THlasovani::PrerusOd},
    {"PrerusDo", 533, 5, K::Text, &THlasovani::PrerusDo},
    {"DuvodPrer", 539, 200, K::Text, &THlasovani::DuvodPrer},
    {"Stiznosti", 740, 1, K::Text, &THlasovani::Stiznosti},
    {"StizListu", 742, 2, K::Text, &THlasovani::StizListu},
    {"Schranka", 745, 1, K::Text, &THlasovani::Schranka},
    {"ClenuOVKC", 750, 2, K::Text, &THlasovani::ClenuOVKC},
    {"ClenuOVKP", 753, 2, K::Text, &THlasovani::ClenuOVKP},
    {"Ostatni", 756, 200, K::Text, &THlasovani::Ostatni},
    {"PoverPred", 957, 200, K::Text, &THlasovani::PoverPred},
    {"Zapisovat", 1158, 35, K::Text, &THlasovani::Zapisovat},
};
static_assert(platneRozlozeni(kPoleHlasovani, kVelikostHlasovani));

// A record of KOMISE.RCD: the name of one member present.
struct ClenKomise {
    std::string Jmeno;  // text[50]
};

constexpr PoleZaznamu<ClenKomise, std::string> kPoleClena[] = {
    {"Jmeno", 0, 50, K::Text, &ClenKomise::Jmeno},
};
static_assert(platneRozlozeni(kPoleClena, kVelikostClena));

// Predmet at 37, plus its count byte and 17 characters, ends at 55.
constexpr PoleZaznamu<TMonitor, std::string> kPoleMonitoru[] = {
    {"Akce", 0, 2, K::Text, &TMonitor::Akce},         {"Datum", 3, 8, K::Text, &TMonitor::Datum},
    {"Cas", 12, 8, K::Text, &TMonitor::Cas},          {"Kdo", 21, 15, K::Text, &TMonitor::Kdo},
    {"Predmet", 37, 17, K::Text, &TMonitor::Predmet},
};
static_assert(platneRozlozeni(kPoleMonitoru, kVelikostMonitoru));

}  // namespace

std::array<std::uint8_t, kVelikostHlasovani> zakodujHlasovani(const THlasovani& h) {
    return zakodujZaznam<kVelikostHlasovani>(kPoleHlasovani, h);
}

THlasovani dekodujHlasovani(std::span<const std::uint8_t> b) {
    return dekodujZaznam<THlasovani, kVelikostHlasovani>(kPoleHlasovani, b);
}

void UlozHlasovani(const Adresare& adr, const THlasovani& h) {
    // The encoded array goes to zapisBezpecne whole, so the file holds exactly one record
    // afterwards.
    zapisBezpecne(najdi(adr.data, kSouborHlasovani), zakodujHlasovani(h));
}

THlasovani NactiHlasovani(const Adresare& adr) {
    const SouborZaznamu f(najdi(adr.data, kSouborHlasovani), kVelikostHlasovani);
    // Only the first record is decoded; any further records in the file are ignored.
    return dekodujHlasovani(f.zaznam(0));
}

void NastavPocetClenu(TKomise& komise, int n) {
    // Casting to unsigned and taking the value modulo 256 keeps the length in 0..255: n = 257
    // gives 1, and n = -1 gives 255.
    komise.resize(static_cast<std::size_t>(static_cast<unsigned>(n) % 256u));
}

void UlozKomisi(const Adresare& adr, const TKomise& komise) {
    std::vector<std::uint8_t> obsah;
    obsah.reserve(komise.size() * kVelikostClena);
    for (const auto& jmeno : komise) {
        const auto z = zakodujZaznam<kVelikostClena>(kPoleClena, ClenKomise{jmeno});
        obsah.insert(obsah.end(), z.begin(), z.end());
    }
    zapisBezpecne(najdi(adr.data, kSouborKomise), obsah);
}

void NactiKomisi(const Adresare& adr, TKomise& komise) {
    const SouborZaznamu f(najdi(adr.data, kSouborKomise), kVelikostClena);
    // At most 255 records are taken; the array is built aside and moved in only after every record
    // has been decoded, so a failed read leaves komise as it was.
    TKomise nove(std::min<std::size_t>(f.pocet(), 255));
    for (std::size_t i = 0; i < nove.size(); ++i)
        nove[i] = dekodujZaznam<ClenKomise, kVelikostClena>(kPoleClena, f.zaznam(i)).Jmeno;
    komise = std::move(nove);
}

int PritomnychClenu(const THlasovani& h) {
    std::string s;
    // Blanks anywhere are dropped, so " 5" reads as 5 and "1 2" as 12; anything that is not wholly
    // a number, and any value below 2, gives 0.
    for (char c : h.ClenuOVKP)
        if (c != ' ') s += c;
    int n = 0;
    const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
    if (s.empty() || ec != std::errc() || p != s.data() + s.size() || n < 2) return 0;
    return n;
}

void NactiSeznamKomise(const Adresare& adr, const THlasovani& h, TKomise& komise) {
    const int n = PritomnychClenu(h);
    // The array is sized before the file is looked at, so an empty KOMISE.RCD leaves n empty
    // names; a non-empty file replaces them with its own records, whose count may differ from n.
    if (n == 0) return;
    NastavPocetClenu(komise, n);
    const fs::path cesta = najdi(adr.data, kSouborKomise);
    if (!nactiSoubor(cesta).empty()) NactiKomisi(adr, komise);
}

void UlozSeznamKomise(const Adresare& adr, const THlasovani& h, const std::vector<std::string>& jmena,
                      TKomise& komise) {
    const int n = PritomnychClenu(h);
    if (n == 0) return;
    // The stored list has one name fewer than the members present: ClenuOVKP "4" stores three
    // names. Since n is at least 2, the list written is never empty.
    NastavPocetClenu(komise, n - 1);
    for (std::size_t i = 0; i < komise.size(); ++i) komise[i] = i < jmena.size() ? jmena[i] : std::string();
    UlozKomisi(adr, komise);
}

std::array<std::uint8_t, kVelikostMonitoru> zakodujMonitor(const TMonitor& m) {
    return zakodujZaznam<kVelikostMonitoru>(kPoleMonitoru, m);
}

TMonitor dekodujMonitor(std::span<const std::uint8_t> b) {
    return dekodujZaznam<TMonitor, kVelikostMonitoru>(kPoleMonitoru, b);
}

void PridejMonitor(const fs::path& adresar, const TMonitor& m) {
    // The record goes to MONITOR.RCD in the directory the caller passes, which need not be the
    // data directory.
    pripoj(najdi(adresar, kSouborMonitor), zakodujMonitor(m), kVelikostMonitoru);
}

}  // namespace vx
