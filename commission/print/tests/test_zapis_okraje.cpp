// The record of the vote with the longest values every field allows: nothing is drawn past
// the right edge, the fixed captions of the form included, every character of every value is on
// the pages, no two texts overlap (values stand only on dots), and every footer tells the
// number of sheets really printed. Measured both with the fonts that print and with a fixed
// width for every character.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "common/tisk/pisma.h"
#include "common/tisk/tests/pomocne_tisku.h"
#include "commission/print/tests/zaznamzapisu.h"
#include "commission/print/zapis.h"
#include "tests/podpora/zapis_ukazky.h"

namespace vx::tisk {
namespace {

using test::pevneHodiny;
using test::PevneMeridlo;
using test::ZaznamZapisu;

constexpr int kPravy = 1900;

bool vypln(char c) { return c == ' ' || c == '.' || c == '_'; }
bool jenVypln(std::string_view s) { return std::all_of(s.begin(), s.end(), vypln); }

// The inked stretches of a text: its runs of characters other than blanks, dots and
// underscores, each as a box on the page.
struct Box {
    int x1, x2, y1, y2;
    const PrikazText* text;
    std::string cast;
};

std::vector<Box> inkoust(Meridlo& m, const PrikazText& t) {
    std::vector<Box> v;
    const std::string& s = t.text;
    const int vyska = vyskaPisma(t.pismo);
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && vypln(s[i])) ++i;
        const std::size_t od = i;
        while (i < s.size() && !vypln(s[i])) ++i;
        if (i > od)
            v.push_back({t.x + m.sirka(t.pismo, s.substr(0, od)), t.x + m.sirka(t.pismo, s.substr(0, i)), t.y,
                         t.y + vyska, &t, s.substr(od, i - od)});
    }
    return v;
}

// The right end of what a text inks (trailing blanks are not drawn).
int konecInkoustu(Meridlo& m, const PrikazText& t) { return t.x + m.sirka(t.pismo, OrezZprava(t.text)); }

// Whether the value is composed of drawn texts that follow one another in drawing order
// (texts of dots alone are the lines it stands on and do not count).
bool slozenaHodnota(const Dokument& d, const std::string& hodnota) {
    std::vector<const std::string*> casti;
    for (const Stranka& st : d)
        for (const auto* t : st.texty())
            if (!jenVypln(t->text) && hodnota.find(t->text) != std::string::npos) casti.push_back(&t->text);
    // Depth-first over the pieces: a short piece may also stand alone elsewhere.
    std::function<bool(std::size_t, std::size_t)> dal = [&](std::size_t pozice, std::size_t od) {
        if (pozice == hodnota.size()) return true;
        for (std::size_t i = od; i < casti.size(); ++i)
            if (hodnota.compare(pozice, casti[i]->size(), *casti[i]) == 0 && dal(pozice + casti[i]->size(), i + 1))
                return true;
        return false;
    };
    return !hodnota.empty() && dal(0, 0);
}

struct Pripad {
    const char* nazev;
    bool zvlastni;
    int clenu;           // -1: the 40 members of the sample
    bool skutecnaPisma;  // the fonts that print, or 10 units for every character
    bool sHacky;
    bool maximum = true;  // the longest values, or the sample precinct as it is
};

class ZapisMaximumTest : public ::testing::TestWithParam<Pripad> {
protected:
    void SetUp() override {
        const Pripad& p = GetParam();
        u = p.maximum ? ukazkaZapisuMaximum(p.zvlastni) : p.zvlastni ? ukazkaZapisuZvlastni() : ukazkaZapisuOkrsku();
        if (p.clenu >= 0) u->k.Komise.resize(static_cast<std::size_t>(p.clenu), u->k.Komise.front());
        m = p.skutecnaPisma ? static_cast<Meridlo*>(&meridlo()) : &pevne;
        cil = std::make_unique<ZaznamZapisu>(*m);
        VXTisk t(*cil, *m, pevneHodiny());
        ParametryZapisu par;
        par.Nahled = true;
        par.SHacky = p.sHacky;
        par.Zvlastni = p.zvlastni;
        TiskZapisu(t, *cil, u->vstup(), par);
        ASSERT_EQ(cil->dokumenty.size(), 1u);
    }
    const Dokument& d() const { return cil->dokumenty.front(); }
    std::string tisk(const std::string& s) const { return TextBezHacku(OrezZprava(s), !GetParam().sHacky); }

