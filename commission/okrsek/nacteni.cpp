/*
 * Loads a precinct's stored entry into the context and derives what the T/1 window shows from it.
 * NactiVstup fills the result record, the voting record and the member names, then overrides the
 * identity fields and recomputes check numbers. mrizkaZeZaznamu and NatahniT1 only read that
 * context, so they give the loaded values only after NactiVstup has run.
 */
#include "commission/okrsek/nacteni.h"

#include "common/soubory.h"
#include "common/text1250.h"
#include "commission/okrsek/pravidla_poli.h"

namespace vx {

namespace {

// Only an all-digit name is converted through cisloNebo0; a name with any other character, a sign
// or blank included, gives 0.
std::int32_t cisloObce(const std::string& obec) {
    for (const char c : obec)
        if (c < '0' || c > '9') return 0;
    return static_cast<std::int32_t>(cisloNebo0(obec));
}

// The names of the other members, as the check run loads them, except that a list the
// installation never wrote counts as empty.
void nactiJmena(TZaznamyOkrsku& k) {
    const int n = PritomnychClenu(k.Hlasovani);
    if (n == 0) return;
    // The member count is set before the file is looked for, so it holds even when no names are
    // read.
    NastavPocetClenu(k.Komise, n);
    if (!existuje(k.Adr.data, kSouborKomise)) return;
    if (!nactiSoubor(najdi(k.Adr.data, kSouborKomise)).empty()) NactiKomisi(k.Adr, k.Komise);
}

}  // namespace

bool jeVysledek(const TZaznamyOkrsku& k, char stav) {
    std::error_code ec;
    // The error_code overload keeps a failing query from throwing, and such a query reads as
    // absent. symlink_status does not follow links, so a dangling link still counts as existing.
    return fs::exists(fs::symlink_status(cestaVysledku(k.Adr, k.Stanice, identOkrsku(k.Stanice), stav), ec));
}

void NactiVstup(TZaznamyOkrsku& k, const KlicBlowfish& klic) {
    auto& v = k.Vysledek;
    VymazVysledek(v);
    const IdentOkrsku id = identOkrsku(k.Stanice);
    // An 'O' file takes precedence; 'E' is tried only when no 'O' file exists.
    const char stav = jeVysledek(k, 'O') ? 'O' : 'E';
    NactiVysledek(k.Adr, k.Stanice, id, stav, v, klic);
    k.Hlasovani = NactiHlasovani(k.Adr);
    nactiJmena(k);
    // These assignments follow NactiVysledek so the station record wins over the file, and
    // PrepocitejKC comes last so it sees them.
    v.Verze = 1;
    v.Obec = cisloObce(k.Stanice.Obec);
    v.Okrsek = k.Stanice.Okrsek;
    v.Kolo = cisloKola(k.Stanice.Kolo);
    PrepocitejKC(v);
}

ObsahMrizky mrizkaZeZaznamu(const TZaznamyOkrsku& k) {
    ObsahMrizky m;
    const int n = PritomnychClenu(k.Hlasovani);
    // With fewer than two members present, the grid keeps its default two rows with one empty
    // name.
    if (n < 2) {
        m.jmena.assign(1, std::string());
        return m;
    }
    m.radku = n;
    // The heading row counts as a row, so n members give n - 1 names; for n = 4, Komise[0..2] are
    // taken and any index past the list's end yields "".
    for (int r = 1; r <= n - 1; ++r) {
        const auto i = static_cast<std::size_t>(r - 1);
        m.jmena.push_back(i < k.Komise.size() ? k.Komise[i] : std::string());
    }
    return m;
}

std::string jmenoKandidata(const TKandidat& k) { return prvnichZnaku(k.Jmeno, 1) + "." + k.Prijmeni; }

std::string soucinHlasu(std::int32_t hlasy, int kand) {
    // The product is taken in 64 bits; for 123 votes of candidate 7 it gives "861", padded to "
    // 861".
    return padl(std::to_string(std::int64_t{hlasy} * kand), 5, ' ');
}

ObsahT1 NatahniT1(const TZaznamyOkrsku& k) {
    const TVysledek& v = k.Vysledek;
    ObsahT1 o;
    o.Obec = std::to_string(v.Obec);
    o.Okrsek = std::to_string(v.Okrsek);
    o.T1KC_1 = std::to_string(v.T1KC_1);
    o.Kolo = std::to_string(v.Kolo);
    o.ZapsOsoby = std::to_string(v.ZapsOsoby);
    o.VydObalky = std::to_string(v.VydObalky);
    o.OdevzdObalky = std::to_string(v.OdevzdObalky);
    o.PlatneHlasy = std::to_string(v.PlatneHlasy);
    o.T1KC_2 = std::to_string(v.T1KC_2);
    int minCKAND = 0;
    for (int kand = 1; kand <= kPocetKandidatu; ++kand) {
        const auto i = static_cast<std::size_t>(kand - 1);
        RadekKandidata& r = o.radky[i];
        if (!kandidujeKandidat(k, kand)) {
            // A candidate who is not standing shows "0" votes whatever the record holds.
            r = {false, std::string(kCarkyJmena), "0", std::string(kCarkySoucinu)};
            continue;
        }
        if (minCKAND == 0) minCKAND = kand;
        o.maxCKAND = kand;
        r = {true, jmenoKandidata(k.Kandidati[i]), std::to_string(v.Hlasy[i]), soucinHlasu(v.Hlasy[i], kand)};
    }
    o.minCKAND = minCKAND == 0 ? 1 : minCKAND;
    o.T1KC_3 = std::to_string(v.T1KC_3);
    o.T1KC_4 = std::to_string(v.T1KC_4);
    o.PoslKand = std::to_string(v.PoslKand);
    return o;
}

}  // namespace vx
