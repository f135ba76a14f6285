// The record of the vote on a recording canvas: labels and values of both forms, crossed-out
// alternatives, sizes of long values, the candidate table, section III, the footer and the
// print job with its copies and preview.
#include <gtest/gtest.h>

#include <algorithm>

#include "common/tisk/tests/pomocne_tisku.h"
#include "commission/print/tests/zaznamzapisu.h"
#include "commission/print/zapis.h"
#include "tests/podpora/zapis_ukazky.h"

namespace vx::tisk {
namespace {

using test::pevneHodiny;
using test::PevneMeridlo;
using test::ZaznamZapisu;

// Builds one copy into the preview and returns its pages.
struct Sestaveni {
    PevneMeridlo meridlo{10, 10};
    ZaznamZapisu cil{meridlo};
    VXTisk t{cil, meridlo, pevneHodiny()};

    const Dokument& sestav(const UkazkaZapisu& u, ParametryZapisu par = {}) {
        par.Nahled = true;
        par.Zvlastni = zvlastniZapis(u.k.Stanice);
        TiskZapisu(t, cil, u.vstup(), par);
        return cil.dokumenty.back();
    }
};

std::vector<const PrikazText*> vsechny(const Stranka& s, std::string_view text) {
    std::vector<const PrikazText*> v;
    for (const auto* t : s.texty())
        if (t->text == text) v.push_back(t);
    return v;
}

const PrikazText* zacinajici(const Stranka& s, std::string_view zacatek) {
    for (const auto* t : s.texty())
        if (t->text.starts_with(zacatek)) return t;
    return nullptr;
}

bool obsahuje(const Dokument& d, std::string_view text) {
    return std::any_of(d.begin(), d.end(), [&](const Stranka& s) { return s.najdi(text) != nullptr; });
}

// The words of a text with single blanks between them: a sentence that the form spreads over
// its line has as many blanks between its words as the line leaves room for.
std::string slova(std::string_view text) {
    std::string v;
    for (const char c : text) {
        if (c != ' ')
            v += c;
        else if (!v.empty() && v.back() != ' ')
            v += ' ';
    }
    while (!v.empty() && v.back() == ' ') v.pop_back();
    return v;
}

// The text on a page whose words are those of `veta`.
const PrikazText* najdiVetu(const Stranka& s, std::string_view veta) {
    for (const auto* t : s.texty())
        if (slova(t->text) == slova(veta)) return t;
    return nullptr;
}

bool obsahujeVetu(const Dokument& d, std::string_view veta) {
    return std::any_of(d.begin(), d.end(), [&](const Stranka& s) { return najdiVetu(s, veta) != nullptr; });
}

// ---- Both forms ----

struct Formular {
    bool zvlastni;
    const char* nadpis;
    const char* znacka;
    const char* prvniRadek;
    const char* identifikace;
    const char* zapsane;
    const char* platne;
    const char* stiznosti;
    bool schranka;
    bool poverenyClen;
};

class FormularTest : public ::testing::TestWithParam<Formular> {};

TEST_P(FormularTest, TextyFormulare) {
    const Formular& f = GetParam();
    auto u = f.zvlastni ? ukazkaZapisuZvlastni() : ukazkaZapisuOkrsku();
    Sestaveni s;
    const Dokument& d = s.sestav(*u);
    ASSERT_GE(d.size(), 2u);
    const Stranka& p1 = d[0];

    const PrikazText* nadpis = p1.najdi(f.nadpis);
    ASSERT_NE(nadpis, nullptr);
    EXPECT_TRUE(nadpis->pismo.styl.tucne);
    EXPECT_EQ(nadpis->pismo.velikost, NadpisVelikost);
    EXPECT_EQ(nadpis->y, 100);
    const PrikazText* znacka = p1.najdi(f.znacka);
    ASSERT_NE(znacka, nullptr);
    EXPECT_EQ(znacka->x, 1850);
    EXPECT_EQ(znacka->y, 200);
    EXPECT_NE(zacinajici(p1, f.prvniRadek), nullptr);
    EXPECT_NE(p1.najdi(f.identifikace), nullptr);
    EXPECT_NE(p1.najdi(f.zapsane), nullptr);
    EXPECT_NE(p1.najdi(f.platne), nullptr);
    EXPECT_NE(najdiVetu(p1, f.stiznosti), nullptr);
    EXPECT_EQ(p1.najdi("použita přenosná volební schránka.") != nullptr, f.schranka);
    EXPECT_EQ(obsahujeVetu(d, "Člen okrskové volební komise pověřený předáním zápisu KVAZU na územně"), f.poverenyClen);
    // The other form's title is not there.
    const char* jiny = f.zvlastni ? "ZÁPIS O PRŮBĚHU A VÝSLEDKU HLASOVÁNÍ VE VOLEBNÍM OKRSKU"
                                  : "ZÁPIS O PRŮBĚHU A VÝSLEDKU HLASOVÁNÍ VE ZVLÁŠTNÍM VOLEBNÍM OKRSKU";
    EXPECT_EQ(p1.najdi(jiny), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Varianty, FormularTest,
    ::testing::Values(
        Formular{false, "ZÁPIS O PRŮBĚHU A VÝSLEDKU HLASOVÁNÍ VE VOLEBNÍM OKRSKU", "T/1a",
                 "Ve volebním okrsku č.  ............... v obci (městysu", "Identifikace volebního okrsku",
                 "Počet osob zapsaných do výpisů ze stálého a zvláštního seznamu voličů celkem",
                 "Počet platných hlasů ve volebním okrsku celkem",
                 "  okrskové   volební   komisi  podány  stížnosti  nebo", true, true},
        Formular{true, "ZÁPIS O PRŮBĚHU A VÝSLEDKU HLASOVÁNÍ VE ZVLÁŠTNÍM VOLEBNÍM OKRSKU", "T/1b",
                 "Ve zvláštním volebním okrsku č.  ............... na zastupitelském úřadu v (město a stát)",
                 "Identifikace zvláštního volebního okrsku",
                 "Počet osob zapsaných do výpisu ze zvláštního seznamu vedeného zastupitelským úřadem",
                 "Počet platných hlasů ve zvláštním volebním okrsku celkem",
                 "  zvláštní okrskové volební komisi podány stížnosti nebo", false, false}),
    [](const auto& i) { return std::string(i.param.zvlastni ? "ZvlastniOkrsek" : "Okrsek"); });

TEST(Zapis, CisloOkrskuANazevObceNadTeckami) {
    auto u = ukazkaZapisuOkrsku();
    Sestaveni s;
    const Stranka& p1 = s.sestav(*u)[0];
    // Title at 100, mark two lines lower, the first line two more: 300; values 12 above it.
    // Every character is 10 units wide with the fixed rule.
    const PrikazText* okrsek = p1.najdi("    2");
    ASSERT_NE(okrsek, nullptr);
    EXPECT_EQ(okrsek->x, 200 + 10 * 28);  // after "Ve volebním okrsku č.  ....."
    EXPECT_EQ(okrsek->y, 288);
    EXPECT_TRUE(okrsek->pismo.styl.tucne);
    const PrikazText* obec = p1.najdi("Praha-Libuš");
    ASSERT_NE(obec, nullptr);
    const int w2 =
        10 *
        static_cast<int>(pocetZnaku(
            "Ve volebním okrsku č.  ............... v obci (městysu, městě, městské části, městském obvodu) ...."));
    EXPECT_EQ(obec->x, 200 + w2);
    EXPECT_EQ(obec->y, 288);
    // The round beside "hlasování v ", two lines further down.
    const PrikazText* kolo = p1.najdi("1.");
    ASSERT_NE(kolo, nullptr);
    EXPECT_EQ(kolo->x, 200 + 10 * 72 + 10);
    EXPECT_EQ(kolo->y, 388);
}

TEST(Zapis, PrvniDenVolbyAZbytekDlouhehoNazvuObce) {
    auto u = ukazkaZapisuOkrsku();
    // A name that does not fit the rest of the first line continues on the second.
    const std::string nazev = "Horní Dolní Středočeská Nová Ves u Velkého Zámečku nad Orlicí a Divokou Orlicí";
    u->k.Stanice.Nazev = nazev;
    Sestaveni s;
    const Stranka& p1 = s.sestav(*u)[0];
    EXPECT_NE(p1.najdi("Předseda komise zahájil hlasování první den volby v .................... hodin."), nullptr);
    EXPECT_NE(p1.najdi("Předseda komise ukončil hlasování první den volby v .................... hodin."), nullptr);
    EXPECT_NE(p1.najdi("Předseda komise zahájil hlasování druhý den voleb v .................... hodin."), nullptr);
    std::string prvni, druhy;
    for (const auto* t : p1.texty()) {
        if (t->y == 288 && t->x == 1190) prvni = t->text;
        if (t->y == 338 && t->x == 200 && t->pismo.styl.tucne) druhy = t->text;
    }
    ASSERT_FALSE(prvni.empty());
    ASSERT_FALSE(druhy.empty());
    EXPECT_EQ(prvni + druhy, nazev);
    EXPECT_EQ(prvni.back(), ' ');  // broken after a space, which stays on the first line
}

// ---- Marks ----

struct Znacka {
    std::string hodnota;
    bool nebyloPreskrtnuto;
    bool byloPreskrtnuto;
    bool hodnoty;
};

class ZnackaOdrocenoTest : public ::testing::TestWithParam<Znacka> {};

TEST_P(ZnackaOdrocenoTest, PreskrtnutaMoznost) {
    const Znacka& z = GetParam();
    auto u = ukazkaZapisuOkrsku();
    u->k.Hlasovani.Odroceno = z.hodnota;
    Sestaveni s;
    const Stranka& p1 = s.sestav(*u)[0];
    // The postponed start is the first block that offers "nebylo" / "bylo".
    const PrikazText* nebylo = vsechny(p1, "nebylo").at(0);
    const PrikazText* bylo = vsechny(p1, "bylo").at(0);
    EXPECT_EQ(nebylo->pismo.styl.preskrtnute, z.nebyloPreskrtnuto);
    EXPECT_EQ(bylo->pismo.styl.preskrtnute, z.byloPreskrtnuto);
    EXPECT_EQ(nebylo->y, bylo->y);
    EXPECT_EQ(p1.najdi("výpadek") != nullptr || p1.najdi("výpadek elektrického proudu v budově") != nullptr, z.hodnoty);
    EXPECT_EQ(p1.najdi("13.01.2023") != nullptr, z.hodnoty);
}

INSTANTIATE_TEST_SUITE_P(Znacky, ZnackaOdrocenoTest,
                         ::testing::Values(Znacka{"B", true, false, true}, Znacka{"N", false, true, false},
                                           Znacka{"", false, true, false}, Znacka{"X", false, true, false}),
                         [](const auto& i) {
                             return i.param.hodnota.empty() ? "Prazdna" : "Hodnota" + i.param.hodnota;
                         });

struct Stiznost {
    std::string hodnota;
    bool nebylyPreskrtnuto;
    bool bylyPreskrtnuto;
    const char* listu;  // what stands over the number of sheets; nullptr: nothing
};

class ZnackaStiznostiTest : public ::testing::TestWithParam<Stiznost> {};

TEST_P(ZnackaStiznostiTest, PreskrtnutaMoznostAListy) {
    const Stiznost& z = GetParam();
    auto u = ukazkaZapisuOkrsku();
    u->k.Hlasovani.Stiznosti = z.hodnota;
    u->k.Hlasovani.StizListu = "3 ";
    Sestaveni s;
    const Stranka& p1 = s.sestav(*u)[0];
    const PrikazText* nebyly = p1.najdi("nebyly");
    const PrikazText* byly = p1.najdi("byly");
    ASSERT_NE(nebyly, nullptr);
    ASSERT_NE(byly, nullptr);
    EXPECT_EQ(nebyly->pismo.styl.preskrtnute, z.nebylyPreskrtnuto);
    EXPECT_EQ(byly->pismo.styl.preskrtnute, z.bylyPreskrtnuto);
    const PrikazText* radek = p1.najdi("...................   listech.");
    ASSERT_NE(radek, nullptr);
    const PrikazText* listu = nullptr;
    for (const auto* t : p1.texty())
        if (t->x == 250 && t->y == radek->y - 12) listu = t;
    if (z.listu == nullptr) {
        EXPECT_EQ(listu, nullptr);
    } else {
        ASSERT_NE(listu, nullptr);
        EXPECT_EQ(listu->text, z.listu);
    }
}

INSTANTIATE_TEST_SUITE_P(Znacky, ZnackaStiznostiTest,
                         ::testing::Values(Stiznost{"B", true, false, "3"}, Stiznost{"N", false, true, "---"},
                                           Stiznost{"", false, false, nullptr}, Stiznost{"X", false, false, nullptr}),
                         [](const auto& i) {
                             return i.param.hodnota.empty() ? "Prazdna" : "Hodnota" + i.param.hodnota;
                         });

// ---- Sizes of long values ----

struct Velikost {
    std::size_t delkaDuvodu;
    int velikostDuvodu;
    std::string datum;
    int velikostData;
};

class VelikostTest : public ::testing::TestWithParam<Velikost> {};

TEST_P(VelikostTest, DlouhyDuvodADatumVeMensiVelikosti) {
    const Velikost& p = GetParam();
    auto u = ukazkaZapisuOkrsku();
    std::string duvod;
    while (duvod.size() < p.delkaDuvodu) duvod += "porucha ";
    duvod.resize(p.delkaDuvodu);
    duvod.back() = 'x';
    u->k.Hlasovani.DuvodOdroc = duvod;
    u->k.Hlasovani.OdrocenoD = p.datum + "   ";
    Sestaveni s;
    const Stranka& p1 = s.sestav(*u)[0];
    const PrikazText* prvni = zacinajici(p1, "porucha porucha");
    ASSERT_NE(prvni, nullptr);
    EXPECT_EQ(prvni->pismo.velikost, p.velikostDuvodu);
    // The reason continues over the dotted line below: both parts together give it whole.
    std::string cely;
    for (const auto* t : p1.texty())
        if (t->pismo.velikost == p.velikostDuvodu && (t->text.starts_with("porucha") || t->text.starts_with("x") ||
                                                      t->text.find("porucha") != std::string::npos))
            cely += t->text;
    EXPECT_EQ(cely, duvod);
    const PrikazText* datum = p1.najdi(p.datum);
    ASSERT_NE(datum, nullptr);
    EXPECT_EQ(datum->pismo.velikost, p.velikostData);
    // The size is back to the body size after the date.
    EXPECT_EQ(p1.najdi("14")->pismo.velikost, ZakladniVelikost);
}

INSTANTIATE_TEST_SUITE_P(Meze, VelikostTest,
                         ::testing::Values(Velikost{160, PaticeVelikost, "13.01.2023 A", ZakladniVelikost},
                                           Velikost{161, MalaVelikost, "13. ledna 2023", MalaVelikost},
                                           Velikost{200, MalaVelikost, "13.01.2023 AB", MalaVelikost}),
                         [](const auto& i) { return "Duvod" + std::to_string(i.param.delkaDuvodu) + "Znaku"; });

// ---- Candidate table ----

int pocetPrazdnych(const Stranka& s) { return static_cast<int>(vsechny(s, std::string(38, '_')).size()); }

TEST(ZapisKandidati, DevetKandidatuVPrvnimKole) {
    auto u = ukazkaZapisuOkrsku();
    Sestaveni s;
    const Stranka& p2 = s.sestav(*u)[1];
    // Rows 10 and 11 and the whole right half are blank lines for hand-written entries.
    EXPECT_EQ(pocetPrazdnych(p2), 13);
    for (int k = 1; k <= 22; ++k) EXPECT_NE(p2.najdi(CisloZprava(k, 3) + "."), nullptr) << k;
    EXPECT_NE(p2.najdi("Alois Vondráček"), nullptr);
    EXPECT_NE(p2.najdi("Ivo Šimek"), nullptr);
    // 137 votes of candidate 4 give 548 in the multiple column.
    const PrikazText* hlasy = p2.najdi("   137");
    const PrikazText* nasobek = p2.najdi("     548");
    ASSERT_NE(hlasy, nullptr);
    ASSERT_NE(nasobek, nullptr);
    EXPECT_TRUE(hlasy->pismo.styl.tucne);
    EXPECT_FALSE(nasobek->pismo.styl.tucne);
    EXPECT_EQ(hlasy->y, nasobek->y);
    EXPECT_EQ(hlasy->x + 60, 872 - 15);     // ends 15 before the end of column 3
    EXPECT_EQ(nasobek->x + 80, 1040 - 15);  // ends 15 before the end of column 4
    EXPECT_EQ(p2.najdi("  4.")->y, hlasy->y);
}

TEST(ZapisKandidati, DruheKoloSPomlckami) {
    auto u = ukazkaZapisuZvlastni();
    Sestaveni s;
    const Stranka& p2 = s.sestav(*u)[1];
    EXPECT_EQ(pocetPrazdnych(p2), 20);
    const PrikazText* hruba = p2.najdi("Božena Hrubá");
    ASSERT_NE(hruba, nullptr);
    EXPECT_EQ(hruba->y, p2.najdi("  2.")->y);
    EXPECT_NE(p2.najdi("     290"), nullptr);  // 145 x 2
    EXPECT_NE(p2.najdi("    1002"), nullptr);  // 167 x 6
    EXPECT_EQ(p2.najdi("-"), nullptr);
}

TEST(ZapisKandidati, DlouheJmenoZkraceneNeboNaDvouRadcich) {
    auto u = ukazkaZapisuOkrsku();
    u->k.Kandidati[4].Jmeno = "Bartoloměj Maxmilián Kryštof Zikmund Vojtěch";  // candidate 5
    u->k.Kandidati[6].Jmeno = "Gustav";                                        // candidate 7
    u->k.Kandidati[6].Prijmeni = "Křižanovský-Šternberský z Lichtenburku a Hohenembsu";
    Sestaveni s;
    const Stranka& p2 = s.sestav(*u)[1];
    const PrikazText* kratke = p2.najdi("B. Zedník");
    ASSERT_NE(kratke, nullptr);
    EXPECT_EQ(kratke->pismo.velikost, ZakladniVelikost);
    EXPECT_EQ(kratke->x, 284 + 10);
    const PrikazText* jmeno = p2.najdi("Gustav");
    const PrikazText* prijmeni = p2.najdi("Křižanovský-Šternberský z Lichtenburku a Hohenembsu");
    ASSERT_NE(jmeno, nullptr);
    ASSERT_NE(prijmeni, nullptr);
    EXPECT_EQ(jmeno->pismo.velikost, 14);
    EXPECT_EQ(prijmeni->pismo.velikost, 14);
    const int radek = p2.najdi("  7.")->y;
    EXPECT_EQ(jmeno->y, radek - 8);
    EXPECT_EQ(prijmeni->y, radek + 15);
    EXPECT_EQ(p2.najdi("  8.")->pismo.velikost, ZakladniVelikost);
}

// ---- Section III and the pages ----

std::string patickaStrany(const Stranka& s) {
    const PrikazText* t = zacinajici(s, " Strana: ");
    return t ? t->text : std::string();
}

struct Clenove {
    int pocet;
    std::size_t stran;
};

class StranyTest : public ::testing::TestWithParam<Clenove> {};

TEST_P(StranyTest, CelkovyPocetStranVKazdePaticce) {
    const Clenove& c = GetParam();
    auto u = ukazkaZapisuOkrsku();
    u->k.Komise.clear();
    for (int i = 1; i <= c.pocet; ++i) u->k.Komise.push_back("Člen " + std::to_string(i));
    Sestaveni s;
    const Dokument& d = s.sestav(*u);
    ASSERT_EQ(d.size(), c.stran);
    for (std::size_t i = 0; i < d.size(); ++i)
        EXPECT_EQ(patickaStrany(d[i]), " Strana: " + std::to_string(i + 1) + "/" + std::to_string(c.stran) + " VX");
    // The error numbers stand at the foot of page 1 only.
    EXPECT_NE(d[0].najdi("Chyby č.: 6, 91"), nullptr);
    for (std::size_t i = 1; i < d.size(); ++i) EXPECT_EQ(zacinajici(d[i], "Chyby č.: "), nullptr);
    // Every member has a signature line with the name over it; continuation pages say so.
    for (int i = 1; i <= c.pocet; ++i) EXPECT_TRUE(obsahuje(d, "Člen " + std::to_string(i))) << i;
    for (std::size_t i = 2; i < d.size(); ++i) EXPECT_NE(d[i].najdi("III. - pokračování"), nullptr);
    EXPECT_NE(d.back().najdi("Důvody odmítnutí jsou uvedeny v samostatné příloze k zápisu."), nullptr);
}

// Every footer gives the number of sheets really printed: 12 members still fit on two.
INSTANTIATE_TEST_SUITE_P(Komise, StranyTest,
                         ::testing::Values(Clenove{0, 2}, Clenove{11, 2}, Clenove{12, 2}, Clenove{13, 2},
                                           Clenove{30, 3}, Clenove{40, 3}, Clenove{80, 4}, Clenove{255, 8}),
                         [](const ::testing::TestParamInfo<Clenove>& i) {
                             return std::to_string(i.param.pocet) + "clenu";
                         });

TEST(ZapisOddilIII, PrvniPodpisNaRadkuNadpisu) {
    auto u = ukazkaZapisuOkrsku();
    Sestaveni s;
    const Stranka& p2 = s.sestav(*u)[1];
    const PrikazText* nadpis = p2.najdi("Jména, příjmení a podpisy ostatních členů komise:");
    ASSERT_NE(nadpis, nullptr);
    // The signature lines: rows of 90 dots, each cut where its half of the line ends (with 10
    // units a dot: at R in the right half, one dot before the right half in the left one).
    std::vector<const PrikazText*> radky;
    for (const auto* t : p2.texty())
        if (t->y >= nadpis->y && !t->text.empty() && t->text.find_first_not_of('.') == std::string::npos)
            radky.push_back(t);
    ASSERT_EQ(radky.size(), u->k.Komise.size());
    for (const auto* r : radky) EXPECT_EQ(r->text.size(), r->x == 200 ? 84u : 85u) << r->x;
    EXPECT_EQ(radky[0]->y, nadpis->y);
    EXPECT_EQ(radky[0]->x, 200 + 2 * 425);
    EXPECT_EQ(radky[1]->x, 200);
    EXPECT_EQ(radky[1]->y, nadpis->y + 100);
    EXPECT_EQ(radky[2]->y, radky[1]->y);
    const PrikazText* prvni = p2.najdi("Jan Novák");
    ASSERT_NE(prvni, nullptr);
    EXPECT_EQ(prvni->x, 1050);
    EXPECT_EQ(prvni->y, nadpis->y - 12);
    EXPECT_TRUE(prvni->pismo.styl.tucne);
}

TEST(ZapisOddilIII, ZlomenaJmenaAPoverenyClen) {
    auto u = ukazkaZapisuOkrsku();
    u->k.Hlasovani.PoverPred =
        "Marie Nováková-Procházková-Dvořáková-Svobodová-Černá-Veselá-Kučerová-Horáková-Němcová-Marková-Pokorná-"
        "Pospíšilová";
    Sestaveni s;
    const Stranka& p2 = s.sestav(*u)[1];
    std::string jmeno;
    const PrikazText* prvni = zacinajici(p2, "Marie Nováková-");
    ASSERT_NE(prvni, nullptr);
    EXPECT_EQ(prvni->pismo.velikost, PaticeVelikost);
    EXPECT_TRUE(prvni->pismo.styl.tucne);
    // Broken at a hyphen, which ends the first part; the rest starts at the left edge.
    EXPECT_EQ(prvni->text.back(), '-');
    const PrikazText* zbytek = nullptr;
    for (const auto* t : p2.texty())
        if (t->x == 200 && t->pismo.velikost == PaticeVelikost && t->y > prvni->y) {
            zbytek = t;
            break;
        }
    ASSERT_NE(zbytek, nullptr);
    EXPECT_EQ(prvni->text + zbytek->text, u->k.Hlasovani.PoverPred);
    EXPECT_NE(p2.najdi(std::string(100, ' ') + "jméno a příjmení"), nullptr);
    // The time of drawing up the record.
    EXPECT_NE(p2.najdi("14:05 hod., 14.01.2023"), nullptr);
}

// ---- Footer ----

TEST(ZapisPaticka, KodPeceti) {
    EXPECT_EQ(KodPeceti(1234567890.0), "12 3456 7890");
    EXPECT_EQ(KodPeceti(20920204.0), "   2092 0204");
    EXPECT_EQ(KodPeceti(0.0), std::string(11, ' ') + "0");
}

TEST(ZapisPaticka, PolohyARazitko) {
    auto u = ukazkaZapisuOkrsku();
    u->k.Vysledek.Pecet = 1234567890.0;
    Sestaveni s;
    const Stranka& p1 = s.sestav(*u)[0];
    const PrikazText* strana = p1.najdi(" Strana: 1/2 VX");
    ASSERT_NE(strana, nullptr);
    EXPECT_EQ(strana->y, 2665);
    EXPECT_EQ(strana->x, 1900 - 150);
    const PrikazText* kod = p1.najdi("12 3456 7890");
    ASSERT_NE(kod, nullptr);
    EXPECT_TRUE(kod->pismo.styl.tucne);
    EXPECT_EQ(kod->x, 1900 - 150 - 140);
    const PrikazText* okrsek = p1.najdi("529303 - 2 - ");
    ASSERT_NE(okrsek, nullptr);
    EXPECT_EQ(okrsek->x, 1900 - 150 - 140 - 140);
    const PrikazText* razitko = p1.najdi("14.01.2023 14:05:09,123");
    ASSERT_NE(razitko, nullptr);
    EXPECT_EQ(razitko->y, 2700);
    EXPECT_EQ(razitko->x, 1900 - 230);
    const PrikazText* chyby = p1.najdi("Chyby č.: 6, 91");
    ASSERT_NE(chyby, nullptr);
    EXPECT_EQ(chyby->x, 200);
    EXPECT_EQ(chyby->y, 2735);
}

TEST(ZapisPaticka, KratkaPecetBezMezerNaZacatku) {
    auto u = ukazkaZapisuOkrsku();
    u->k.Vysledek.Pecet = 20920204.0;
    Sestaveni s;
    const Stranka& p1 = s.sestav(*u)[0];
    // Placed by the width of "2092 0204" and drawn without the blanks in front, so that the
    // code does not run into the page number.
    const PrikazText* kod = p1.najdi("2092 0204");
    ASSERT_NE(kod, nullptr);
    EXPECT_EQ(kod->x, 1900 - 150 - (90 + 20));
    EXPECT_EQ(p1.najdi("   2092 0204"), nullptr);
}

TEST(ZapisPaticka, BezChybNeniSeznam) {
    auto u = ukazkaZapisuZvlastni();
    Sestaveni s;
    const Dokument& d = s.sestav(*u);
    for (const Stranka& st : d) EXPECT_EQ(zacinajici(st, "Chyby"), nullptr);
}

TEST(Zapis, BezHackuTiskneVseBezDiakritiky) {
    auto u = ukazkaZapisuOkrsku();
    Sestaveni s;
    ParametryZapisu par;
    par.SHacky = false;
    const Dokument& d = s.sestav(*u, par);
    EXPECT_NE(d[0].najdi("Predseda komise zahajil hlasovani prvni den volby v .................... hodin."), nullptr);
    EXPECT_NE(d[0].najdi("Praha-Libus"), nullptr);
    EXPECT_NE(d[1].najdi("Dana Kucerova"), nullptr);
}

// ---- The print job ----

struct Uloha {
    bool nahled;
    bool nahledPoTisku;
    int kopie;
    int primych;
    int zobrazeni;
};

class UlohaTest : public ::testing::TestWithParam<Uloha> {};

TEST_P(UlohaTest, KopieANahled) {
    const Uloha& p = GetParam();
    auto u = ukazkaZapisuOkrsku();
    PevneMeridlo m;
    ZaznamZapisu cil(m);
    VXTisk t(cil, m, pevneHodiny());
    ParametryZapisu par;
    par.Nahled = p.nahled;
    par.NahledPoTisku = p.nahledPoTisku;
    par.Kopie = p.kopie;
    EXPECT_TRUE(TiskZapisu(t, cil, u->vstup(), par));
    EXPECT_EQ(cil.titulek, "ZAPIS");
    EXPECT_EQ(cil.primychUloh, p.primych);
    EXPECT_EQ(cil.zobrazeni, p.zobrazeni);
    const std::size_t dokumentu = static_cast<std::size_t>(p.primych + p.zobrazeni);
    ASSERT_EQ(cil.dokumenty.size(), dokumentu);
    for (std::size_t i = 0; i < dokumentu; ++i) {
        EXPECT_EQ(cil.prime[i], static_cast<int>(i) < p.primych) << i;
        EXPECT_EQ(cil.dokumenty[i].size(), 2u);
    }
    if (p.zobrazeni) {
        EXPECT_EQ(cil.dokumentyPredZobrazenim, dokumentu);  // shown after it was built
    }
    EXPECT_FALSE(cil.primy);
    EXPECT_EQ(t.MericiPlatno, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Volby, UlohaTest,
                         ::testing::Values(Uloha{false, true, 0, 1, 1}, Uloha{false, true, 1, 1, 1},
                                           Uloha{false, true, 3, 3, 1}, Uloha{false, false, 2, 2, 0},
                                           Uloha{true, false, 3, 0, 1}, Uloha{true, true, 3, 0, 1}),
                         [](const auto& i) {
                             return std::string(i.param.nahled ? "JenNahled" : "Tisk") +
                                    (i.param.nahledPoTisku ? "SNahledem" : "") + std::to_string(i.param.kopie) +
                                    "Kopie";
                         });

// The preview measures and draws with the same font engine as direct printing: the copy it
// shows (and prints with its button) is the copy that went to the printer, dot for dot.
TEST(ZapisUloha, NahledKresliTotezCoPrimyTisk) {
    for (auto* ukazka : {&ukazkaZapisuOkrsku, &ukazkaZapisuZvlastni}) {
        auto u = (*ukazka)();
        u->k.Hlasovani.Prodlouzeno = "N";
        PevneMeridlo m;
        ZaznamZapisu cil(m);
        VXTisk t(cil, m, pevneHodiny());
        ParametryZapisu par;
        par.NahledPoTisku = true;
        par.Zvlastni = zvlastniZapis(u->k.Stanice);
        TiskZapisu(t, cil, u->vstup(), par);
        ASSERT_EQ(cil.dokumenty.size(), 2u);
        ASSERT_TRUE(cil.prime[0]);
        ASSERT_FALSE(cil.prime[1]);
        ASSERT_EQ(cil.dokumenty[0].size(), cil.dokumenty[1].size());
        for (std::size_t i = 0; i < cil.dokumenty[0].size(); ++i)
            EXPECT_EQ(cil.dokumenty[0][i].prikazy, cil.dokumenty[1][i].prikazy) << "strana " << i + 1;
        // The dotted line under a block that did not happen: PocetTecek(L, R) dots, as many as
        // fit before R. With 10 units a dot, 171 dots pass 1700 units, round(1.02 x 171) = 174,
        // of which 170 end at R.
        EXPECT_EQ(vsechny(cil.dokumenty[1][0], std::string(170, '.')).size(), 3u);
    }
}

// The times of an interrupted vote stand after their captions "od" and "do", in the preview
// as in direct printing.
TEST(ZapisUloha, CasyPreruseniZaPopisky) {
    auto u = ukazkaZapisuOkrsku();
    Sestaveni s;
    const Stranka& p1 = s.sestav(*u)[0];
    const PrikazText* radek = zacinajici(p1, "přerušeno dne ");
    ASSERT_NE(radek, nullptr);
    const PrikazText* od = p1.najdi("10:15");
    const PrikazText* doCasu = p1.najdi("10:45");
    ASSERT_NE(od, nullptr);
    ASSERT_NE(doCasu, nullptr);
    EXPECT_EQ(od->x, radek->x + 10 * static_cast<int>(pocetZnaku("přerušeno dne ...................... na dobu od ")));
    EXPECT_EQ(
        doCasu->x,
        radek->x + 10 * static_cast<int>(pocetZnaku("přerušeno dne ...................... na dobu od ......... do ")));
}

TEST(ZapisUloha, NepovedenyPrimyTiskNezkousiDalsiKopie) {
    auto u = ukazkaZapisuOkrsku();
    PevneMeridlo m;
    ZaznamZapisu cil(m);
    cil.tiskarnaSelze = true;
    VXTisk t(cil, m, pevneHodiny());
    ParametryZapisu par;
    par.NahledPoTisku = true;
    par.Kopie = 3;
    EXPECT_FALSE(TiskZapisu(t, cil, u->vstup(), par));
    EXPECT_EQ(cil.primychUloh, 1);
    EXPECT_EQ(cil.zobrazeni, 1);  // the preview still lets the commission print later
}

}  // namespace
}  // namespace vx::tisk
