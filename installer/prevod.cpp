#include "installer/prevod.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <vector>

#include "common/ciselniky.h"
#include "common/cischyb.h"
#include "installer/maska.h"
#include "common/pady.h"
#include "common/soubory.h"
#include "common/text1250.h"
#include "installer/vyhledani.h"
#include "installer/xml.h"
#include "common/zaznam.h"

namespace vx::instalator {

namespace {

constexpr std::string_view kPomlckyJmeno = "---------------";          // 15
constexpr std::string_view kPomlckyPrijmeni = "--------------------";  // 20
constexpr std::size_t kNazevOkresuVOkrskach = 20;
constexpr std::size_t kZkrTextChyby = 62;

// Fills the bytes of a counted text field after its text with blanks, up to position `do_`
// of the field (1-based character positions, do_ <= n).
void mezeryZaTextem(std::span<std::uint8_t> rec, std::size_t offset, std::size_t do_) {
    const std::size_t l = rec[offset];
    for (std::size_t i = l + 1; i <= do_; ++i) rec[offset + i] = ' ';
}

template <std::size_t N>
void pridejZaznam(std::vector<std::uint8_t>& obsah, const std::array<std::uint8_t, N>& rec) {
    obsah.insert(obsah.end(), rec.begin(), rec.end());
}

void zapis(const fs::path& soubor, const std::vector<std::uint8_t>& obsah) { zapisBezpecne(soubor, obsah); }

// The path of a list that must exist; ChybaCiselniku naming it otherwise.
fs::path seznam(const fs::path& adresar, std::string_view jmeno, std::string_view popis) {
    if (!existuje(adresar, jmeno))
        throw ChybaCiselniku(
            adresar / std::string(jmeno),
            "Nenalezen " + std::string(popis) + " „" + std::string(jmeno) + "“ ve složce „" + adresar.string() + "“");
    return najdi(adresar, jmeno);
}

fs::path prvniPodleMasky(const fs::path& adresar, std::string_view maska, std::string_view popis) {
    const auto soubor = najdiPrvni(adresar, maska);
    if (!soubor)
        throw ChybaCiselniku(
            adresar / std::string(maska),
            "Nenalezen " + std::string(popis) + " „" + std::string(maska) + "“ ve složce „" + adresar.string() + "“");
    return *soubor;
}

XmlSeznam ctiSeznam(const fs::path& adresar, std::string_view jmeno, std::string_view popis) {
    return ctiXml(seznam(adresar, jmeno, popis));
}

XmlSeznam ctiPrvniPodleMasky(const fs::path& adresar, std::string_view maska, std::string_view popis,
                             fs::path& nalezeny) {
    nalezeny = prvniPodleMasky(adresar, maska, popis);
    return ctiXml(nalezeny);
}

// ---- OKRSKY.RCD ----

struct Okres {
    std::string kod = "0000";
    std::string nazev;
};

// The district of a municipality row. The districts are looked up only when the row's code
// differs from the one found last; every matching row sets it (the last one wins), and
// without a match the previous district stays and the next row looks again.
void aktualizujOkres(const XmlSeznam& okresy, const std::string& kodObce, Okres& okres) {
    if (kodObce == okres.kod) return;
    for (const auto& r : okresy.radky) {
        if (r.hodnota("NUMNUTS") != kodObce) continue;
        okres.kod = r.hodnota("NUMNUTS");
        okres.nazev = prvnichZnaku(r.hodnota("NAZEVNUTS"), kNazevOkresuVOkrskach);
    }
}

// Writes OKRSKY.RCD; returns the municipality code of the last record written ("" for none).
// The national list is walked once, row by row, and only its matching rows are kept. The
// failures come in the order of a list read whole first: the list itself, the districts, the
// take-over point number, then its first row that is wrong.
std::string prevedObce(const fs::path& adresar, const TStanice& stanice, DavkaZapisu& davka) {
    XmlSeznam obce;
    obce.soubor = seznam(adresar, kSouborObciXml, "číselník obcí");
    std::int64_t cisloPM = 0;
    const bool platneCisloPM = celeCislo(stanice.CisloPM, cisloPM);
    std::vector<XmlRadek> vybrane;
    std::exception_ptr chybaRadku;
    projdiXml(obce.soubor, [&](const XmlRadek& r) {
        if (!platneCisloPM || chybaRadku) return;
        try {
            if (obce.cislo(r, "CPOU") == cisloPM || r.hodnota("OBEC") == stanice.Obec) vybrane.push_back(r);
        } catch (const ChybaCiselniku&) {
            chybaRadku = std::current_exception();
        }
    });
    const XmlSeznam okresy = ctiSeznam(adresar, kSouborOkresuXml, "číselník okresů");
    if (!platneCisloPM)
        throw ChybaCiselniku(adresar / std::string(kSouborStanice),
                             "Číslo přebíracího místa „" + stanice.CisloPM + "“ ve stanici není celé číslo");
    if (chybaRadku) std::rethrow_exception(chybaRadku);

    std::vector<std::uint8_t> obsah;
    Okres okres;
    std::string posledni;
    for (const auto& r : vybrane) {
        aktualizujOkres(okresy, r.hodnota("OKRES"), okres);
        TObec o;
        o.Obec = r.hodnota("OBEC");
        o.NazevObce = r.hodnota("NAZEVOBCE");
        o.MinOkrsek = r.hodnota("MINOKRSEK1");
        o.MaxOkrsek = r.hodnota("MAXOKRSEK1");
        o.Okres = okres.kod;
        o.NazevOkresu = okres.nazev;
        pridejZaznam(obsah, zakodujObec(o));
        posledni = o.Obec;
    }
    davka.zapis(najdi(adresar, kSouborObci), obsah);
    return posledni;
}

// ---- KANDIDAT.RCD ----

std::string cisloKandidata(std::int64_t c) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%2lld", static_cast<long long>(c));
    return buf;
}

void prevedKandidaty(const fs::path& adresar, const TStanice& stanice, DavkaZapisu& davka) {
    const bool prvniKolo = stanice.Kolo == KoloVoleb::Prvni;
    fs::path soubor;
    const XmlSeznam kand = ctiPrvniPodleMasky(adresar, prvniKolo ? kMaskaKandidatu1 : kMaskaKandidatu2,
                                              "číselník kandidátů", soubor);
    if (kand.radky.size() > static_cast<std::size_t>(kPocetKandidatu))
        throw ChybaCiselniku(soubor, "Číselník kandidátů „" + soubor.filename().string() + "“ uvádí " +
                                         std::to_string(kand.radky.size()) + " kandidátů, nejvýše smí " +
                                         std::to_string(kPocetKandidatu));

    std::vector<std::uint8_t> obsah;
    for (const auto& r : kand.radky) {
        // The number is right-aligned in two characters: a blank and 7 for candidate 7.
        const std::int64_t c = kand.cislo(r, "CKAND", -9, 99);
        const bool kandiduje = prvniKolo ? r.hodnota("PLATNOST") == "A" : r.hodnota("ZVOLEN_K1") == "2";
        TKandidat k;
        k.CKand = cisloKandidata(c);
        k.Jmeno = kandiduje ? r.hodnota("JMENO") : std::string(kPomlckyJmeno);
        k.Prijmeni = kandiduje ? r.hodnota("PRIJMENI") : std::string(kPomlckyPrijmeni);
        auto rec = zakodujKandidata(k);
        // Before each record the given name is set to 40 blanks and the surname to 30.
        mezeryZaTextem(rec, 3, 40);
        mezeryZaTextem(rec, 44, 30);
        pridejZaznam(obsah, rec);
    }
    davka.zapis(najdi(adresar, kSouborKandidatu), obsah);
    davka.smaz(soubor);
}

// ---- VXRVOK.RCD ----

void prevedVolice(const fs::path& adresar, const TStanice& stanice, DavkaZapisu& davka) {
    const fs::path soubor = prvniPodleMasky(adresar, stanice.Kolo == KoloVoleb::Prvni ? kMaskaVolicu1 : kMaskaVolicu2,
                                            "číselník voličů");
    XmlSeznam vol;
    vol.soubor = soubor;
    std::vector<std::uint8_t> obsah;
    projdiXml(soubor, [&](const XmlRadek& r) {
        // Numbers beyond 32 bits would be stored damaged; such a list is refused.
        TVolici v;
        v.Obec = r.hodnota("OBEC");
        v.Okrsek = static_cast<std::int32_t>(vol.cislo(r, "OKRSEK"));
        v.VolSeznam = static_cast<std::int32_t>(vol.cislo(r, "VOL_SEZNAM"));
        pridejZaznam(obsah, zakodujVolice(v));
    });
    davka.zapis(najdi(adresar, kSouborVolicu), obsah);
    davka.smaz(soubor);
}

// ---- RZVO.RCD ----

std::vector<TZvlOkrsek> prevedZvlastniOkrsky(const fs::path& adresar, DavkaZapisu& davka) {
    const XmlSeznam zvl = ctiSeznam(adresar, kSouborZvlOkrskuXml, "číselník zvláštních okrsků");
    std::vector<TZvlOkrsek> zaznamy;
    std::vector<std::uint8_t> obsah;
    for (const auto& r : zvl.radky) {
        TZvlOkrsek z;
        z.Obec = r.hodnota("OBEC");
        z.Okrsek = static_cast<std::int32_t>(zvl.cislo(r, "OKRSEK"));
        z.NazevOkrsku = r.hodnota("NAZEVOKRSK");
        z.NazevZeme = r.hodnota("NAZEVZEME");
        auto rec = zakodujZvlOkrsek(z);
        mezeryZaTextem(rec, 12, 25);
        mezeryZaTextem(rec, 38, 25);
        pridejZaznam(obsah, rec);
        zaznamy.push_back(dekodujZvlOkrsek(rec));  // the names as stored, cut to 25
    }
    davka.zapis(najdi(adresar, kSouborZvlOkrsku), obsah);
    return zaznamy;
}

// A station of the special precincts abroad takes its name and country from its record:
// the records are read from the start until one has the station's precinct number.
void doplnZvlastniOkrsek(const std::vector<TZvlOkrsek>& zaznamy, TStanice& stanice) {
    for (const auto& z : zaznamy) {
        if (z.Obec == stanice.Obec && z.Okrsek == stanice.Okrsek) {
            stanice.Nazev = z.NazevOkrsku;
            stanice.NazevOkresu = z.NazevZeme;
        }
        if (z.Okrsek == stanice.Okrsek) break;
    }
}

}  // namespace

