/*
 * Writes a complete made-up set of election code lists as XML files into a folder: districts,
 * municipalities with their precinct counts, take-over points, candidates, voter lists of both
 * rounds, special precincts abroad, actions and the error catalogue. The varying names and numbers
 * all come from one seeded splitmix64 generator, drawn in a fixed order, so the same settings give
 * the same lists. Name builders join syllables from constant tables. Dokument gathers rows and
 * writes each list with its XML declaration, optionally converted to windows-1250. Generuj returns
 * a Prehled holding the row counts of the lists it wrote.
 */
#include "installer/syntetika.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "common/chyby_io.h"
#include "common/soubory.h"
#include "common/text1250.h"

namespace vx::instalator {

namespace {

// splitmix64: small, fast and the same on every platform.
class Nahoda {
public:
    // The generator's whole state is this one 64-bit value, so two objects built from the same
    // seed return the same sequence.
    explicit Nahoda(std::uint64_t s) : s_(s) {}
    // Moves the state by a fixed increment, wrapping as unsigned arithmetic does. It then
    // scrambles a copy with two xor-shift-and-multiply rounds and a final xor-shift, so only the
    // returned value is mixed, never the state.
    std::uint64_t dalsi() {
        std::uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Takes the next value modulo the width of the range and adds the lower bound. For mezi(7, 19)
    // there are 13 values, so dalsi() % 13 gives 0..12 and the result is 7..19. Each call consumes
    // exactly one value of the sequence.
    int mezi(int od, int po) {  // od .. po inclusive
        return od + static_cast<int>(dalsi() % static_cast<std::uint64_t>(po - od + 1));
    }
    // Picks an entry with one draw. Repeated entries weight the choice: three of the twelve
    // entries of kStredy are empty, so about a quarter of the names get no middle syllable.
    template <std::size_t N>
    std::string_view z(const std::array<std::string_view, N>& a) {
        return a[dalsi() % N];
    }

private:
    std::uint64_t s_;
};

// Syllable tables for place names. The order and number of entries are part of the output:
// changing a table changes every name drawn with it.
constexpr std::array<std::string_view, 30> kKoreny = {
    "Bra", "Dub", "Hra", "Kos", "Lip", "Mor",  "Ost",  "Pře", "Rych", "Sed", "Stř",  "Tře",  "Vel", "Zbo", "Čer",
    "Žel", "Kři", "Bě",  "Jab", "Olš", "Hluč", "Kněž", "Lom", "Mí",   "Sla", "Tuch", "Vrat", "Zd",  "Bor", "Chlum"};
constexpr std::array<std::string_view, 12> kStredy = {"", "", "", "no", "lo", "ra", "če", "ni", "ho", "va", "ře", "tě"};
// Endings after a consonant and after a vowel.
constexpr std::array<std::string_view, 13> kKoncovky = {"ov",    "ice", "any",  "ín",   "ec",   "ná",  "ky",
                                                        "ovice", "nov", "iště", "ovec", "ějov", "ětín"};
// Used by nazevMista when root plus middle ends in a vowel. Every non-empty middle does, so this
// table applies whenever a middle was drawn.
constexpr std::array<std::string_view, 12> kKoncovkyPoSamohlasce = {"v",  "vice", "ny",    "šín", "nec",  "vá",
                                                                    "ky", "nov",  "viště", "vec", "chov", "tín"};
// Six of the ten prefixes are empty, so most names drawn with a prefix still have none.
constexpr std::array<std::string_view, 10> kPredpony = {"", "",       "",       "",        "",
                                                        "", "Horní ", "Dolní ", "Přední ", "Zadní "};
// Eight of the twelve suffixes are empty.
constexpr std::array<std::string_view, 12> kPripony = {
    "", "", "", "", "", "", "", "", " nad Lomnicí", " u Bránova", " pod Kletí", " v Podhůří"};

// Given names are picked from this table or kJmenaZ by the candidate's drawn sex. Surnames join a
// root with an ending of the same sex.
constexpr std::array<std::string_view, 10> kJmenaM = {"Jan",    "Petr",    "Tomáš", "Lukáš", "Pavel",
                                                      "Ondřej", "Vojtěch", "Jiří",  "Matěj", "Radek"};
constexpr std::array<std::string_view, 10> kJmenaZ = {"Marie", "Eva",      "Jana",   "Hana",   "Alena",
                                                      "Lucie", "Kateřina", "Zuzana", "Tereza", "Věra"};
constexpr std::array<std::string_view, 12> kPrijmeniKoreny = {"Vrb",  "Klen", "Smrč",  "Hlož", "Trnk", "Jedl",
                                                              "Rozm", "Šťov", "Bludn", "Kapř", "Lísk", "Mechov"};
constexpr std::array<std::string_view, 6> kPrijmeniM = {"ovský", "íček", "ánek", "inec", "ák", "ínský"};
constexpr std::array<std::string_view, 6> kPrijmeniZ = {"ovská", "íčková", "ánková", "incová", "áková", "ínská"};

// Roots shared by the names of countries and of towns abroad.
constexpr std::array<std::string_view, 12> kZemeKoreny = {"Alv",   "Borend", "Kestr", "Marav", "Ostrav", "Sevel",
                                                          "Talur", "Vend",   "Lurb",  "Kvor",  "Ezmer",  "Pandol"};
constexpr std::array<std::string_view, 5> kZemeKoncovky = {"ánie", "ie", "sko", "ovina", "ia"};
constexpr std::array<std::string_view, 4> kZemePredpony = {"", "", "Republika ", "Království "};
constexpr std::array<std::string_view, 6> kMestaKoncovky = {"ville", "burg", "ana", "opol", "grad", "haven"};

// Fixed action numbers and names, written unchanged as the rows of cisakce.xml.
constexpr std::pair<int, std::string_view> kAkce[] = {
    {1, "Převzetí výsledků okrsku"}, {2, "Kontrola a oprava výsledků okrsku"},
    {3, "Tisk zápisu o převzetí"},   {4, "Export dat okrsku"},
    {10, "Odebrání dat okrsku"},
};

// One row of the error catalogue: its number, a one-letter type and the short text, written as
// CHYBA, TYPCHYBY and ZKRTEXT.
struct TextChyby {
    int cislo;
    std::string_view typ;
    std::string_view text;
};
// The numbers are not contiguous. Rows are written in this order.
constexpr TextChyby kTextyChyb[] = {
    {1, "C", "Obec není v číselníku obcí"},
    {2, "C", "Okrsek není v číselníku okrsků"},
    {3, "C", "Chybné kontrolní číslo 1"},
    {4, "C", "Chybné číslo kola volby"},
    {5, "P", "V seznamu voličů nejsou zapsány žádné osoby"},
    {6, "P", "Nebyly vydány žádné úřední obálky"},
    {7, "P", "Vydáno více obálek, než je zapsaných voličů"},
    {8, "P", "Nebyly odevzdány žádné úřední obálky"},
    {9, "P", "Odevzdáno více obálek, než bylo vydáno"},
    {10, "P", "Není žádný platný hlas"},
    {11, "P", "Více platných hlasů, než bylo odevzdáno obálek"},
    {12, "C", "Chybné kontrolní číslo 2"},
    {13, "C", "Kandidát má více hlasů, než je platných hlasů"},
    {14, "C", "Součet hlasů kandidátů nesouhlasí s počtem platných hlasů"},
    {15, "C", "Hlasy pro číslo mimo kandidátní listinu"},
    {16, "C", "Chybné kontrolní číslo 3"},
    {17, "C", "Chybné kontrolní číslo 4"},
    {18, "C", "Chybné číslo posledního kandidáta"},
    {19, "C", "Číslo posledního kandidáta je mimo kandidátní listinu"},
    {20, "C", "Hlasy pro kandidáta, který nekandiduje"},
    {21, "C", "Hlasy pro kandidáta, který nepostoupil do 2. kola"},
    {39, "C", "Neúplné nebo nesprávné údaje o okrskové volební komisi"},
    {62, "C", "Poškozený záznam výsledku (verze)"},
    {63, "C", "Poškozený záznam výsledku (oprava)"},
    {64, "C", "Poškozený záznam výsledku (zjištěná chyba)"},
    {70, "C", "Poškozený záznam výsledku (původ)"},
    {71, "C", "Záznam výsledku byl po zapečetění změněn"},
    {91, "U", "Hlasovali všichni zapsaní voliči"},
    {92, "U", "Mnoho neodevzdaných úředních obálek"},
    {93, "U", "Velmi velký okrsek"},
    {94, "U", "Velmi nízká účast ve volbách"},
    {95, "U", "Mnoho neplatných hlasů"},
    {96, "U", "Počet zapsaných voličů se výrazně liší od počtu v seznamu"},
    {97, "U", "Velmi vysoká účast ve volbách"},
    {98, "U", "Kandidát 2. kola nezískal žádný hlas"},
};

// Escapes only the three characters that matter in element content; values never go into
// attributes here, so quotes pass unchanged. UTF-8 sequences pass byte by byte, since none of
// their bytes equals these ASCII characters.
std::string escapujXml(std::string_view s) {
    std::string out;
    for (const char c : s) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        default: out += c;
        }
    }
    return out;
}

// A list document: root element, one row element per row, one element per value.
class Dokument {
public:
    // The root's start tag is written at once and its end tag only when saving. The text therefore
    // stays open for more rows, and uloz can be called any number of times.
    Dokument(std::string_view koren, std::string_view radek) : koren_(koren), radek_(radek) {
        t_ = "<" + koren_ + ">\n";
    }
    // Writes the value elements in the order given; names go in unescaped, values through
    // escapujXml. Each call counts one row, whatever number of values it holds.
    void radek(std::initializer_list<std::pair<std::string_view, std::string>> hodnoty) {
        t_ += "  <" + radek_ + ">";
        for (const auto& [n, v] : hodnoty) {
            t_ += "<";
            t_ += n;
            t_ += ">" + escapujXml(v) + "</";
            t_ += n;
            t_ += ">";
        }
        t_ += "</" + radek_ + ">\n";
        ++radku_;
    }
    int radku() const { return radku_; }
    // Wraps the declaration and the closing tag around the gathered rows on each call. With cp1250
    // the declaration names windows-1250 and the whole text is converted by do1250 before writing;
    // otherwise it is written as UTF-8.
    void uloz(const fs::path& soubor, bool cp1250) const {
        std::string b = std::string("<?xml version=\"1.0\" encoding=\"") + (cp1250 ? "windows-1250" : "UTF-8") +
                        "\"?>\n" + t_ + "</" + koren_ + ">\n";
        if (cp1250) b = do1250(b);
        zapisBezpecne(soubor, b);
    }

private:
    // koren_ and radek_ are the element names of the root and of each row. t_ holds the text from
    // the root's start tag through the last row.
    std::string koren_, radek_, t_;
    int radku_ = 0;
};

// Draws the prefix (only with sPredponou), root, middle, ending, then the suffix (only with
// sPredponou), in that order. Example: "Hluč" + "va" ends in "a", so the after-vowel table applies
// and "tín" gives "Hlučvatín". "Sed" with an empty middle ends in a consonant and takes an ending
// such as "ov".
std::string nazevMista(Nahoda& r, bool sPredponou) {
    std::string s = sPredponou ? std::string(r.z(kPredpony)) : std::string();
    std::string kmen(r.z(kKoreny));
    kmen += r.z(kStredy);
    static constexpr std::string_view kSamohlasky[] = {"a", "e", "i", "o", "u", "y", "á",
                                                       "é", "ě", "í", "ó", "ú", "ů", "ý"};
    // ends_with compares bytes, so two-byte vowels such as "ě" match as whole UTF-8 sequences:
    // "Bě" with an empty middle counts as ending in a vowel.
    const bool poSamohlasce = std::any_of(std::begin(kSamohlasky), std::end(kSamohlasky),
                                          [&](std::string_view v) { return kmen.ends_with(v); });
    s += kmen;
    s += poSamohlasce ? r.z(kKoncovkyPoSamohlasce) : r.z(kKoncovky);
    if (sPredponou) s += r.z(kPripony);
    return s;
}

// The number is drawn whatever the name, so later draws do not depend on the outcome: 0 adds
// "-venkov", 1 adds "-město", and 2 to 9 add nothing.
std::string nazevOkresu(Nahoda& r) {
    std::string s = nazevMista(r, false);
    const int x = r.mezi(0, 9);
    if (x == 0) s += "-venkov";
    if (x == 1) s += "-město";
    return s;
}

// The parts are drawn one statement each, last part first: the order the committed demo lists
// were drawn in, whichever order a compiler would pick for the operands of one expression.
std::string nazevZeme(Nahoda& r) {
    const std::string_view koncovka = r.z(kZemeKoncovky);
    const std::string_view koren = r.z(kZemeKoreny);
    const std::string_view predpona = r.z(kZemePredpony);
    return std::string(predpona) + std::string(koren) + std::string(koncovka);
}

// Draws the ending first, then the root, as nazevZeme does. For example, root "Talur" with ending
// "opol" gives "Taluropol".
std::string nazevMestaVZahranici(Nahoda& r) {
    const std::string_view koncovka = r.z(kMestaKoncovky);
    const std::string_view koren = r.z(kZemeKoreny);
    return std::string(koren) + std::string(koncovka);
}

// cpou is the take-over point named in the municipality's row. okrsku starts at 1, the one
// precinct each municipality has before the extra ones are spread.
struct Obec {
    std::string kod, nazev, okres, obvod, kraj;
    int cpou = 0;
    int okrsku = 1;
};

}  // namespace