    std::unique_ptr<UkazkaZapisu> u;
    PevneMeridlo pevne;
    Meridlo* m = nullptr;
    std::unique_ptr<ZaznamZapisu> cil;
};

TEST_P(ZapisMaximumTest, NicNekonciZaPravymOkrajem) {
    for (std::size_t i = 0; i < d().size(); ++i)
        for (const auto* t : d()[i].texty())
            EXPECT_LE(konecInkoustu(*m, *t), kPravy) << "strana " << i + 1 << ": „" << t->text << "“";
}

TEST_P(ZapisMaximumTest, KazdyZnakKazdeHodnotyJeVytisten) {
    const THlasovani& h = u->k.Hlasovani;
    const TStanice& s = u->k.Stanice;
    std::vector<std::string> hodnoty = {GetParam().zvlastni ? OrezZprava(s.Nazev) + "," : s.Nazev,
                                        s.NazevOkresu,
                                        u->DnyVoleb,
                                        h.Zahajeno1,
                                        h.Ukonceno1,
                                        h.Zahajeno2,
                                        h.Ukonceno2,
                                        h.OdrocenoD,
                                        h.OdrocenoH,
                                        h.OdrocenoM,
                                        h.DuvodOdroc,
                                        h.ProdlouzD,
                                        h.ProdlouzH,
                                        h.ProdlouzM,
                                        h.DuvodProdl,
                                        h.PrerusD,
                                        h.PrerusOd,
                                        h.PrerusDo,
                                        h.DuvodPrer,
                                        h.StizListu,
                                        h.ClenuOVKC,
                                        h.ClenuOVKP,
                                        h.Ostatni,
                                        h.Zapisovat};
    if (!GetParam().zvlastni) hodnoty.push_back(h.PoverPred);
    for (const auto& c : u->k.Komise) hodnoty.push_back(c);
    for (const auto& hodnota : hodnoty)
        if (!tisk(hodnota).empty()) {  // an empty field prints nothing
            EXPECT_TRUE(slozenaHodnota(d(), tisk(hodnota))) << "chybí „" << tisk(hodnota) << "“";
        }
    // A candidate is printed whole, or given names and surname on two lines, or the initial of
    // the given names and the whole surname when the name is too long for its column.
    for (int k = 0; k < u->PocetKandidatu; ++k) {
        const TKandidat& kand = u->k.Kandidati[static_cast<std::size_t>(k)];
        if (kand.Jmeno.starts_with("-")) continue;
        const std::string jmeno = tisk(kand.Jmeno), prijmeni = tisk(kand.Prijmeni);
        EXPECT_TRUE(slozenaHodnota(d(), jmeno + " " + prijmeni) ||
                    (slozenaHodnota(d(), jmeno) && slozenaHodnota(d(), prijmeni)) ||
                    slozenaHodnota(d(), prvniZnaky(jmeno, 1) + ". " + prijmeni))
            << "chybí „" << jmeno << " " << prijmeni << "“";
    }
}

