// Conversion of the XML code lists into the record files. The program directory holds the
// demo lists; the first byte chooses which one the rest of the input replaces, and the
// conversion that reads it runs (precinct 999 of municipality 999999, round 1 or 2).
//
// A conversion either stops with the code-list or file error, leaving nothing but the
// record files behind it, or every record it wrote holds the values of its row: numbers as
// numbers, texts as windows-1250 holds them and cut to their width, candidates who do not
// stand in the round as dashes, the action code padded with "0".
#include <algorithm>
#include <functional>
#include <set>

#include "common/ciselniky.h"
#include "common/cischyb.h"
#include "common/soubory.h"
#include "common/text1250.h"
#include "installer/prevod.h"
#include "installer/vyhledani.h"
#include "installer/xml.h"
#include "fuzz/spolecne.h"

using namespace vx;
using namespace vx::instalator;
using namespace vx::fuzz;

namespace {

// Pairs a list file in the program directory with the round the conversion runs in for it.
struct Seznam {
    const char* soubor;
    int kolo;
};

// The first input byte modulo 8 indexes this table, and the same index chooses the conversion and
// the check in kontroluj: index 0 converts the error list, 1 the action list, every other index
// the code lists. For example byte 11 gives 11 % 8 = 3, so VXRK2.XML is replaced and round 2 runs.
constexpr Seznam kSeznamy[] = {
    {"cischyby.xml", 1}, {"cisakce.xml", 1}, {"VXRK1.XML", 1},  {"VXRK2.XML", 2},
    {"VXRVOK1.XML", 1},  {"VXRZVO.XML", 1},  {"vxcoco.xml", 1}, {"cnumnuts.xml", 1},
};

// A text of the list as the record keeps it: cut to `n` characters, in windows-1250.
std::string ulozeny(std::string_view s, std::size_t n) { return z1250(do1250(prvnichZnaku(s, n))); }

// Reads a named value of a row as an integer. A conversion that finished is expected to have
// accepted this number, so a value celeCislo refuses fails the check instead of yielding 0.
std::int64_t cislo(const XmlRadek& r, const char* nazev) {
    std::int64_t v = 0;
    VX_PLATI(celeCislo(r.hodnota(nazev), v), std::string("převod přijal ") + nazev + " " + ukaz(r.hodnota(nazev)));
    return v;
}

// Reads the whole record file and decodes it in slices of `velikost` bytes, record i from bytes
// i*velikost onward. A length that is not a whole number of records fails the check, so a trailing
// partial record is never silently dropped.
template <typename T>
std::vector<T> zaznamy(const fs::path& soubor, std::size_t velikost,
                       std::function<T(std::span<const std::uint8_t>)> dek) {
    const auto b = cti(soubor);
    VX_PLATI(b.size() % velikost == 0, soubor.filename().string() + " nemá celé záznamy");
    std::vector<T> v;
    for (std::size_t i = 0; i + velikost <= b.size(); i += velikost)
        v.push_back(dek(std::span(b).subspan(i, velikost)));
    return v;
}

// Right-aligns a number in two characters: 7 becomes " 7" and 12 stays "12"; a number of three or
// more digits, such as 123, is returned unchanged and is not cut.
std::string dvoumistne(std::int64_t c) {
    const std::string s = std::to_string(c);
    return s.size() >= 2 ? s : std::string(2 - s.size(), ' ') + s;
}

// Compares the record file written for `volba` with the rows of the parsed list, record i against
// row i, so the order of records must follow the order of rows.
void kontroluj(const fs::path& p, int volba, const XmlSeznam& s, const TStanice& stanice) {
    const auto& radky = s.radky;
    switch (volba) {
    case 0: {
        const auto z = zaznamy<TChybaInfo>(p / "CISCHYB.RCD", kVelikostChybaInfo, dekodujChybaInfo);
        VX_PLATI(z.size() == radky.size(), "CISCHYB.RCD: počet záznamů");
        for (std::size_t i = 0; i < z.size(); ++i)
            VX_PLATI(z[i].Chyba == cislo(radky[i], "CHYBA") &&
                         z[i].TypChyby == ulozeny(radky[i].hodnota("TYPCHYBY"), 1) &&
                         z[i].ZkrText == ulozeny(radky[i].hodnota("ZKRTEXT"), 62),
                     "CISCHYB.RCD záznam " + std::to_string(i) + ": " + ukaz(z[i].ZkrText));
        break;
    }
    case 1: {
        const auto z = zaznamy<TAkce>(p / "AKCE.RCD", kVelikostAkce, dekodujAkci);
        VX_PLATI(z.size() == radky.size(), "AKCE.RCD: počet záznamů");
        for (std::size_t i = 0; i < z.size(); ++i) {
            std::string akce = ulozeny(radky[i].hodnota("AKCE"), 2);
            // A one-character action code is padded in front: "5" is expected as "05", while "12"
            // stays as it is.
            if (delkaZnaku(akce) == 1) akce = "0" + akce;
            VX_PLATI(z[i].Akce == akce && z[i].NazevAkce == ulozeny(radky[i].hodnota("NAZEVAKCE"), 30),
                     "AKCE.RCD záznam " + std::to_string(i) + ": " + ukaz(z[i].Akce) + " " + ukaz(z[i].NazevAkce));
        }
        break;
    }
    case 2:
    case 3: {
        const auto z = zaznamy<TKandidat>(p / "KANDIDAT.RCD", kVelikostKandidata, dekodujKandidata);
        // The candidate file may hold at most 20 records, so a list with more rows must have been
        // refused.
        VX_PLATI(z.size() == radky.size() && z.size() <= 20, "KANDIDAT.RCD: počet záznamů");
        for (std::size_t i = 0; i < z.size(); ++i) {
            const auto& r = radky[i];
            // Round 1 (index 2) counts a candidate as standing when PLATNOST is "A", round 2
            // (index 3) when ZVOLEN_K1 is "2"; a candidate who does not stand is expected as 15
            // dashes of name and 20 of surname.
            const bool kandiduje = volba == 2 ? r.hodnota("PLATNOST") == "A" : r.hodnota("ZVOLEN_K1") == "2";
            const TKandidat ocekavany{dvoumistne(cislo(r, "CKAND")),
                                      kandiduje ? ulozeny(r.hodnota("JMENO"), 40) : std::string(15, '-'),
                                      kandiduje ? ulozeny(r.hodnota("PRIJMENI"), 40) : std::string(20, '-')};
            VX_PLATI(z[i] == ocekavany, "KANDIDAT.RCD záznam " + std::to_string(i) + ": " + ukaz(z[i].CKand) + " " +
                                            ukaz(z[i].Jmeno) + " " + ukaz(z[i].Prijmeni));
        }
        break;
    }
    case 4: {
        const auto z = zaznamy<TVolici>(p / "VXRVOK.RCD", kVelikostVolicu, dekodujVolice);
        VX_PLATI(z.size() == radky.size(), "VXRVOK.RCD: počet záznamů");
        for (std::size_t i = 0; i < z.size(); ++i)
            VX_PLATI(z[i].Obec == ulozeny(radky[i].hodnota("OBEC"), 6) && z[i].Okrsek == cislo(radky[i], "OKRSEK") &&
                         z[i].VolSeznam == cislo(radky[i], "VOL_SEZNAM"),
                     "VXRVOK.RCD záznam " + std::to_string(i));
        break;
    }
    case 5: {
        const auto z = zaznamy<TZvlOkrsek>(p / "RZVO.RCD", kVelikostZvlOkrsku, dekodujZvlOkrsek);
        VX_PLATI(z.size() == radky.size(), "RZVO.RCD: počet záznamů");
        for (std::size_t i = 0; i < z.size(); ++i)
            VX_PLATI(z[i].Obec == ulozeny(radky[i].hodnota("OBEC"), 6) && z[i].Okrsek == cislo(radky[i], "OKRSEK") &&
                         z[i].NazevOkrsku == ulozeny(radky[i].hodnota("NAZEVOKRSK"), 25) &&
                         z[i].NazevZeme == ulozeny(radky[i].hodnota("NAZEVZEME"), 25),
                     "RZVO.RCD záznam " + std::to_string(i));
        break;
    }
    case 6: {
        const auto z = zaznamy<TObec>(p / "OKRSKY.RCD", kVelikostObce, dekodujObec);
        // Only rows with CPOU 0 or with OBEC equal to the station's "999999" are expected, in
        // their list order; the other rows must not appear in OKRSKY.RCD.
        std::vector<const XmlRadek*> vzate;
        for (const auto& r : radky)
            if (cislo(r, "CPOU") == 0 || r.hodnota("OBEC") == stanice.Obec) vzate.push_back(&r);
        VX_PLATI(z.size() == vzate.size(),
                 "OKRSKY.RCD: " + std::to_string(z.size()) + " záznamů místo " + std::to_string(vzate.size()));
        for (std::size_t i = 0; i < z.size(); ++i) {
            const XmlRadek& r = *vzate[i];
            VX_PLATI(z[i].Obec == ulozeny(r.hodnota("OBEC"), 6) &&
                         z[i].NazevObce == ulozeny(r.hodnota("NAZEVOBCE"), 40) &&
                         z[i].MinOkrsek == ulozeny(r.hodnota("MINOKRSEK1"), 5) &&
                         z[i].MaxOkrsek == ulozeny(r.hodnota("MAXOKRSEK1"), 5),
                     "OKRSKY.RCD záznam " + std::to_string(i) + ": " + ukaz(z[i].Obec) + " " + ukaz(z[i].NazevObce));
        }
        break;
    }
    // Index 7 (cnumnuts.xml) has no record check; only the check for leftover files covers it.
    default: break;
    }
}

// Collects the names of the direct entries of the folder, without descending into subfolders.
std::set<std::string> soubory(const fs::path& p) {
    std::set<std::string> s;
    for (const auto& e : fs::directory_iterator(p)) s.insert(e.path().filename().string());
    return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t velikost) {
    if (velikost == 0) return 0;
    const int volba = data[0] % static_cast<int>(std::size(kSeznamy));
    const Seznam& seznam = kSeznamy[volba];
    const std::string_view xml = jakoText({data + 1, velikost - 1});

    const fs::path& p = cista();
    // Every demo list is copied into the empty folder first and only then is the chosen one
    // overwritten, so the conversion sees a full set of lists with exactly one of them replaced.
    for (const auto& e : fs::directory_iterator(demoCiselniky())) fs::copy_file(e.path(), p / e.path().filename());
    zapis(p / seznam.soubor, xml);
    // The snapshot is taken after the input is written, so any later name that is neither here nor
    // a record file was left behind by the conversion.
    const std::set<std::string> predtim = soubory(p);

    TStanice stanice;
    stanice.CisloPM = "000";
    stanice.Obec = "999999";
    stanice.Okrsek = 999;
    // The round follows the table entry; the station's municipality and precinct match the fixed
    // 999999 and 999.
    stanice.Kolo = koloZTextu(std::to_string(seznam.kolo));
    bool prevedeno = true;
    try {
        if (volba == 0)
            PrevedChyby(p);
        else if (volba == 1)
            PrevedAkce(p);
        else
            PrevedCiselniky(p, stanice);
    } catch (const ChybaCiselniku&) {
        // Only the code-list and file errors count as a refusal; any other exception leaves the
        // function and ends the run as a failure.
        prevedeno = false;
    } catch (const ChybaIO&) {
        prevedeno = false;
    }

    // Nothing but the record files is ever left behind, also by a conversion that stopped.
    const std::set<std::string> rcd = {"OKRSKY.RCD", "KANDIDAT.RCD", "VXRVOK.RCD",
                                       "RZVO.RCD",   "AKCE.RCD",     "CISCHYB.RCD"};
    // This runs after a refused conversion as well, before the early return.
    for (const std::string& j : soubory(p))
        VX_PLATI(predtim.count(j) || rcd.count(j), "po převodu zůstal soubor " + ukaz(j));
    if (!prevedeno) return 0;

    // The list is parsed again, and its rows supply the expected values for every record.
    const XmlSeznam s = ctiXml(jakoBajty(xml), seznam.soubor);
    kontroluj(p, volba, s, stanice);
    return 0;
}