// All counts come from the defaults of Nastaveni.
Nastaveni MalaSada() { return Nastaveni{}; }

// Nationwide sizes with a fixed seed. The demo municipality, the struck-off candidate and
// windows-1250 municipality lists are all off.
Nastaveni CelostatniSada() {
    Nastaveni n;
    n.okresu = 77;
    n.obci = 6300;
    n.okrsku = 15000;
    n.zvlastnich = 100;
    n.skrtnuty = false;
    n.demo = false;
    n.obce1250 = false;
    n.semeno = 1993;
    return n;
}

// Writes the lists section by section, each drawing from the one generator in turn. Moving a
// section, or adding or removing a draw, changes every value written after it.
Prehled Generuj(const fs::path& slozka, const Nastaveni& n) {
    vytvorSlozky(slozka);
    Nahoda r(n.semeno);
    Prehled p;

    // ---- Districts ----
    struct Okres {
        std::string kod, nazev;
    };
    std::vector<Okres> okresy;
    for (int k = 0; k < n.okresu; ++k) {
        // The hundreds step every nine districts and the units run 1 to 9: k = 0 gives 3101, k = 8
        // gives 3109, k = 9 gives 3201.
        const std::string kod = std::to_string(3100 + (k / 9) * 100 + (k % 9) + 1);
        // The first district takes the fixed kDlouhyNazevOkresu and draws nothing; only the others
        // consume the generator.
        okresy.push_back({kod, k == 0 ? std::string(kDlouhyNazevOkresu) : nazevOkresu(r)});
    }
    const Okres zahranici{"9999", "Zahraničí"};

    // ---- Take-over points: one per district, one for the precincts abroad ----
    auto cpouOkresu = [&](int k) { return n.jedinePM ? 1 : k * 3 + 1; };  // 1, 4, 7, ...
    // With 77 districts the districts get 1, 4, ..., 229 and the points abroad get 232. With
    // jedinePM everything shares point 1.
    const int cpouZahranici = n.jedinePM ? 1 : n.okresu * 3 + 1;

    // ---- Municipalities ----
    std::vector<Obec> obce;
    // Codes rise by a random 7 to 19 after each municipality, so they are unique and ascend in
    // list order.
    int kod = 500011;
    for (int k = 0; k < n.okresu; ++k) {
        // Municipalities are split evenly, and the first obci % okresu districts take one more.
        // 6300 over 77 gives 81 each with 63 left over, so districts 0 to 62 get 82.
        const int pocet = n.obci / n.okresu + (k < n.obci % n.okresu ? 1 : 0);
        for (int i = 0; i < pocet; ++i) {
            Obec o;
            o.kod = std::to_string(kod);
            kod += r.mezi(7, 19);
            o.nazev = nazevMista(r, true);
            o.okres = okresy[static_cast<std::size_t>(k)].kod;
            // Districts map onto OBVOD 1 to 81 and KRAJ 1 to 14 in proportion to their index. With
            // 77 districts, k = 76 gives obvod 76·81/77 + 1 = 80 and kraj 76·14/77 + 1 = 14.
            o.obvod = std::to_string(k * 81 / std::max(1, n.okresu) + 1);
            o.kraj = std::to_string(k * 14 / std::max(1, n.okresu) + 1);
            o.cpou = cpouOkresu(k);
            obce.push_back(std::move(o));
        }
    }
    // Precincts: one each, the rest spread by the size rank of the municipality (a few towns
    // get hundreds, most villages one), ranks drawn at random.
    if (!obce.empty()) {
        std::vector<std::size_t> poradi(obce.size());
        std::iota(poradi.begin(), poradi.end(), 0);
        // Fisher–Yates shuffle: after it, poradi[i] is the municipality holding size rank i.
        for (std::size_t i = poradi.size(); i > 1; --i) std::swap(poradi[i - 1], poradi[r.dalsi() % i]);
        // Precincts beyond the one each municipality has. When okrsku does not exceed the number
        // of municipalities this is zero and nothing is added.
        const int navic = std::max(0, n.okrsku - static_cast<int>(obce.size()));
        double h = 0;
        // h is the harmonic number of the count, the sum of the shares 1/(i+1) over all ranks, so
        // the shares navic/(h·(i+1)) add up to navic before truncation.
        for (std::size_t i = 1; i <= obce.size(); ++i) h += 1.0 / static_cast<double>(i);
        int rozdeleno = 0;
        for (std::size_t i = 0; i < poradi.size(); ++i) {
            // Nationwide, n = 6300 gives h ≈ 9.33 and navic = 8700. Rank 0 then gets 932 more and
            // rank 1 gets 466, and from rank 932 on the share falls below one and adds nothing.
            const int x = static_cast<int>(navic / (h * static_cast<double>(i + 1)));
            obce[poradi[i]].okrsku += x;
            rozdeleno += x;
        }
        // Truncation loses less than one per municipality, so the remainder is below obce.size().
        // This top-up therefore gives at most one more to each, starting from rank 0.
        for (std::size_t i = 0; rozdeleno < navic; i = (i + 1) % poradi.size(), ++rozdeleno)
            obce[poradi[i]].okrsku += 1;
    }
    // Inserted after the spreading, so the demo municipality keeps a single precinct and draws
    // nothing. It goes third in the list, or last when there are fewer than two.
    if (n.demo && !okresy.empty()) {
        Obec d{"999999", "Obec Demoverze", okresy[0].kod, "1", "1", cpouOkresu(0), 1};
        obce.insert(obce.begin() + std::min<std::ptrdiff_t>(2, static_cast<std::ptrdiff_t>(obce.size())), d);
    }

    Dokument coco("VXCOCO", "OBEC_ROW");
    for (const auto& o : obce) {
        // The demo municipality is recognised by its code; its only precinct is numbered 999.
        const bool demo = o.kod == "999999";
        coco.radek({{"CPOU", std::to_string(o.cpou)},
                    {"OBEC", o.kod},
                    {"NAZEVOBCE", o.nazev},
                    {"OKRES", o.okres},
                    {"OBVOD", o.obvod},
                    {"MINOKRSEK1", demo ? "999" : "1"},
                    {"MAXOKRSEK1", demo ? "999" : std::to_string(o.okrsku)},
                    {"KRAJ", o.kraj}});
    }
    // The abroad row, with municipality 999997 and district 9999, exists only when there are
    // special precincts. Its precincts run from 1 to zvlastnich.
    if (n.zvlastnich > 0)
        coco.radek({{"CPOU", std::to_string(cpouZahranici)},
                    {"OBEC", "999997"},
                    {"NAZEVOBCE", "Zahraničí"},
                    {"OKRES", zahranici.kod},
                    {"OBVOD", "99"},
                    {"MINOKRSEK1", "1"},
                    {"MAXOKRSEK1", std::to_string(n.zvlastnich)},
                    {"KRAJ", "99"}});
    // Only this list and cispm.xml follow obce1250; the others are UTF-8. The row count includes
    // the demo and abroad rows.
    coco.uloz(slozka / "vxcoco.xml", n.obce1250);
    p.obci = coco.radku();

    Dokument nuts("CNUMNUTS", "NUTS_ROW");
    for (const auto& o : okresy) nuts.radek({{"NUMNUTS", o.kod}, {"NAZEVNUTS", o.nazev}});
    if (n.zvlastnich > 0) nuts.radek({{"NUMNUTS", zahranici.kod}, {"NAZEVNUTS", zahranici.nazev}});
    nuts.uloz(slozka / "cnumnuts.xml", false);
    // Counts the abroad district row too.
    p.okresu = nuts.radku();

    Dokument pm("CISPM", "PM_ROW");
    // A single point for everything. It falls back to district 9999 and municipality 999997 when
    // there are no districts or no municipalities.
    if (n.jedinePM) {
        pm.radek({{"CPOU", "1"},
                  {"NAZEVPOU", "Ústřední přebírací místo"},
                  {"OKRES", okresy.empty() ? zahranici.kod : okresy[0].kod},
                  {"OBECPOU", obce.empty() ? "999997" : obce[0].kod},
                  {"ADRESA", "Náměstí Svobody 1"}});
    } else {
        for (int k = 0; k < n.okresu; ++k) {
            const auto& o = okresy[static_cast<std::size_t>(k)];
            // The point's municipality is the district's first in list order; a district with no
            // municipality gets an empty OBECPOU.
            const auto prvni = std::find_if(obce.begin(), obce.end(), [&](const Obec& x) { return x.okres == o.kod; });
            // Braced lists evaluate their elements in order, so the address number is drawn once
            // per district, after the values before it.
            pm.radek({{"CPOU", std::to_string(cpouOkresu(k))},
                      {"NAZEVPOU", "PM " + o.nazev},
                      {"OKRES", o.kod},
                      {"OBECPOU", prvni != obce.end() ? prvni->kod : std::string()},
                      {"ADRESA", "Náměstí " + std::to_string(r.mezi(1, 40))}});
        }
        if (n.zvlastnich > 0)
            pm.radek({{"CPOU", std::to_string(cpouZahranici)},
                      {"NAZEVPOU", "PM Zahraničí"},
                      {"OKRES", zahranici.kod},
                      {"OBECPOU", "999997"},
                      {"ADRESA", "Loretánské náměstí 5"}});
    }
    pm.uloz(slozka / "cispm.xml", n.obce1250);
    p.pm = pm.radku();

    // ---- Candidates: the same list for both rounds ----
    Dokument kand1("VXRK", "KAND_ROW");
    // Who advances: drawn among the candidates whose registration is valid.
    const int skrtnuty = n.skrtnuty && n.kandidatu >= 4 ? 4 : 0;
    std::vector<int> postupuji;
    for (int c = 1; c <= n.kandidatu; ++c)
        if (c != skrtnuty) postupuji.push_back(c);
    // The valid candidates are shuffled and the first postupujicich are kept. A negative count
    // keeps none; a count above the number of valid candidates keeps them all.
    for (std::size_t i = postupuji.size(); i > 1; --i) std::swap(postupuji[i - 1], postupuji[r.dalsi() % i]);
    postupuji.resize(std::min(postupuji.size(), static_cast<std::size_t>(std::max(0, n.postupujicich))));
    for (int c = 1; c <= n.kandidatu; ++c) {
        // Per candidate the draws are: sex, given name, surname ending, surname root, in that
        // order.
        const bool zena = r.mezi(0, 1) == 1;
        const std::string jmeno(zena ? r.z(kJmenaZ) : r.z(kJmenaM));
        // the ending drawn before the root, as for the names of countries above
        const std::string_view koncovka = zena ? r.z(kPrijmeniZ) : r.z(kPrijmeniM);
        const std::string prijmeni = std::string(r.z(kPrijmeniKoreny)) + std::string(koncovka);
        const bool postup = std::find(postupuji.begin(), postupuji.end(), c) != postupuji.end();
        kand1.radek({{"CKAND", std::to_string(c)},
                     {"JMENO", jmeno},
                     {"PRIJMENI", prijmeni},
                     {"TITULPRED", c % 3 == 0 ? "Ing." : ""},
                     {"PLATNOST", c == skrtnuty ? "N" : "A"},
                     {"ZVOLEN_K1", postup ? "2" : "0"}});
    }
    // Saving leaves the gathered text unchanged, so one document gives both files identical rows.
    kand1.uloz(slozka / "VXRK1.XML", false);
    kand1.uloz(slozka / "VXRK2.XML", false);

    // ---- Voter lists of both rounds, special precincts abroad ----
    Dokument vol1("VXRVOK", "VOL_ROW"), vol2("VXRVOK", "VOL_ROW");
    // Writes one row to each round's voter list. Round 2's count moves by -12 to 6 and never goes
    // below zero: 20 voters with -12 give 8, and 10 with -12 give 0.
    auto pridejOkrsek = [&](const std::string& obec, int okrsek, int volicu) {
        vol1.radek({{"OBEC", obec}, {"OKRSEK", std::to_string(okrsek)}, {"VOL_SEZNAM", std::to_string(volicu)}});
        const int zmena = r.mezi(-12, 6);
        vol2.radek({{"OBEC", obec},
                    {"OKRSEK", std::to_string(okrsek)},
                    {"VOL_SEZNAM", std::to_string(std::max(0, volicu + zmena))}});
    };
    for (const auto& o : obce) {
        // The demo precinct takes a fixed 650 voters and draws no count, but pridejOkrsek still
        // draws its round-2 change.
        if (o.kod == "999999") {
            pridejOkrsek(o.kod, 999, 650);
            continue;
        }
        // Each precinct draws its count before pridejOkrsek draws the change.
        for (int k = 1; k <= o.okrsku; ++k) pridejOkrsek(o.kod, k, r.mezi(40, 2400));
    }
    Dokument zvl("VXRZVO", "ZVO_ROW");
    // For each special precinct the town name is drawn first, then the country, then the voters,
    // since the braced list evaluates in order.
    for (int k = 1; k <= n.zvlastnich; ++k) {
        zvl.radek({{"OBEC", "999997"},
                   {"OKRSEK", std::to_string(k)},
                   {"NAZEVOKRSK", nazevMestaVZahranici(r)},
                   {"NAZEVZEME", nazevZeme(r)}});
        pridejOkrsek("999997", k, r.mezi(20, 900));
    }
    vol1.uloz(slozka / "VXRVOK1.XML", false);
    vol2.uloz(slozka / "VXRVOK2.XML", false);
    zvl.uloz(slozka / "VXRZVO.XML", false);
    // Counts every round-1 row, including the demo precinct and the precincts abroad.
    p.okrsku = vol1.radku();
    p.zvlastnich = zvl.radku();

    // ---- Actions and the error catalogue ----
    Dokument akce("CISAKCE", "AKCE_ROW");
    for (const auto& [c, nazev] : kAkce) akce.radek({{"AKCE", std::to_string(c)}, {"NAZEVAKCE", std::string(nazev)}});
    akce.uloz(slozka / "cisakce.xml", false);

    Dokument chyby("CISCHYBY", "CHYBA_ROW");
    for (const auto& t : kTextyChyb)
        chyby.radek(
            {{"CHYBA", std::to_string(t.cislo)}, {"TYPCHYBY", std::string(t.typ)}, {"ZKRTEXT", std::string(t.text)}});
    chyby.uloz(slozka / "cischyby.xml", false);
    // The action list is written but not counted in the Prehled.
    p.chyb = chyby.radku();
    return p;
}

}  // namespace vx::instalator