TEST_P(ZapisMaximumTest, TextySeNeprekryvajiHodnotyStojiJenNaTeckach) {
    for (std::size_t i = 0; i < d().size(); ++i) {
        std::vector<Box> boxy;
        for (const auto* t : d()[i].texty())
            for (const Box& b : inkoust(*m, *t)) boxy.push_back(b);
        for (std::size_t a = 0; a < boxy.size(); ++a)
            for (std::size_t b = a + 1; b < boxy.size(); ++b) {
                const Box &p = boxy[a], &q = boxy[b];
                if (p.text == q.text) continue;
                const bool prekryv = p.x1 < q.x2 && q.x1 < p.x2 && p.y1 < q.y2 && q.y1 < p.y2;
                EXPECT_FALSE(prekryv) << "strana " << i + 1 << ": „" << p.cast << "“ z „" << p.text->text << "“ a „"
                                      << q.cast << "“ z „" << q.text->text << "“";
            }
    }
}

TEST_P(ZapisMaximumTest, PatickaUdavaVytistenePocetListu) {
    const std::string celkem = std::to_string(d().size());
    for (std::size_t i = 0; i < d().size(); ++i) {
        const std::string ocekavana = " Strana: " + std::to_string(i + 1) + "/" + celkem + " VX";
        EXPECT_NE(d()[i].najdi(ocekavana), nullptr) << ocekavana;
    }
}

INSTANTIATE_TEST_SUITE_P(Formulare, ZapisMaximumTest,
                         ::testing::Values(Pripad{"T1a_40clenu_pisma", false, -1, true, true},
                                           Pripad{"T1b_40clenu_pisma", true, -1, true, true},
                                           Pripad{"T1a_12clenu_pisma", false, 12, true, true},
                                           Pripad{"T1a_bezClenu_pisma", false, 0, true, true},
                                           Pripad{"T1a_bezHacku_pisma", false, -1, true, false},
                                           Pripad{"T1a_40clenu_pevnaSirka", false, -1, false, true},
                                           Pripad{"T1b_12clenu_pevnaSirka", true, 12, false, true},
                                           Pripad{"UkazkaT1a_pisma", false, -1, true, true, false},
                                           Pripad{"UkazkaT1b_pisma", true, -1, true, true, false},
                                           Pripad{"UkazkaT1a_pevnaSirka", false, -1, false, true, false}),
                         [](const ::testing::TestParamInfo<Pripad>& i) { return std::string(i.param.nazev); });

// ---- Single faults with the fonts that print ----

std::unique_ptr<ZaznamZapisu> sestav(const UkazkaZapisu& u, Meridlo& m = meridlo()) {
    auto cil = std::make_unique<ZaznamZapisu>(m);
    VXTisk t(*cil, m, pevneHodiny());
    ParametryZapisu par;
    par.Nahled = true;
    par.Zvlastni = zvlastniZapis(u.k.Stanice);
    TiskZapisu(t, *cil, u.vstup(), par);
    return cil;
}

// The drawn pieces of a value, in drawing order (the first piece starts it, each further one
// continues it).
std::vector<const PrikazText*> castiHodnoty(const Dokument& d, const std::string& hodnota) {
    std::vector<const PrikazText*> v;
    std::size_t pozice = 0;
    for (const Stranka& st : d)
        for (const auto* t : st.texty()) {
            if (jenVypln(t->text) || pozice >= hodnota.size()) continue;
            if (hodnota.compare(pozice, t->text.size(), t->text) == 0 && (pozice > 0 || t->text.size() > 3)) {
                v.push_back(t);
                pozice += t->text.size();
            }
        }
    return v;
}

struct DlouhyText {
    const char* nazev;
    std::string THlasovani::*pole;
    std::size_t delka;
};

class DlouhyTextTest : public ::testing::TestWithParam<DlouhyText> {};