namespace {

constexpr PoleZaznamu<TAkce, std::string> kPoleAkce[] = {
    {"Akce", 0, 2, KodovaniPole::TextSMezerami, &TAkce::Akce},
    {"NazevAkce", 3, 30, KodovaniPole::TextSMezerami, &TAkce::NazevAkce},
};
static_assert(platneRozlozeni(kPoleAkce, kVelikostAkce));

}  // namespace

std::array<std::uint8_t, kVelikostAkce> zakodujAkci(const TAkce& a) {
    return zakodujZaznam<kVelikostAkce>(kPoleAkce, a);
}

TAkce dekodujAkci(std::span<const std::uint8_t> b) { return dekodujZaznam<TAkce, kVelikostAkce>(kPoleAkce, b); }

void PrevedCiselniky(const fs::path& adresar, TStanice& stanice) {
    // The record files of the folder in one batch. A list that stops the conversion leaves
    // those converted before it in place, as writing each at once would.
    DavkaZapisu davka;
    std::vector<TZvlOkrsek> zvlastni;
    std::string posledniObec;
    try {
        posledniObec = prevedObce(adresar, stanice, davka);
        prevedKandidaty(adresar, stanice, davka);
        prevedVolice(adresar, stanice, davka);
        zvlastni = prevedZvlastniOkrsky(adresar, davka);
    } catch (const std::exception&) {
        try {
            davka.dokonci();
        } catch (const std::exception&) {  // the failure of the list is the one told
        }
        throw;
    }
    davka.dokonci();
    if (posledniObec == "999997") doplnZvlastniOkrsek(zvlastni, stanice);
}

