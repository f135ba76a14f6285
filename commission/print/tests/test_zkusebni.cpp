// The test page: system name, fonts row, support address, and the page drawn on a recorded
// canvas with the real font engine (table grid, a broken printer name, arrows at the margin).
#include <gtest/gtest.h>

#include <map>

#include "common/tisk/pisma.h"
#include "common/tisk/tests/pomocne_tisku.h"
#include "commission/print/ulohy.h"
#include "commission/print/zkusebni.h"

namespace vx::tisk {
namespace {

namespace fs = std::filesystem;

using vx::test::zapisText;

// ---- System name ----

TEST(NazevSystemu, ZInformaciOVydaniSystemu) {
    struct P {
        std::string obsah, nazev;
    };
    // Each case is written as an os-release file, and the expected names set the parser's rules.
    // PRETTY_NAME wins over NAME plus VERSION, comment lines and CR line ends are ignored, and
    // single or double quotes are stripped. Escaped quotes are unescaped, and an empty PRETTY_NAME
    // falls back to NAME. A file with neither key, or an empty file, gives an empty name.
    for (const P& p : {P{"NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nID=debian\n",
                         "Debian GNU/Linux 12 (bookworm)"},
                       P{"# komentář\nNAME=\"Fedora Linux\"\nVERSION=\"39 (Workstation Edition)\"\n",
                         "Fedora Linux 39 (Workstation Edition)"},
                       P{"PRETTY_NAME='Alpine Linux v3.19'\r\n", "Alpine Linux v3.19"}, P{"NAME=Arch\n", "Arch"},
                       P{"PRETTY_NAME=\"Moje \\\"zvláštní\\\" distribuce\"\n", "Moje \"zvláštní\" distribuce"},
                       P{"PRETTY_NAME=\"\"\nNAME=Gentoo\n", "Gentoo"}, P{"ID=nic\n", ""}, P{"", ""}}) {
        // A fresh folder for each case, so one case's file never remains for the next.
        test::DocasnaSlozka d;
        zapisText(d.cesta() / "os-release", p.obsah);
        EXPECT_EQ(nazevZOsRelease(d.cesta() / "os-release"), p.nazev) << p.obsah;
    }
    // A path that was never written reads as an empty name rather than an error.
    test::DocasnaSlozka d;
    EXPECT_EQ(nazevZOsRelease(d.cesta() / "neni"), "");
}

TEST(NazevSystemu, NaTomtoStrojiZEtcOsRelease) {
    // Skipped rather than failed on machines without the file, since this check reads the real
    // system file.
    if (!fs::exists("/etc/os-release")) GTEST_SKIP() << "stroj nemá /etc/os-release";
    EXPECT_EQ(NazevSystemu(), nazevZOsRelease("/etc/os-release"));
    // The real machine's file must yield a name; an empty result here means the parser rejected
    // it.
    EXPECT_FALSE(NazevSystemu().empty());
}

struct PripadVerze {
    bool nt;
    int major, minor;
    std::string kod, nazev;
};

class NazevZVerzeTest : public ::testing::TestWithParam<PripadVerze> {};

TEST_P(NazevZVerzeTest, PosledniPlatnePravidloVyhraje) {
    const auto& p = GetParam();
    VerzeSystemu v;
    v.nt = p.nt;
    v.major = p.major;
    v.minor = p.minor;
    EXPECT_EQ(NazevZVerze(v, p.kod), p.nazev);
}

// The table pins down how the NT flag, major and minor version and the station code map to a name.
// With no code the version alone decides, as in NT 4.0 giving Windows NT and non-NT 4.10 giving
// Windows 98. For NT 6.2 and 6.3 the code picks the name, and an all-zero non-NT input gives an
// empty name.
INSTANTIATE_TEST_SUITE_P(
    Pripady, NazevZVerzeTest,
    ::testing::Values(PripadVerze{false, 0, 0, "", ""}, PripadVerze{true, 4, 0, "", "Windows NT"},
                      PripadVerze{false, 4, 10, "", "Windows 98"}, PripadVerze{true, 5, 0, "", "Windows 2000"},
                      PripadVerze{true, 5, 1, "", "Windows XP"}, PripadVerze{true, 5, 2, "", "MS Server 2003"},
                      PripadVerze{true, 6, 0, "", "Windows Vista"}, PripadVerze{true, 6, 1, "", "Windows 7"},
                      PripadVerze{true, 6, 2, "16", "Windows 8"}, PripadVerze{true, 6, 3, "17", "Windows 8.1"},
                      PripadVerze{true, 6, 2, "18", "Windows 10"},
                      PripadVerze{true, 6, 2, "99", "Neidentifikovaná verze"},
                      PripadVerze{true, 6, 2, "15", "Windows XP"},  // other code: the last rule that matched
                      PripadVerze{true, 10, 0, "18", "Windows 2000"}),
    [](const auto& i) {
        // Builds a unique test name such as NT6_2_kod16 or W9x4_10; the code suffix keeps the
        // several NT 6.2 cases apart.
        const auto& p = i.param;
        return std::string(p.nt ? "NT" : "W9x") + std::to_string(p.major) + "_" + std::to_string(p.minor) +
               (p.kod.empty() ? "" : "_kod" + p.kod);
    });

TEST(TextSystemu, NazevProduktuJinakOdvozenyNazevAServisniBalicek) {
    VerzeSystemu v;
    v.nt = true;
    v.major = 5;
    v.minor = 1;
    v.servisniBalicek = "Service Pack 3";
    // A non-empty product name is used as it stands, whatever the version says.
    EXPECT_EQ(TextSystemu("Debian GNU/Linux 12 (bookworm)", v, "18"), "Debian GNU/Linux 12 (bookworm)");
    EXPECT_EQ(TextSystemu("", v, "18"), "Windows XP Service Pack 3");
    v.servisniBalicek.clear();
    EXPECT_EQ(TextSystemu("", v, "18"), "Windows XP");
    // A default-constructed version derives no name, so the text is the service pack alone, with
    // no leading blank.
    VerzeSystemu linux;
    linux.servisniBalicek = "Linux 6.1.0";
    EXPECT_EQ(TextSystemu("", linux, "18"), "Linux 6.1.0");
}

// ---- Fonts row ----

struct PripadFontu {
    const char* nazev;
    // What the lookup returns for each requested name. The test looks names up with at(), so a
    // case missing a name that SeznamFontu asks for fails with an exception.
    std::map<std::string, NalezenePismo> pisma;
    std::vector<std::string> radky;
};

class SeznamFontuTest : public ::testing::TestWithParam<PripadFontu> {};

// A line for each family the requested names are drawn with; a missing stand-in says so.
TEST_P(SeznamFontuTest, RodinaKazdehoPozadovanehoPisma) {
    const auto& p = GetParam();
    EXPECT_EQ(SeznamFontu([&](const std::string& n) { return p.pisma.at(n); }), p.radky);
}

// The first field tells whether the requested font was found. kDejaVu marks a name that was not
// found, together with the family drawn in its place.
const NalezenePismo kSans{true, "Liberation Sans"};
const NalezenePismo kMono{true, "Liberation Mono"};
const NalezenePismo kDejaVu{false, "DejaVu Sans"};

// Names that resolve to the same family and the same found status merge into one line, joined by
// commas. A name not found reads "chybí, tiskne se" plus the family drawn, and one with no family
// at all reads just "chybí".
INSTANTIATE_TEST_SUITE_P(
    Stroje, SeznamFontuTest,
    ::testing::Values(
        PripadFontu{"VseNalezeno",
                    {{"Arial", kSans}, {"Arial CE", kSans}, {"Courier New", kMono}, {"Courier New CE", kMono}},
                    {"Arial, Arial CE → Liberation Sans", "Courier New, Courier New CE → Liberation Mono"}},
        PripadFontu{
            "ChybiCourier",
            {{"Arial", kSans}, {"Arial CE", kSans}, {"Courier New", kDejaVu}, {"Courier New CE", kDejaVu}},
            {"Arial, Arial CE → Liberation Sans", "Courier New, Courier New CE → chybí, tiskne se DejaVu Sans"}},
        PripadFontu{"NicNenalezeno",
                    {{"Arial", kDejaVu}, {"Arial CE", kDejaVu}, {"Courier New", kDejaVu}, {"Courier New CE", kDejaVu}},
                    {"Arial, Arial CE, Courier New, Courier New CE → chybí, tiskne se DejaVu Sans"}},
        PripadFontu{"CeJinak",
                    {{"Arial", kSans}, {"Arial CE", kDejaVu}, {"Courier New", kMono}, {"Courier New CE", {false, ""}}},
                    {"Arial → Liberation Sans", "Arial CE → chybí, tiskne se DejaVu Sans",
                     "Courier New → Liberation Mono", "Courier New CE → chybí"}}),
    [](const ::testing::TestParamInfo<PripadFontu>& i) { return std::string(i.param.nazev); });

// Needs the real fonts installed: the whole input is gathered from this machine, but only its
// fonts row is checked.
TEST(SeznamFontu, NaTomtoStrojiZLiberation) {
    TpreviewF okno;
    const auto v = vstupZkusebniStrany(okno, TStanice{}, "13.01. - 14.01.2023", Adresare{".", ".", "."});
    EXPECT_EQ(v.seznamFontu, (std::vector<std::string>{"Arial, Arial CE → Liberation Sans",
                                                       "Courier New, Courier New CE → Liberation Mono"}));
}

TEST(Pisma, CeNazvySeKresliStejnymPismemJakoZakladni) {
    // ASSERT stops the test when a required name is unavailable, since the family and width checks
    // below would then say nothing.
    for (const char* nazev : kNazvyPisem) ASSERT_TRUE(pismoDostupne(nazev)) << nazev << ": chybí fonts-liberation";
    EXPECT_EQ(skutecnaRodina("Arial"), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(skutecnaRodina("Arial CE"), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(skutecnaRodina("Courier New"), QStringLiteral("Liberation Mono"));
    EXPECT_EQ(skutecnaRodina("Courier New CE"), QStringLiteral("Liberation Mono"));
    Pismo a, ce;
    a.nazev = "Arial";
    ce.nazev = "Arial CE";
    a.velikost = ce.velikost = 24;
    const std::string text = "Předseda okrskové volební komise";
    // Equal widths for the same text show that the CE name is drawn with the same family as the
    // plain one.
    EXPECT_EQ(meridlo().sirka(a, text), meridlo().sirka(ce, text));
    // a size-24 font is 32 units high, and Courier New is fixed-pitch
    Pismo c;
    c.nazev = "Courier New";
    c.velikost = 24;
    EXPECT_EQ(qtPismo(c).pixelSize(), 32);
    EXPECT_EQ(meridlo().sirka(c, std::string(10, 'i')), meridlo().sirka(c, std::string(10, 'W')));
}

// ---- Support address ----

TEST(EmailPodpory, ZNastaveniVedleProgramuJinakVychozi) {
    test::DocasnaSlozka d;
    EXPECT_EQ(EmailPodpory(d.cesta()), kEmailPodpory);  // no settings file
    // A folder that does not exist reads the same as one without the settings file.
    EXPECT_EQ(EmailPodpory(d.cesta() / "neexistuje"), kEmailPodpory);

    // Lines starting with ';' are skipped, and the blanks around the key and the value are
    // trimmed.
    zapisText(d.cesta() / "vuvidure.ini", "; poznámka\n[tisk]\n emailpodpory = skeny@komise.example.cz \n");
    EXPECT_EQ(EmailPodpory(d.cesta()), "skeny@komise.example.cz");

    // Section and key match regardless of case, and an empty value falls back to the default
    // address.
    zapisText(d.cesta() / "vuvidure.ini", "[Tisk]\nEmailPodpory=\n");
    EXPECT_EQ(EmailPodpory(d.cesta()), kEmailPodpory);

    // The key counts only under the tisk section; the same key in another section is ignored.
    zapisText(d.cesta() / "vuvidure.ini", "[Jine]\nEmailPodpory=jinam@example.cz\n");
    EXPECT_EQ(EmailPodpory(d.cesta()), kEmailPodpory);
}

TEST(EmailPodpory, DodavaneNastaveniMaVychoziAdresu) {
    // Guards the shipped settings file: it must exist in the source tree's data folder and give
    // the default address.
    EXPECT_EQ(EmailPodpory(fs::path(VX_SOURCE_DIR) / "data"), kEmailPodpory);
    EXPECT_TRUE(fs::exists(fs::path(VX_SOURCE_DIR) / "data" / kSouborNastaveniTisku));
}

// ---- The page ----

struct Stranka1 {
    // Records every page drawn, measured with the real font engine.
    test::ZaznamCile cil{meridlo()};
    // The test clock supplies the print date that the table's date row is checked against.
    VXTisk t{cil, meridlo(), test::pevneHodiny()};
    VstupZkusebniStrany vstup;

    // Every value is short enough for one table line, so the positions checked below are the
    // layout of the plain case.
    Stranka1() {
        vstup.DnyVoleb = "13.01. - 14.01.2023";
        vstup.KodSystemu = "18";
        vstup.nazevSystemu = "Debian GNU/Linux 12 (bookworm)";
        vstup.tiskarna = "PDF";
        vstup.seznamFontu = {"Arial, Arial CE → Liberation Sans"};
        vstup.bodyNaPalecOkna = 96;
        vstup.sirkaOkna = 801;
        vstup.vyskaOkna = 412;
        vstup.emailPodpory = "skeny@komise.example.cz";
    }
    // Requires exactly one page; at() fails the test rather than reading from an empty list.
    const Stranka& sestav(bool sHacky = true) {
        PripravZkusebniStranu(t, vstup, sHacky);
        EXPECT_EQ(cil.stranky.size(), 1u);
        return cil.stranky.at(0);
    }
    // Picks lines by pen width: width 2 selects the corner crosses and width 3 the table grid.
    static std::vector<PrikazCara> cary(const Stranka& s, int sirka) {
        std::vector<PrikazCara> v;
        for (const auto& p : s.prikazy)
            if (const auto* c = std::get_if<PrikazCara>(&p); c && c->pero.sirka == sirka) v.push_back(*c);
        return v;
    }
    static std::vector<PrikazObdelnik> obdelniky(const Stranka& s) {
        std::vector<PrikazObdelnik> v;
        for (const auto& p : s.prikazy)
            if (const auto* o = std::get_if<PrikazObdelnik>(&p)) v.push_back(*o);
        return v;
    }
};

TEST(ZkusebniStrana, ZahlaviTabulkaAPaticka) {
    Stranka1 z;
    const Stranka& s = z.sestav();
    EXPECT_EQ(z.cil.titulek, "VXTEST.pdf");

    const PrikazText* nadpis = s.najdi("T I S K   z k u š e b n í    s t r a n y");
    ASSERT_NE(nadpis, nullptr);
    EXPECT_EQ(nadpis->y, 300);
    EXPECT_TRUE(nadpis->pismo.styl.tucne);
    EXPECT_EQ(nadpis->pismo.nazev, "Arial");
    // The heading is centred: its midpoint lies within one unit of 1050, halfway between the
    // margins 200 and 1900.
    EXPECT_NEAR(nadpis->x + meridlo().sirka(nadpis->pismo, nadpis->text) / 2, 1050, 1);
    EXPECT_EQ(s.najdi("------------------------------ verze 3.0211.22 ------------------------------")->y, 350);
    EXPECT_EQ(s.najdi("Volba prezidenta republiky konaná ve dnech: 13.01. - 14.01.2023")->y, 450);

    const PrikazText* promenna = s.najdi("P r o m ě n n á ");
    ASSERT_NE(promenna, nullptr);
    EXPECT_EQ(promenna->x, 210);
    EXPECT_EQ(promenna->y, 720);
    // Labels start at 210 and values at 890, each 10 units right of the frame at 200 and of the
    // column line at 880.
    EXPECT_EQ(s.najdi("H o d n o t a")->x, 890);

    struct Radek {
        std::string nazev, hodnota;
        int y;
    };
    // Rows are 50 apart, starting at 800 below the column headings at 720.
    for (const Radek& r :
         {Radek{"Systém", "Debian GNU/Linux 12 (bookworm)", 800}, Radek{"Defaultní tiskárna", "PDF", 850},
          Radek{"Seznam fontů použitých pro tisk", "Arial, Arial CE → Liberation Sans", 900},
          Radek{"Datum tisku", "14.01.2023, 14:05", 950}}) {
        const PrikazText* n = s.najdi(r.nazev);
        const PrikazText* h = s.najdi(r.hodnota);
        ASSERT_NE(n, nullptr) << r.nazev;
        ASSERT_NE(h, nullptr) << r.hodnota;
        EXPECT_EQ(n->x, 210);
        EXPECT_EQ(n->y, r.y) << r.nazev;
        EXPECT_EQ(h->x, 890);
        EXPECT_EQ(h->y, r.y) << r.hodnota;
        EXPECT_EQ(h->pismo.nazev, "Courier New");
    }

    // the three arrows: two right-aligned at the right edge (Courier New, then Arial), one
    // made of spaces
    int sipek = 0;
    for (const auto* t : s.texty()) {
        if (t->text != "-->") continue;
        EXPECT_EQ(t->x + meridlo().sirka(t->pismo, "-->"), 1900) << t->pismo.nazev;
        EXPECT_EQ(t->pismo.nazev, sipek == 0 ? "Courier New" : "Arial");
        ++sipek;
    }
    EXPECT_EQ(sipek, 2);
    EXPECT_NE(s.najdi("font Courier New mezerami                    -->"), nullptr);

    // corner marks: crosses 30 units to each side of the four corners
    const auto rohy = Stranka1::cary(s, 2);
    // Eight lines: one horizontal and one vertical stroke for each of the four corners.
    ASSERT_EQ(rohy.size(), 8u);
    for (const auto& [x, y] :
         {std::pair{200, 100}, std::pair{1900, 100}, std::pair{200, 2750}, std::pair{1900, 2750}}) {
        const bool vodorovna = std::any_of(rohy.begin(), rohy.end(), [x = x, y = y](const PrikazCara& c) {
            return c.x1 == x - 30 && c.x2 == x + 30 && c.y1 == y && c.y2 == y;
        });
        const bool svisla = std::any_of(rohy.begin(), rohy.end(), [x = x, y = y](const PrikazCara& c) {
            return c.x1 == x && c.x2 == x && c.y1 == y - 30 && c.y2 == y + 30;
        });
        EXPECT_TRUE(vodorovna && svisla) << x << "," << y;
    }

    EXPECT_NE(s.najdi("a zašlete naskenované na e-mail skeny@komise.example.cz."), nullptr);
    EXPECT_NE(s.najdi("Vámi zaslaný podklad využijeme k opravě nebo vylepšení tohoto software."), nullptr);
    // The window's dots per inch, width and height appear together as one text, in that order.
    EXPECT_NE(s.najdi("96 801 412"), nullptr);
    const PrikazText* patka = s.najdi("Zde je umístěna patička");
    ASSERT_NE(patka, nullptr);
    EXPECT_EQ(patka->x, 240);
    EXPECT_EQ(patka->y, 2700);
    const PrikazText* predpona = s.najdi("VX");
    ASSERT_NE(predpona, nullptr);
    // The "VX" prefix is right-aligned to end 10 before the right margin, on the footer's line at
    // 2700.
    EXPECT_EQ(predpona->x + meridlo().sirka(predpona->pismo, "VX"), 1890);
    EXPECT_EQ(predpona->y, 2700);
}

// The table grid for values that fit (7 rows) and for a printer name and a list of fonts on
// more lines: a row more for each further line, no line between the lines of one value, the
// rows below moved down, and the last line still above the footer.
struct PripadTabulky {
    const char* nazev;
    std::string tiskarna;
    std::vector<std::string> fonty;
    // For example, a long printer name that continues at 900 leaves no row line at 900.
    std::vector<int> pokracovani;  // y of the lines on which a value continues
};

class TabulkaTest : public ::testing::TestWithParam<PripadTabulky> {};

TEST_P(TabulkaTest, MrizkaARadkyPodTabulkou) {
    const auto& p = GetParam();
    Stranka1 z;
    z.vstup.tiskarna = p.tiskarna;
    z.vstup.seznamFontu = p.fonty;
    const Stranka& s = z.sestav();
    // Seven rows when every value fits, plus one for each continuation line.
    const int radku = 7 + static_cast<int>(p.pokracovani.size());
    const auto obd = Stranka1::obdelniky(s);
    ASSERT_EQ(obd.size(), 1u);
    EXPECT_EQ(obd[0].x1, 200);
    EXPECT_EQ(obd[0].y1, 700);
    EXPECT_EQ(obd[0].x2, 1900);
    // The frame spans the rows plus three heading lines, 50 each; seven rows give 700 + 10 * 50 =
    // 1200.
    EXPECT_EQ(obd[0].y2, 700 + (radku + 3) * 50);
    EXPECT_EQ(obd[0].pero.sirka, 3);
    std::vector<int> vodorovne;
    int svislych = 0;
    // Width-3 lines are either horizontals across the whole table or the single column divider at
    // 880.
    for (const auto& c : Stranka1::cary(s, 3)) {
        if (c.y1 == c.y2) {
            EXPECT_EQ(c.x1, 200);
            EXPECT_EQ(c.x2, 1900);
            vodorovne.push_back(c.y1);
        } else {
            EXPECT_EQ(c.x1, 880);
            EXPECT_EQ(c.y1, 700);
            EXPECT_EQ(c.y2, 700 + (radku + 3) * 50);
            ++svislych;
        }
    }
    std::vector<int> ocekavane;
    // Expected horizontals are every row boundary from the second heading line down, minus those
    // where a value continues. For example, DlouhaTiskarna has 8 rows, which gives 800 to 1250
    // without 900.
    for (int g = 2; g <= radku + 3; ++g)
        if (std::find(p.pokracovani.begin(), p.pokracovani.end(), 700 + g * 50) == p.pokracovani.end())
            ocekavane.push_back(700 + g * 50);
    EXPECT_EQ(vodorovne, ocekavane);
    EXPECT_EQ(svislych, 1);

    // The values whole, in the value column, each line ending at the right edge at the latest.
    std::string tiskarna, fonty;
    const PrikazText* nazevFontu = s.najdi("Seznam fontů použitých pro tisk");
    ASSERT_NE(nazevFontu, nullptr);
    for (const auto* t : s.texty()) {
        // Only value-column texts from the printer row at 850 down are collected. Lines above the
        // fonts label belong to the printer name, and lines above the date label belong to the
        // fonts.
        if (t->x != 890 || t->y < 850) continue;
        // Trailing blanks of a piece do not count against the right edge.
        EXPECT_LE(t->x + meridlo().sirka(t->pismo, OrezZprava(t->text)), 1900) << t->text;
        if (t->y < nazevFontu->y)
            tiskarna += t->text;
        else if (t->y < s.najdi("Datum tisku")->y)
            fonty += t->text;
    }
    // Joining the pieces must give the value back exactly, so wrapping neither drops nor adds
    // characters.
    EXPECT_EQ(tiskarna, p.tiskarna);
    std::string vsechnyFonty;
    for (const auto& f : p.fonty) vsechnyFonty += f;
    EXPECT_EQ(fonty, vsechnyFonty);
    // The rows below move down by the lines the values took.
    EXPECT_EQ(s.najdi("Datum tisku")->y, 950 + 50 * static_cast<int>(p.pokracovani.size()));
    // the last line stays above the footer whatever the table took
    const PrikazText* posledni = s.najdi("Vámi zaslaný podklad využijeme k opravě nebo vylepšení tohoto software.");
    ASSERT_NE(posledni, nullptr);
    EXPECT_EQ(posledni->y, 2650);
    EXPECT_EQ(s.najdi("Zde je umístěna patička")->y, 2700);
}

const std::string kDlouhaTiskarna = "Kancelářská tiskárna HP LaserJet 4250 ve druhém patře budovy úřadu";

// For DveRodiny, the second font line adds a row at 950. For the last case, the printer continues
// at 900 and the two longer font lines take three lines between them, so continuations fall at
// 1000 and 1050.
INSTANTIATE_TEST_SUITE_P(
    Hodnoty, TabulkaTest,
    ::testing::Values(
        PripadTabulky{"VseNaRadku", "PDF", {"Arial, Arial CE → Liberation Sans"}, {}},
        PripadTabulky{"DlouhaTiskarna", kDlouhaTiskarna, {"Arial, Arial CE → Liberation Sans"}, {900}},
        PripadTabulky{"DveRodiny",
                      "PDF",
                      {"Arial, Arial CE → Liberation Sans", "Courier New, Courier New CE → Liberation Mono"},
                      {950}},
        PripadTabulky{"DlouhaTiskarnaADveRodiny",
                      kDlouhaTiskarna,
                      {"Arial, Arial CE → Liberation Sans", "Courier New, Courier New CE → Liberation Mono"},
                      {900, 1000}},
        PripadTabulky{"ChybejiciPismaNaViceRadcich",
                      kDlouhaTiskarna,
                      {"Arial, Arial CE → chybí, tiskne se DejaVu Sans",
                       "Courier New, Courier New CE → chybí, tiskne se DejaVu Sans Mono"},
                      {900, 1000, 1050}}),
    [](const ::testing::TestParamInfo<PripadTabulky>& i) { return std::string(i.param.nazev); });

TEST(ZkusebniStrana, BezHackuNadpisANazvyBezDiakritiky) {
    Stranka1 z;
    const Stranka& s = z.sestav(false);
    // Without diacritics, the heading and labels lose their accents.
    EXPECT_NE(s.najdi("T I S K   z k u s e b n i    s t r a n y"), nullptr);
    EXPECT_NE(s.najdi("System"), nullptr);
    EXPECT_NE(s.najdi("Defaultni tiskarna"), nullptr);
    EXPECT_NE(s.najdi("Seznam fontu pouzitych pro tisk"), nullptr);
    // No accented label remains on the page.
    EXPECT_EQ(s.najdi("Systém"), nullptr);
}

}  // namespace
}  // namespace vx::tisk