// A reason or a text of others present or of the member handing over, as long as its field
// allows or just short of the length that switches a reason to the small size: whole, nothing
// past the right edge, and the normal size only while the text takes its own line and one
// more.
TEST_P(DlouhyTextTest, CelyANicZaOkrajem) {
    const DlouhyText& p = GetParam();
    auto u = ukazkaZapisuOkrsku();
    const std::string text = naDelku(
        "zatopení suterénu školy po přívalovém dešti, čekání na příjezd pohotovosti distributora "
        "elektřiny a na náhradní osvětlení volební místnosti; ",
        p.delka);
    u->k.Hlasovani.Prodlouzeno = "B";  // every reason is printed
    u->k.Hlasovani.*p.pole = text;
    const auto cil = sestav(*u);
    const Dokument& d = cil->dokumenty.front();
    const auto casti = castiHodnoty(d, text);
    std::string slozeno;
    for (const auto* c : casti) {
        slozeno += c->text;
        EXPECT_LE(konecInkoustu(meridlo(), *c), kPravy) << c->text;
        if (c->pismo.velikost == PaticeVelikost) {
            EXPECT_LE(casti.size(), 2u) << "normální velikost jen na vlastním a jednom dalším řádku";
        }
    }
    EXPECT_EQ(slozeno, text);
    for (const auto* c : casti) EXPECT_EQ(c->pismo.velikost, casti.front()->pismo.velikost);
    // Every piece after the first stands at the left edge, each on a line of its own.
    for (std::size_t i = 1; i < casti.size(); ++i) {
        EXPECT_EQ(casti[i]->x, 200);
        EXPECT_GT(casti[i]->y, casti[i - 1]->y);
    }
}

INSTANTIATE_TEST_SUITE_P(Pole, DlouhyTextTest,
                         ::testing::Values(DlouhyText{"DuvodOdroc156", &THlasovani::DuvodOdroc, 156},
                                           DlouhyText{"DuvodOdroc160", &THlasovani::DuvodOdroc, 160},
                                           DlouhyText{"DuvodOdroc161", &THlasovani::DuvodOdroc, 161},
                                           DlouhyText{"DuvodOdroc200", &THlasovani::DuvodOdroc, 200},
                                           DlouhyText{"DuvodProdl60", &THlasovani::DuvodProdl, 60},
                                           DlouhyText{"DuvodProdl156", &THlasovani::DuvodProdl, 156},
                                           DlouhyText{"DuvodProdl200", &THlasovani::DuvodProdl, 200},
                                           DlouhyText{"DuvodPrer156", &THlasovani::DuvodPrer, 156},
                                           DlouhyText{"DuvodPrer200", &THlasovani::DuvodPrer, 200},
                                           DlouhyText{"Ostatni60", &THlasovani::Ostatni, 60},
                                           DlouhyText{"Ostatni120", &THlasovani::Ostatni, 120},
                                           DlouhyText{"Ostatni197", &THlasovani::Ostatni, 197},
                                           DlouhyText{"Ostatni200", &THlasovani::Ostatni, 200},
                                           DlouhyText{"PoverPred40", &THlasovani::PoverPred, 40},
                                           DlouhyText{"PoverPred120", &THlasovani::PoverPred, 120},
                                           DlouhyText{"PoverPred200", &THlasovani::PoverPred, 200}),
                         [](const ::testing::TestParamInfo<DlouhyText>& i) { return std::string(i.param.nazev); });

