// The layout unit on a recorded page with fixed character widths: dot leaders, break
// positions, centring, the line advance with its overflow rule, the vertical positions of
// the primitives, styles, footnote markers and font selection.
#include <gtest/gtest.h>

#include "common/tisk/tests/pomocne_tisku.h"
#include "common/tisk/vxtisk.h"

namespace vx::tisk {
namespace {

using test::PevneMeridlo;
using test::ZaznamCile;

// A layout unit drawing on page 1 of a recorded document; every character 10 units wide
// unless the fixture says otherwise.
struct Rozvrzeni {
    // meridlo is declared first because cil and t take references to it. Its widths come from the
    // constructor's arguments.
    PevneMeridlo meridlo;
    ZaznamCile cil{meridlo};
    VXTisk t{cil, meridlo, test::pevneHodiny()};

    explicit Rozvrzeni(int ascii = 10, int jine = 10) : meridlo(ascii, jine) {
        // This order prepares a job, starts the document and opens page 1. Drawn texts then land
        // on cil.stranky.back(), since ZaznamCile clears its pages only on the first canvas
        // request of a document.
        t.PripravTisk();
        t.ZacatekTisku();
        t.NovaStrana();
    }
    const Stranka& strana() const { return cil.stranky.back(); }
    // The most recent text command on the page, read after each drawing call.
    const PrikazText& posledni() const { return *strana().texty().back(); }
};

TEST(PripravTisk, NastaviStavJakoNaZacatkuUlohy) {
    Rozvrzeni r;
    VXTisk& t = r.t;
    // Every field is first set away from its start value, so each check below shows that
    // PripravTisk restored it.
    t.Levy = 1;
    t.RadekY = 999;
    t.Strana = 7;
    t.PredchoziStrana = 3;
    t.SledovatKonec = true;
    t.OdstranitHacky = true;
    t.Posun = 40;
    t.TextPaticky = "x";
    t.PripravTisk();
    // Levy 200 and Pravy 1900 give the 1700-unit text width used in the centring tests. Dolni 2700
    // is the overflow limit in PretekaniTest, and VyskaRadku 50 is the line advance.
    EXPECT_EQ(t.Levy, 200);
    EXPECT_EQ(t.Pravy, 1900);
    EXPECT_EQ(t.Horni, 0);
    EXPECT_EQ(t.VyskaRadku, 50);
    EXPECT_EQ(t.Dolni, 2700);
    EXPECT_EQ(t.OkrajPaticky, 35);
    EXPECT_EQ(t.Posun, 0);
    EXPECT_EQ(t.Strana, 1);
    EXPECT_EQ(t.PredchoziStrana, 1);
    EXPECT_FALSE(t.SledovatKonec);
    EXPECT_FALSE(t.OdstranitHacky);
    EXPECT_EQ(t.Predpona, "VX");
    EXPECT_EQ(t.VerzeTextu, "3.0211.22");
    // The date and time come from the fixed clock, so they do not depend on when the test runs.
    EXPECT_EQ(t.DatumTisku, "14.01.2023");
    EXPECT_EQ(t.CasTisku, "14:05");
    EXPECT_EQ(t.TextPaticky, "");
    ASSERT_NE(t.MericiPlatno, nullptr);
}

TEST(VyskaPisma, BodyPri96BodechNaPalec) {
    struct P {
        int velikost, vyska;
    };
    // Each height is the point size times 96/72, rounded to nearest: 26 gives 34.67, so 35; 16
    // gives 21.33, so 21; 32 gives 42.67, so 43.
    for (const P p : {P{24, 32}, P{26, 35}, P{32, 43}, P{16, 21}, P{15, 20}, P{10, 13}}) {
        Pismo f;
        f.velikost = p.velikost;
        EXPECT_EQ(vyskaPisma(f), p.vyska) << "velikost " << p.velikost;
    }
}

// Records the font each measurement was asked with.
class ZaznamMeridla : public Meridlo {
public:
    // The width is the byte count, and the font of the last measurement is kept so the test can
    // see what SirkaTextu passed on.
    int sirka(const Pismo& p, std::string_view text) override {
        posledni = p;
        return static_cast<int>(text.size());
    }
    Pismo posledni;
};

// SirkaTextu measures with the font's name and size, but with colour 0 and 96 dots per inch
// whatever the given font says.
TEST(SirkaTextu, MeriCernymPismemPri96Bodech) {
    ZaznamMeridla m;
    ZaznamCile cil(m);
    VXTisk t(cil, m, test::pevneHodiny());
    t.PripravTisk();
    Pismo f;
    f.nazev = "Courier New";
    f.velikost = 26;
    f.barva = 0xFF0000;
    f.bodyNaPalec = 72;
    EXPECT_EQ(t.SirkaTextu("abcd", f), 4);
    EXPECT_EQ(m.posledni.nazev, "Courier New");
    EXPECT_EQ(m.posledni.velikost, 26);
    EXPECT_EQ(m.posledni.barva, 0u);
    EXPECT_EQ(m.posledni.bodyNaPalec, 96);
}

// ---- Dot leaders ----

struct PripadTecek {
    int x1, x2;
    int pocet;
};

class PocetTecekTest : public ::testing::TestWithParam<PripadTecek> {};

// PocetTecek finds the smallest dot count whose width exceeds x2 - x1, multiplies it by 1.02 and
// rounds halves to even. It gives 0 when the end is before the start or the search reaches 500
// dots. For example, 0..100: 10 dots are only 100, so 11 dots, 11.22, so 11.
TEST_P(PocetTecekTest, NejmensiPocetPresahujiciMezeraKrat102) {
    Rozvrzeni r;  // a dot is 10 units wide
    const auto& p = GetParam();
    EXPECT_EQ(r.t.PocetTecek(p.x1, p.x2), p.pocet);
}

INSTANTIATE_TEST_SUITE_P(Pripady, PocetTecekTest,
                         ::testing::Values(PripadTecek{100, 50, 0},   // end before start
                                           PripadTecek{100, 100, 1},  // no gap: one dot, round(1.02)
                                           PripadTecek{0, 95, 10},    // 10 dots exceed 95: round(10.2)
                                           PripadTecek{0, 100, 11},   // 100 is not more than 100: 11 dots, round(11.22)
                                           PripadTecek{0, 245, 26},   // 25 dots: 25.5 -> 26
                                           PripadTecek{0, 745, 76},   // 75 dots: 76.5 -> 76 (halves to even)
                                           PripadTecek{0, 4980, 509},  // 499 dots: round(508.98)
                                           PripadTecek{0, 5000, 0},    // the search reaches 500 dots
                                           PripadTecek{0, 100000, 0}),
                         [](const auto& i) {
                             // Names are built from x1 and x2 alone, so each case needs a distinct
                             // pair.
                             return "Od" + std::to_string(i.param.x1) + "Do" + std::to_string(i.param.x2);
                         });

// For the Arial names at size 24 or less, the dot count grows by 13 % and is rounded: 0..95 gives
// 10 dots, and 10 × 1.13 = 11.3 gives 11. Size 26 and Courier New keep 10. An end before the
// start, or a span long enough to reach the 500-dot limit, gives an empty string.
TEST(TeckyMezi, ArialDo24BoduDostaneOTrinactProcentVic) {
    struct P {
        std::string font;
        int velikost, x1, x2;
        std::size_t tecek;
    };
    for (const P& p : {P{"Arial", 24, 0, 95, 11}, P{"Arial CE", 16, 0, 95, 11}, P{"Arial", 26, 0, 95, 10},
                       P{"Courier New", 24, 0, 95, 10}, P{"Arial", 24, 0, 145, 17},  // 15 x 1.13 = 16.95
                       P{"Arial", 24, 50, 40, 0}, P{"Arial", 24, 0, 5000, 0}}) {
        Rozvrzeni r;
        r.t.P().Font.nazev = p.font;
        r.t.P().Font.velikost = p.velikost;
        const std::string s = r.t.TeckyMezi(p.x1, p.x2);
        EXPECT_EQ(s.size(), p.tecek) << p.font << " " << p.velikost << " " << p.x1 << ".." << p.x2;
        EXPECT_EQ(s.find_first_not_of('.'), std::string::npos);
    }
}

// ---- Break position ----

struct PripadZlomu {
    std::string text;
    int x1, x2;
    int zlom;
};

class MistoZlomuTest : public ::testing::TestWithParam<PripadZlomu> {};

// Room 0..300, "DlouhéSlovo" is 110 wide: a separator counts beyond 190, a forced break
// comes beyond 410.
TEST_P(MistoZlomuTest, ZlomZaOddelovacemNeboUvnitrSlova) {
    Rozvrzeni r;
    const auto& p = GetParam();
    // MistoZlomu returns how many characters stay on the line, or 0 when the text prints whole. In
    // the spaced case the text is 340 wide, over 300. The spaces close prefixes of 5, 10, 15 and
    // 20 characters (50..200 units), and the first prefix past 190 is 20 characters, so the result
    // is 20, even though the space after "eeee" would still fit.
    EXPECT_EQ(r.t.MistoZlomu(p.text, p.x1, p.x2), p.zlom) << p.text;
}

// Trailing spaces are dropped before the fit check (290 fits), and a width equal to the room fits.
// '-', ';', ':' and '.' count as separators, but ',' does not. Without a usable separator, the
// first prefix past 410 is 42 characters. The last case is 400 wide, so it never passes 410 and
// prints whole.
INSTANTIATE_TEST_SUITE_P(
    Pripady, MistoZlomuTest,
    ::testing::Values(PripadZlomu{"krátký text", 0, 300, 0},                                // fits
                      PripadZlomu{std::string(30, 'x'), 0, 300, 0},                         // exactly the room
                      PripadZlomu{std::string(29, 'x') + std::string(10, ' '), 0, 300, 0},  // trailing spaces removed
                      PripadZlomu{"aaaa bbbb cccc dddd eeee ffff gggg", 300, 0, 0},         // end before start
                      PripadZlomu{"aaaa bbbb cccc dddd eeee ffff gggg", 0, 300, 20},        // the space after "dddd"
                      PripadZlomu{std::string(20, 'a') + "-" + std::string(20, 'b'), 0, 300, 21},
                      PripadZlomu{std::string(20, 'a') + ";" + std::string(20, 'b'), 0, 300, 21},
                      PripadZlomu{std::string(20, 'a') + ":" + std::string(20, 'b'), 0, 300, 21},
                      PripadZlomu{std::string(20, 'a') + "." + std::string(20, 'b'), 0, 300, 21},
                      PripadZlomu{std::string(20, 'a') + "," + std::string(30, 'b'), 0, 300,
                                  42},                                         // a comma is no separator
                      PripadZlomu{"aaa " + std::string(50, 'x'), 0, 300, 42},  // the only space is too early: forced
                      PripadZlomu{std::string(50, 'x'), 0, 300, 42},
                      // characters, not bytes: the space is the 21st character (the 41st byte)
                      PripadZlomu{"řřřřřřřřřřřřřřřřřřřř řřřřřřřřřřřřřřřřřřřř", 0, 300, 21},
                      // wider than the room, but never past room + D and without a separator: printed whole
                      PripadZlomu{std::string(40, 'x'), 100, 400, 0}),
    [](const auto& i) {
        // The index is part of each name because several cases share the same x1, x2 and break.
        return "Pripad" + std::to_string(i.index) + "_Od" + std::to_string(i.param.x1) + "Do" +
               std::to_string(i.param.x2) + "_Zlom" + std::to_string(i.param.zlom);
    });

TEST(MistoZlomu, HodnotaSirsiNezMistoBezOddelovaceVPoslednimSloveZlomiUvnitrSlova) {
    Rozvrzeni r;
    // Separators only at the start; past room - D there is none, so the break is forced once
    // the prefix passes room + D = 410, i.e. at the 42nd character.
    const std::string text = "a b " + std::string(60, 'z');
    EXPECT_EQ(r.t.MistoZlomu(text, 0, 300), 42);
}

// ---- Lines that end at the right edge ----

struct PripadRadku {
    // x1 starts the first line, xDalsi starts every later line, and x2 is the right edge shared by
    // all lines.
    const char* nazev;
    std::string text;
    int x1, xDalsi, x2;
    std::vector<std::string> radky;
};

class RozdelDoRadkuTest : public ::testing::TestWithParam<PripadRadku> {};

// Every character 10 units wide: a line from 0 to 100 holds ten.
TEST_P(RozdelDoRadkuTest, KazdyRadekKonciNejpozdejiNaOkrajiANicSeNeztrati) {
    Rozvrzeni r;
    const auto& p = GetParam();
    // The checks below take every line's drawn part, with trailing blanks trimmed, to end by x2,
    // and the joined lines to rebuild the trimmed text, so nothing is lost or repeated.
    const auto radky = r.t.RozdelDoRadku(p.text, p.x1, p.xDalsi, p.x2);
    EXPECT_EQ(radky, p.radky);
    std::string slozeno;
    for (std::size_t i = 0; i < radky.size(); ++i) {
        // What is drawn ends at the edge at the latest; a blank at the end of a line is not drawn.
        const int x = i == 0 ? p.x1 : p.xDalsi;
        if (const std::string inkoust = OrezZprava(radky[i]); !inkoust.empty()) {
            EXPECT_LE(x + r.meridlo.sirka({}, inkoust), p.x2) << i << ": " << radky[i];
        }
        slozeno += radky[i];
    }
    EXPECT_EQ(slozeno, OrezZprava(p.text));
}

// In these cases "aaaa bbbbb " is 110 wide but only its 100 units of ink count. From 60,
// "abcdefgh" does not fit and is not split, because a full line holds it, so the first line stays
// empty. A 25-character word fits no line and is cut 10, 10, 5. A start beyond the edge also gives
// an empty first line.
INSTANTIATE_TEST_SUITE_P(
    Pripady, RozdelDoRadkuTest,
    ::testing::Values(
        PripadRadku{"VejdeSeCely", "krátký", 0, 0, 100, {"krátký"}},
        PripadRadku{"PrazdnyBezRadku", "   ", 0, 0, 100, {}},
        PripadRadku{"PresneNaOkraj", std::string(10, 'x'), 0, 0, 100, {std::string(10, 'x')}},
        PripadRadku{"ZaPosledniMezerou", "aaaa bbbb cccc", 0, 0, 100, {"aaaa bbbb ", "cccc"}},
        PripadRadku{"MezeraTesneZaOkrajem", "aaaa bbbbb cccc", 0, 0, 100, {"aaaa bbbbb ", "cccc"}},
        PripadRadku{"PomlckaZustavaNaPrvnimRadku", "aaaaa-bbbbbbb", 0, 0, 100, {"aaaaa-", "bbbbbbb"}},
        PripadRadku{"StrednikDvojteckaTecka", "aa;bb:cc.dddddddd", 0, 0, 100, {"aa;bb:cc.", "dddddddd"}},
        PripadRadku{"CarkaNeniOddelovac", "aaaa,bbbb,cccc", 0, 0, 100, {"aaaa,bbbb,", "cccc"}},
        PripadRadku{"SlovoDelsiNezRadek",
                    std::string(25, 'x'),
                    0,
                    0,
                    100,
                    {std::string(10, 'x'), std::string(10, 'x'), std::string(5, 'x')}},
        PripadRadku{"DalsiRadkyOdLeveho", "aaaa bbbb cccc dddd eeee", 60, 0, 100, {"aaaa ", "bbbb cccc ", "dddd eeee"}},
        PripadRadku{"PrvniSlovoSeZaPopiskemNevejde", "abcdefgh ij", 60, 0, 100, {"", "abcdefgh ", "ij"}},
        PripadRadku{"KoncoveMezeryPryc", "aaaa bbbb cccc   ", 0, 0, 100, {"aaaa bbbb ", "cccc"}},
        PripadRadku{"ZnakyNeBajty", "řřřř řřřř řřřř", 0, 0, 100, {"řřřř řřřř ", "řřřř"}},
        PripadRadku{"ZacatekZaOkrajem", "aaaa bbbb", 120, 0, 100, {"", "aaaa bbbb"}}),
    [](const ::testing::TestParamInfo<PripadRadku>& i) { return std::string(i.param.nazev); });

TEST(RozdelDoRadku, PosunPosouvaIOkraj) {
    Rozvrzeni r;
    r.t.Posun = 30;
    // Drawn 30 further right, a line from 0 to 100 holds only seven characters.
    EXPECT_EQ(r.t.RozdelDoRadku("aaaaaa bbb", 0, 0, 100), (std::vector<std::string>{"aaaaaa ", "bbb"}));
}

struct PripadVyplne {
    const char* nazev;
    std::string text;
    std::string vypln;
    int pocet, x, x2;
    std::string vysledek;
};

class DoplnDoTest : public ::testing::TestWithParam<PripadVyplne> {};

TEST_P(DoplnDoTest, VyplnKonciNejpozdejiNaOkraji) {
    Rozvrzeni r;
    const auto& p = GetParam();
    // DoplnDo appends up to pocet fill characters after the text, stopping where the next would
    // pass x2. From 40, "ab" ends at 60, so four dots reach 100. From 300 to 500, 20 of the 38
    // underscores fit. Text already past the edge comes back unchanged.
    EXPECT_EQ(r.t.DoplnDo(p.text, p.vypln, p.pocet, p.x, p.x2), p.vysledek);
}

INSTANTIATE_TEST_SUITE_P(
    Pripady, DoplnDoTest,
    ::testing::Values(PripadVyplne{"VejdeSeVse", "ab", ".", 3, 0, 100, "ab..."},
                      PripadVyplne{"ZkracenoNaOkraj", "ab", ".", 50, 0, 100, "ab" + std::string(8, '.')},
                      PripadVyplne{"OdPosunuteho", "ab", ".", 50, 40, 100, "ab...."},
                      PripadVyplne{"TextSamDelsi", std::string(12, 'x'), ".", 5, 0, 100, std::string(12, 'x')},
                      PripadVyplne{"NulaTecek", "ab", ".", 0, 0, 100, "ab"},
                      PripadVyplne{"Podtrzitka", "", "_", 38, 300, 500, std::string(20, '_')},
                      PripadVyplne{"ZaOkrajemNic", "", ".", 10, 120, 100, ""}),
    [](const ::testing::TestParamInfo<PripadVyplne>& i) { return std::string(i.param.nazev); });

struct PripadRozlozeni {
    const char* nazev;
    std::string text;
    int x, x2;
    std::string vysledek;
};

class RozlozDoTest : public ::testing::TestWithParam<PripadRozlozeni> {};

// Every character 10 units wide: the blanks a sentence gets are those that still fit.
TEST_P(RozlozDoTest, VetaKonciCoNejblizOkrajiANePrejde) {
    Rozvrzeni r;
    const auto& p = GetParam();
    // RozlozDo spreads whole blanks between words so the sentence ends as close to x2 as they
    // allow. For "a  b  c" in 0..100, three letters take 30 and seven blanks split 3 then 4, the
    // later gap taking the extra. Leading blanks are kept when there is room, shrink when there is
    // not, and go entirely when even single blanks overflow; that result runs past x2.
    EXPECT_EQ(r.t.RozlozDo(p.text, p.x, p.x2), p.vysledek);
}

INSTANTIATE_TEST_SUITE_P(
    Pripady, RozlozDoTest,
    ::testing::Values(PripadRozlozeni{"MezeryRovnomerne", "a  b  c", 0, 100, "a   b    c"},
                      PripadRozlozeni{"UbraneMezery", "a      b      c", 0, 70, "a  b  c"},
                      PripadRozlozeni{"NecelaMezeraZbyde", "a b", 0, 45, "a  b"},
                      PripadRozlozeni{"OdX", "a b", 40, 100, "a    b"},
                      PripadRozlozeni{"UvodniMezeryZustanou", "  a b", 0, 100, "  a      b"},
                      PripadRozlozeni{"UvodniMezeryUstoupi", "  aaaa bbbb", 0, 100, " aaaa bbbb"},
                      PripadRozlozeni{"PrilisDlouhaSJednouMezerou", "  aaaa   bbbb   cccc", 0, 100, "aaaa bbbb cccc"},
                      PripadRozlozeni{"JedinoSlovo", " abc", 0, 100, " abc"},
                      PripadRozlozeni{"TeckyJsouSlovo", "....  clenu  je", 0, 170, "....   clenu   je"}),
    [](const ::testing::TestParamInfo<PripadRozlozeni>& i) { return std::string(i.param.nazev); });

// ---- Centring ----

TEST(TiskNaStred, CentrujePodleSirkyTextuSDiakritikou) {
    Rozvrzeni r(10, 30);  // letters with diacritics are three times as wide
    // The width is measured on the original "Čč" before the letters are replaced, so the position
    // follows the original text.
    r.t.OdstranitHacky = true;
    r.t.RadekY = 500;
    r.t.TiskNaStred(0, 200, 1900, "Čč", "", 0);
    // measured "Čč" = 60 (not "Cc" = 20): 1050 - 30
    EXPECT_EQ(r.posledni().text, "Cc");
    EXPECT_EQ(r.posledni().x, 1020);
    EXPECT_EQ(r.posledni().y, 500);

    r.t.OdstranitHacky = false;
    r.t.Posun = 7;
    r.t.TiskNaStred(0, 200, 1901, "Čab", "", 0);  // width 50, centre 200 + 1701 / 2 = 1050
    EXPECT_EQ(r.posledni().text, "Čab");
    EXPECT_EQ(r.posledni().x, 1050 + 7 - 25);
}

TEST(TiskNaStred, PolovinySeZaokrouhlujiKNule) {
    Rozvrzeni r(5, 5);
    r.t.RadekY = 100;
    // The centre is x1 + (x2 - x1) / 2 and the half width is truncated, so an odd width of 15
    // moves the start back by 7.
    r.t.TiskNaStred(0, 0, 101, "abc", "", 0);  // centre 50, width 15: 50 - 7
    EXPECT_EQ(r.posledni().x, 43);
}

// ---- Line advance and overflow ----

struct PripadKonce {
    // radky is the number of lines to advance, horni is assigned to Horni, and novyRadek and
    // pretekl are the RadekY and overflow expected afterwards.
    int radekY;
    int radky;
    bool sledovat;
    int horni;
    int novyRadek;
    bool pretekl;
};

class PretekaniTest : public ::testing::TestWithParam<PripadKonce> {};

TEST_P(PretekaniTest, PrimitivaZaznamenajiPretecenyListAleNezalomi) {
    const auto& p = GetParam();
    for (int primitivum = 0; primitivum < 3; ++primitivum) {
        Rozvrzeni r;
        VXTisk& t = r.t;
        t.Horni = p.horni;
        t.RadekY = p.radekY;
        t.SledovatKonec = p.sledovat;
        t.Strana = 4;
        t.PredchoziStrana = 4;
        // Each primitive first moves RadekY by radky × 50 (a negative count acts as 0). With
        // SledovatKonec set, reaching Dolni + Horni (2700 + horni) raises Strana by one and clears
        // SledovatKonec. PredchoziStrana stays, and the text is still drawn on the current page.
        if (primitivum == 0) t.TiskTextu(p.radky, 200, 0, "radek");
        if (primitivum == 1) t.TiskStylem(p.radky, 200, 0, "radek", "B");
        if (primitivum == 2) t.TiskNaStred(p.radky, 200, 1900, "radek", "", 0);
        SCOPED_TRACE("primitivum " + std::to_string(primitivum));
        EXPECT_EQ(t.RadekY, p.novyRadek);
        EXPECT_EQ(t.Strana, p.pretekl ? 5 : 4);
        EXPECT_EQ(t.PredchoziStrana, 4);
        EXPECT_EQ(t.SledovatKonec, p.sledovat && !p.pretekl);
        // the text is drawn on the same page, on the new line
        ASSERT_EQ(r.cil.stranky.size(), 1u);
        EXPECT_EQ(r.posledni().y, p.novyRadek);
    }
}

INSTANTIATE_TEST_SUITE_P(Pripady, PretekaniTest,
                         ::testing::Values(PripadKonce{2615, 1, true, 0, 2665, false},  // 2665 is still on the page
                                           PripadKonce{2665, 1, true, 0, 2715, true},
                                           PripadKonce{2600, 2, true, 0, 2700, true},
                                           PripadKonce{2700, 0, true, 0, 2700, true},     // no advance, still past
                                           PripadKonce{2700, -3, true, 0, 2700, true},    // negative counts as 0
                                           PripadKonce{2665, 1, false, 0, 2715, false},   // not armed
                                           PripadKonce{2715, 1, true, 100, 2765, false},  // Horni moves the limit
                                           PripadKonce{2715, 2, true, 100, 2815, true}),
                         [](const auto& i) {
                             // Test names allow only letters, digits and underscores, so a
                             // negative count is spelled "Minus".
                             const auto& p = i.param;
                             return "Y" + std::to_string(p.radekY) + "_Radku" +
                                    (p.radky < 0 ? "Minus" + std::to_string(-p.radky) : std::to_string(p.radky)) +
                                    (p.sledovat ? "" : "_Nesleduje") +
                                    (p.horni ? "_Horni" + std::to_string(p.horni) : "");
                         });

// The first call reaches 2700 and overflows once. SledovatKonec is then off, so the next two lines
// reach 2800 without moving Strana again.
TEST(Pretekani, PoPreteceniUzNesleduje) {
    Rozvrzeni r;
    r.t.RadekY = 2650;
    r.t.SledovatKonec = true;
    r.t.TiskTextu(1, 200, 0, "a");
    r.t.TiskTextu(1, 200, 0, "b");
    r.t.TiskTextu(1, 200, 0, "c");
    EXPECT_EQ(r.t.Strana, 2);
    EXPECT_EQ(r.t.PredchoziStrana, 1);
    EXPECT_EQ(r.t.RadekY, 2800);
}

// ---- Vertical and horizontal positions ----

TEST(Polohy, TiskTextuTiskStylemATiskNaStredCtouYPoSvem) {
    struct P {
        int primitivum;  // 0 TiskTextu, 1 TiskStylem, 2 TiskNaStred
        int y;
        int ocekavaneY;
    };
    for (const P& p :
         {P{0, 0, 500}, P{0, -12, 488}, P{0, 2665, 2665}, P{0, 30, 30}, P{1, 0, 500}, P{1, 12, 512}, P{1, -16, 484},
          P{2, 0, 500}, P{2, -100, 400}, P{2, 40, 540}, P{2, -500, 500}, P{2, -600, 500}}) {
        Rozvrzeni r;
        r.t.RadekY = 500;
        r.t.Posun = 15;
        if (p.primitivum == 0) r.t.TiskTextu(0, 300, p.y, "ab");
        if (p.primitivum == 1) r.t.TiskStylem(0, 300, p.y, "ab", "");
        if (p.primitivum == 2) r.t.TiskNaStred(0, 300, 320, "ab", "", p.y);  // centre 310, half width 10
        EXPECT_EQ(r.posledni().y, p.ocekavaneY) << p.primitivum << " y=" << p.y;
        EXPECT_EQ(r.posledni().x, 315) << p.primitivum;  // Posun is added
        EXPECT_EQ(r.t.RadekY, 500);
    }
}

TEST(Polohy, PosunANahradaPismenPlatiProVsechnyTriPrimitiva) {
    Rozvrzeni r;
    r.t.OdstranitHacky = true;
    r.t.RadekY = 300;
    // Each of the three calls advances one line, so RadekY goes 300, 350, 400, 450. Each drawn
    // text has its diacritics replaced.
    r.t.TiskTextu(1, 200, 0, "Čas");
    r.t.TiskStylem(1, 200, 0, "Předseda", "B");
    r.t.TiskNaStred(1, 200, 1900, "Šňůra", "", 0);
    EXPECT_EQ(test::textyStranky(r.strana()), (std::vector<std::string>{"Cas", "Predseda", "Snura"}));
    EXPECT_EQ(r.t.RadekY, 450);
}

// ---- Colour and style ----

TEST(Styl, PrvniZnakUrciStylAPoTiskuJeObycejny) {
    struct P {
        std::string styl;
        StylPisma ocekavany;
    };
    StylPisma tucne, kurziva, podtrzene, preskrtnute;
    tucne.tucne = true;
    kurziva.kurziva = true;
    podtrzene.podtrzene = true;
    preskrtnute.preskrtnute = true;
    // Only the first character chooses the style: "B" bold, "I" italic, "U" underline, "-"
    // strikethrough, so "Bold" is bold. Lower case, a blank, other letters or an empty string draw
    // plain. Both styled primitives draw in colour 0 and leave the font plain afterwards.
    for (const P& p : {P{"B", tucne}, P{"I", kurziva}, P{"U", podtrzene}, P{"-", preskrtnute}, P{"Bold", tucne},
                       P{" ", {}}, P{"x", {}}, P{"", {}}, P{"b", {}}}) {
        for (int stred = 0; stred < 2; ++stred) {
            Rozvrzeni r;
            r.t.P().Font.barva = 0x00FF00;
            if (stred)
                r.t.TiskNaStred(0, 200, 1900, "text", p.styl, 0);
            else
                r.t.TiskStylem(0, 200, 0, "text", p.styl);
            EXPECT_EQ(r.posledni().pismo.styl, p.ocekavany) << "styl '" << p.styl << "'";
            EXPECT_EQ(r.posledni().pismo.barva, 0u);
            EXPECT_EQ(r.t.P().Font.styl, StylPisma{});
        }
    }
}

TEST(Styl, TiskTextuStylNemeni) {
    Rozvrzeni r;
    r.t.P().Font.styl.tucne = true;
    r.t.P().Font.barva = 0x123456;
    // TiskTextu draws with the current style and keeps it, but still draws in colour 0.
    r.t.TiskTextu(0, 200, 0, "tučně");
    EXPECT_TRUE(r.posledni().pismo.styl.tucne);
    EXPECT_EQ(r.posledni().pismo.barva, 0u);
    EXPECT_TRUE(r.t.P().Font.styl.tucne);
}

TEST(Hvezdicky, Velikost15BezPosunuAVelikostSeVrati) {
    Rozvrzeni r;
    r.t.Posun = 50;
    r.t.OdstranitHacky = true;
    r.t.P().Font.velikost = 32;
    // The marker is the given count of asterisks plus ")", drawn at size 15 at exactly the given x
    // and y with no Posun. Afterwards the size is set to ZakladniVelikost, not back to the 32 set
    // before.
    r.t.Hvezdicky(100, 200, 2);
    EXPECT_EQ(r.posledni().text, "**)");
    EXPECT_EQ(r.posledni().x, 100);
    EXPECT_EQ(r.posledni().y, 200);
    EXPECT_EQ(r.posledni().pismo.velikost, 15);
    EXPECT_EQ(r.t.P().Font.velikost, ZakladniVelikost);
}

// ---- Font selection ----

TEST(NastavFont, RodinaPriponaARozteč) {
    struct P {
        std::string pripona, jmeno;
        std::string nazev;
        Roztec roztec;
    };
    // Only the exact name "Arial" gets variable pitch; "Arial CE" given directly gets fixed pitch.
    // "Courier" becomes "Courier New", and other names, including "arial", become "Arial". In
    // these cases, with suffix " CE" or " CEX", "Courier New" becomes "Courier New CE". Colour
    // goes to 0, dots per inch to 96, and the size is kept.
    for (const P& p :
         {P{"", "Arial", "Arial", Roztec::Promenna}, P{" CE", "Arial", "Arial CE", Roztec::Promenna},
          P{" CE", "Arial CE", "Arial CE", Roztec::Pevna}, P{"", "Courier New", "Courier New", Roztec::Pevna},
          P{" CE", "Courier New", "Courier New CE", Roztec::Pevna}, P{"", "Courier", "Courier New", Roztec::Pevna},
          P{"", "Times New Roman", "Arial", Roztec::Pevna},
          P{"", "arial", "Arial", Roztec::Pevna},  // names are compared exactly
          P{" CEX", "Courier New", "Courier New CE", Roztec::Pevna}}) {
        Rozvrzeni r;
        r.t.PriponaFontu = p.pripona;
        r.t.P().Font.barva = 0xFF;
        r.t.P().Font.velikost = 26;
        r.t.NastavFont(p.jmeno);
        EXPECT_EQ(r.t.P().Font.nazev, p.nazev) << p.pripona << "/" << p.jmeno;
        EXPECT_EQ(r.t.P().Font.roztec, p.roztec) << p.pripona << "/" << p.jmeno;
        EXPECT_EQ(r.t.P().Font.barva, 0u);
        EXPECT_EQ(r.t.P().Font.bodyNaPalec, 96);
        EXPECT_EQ(r.t.P().Font.velikost, 26);  // the size stays
    }
}

}  // namespace
}  // namespace vx::tisk
