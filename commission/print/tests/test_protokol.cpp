// The protocol of checks drawn on recorded pages with the real font engine: the steps of the
// header, the error lines and the closing, long messages, continuation pages.
#include <gtest/gtest.h>

#include <algorithm>

#include "common/tisk/pisma.h"
#include "common/tisk/tests/pomocne_tisku.h"
#include "commission/print/protokol.h"
#include "tests/podpora/protokol_ukazky.h"

namespace vx::tisk {
namespace {

using test::textyStranky;

struct Protokol {
    TZaznamyOkrsku k;
    test::ZaznamCile cil{meridlo()};
    VXTisk t{cil, meridlo(), test::pevneHodiny()};

    explicit Protokol(int chyb = 0, bool dlouha = false) {
        naplnUkazku(k, chyb, dlouha);
        k.Vysledek.T1KC_1 = 42;
    }
    void sestav(bool sHacky = true) {
        PripravProtokol(t, VstupProtokolu{k.Vysledek, k.Stanice, k.ProtokolChyb}, sHacky);
    }
    const Dokument& stranky() const { return cil.stranky; }
};

int sirka(const PrikazText& t) { return meridlo().sirka(t.pismo, t.text); }

bool zacinaNa(const std::string& s, const std::string& zacatek) { return s.rfind(zacatek, 0) == 0; }

const std::string kZahlaviSloupcu = "                      Obec    Okrsek   KČ1  Název obce";

// The error lines of a page: those that begin with a two-digit number and " - ", or with the
// five spaces of a continuation (the column header of the page excepted).
std::vector<const PrikazText*> radkyChyb(const Stranka& s) {
    std::vector<const PrikazText*> v;
    for (const auto* t : s.texty())
        if ((t->text.size() > 5 && t->text.compare(2, 3, " - ") == 0) ||
            (zacinaNa(t->text, "     ") && t->text != kZahlaviSloupcu))
            v.push_back(t);
    return v;
}

TEST(Protokol, BezChybJednaStranaPodleKroku) {
    Protokol p;
    p.sestav();
    ASSERT_EQ(p.stranky().size(), 1u);
    const Stranka& s = p.stranky()[0];
    EXPECT_EQ(textyStranky(s), (std::vector<std::string>{
                                   "List č.:  1",
                                   "PROTOKOL O KONTROLÁCH ZA OKRSEK",
                                   kZahlaviSloupcu,
                                   "Identifikace okrsku:  529303      2   42    Praha-Libuš",
                                   std::string(80, '-'),
                                   "Nebyly zjištěny žádné chyby",
                                   std::string(80, '-'),
                                   "Datum: 14.01.2023",
                                   "Čas  : 14:05",
                                   "529303 - 2 VX 1. kolo",
                               }));
    const auto texty = s.texty();
    struct Poloha {
        int x, y;
    };
    // x of the left-aligned lines and y of every line, as the steps place them
    const std::vector<Poloha> polohy{{1500, 200}, {-1, 300},  {200, 400}, {200, 450}, {200, 500},
                                     {200, 600},  {200, 700}, {200, 750}, {200, 800}, {-1, 2700}};
    for (std::size_t i = 0; i < polohy.size(); ++i) {
        EXPECT_EQ(texty[i]->y, polohy[i].y) << texty[i]->text;
        if (polohy[i].x >= 0) {
            EXPECT_EQ(texty[i]->x, polohy[i].x) << texty[i]->text;
        }
        EXPECT_EQ(texty[i]->pismo.nazev, "Courier New") << texty[i]->text;
        EXPECT_EQ(texty[i]->pismo.roztec, Roztec::Pevna);
        EXPECT_EQ(texty[i]->pismo.velikost, i == 1 ? NadpisVelikost : PaticeVelikost) << texty[i]->text;
        EXPECT_EQ(texty[i]->pismo.styl.tucne, i == 1) << texty[i]->text;
    }
    // the title centred between the edges, the footer right-aligned at the right edge
    EXPECT_NEAR(texty[1]->x + sirka(*texty[1]) / 2, 1050, 1);
    EXPECT_EQ(texty[9]->x + sirka(*texty[9]), 1900);
    EXPECT_EQ(p.cil.titulek, "VYPIS");
    EXPECT_EQ(p.cil.zacatku, 1);
    EXPECT_EQ(p.cil.koncu, 1);
    EXPECT_EQ(p.t.MericiPlatno, nullptr);  // freed at the end of the job
}

TEST(Protokol, PriponaFontuStaniceVybereCeFont) {
    Protokol p;
    p.k.Stanice.PriponaFontu = " CE";
    p.sestav();
    for (const auto* t : p.stranky()[0].texty()) EXPECT_EQ(t->pismo.nazev, "Courier New CE") << t->text;
}

TEST(Protokol, ChybyVPoradiProtokoluPoRadcich) {
    Protokol p(4);
    p.sestav();
    ASSERT_EQ(p.stranky().size(), 1u);
    const auto radky = radkyChyb(p.stranky()[0]);
    ASSERT_EQ(radky.size(), 4u);
    for (std::size_t i = 0; i < radky.size(); ++i) {
        EXPECT_EQ(radky[i]->text,
                  CisloZprava(p.k.ProtokolChyb.VratChybu(i).Chyba, 2) + " - " + p.k.ProtokolChyb.VratHlaskuParam(i));
        EXPECT_EQ(radky[i]->x, 200);
        EXPECT_EQ(radky[i]->y, 600 + 50 * static_cast<int>(i));
    }
    EXPECT_EQ(radky[0]->text, " 5 - Počet zapsaných osob je nulový ");
    EXPECT_EQ(p.stranky()[0].najdi("Nebyly zjištěny žádné chyby"), nullptr);
    EXPECT_EQ(p.stranky()[0].najdi(std::string(80, '-'))->y, 500);
    EXPECT_EQ(p.stranky()[0].najdi("Datum: 14.01.2023")->y, 600 + 50 * 4 + 100);
}

TEST(Protokol, ZpravaO150ZnacichNaViceRadcichSPetiMezerami) {
    Protokol p(1, true);
    p.sestav();
    ASSERT_EQ(p.k.ProtokolChyb.Count(), 1u);
    const std::string cela = "39 - " + p.k.ProtokolChyb.VratHlaskuParam(0);
    ASSERT_GE(pocetZnaku(cela), 150u);
    const auto radky = radkyChyb(p.stranky()[0]);
    ASSERT_GE(radky.size(), 2u);
    EXPECT_TRUE(zacinaNa(radky[0]->text, "39 - Neúplné údaje"));
    std::string spojeno;
    for (std::size_t i = 0; i < radky.size(); ++i) {
        if (i > 0) {
            EXPECT_TRUE(zacinaNa(radky[i]->text, "     ")) << radky[i]->text;
            EXPECT_NE(radky[i]->text[5], ' ') << radky[i]->text;
        }
        EXPECT_EQ(radky[i]->y, 600 + 50 * static_cast<int>(i));
        // broken within the room plus one long word
        EXPECT_LE(sirka(*radky[i]), 1700 + meridlo().sirka(radky[i]->pismo, "DlouhéSlovo")) << radky[i]->text;
        spojeno += radky[i]->text;
    }
    // nothing lost but spaces
    auto bezMezer = [](std::string s) {
        s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
        return s;
    };
    EXPECT_EQ(bezMezer(spojeno), bezMezer(cela));
    // the first part ends at a separator, which stays on the first line
    const char konec = radky[0]->text.back();
    EXPECT_TRUE(konec == ' ' || konec == '-' || konec == '.' || konec == ':' || konec == ';') << radky[0]->text;
}

TEST(Protokol, ZpravaDelsiNez80ZnakuKteraSeVejdeJeNaJednomRadku) {
    Protokol p;
    p.k.CiselnikChyb = TCisChyb({{12, "C", std::string(75, 'x')}});  // "12 - " + 75 + " " = 81 characters
    p.k.ProtokolChyb.PridejChybu(12);
    p.sestav();
    const auto radky = radkyChyb(p.stranky()[0]);
    ASSERT_EQ(radky.size(), 1u);
    EXPECT_EQ(pocetZnaku(radky[0]->text), 81u);
}

TEST(Protokol, BezHackuZpravyBezDiakritiky) {
    Protokol p(3);
    p.sestav(false);
    const auto texty = textyStranky(p.stranky()[0]);
    EXPECT_EQ(texty[1], "PROTOKOL O KONTROLACH ZA OKRSEK");
    EXPECT_EQ(texty[5], " 5 - Pocet zapsanych osob je nulovy ");
    EXPECT_NE(std::find(texty.begin(), texty.end(), "Cas  : 14:05"), texty.end());
}

TEST(Protokol, MnohoChybPokracujeNaDalsiStrane) {
    Protokol p(45);
    p.sestav();
    ASSERT_EQ(p.stranky().size(), 2u);
    const Stranka& s1 = p.stranky()[0];
    const Stranka& s2 = p.stranky()[1];
    EXPECT_EQ(textyStranky(s1)[0], "List č.:  1");
    EXPECT_EQ(textyStranky(s1)[1], "PROTOKOL O KONTROLÁCH ZA OKRSEK");
    EXPECT_EQ(textyStranky(s2)[0], "List č.:  2");
    EXPECT_EQ(textyStranky(s2)[1], "PROTOKOL O KONTROLÁCH ZA OKRSEK - pokračování");
    EXPECT_EQ(s2.najdi("List č.:  2")->x, 1500);
    EXPECT_EQ(s2.najdi("List č.:  2")->y, 200);
    // the header is repeated in full
    EXPECT_NE(s2.najdi("Identifikace okrsku:  529303      2   42    Praha-Libuš"), nullptr);

    const auto r1 = radkyChyb(s1), r2 = radkyChyb(s2);
    EXPECT_EQ(r1.size() + r2.size(), 45u);
    ASSERT_FALSE(r2.empty());
    // page 1 is filled up to the line that overflowed; page 2 goes on below its header
    EXPECT_EQ(r1.back()->y, 2700);
    EXPECT_EQ(r2.front()->y, 600);
    EXPECT_EQ(r2.front()->text, CisloZprava(p.k.ProtokolChyb.VratChybu(r1.size()).Chyba, 2) + " - " +
                                    p.k.ProtokolChyb.VratHlaskuParam(r1.size()));
    // date, time and footer after the last error, on the last page only
    for (const char* t : {"Datum: 14.01.2023", "Čas  : 14:05", "529303 - 2 VX 1. kolo"}) {
        EXPECT_EQ(s1.najdi(t), nullptr) << t;
        ASSERT_NE(s2.najdi(t), nullptr) << t;
    }
    EXPECT_GT(s2.najdi("Datum: 14.01.2023")->y, r2.back()->y);
}

// Whatever the number of errors, the closing lines stay above the footer line of the last
// page: when they would run past it, they go to a continuation page.
TEST(Protokol, ZaverNikdyNezasahujeDoPaticky) {
    for (int chyb = 36; chyb <= 48; ++chyb) {
        Protokol p(chyb);
        p.sestav();
        const Stranka& posledni = p.stranky().back();
        SCOPED_TRACE("chyb: " + std::to_string(chyb));
        for (const char* t : {"Datum: 14.01.2023", "Čas  : 14:05"}) {
            const PrikazText* radek = posledni.najdi(t);
            ASSERT_NE(radek, nullptr);
            EXPECT_LE(radek->y, 2665);
        }
        std::size_t celkem = 0;
        for (std::size_t i = 0; i < p.stranky().size(); ++i) {
            celkem += radkyChyb(p.stranky()[i]).size();
            EXPECT_EQ(textyStranky(p.stranky()[i])[0], "List č.: " + CisloZprava(static_cast<int>(i) + 1, 2));
        }
        EXPECT_EQ(celkem, static_cast<std::size_t>(chyb));
    }
}

TEST(Protokol, TextPatickyZCislaObceOkrskuAKola) {
    Protokol p;
    p.k.Vysledek.Obec = 500011;
    p.k.Vysledek.Okrsek = 1003;
    p.k.Vysledek.Kolo = 2;
    p.t.PripravTisk();
    EXPECT_EQ(TextPatickyProtokolu(p.t, p.k.Vysledek), "500011 - 1003 VX 2. kolo");
}

}  // namespace
}  // namespace vx::tisk