// The sentences that the form spreads over their line with runs of blanks end at the right
// edge: not past it, and not short of it by a blank or more (they end where the dotted lines do).
TEST(ZapisOkraje, RozlozeneVetyKonciNaPravemOkraji) {
    for (const bool zvlastni : {false, true}) {
        auto u = zvlastni ? ukazkaZapisuZvlastni() : ukazkaZapisuOkrsku();
        const auto cil = sestav(*u);
        // the first and the last word of each
        const std::pair<std::string, std::string> vety[] = {{"okrskové", "nebo"},      {"zvláštní", "nebo"},
                                                            {"oznámení.", "na"},       {"Z", "přítomno"},
                                                            {"Zápis", "nadpoloviční"}, {"Člen", "územně"}};
        std::vector<std::string> nalezene;
        for (const Stranka& st : cil->dokumenty.front())
            for (const auto* t : st.texty()) {
                const std::string veta = orez(t->text);
                const auto v = std::find_if(std::begin(vety), std::end(vety), [&](const auto& p) {
                    return veta.starts_with(p.first + " ") && veta.ends_with(" " + p.second);
                });
                if (v == std::end(vety)) continue;
                nalezene.push_back(v->second);
                const int mezera = meridlo().sirka(t->pismo, " ");
                EXPECT_LE(konecInkoustu(meridlo(), *t), kPravy) << t->text;
                EXPECT_GT(konecInkoustu(meridlo(), *t), kPravy - mezera) << t->text;
            }
        // T/1b has no paragraph of the member handing the record over
        EXPECT_EQ(nalezene.size(), zvlastni ? 4u : 5u) << ::testing::PrintToString(nalezene);
    }
}

TEST(ZapisOkraje, TeckyDruhehoRadkuKonciPredProbehloVeDnech) {
    auto u = ukazkaZapisuOkrsku();
    const auto cil = sestav(*u);
    const Stranka& p1 = cil->dokumenty.front()[0];
    const PrikazText* probehlo = p1.najdi(" proběhlo ve dnech");
    ASSERT_NE(probehlo, nullptr);
    const PrikazText* tecky = nullptr;
    for (const auto* t : p1.texty())
        if (t->y == probehlo->y && t->text.find("  okres  ") != std::string::npos) tecky = t;
    ASSERT_NE(tecky, nullptr);
    EXPECT_LE(tecky->x + meridlo().sirka(tecky->pismo, tecky->text), probehlo->x);
    EXPECT_EQ(probehlo->x + meridlo().sirka(probehlo->pismo, probehlo->text), kPravy);
}

TEST(ZapisOkraje, DlouhyNazevZvlastnihoOkrskuPokracujeNaDalsimRadku) {
    auto u = ukazkaZapisuZvlastni();
    u->k.Stanice.Nazev = "Velvyslanectví ČR, Nové Město nad Metují";  // 40 characters
    ASSERT_EQ(pocetZnaku(u->k.Stanice.Nazev), 40u);
    const auto cil = sestav(*u);
    const Stranka& p1 = cil->dokumenty.front()[0];
    const auto casti = castiHodnoty(cil->dokumenty.front(), u->k.Stanice.Nazev + ",");
    ASSERT_EQ(casti.size(), 2u);
    EXPECT_EQ(casti[0]->text + casti[1]->text, u->k.Stanice.Nazev + ",");
    EXPECT_EQ(casti[1]->x, 200);
    EXPECT_EQ(casti[1]->y, casti[0]->y + 50);
    // The country follows the rest of the name on its line.
    const PrikazText* zeme = p1.najdi("Rakouská republika");
    ASSERT_NE(zeme, nullptr);
    EXPECT_EQ(zeme->y, casti[1]->y);
    EXPECT_GT(zeme->x, konecInkoustu(meridlo(), *casti[1]));
}

TEST(ZapisOkraje, PrazdnyRadekKandidataKonciNaOkrajiSloupce) {
    auto u = ukazkaZapisuOkrsku();
    const auto cil = sestav(*u);
    const Stranka& p2 = cil->dokumenty.front()[1];
    int radku = 0;
    for (const auto* t : p2.texty()) {
        if (t->text.empty() || t->text.find_first_not_of('_') != std::string::npos) continue;
        ++radku;
        const int konecSloupce = t->x < 1040 ? 746 : 1586;  // X2 and X6
        EXPECT_LE(t->x + meridlo().sirka(t->pismo, t->text), konecSloupce) << t->x;
        EXPECT_GE(t->x + meridlo().sirka(t->pismo, t->text + "_"), konecSloupce) << "končí dřív, než musí";
    }
    EXPECT_EQ(radku, 13);
}

}  // namespace
}  // namespace vx::tisk