void PrevedAkce(const fs::path& adresar) {
    const XmlSeznam akce = ctiSeznam(adresar, kSouborAkciXml, "číselník akcí");
    std::vector<std::uint8_t> obsah;
    for (const auto& r : akce.radky) {
        TAkce a;
        a.Akce = prvnichZnaku(r.hodnota("AKCE"), 2);
        if (delkaZnaku(a.Akce) == 1) a.Akce.insert(0, "0");
        a.NazevAkce = r.hodnota("NAZEVAKCE");
        pridejZaznam(obsah, zakodujAkci(a));
    }
    zapis(najdi(adresar, kSouborAkci), obsah);
}

void PrevedChyby(const fs::path& adresar) {
    const XmlSeznam chyby = ctiSeznam(adresar, kSouborChybXml, "číselník chyb");
    std::vector<std::uint8_t> obsah;
    for (const auto& r : chyby.radky) {
        TChybaInfo c;
        c.Chyba = static_cast<std::int32_t>(chyby.cislo(r, "CHYBA"));
        c.TypChyby = prvnichZnaku(r.hodnota("TYPCHYBY"), 1);
        c.ZkrText = prvnichZnaku(r.hodnota("ZKRTEXT"), kZkrTextChyby);
        auto rec = zakodujChybaInfo(c);
        mezeryZaTextem(rec, 6, 65);  // the text field is filled with blanks first
        pridejZaznam(obsah, rec);
    }
    zapis(najdi(adresar, kSouborCiselnikuChyb), obsah);
}

}  // namespace vx::instalator
