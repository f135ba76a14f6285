// The error catalogue and the error protocol.
#include <gtest/gtest.h>

#include "commission/checks/chyby.h"
#include "common/chyby_io.h"
#include "common/text1250.h"
#include "commission/checks/tests/pripravek_kontrol.h"

namespace vx::test {
namespace {

// Number 13 appears twice so that the lookup test can show which record wins.
TCisChyb ukazkovyCiselnik() {
    return TCisChyb({{5, "P", "Nejsou zapsané osoby"},
                     {13, "C", "Kandidát má více hlasů než je platných"},
                     {96, "U", "Počet zapsaných voličů se liší od počtu v seznamu"},
                     {13, "C", "Druhý záznam téhož čísla"}});
}

TEST(CiselnikChyb, NajdiChybuVraciPrvniZaznamSCislem) {
    const TCisChyb c = ukazkovyCiselnik();
    EXPECT_EQ(c.NajdiChybu(13).ZkrText, "Kandidát má více hlasů než je platných");
    EXPECT_EQ(c.NajdiChybu(5).TypChyby, "P");
}

TEST(CiselnikChyb, NeznameCisloDaVychoziZaznam) {
    const TCisChyb c = ukazkovyCiselnik();
    // The numbers include values absent from the catalogue and values outside the two-digit range
    // on either side.
    for (const int cislo : {-1, 0, 39, 1000}) {
        const TChybaInfo i = c.NajdiChybu(cislo);
        EXPECT_EQ(i.Chyba, -1) << cislo;
        EXPECT_EQ(i.TypChyby, "") << cislo;
        EXPECT_EQ(i.ZkrText, "Chyba nenalezena") << cislo;
    }
}

// The file is written in lower case, yet Nacti finds it.
TEST(CiselnikChyb, NacteniZeSouboruBezOhleduNaVelikostPismen) {
    test::DocasnaSlozka d;
    zapisChybaInfo(d.cesta() / "cischyb.rcd", std::vector<TChybaInfo>{{71, "B", "Záznam byl změněn"}});
    const TCisChyb c = TCisChyb::Nacti(d.cesta());
    EXPECT_EQ(c.Count(), 1u);
    EXPECT_EQ(c.NajdiChybu(71).ZkrText, "Záznam byl změněn");
}

TEST(CiselnikChyb, PrazdnySouborDaPrazdnyCiselnik) {
    test::DocasnaSlozka d;
    // An empty but present file is not an error: it gives zero records and every lookup falls back
    // to the default entry.
    std::ofstream(d.cesta() / "CISCHYB.RCD").close();
    const TCisChyb c = TCisChyb::Nacti(d.cesta());
    EXPECT_EQ(c.Count(), 0u);
    EXPECT_EQ(c.NajdiChybu(5).ZkrText, "Chyba nenalezena");
}

TEST(CiselnikChyb, ChybejiciSouborHlasiChybuIO) {
    test::DocasnaSlozka d;
    EXPECT_THROW(TCisChyb::Nacti(d.cesta()), ChybaIO);
}

TEST(Chyba, AsString) {
    const struct {
        int cislo;
        std::string param, ocekavano;
    } pripady[] = {
        {5, "", " 5"},
        {13, "(kand. č. 2)", "13(kand. č. 2)"},
        {39, "Nalezené problémy: x", "39Nalezené problémy: x"},
        {123, "", "123"},
        {-1, "", "-1"},
    };
    // Numbers below 10 get a leading blank to fill two characters; wider and negative numbers are
    // written as they are, and the parameter is appended directly.
    for (const auto& p : pripady) EXPECT_EQ((TChyba{p.cislo, p.param}.AsString()), p.ocekavano);
}

TEST(PorovnaniUtf16, PodleKodovychJednotekBezJazykovychPravidel) {
    // The blank (U+0020) sorts before any digit, and "10" sorts before "2" because '1' < '2'.
    EXPECT_TRUE(mensiUtf16(" 5", "13"));
    EXPECT_TRUE(mensiUtf16("13(kand. č. 10)", "13(kand. č. 2)"));
    EXPECT_TRUE(mensiUtf16("z", "č"));  // U+007A before U+010D, unlike Czech collation
    EXPECT_TRUE(mensiUtf16("Z", "a"));  // upper case before lower case
    EXPECT_TRUE(mensiUtf16("ab", "abc"));
    EXPECT_FALSE(mensiUtf16("abc", "abc"));
    EXPECT_FALSE(mensiUtf16("č", "z"));
}

// Builds a protocol over the sample catalogue; klice lists its entries in stored order as number
// plus parameter.
struct ProtokolTest : ::testing::Test {
    TCisChyb ciselnik = ukazkovyCiselnik();
    TChybProt prot{ciselnik};

    std::vector<std::string> klice() const {
        std::vector<std::string> out;
        for (std::size_t i = 0; i < prot.Count(); ++i) out.push_back(prot.VratChybu(i).AsString());
        return out;
    }
};

TEST_F(ProtokolTest, PoradiPodlePrikladu) {
    prot.PridejChybu(13, "(kand. č. 2)");
    prot.PridejChybu(13, "(kand. č. 10)");
    prot.PridejChybu(5, "");
    // The protocol is kept sorted by its key strings, not by insertion order.
    EXPECT_EQ(klice(), (std::vector<std::string>{" 5", "13(kand. č. 10)", "13(kand. č. 2)"}));
}

TEST_F(ProtokolTest, StejneZaznamySeNeslucuji) {
    prot.PridejChybu(98, "(kand. č. 3)");
    prot.PridejChybu(96, "(1000)");
    prot.PridejChybu(98, "(kand. č. 3)");
    prot.PridejChybu(5);
    prot.PridejChybu(5);
    // Equal entries each keep their own place in the protocol.
    EXPECT_EQ(klice(), (std::vector<std::string>{" 5", " 5", "96(1000)", "98(kand. č. 3)", "98(kand. č. 3)"}));
}

TEST_F(ProtokolTest, ZaznamyVzdySerazene) {
    const int cisla[] = {39, 7, 91, 13, 2, 64, 13, 10, 98, 1};
    // Only the two 13s get a parameter, and c % 7 makes both of them "(kand. č. 6)".
    for (const int c : cisla) prot.PridejChybu(c, c == 13 ? "(kand. č. " + std::to_string(c % 7) + ")" : "");
    const auto k = klice();
    ASSERT_EQ(k.size(), std::size(cisla));
    // Checks that each key is not less than the one before, which makes the order non-decreasing.
    for (std::size_t i = 1; i < k.size(); ++i) EXPECT_FALSE(mensiUtf16(k[i], k[i - 1])) << k[i - 1] << " / " << k[i];
}

TEST_F(ProtokolTest, HlaskyZCiselniku) {
    prot.PridejChybu(96, "(1000)");
    prot.PridejChybu(5);
    // 77 is not in the catalogue, so its message falls back to the default text.
    prot.PridejChybu(77, "x");
    EXPECT_EQ(prot.VratHlasku(0), "Nejsou zapsané osoby");
    EXPECT_EQ(prot.VratHlaskuParam(0), "Nejsou zapsané osoby ");  // the blank stays without a parameter
    EXPECT_EQ(prot.VratHlaskuParam(1), "Chyba nenalezena x");
    EXPECT_EQ(prot.VratHlaskuParam(2), "Počet zapsaných voličů se liší od počtu v seznamu (1000)");
}

TEST_F(ProtokolTest, ParametrV8BitovePodobeOriznutyNa200Znaku) {
    std::string dlouhy;
    // 250 characters alternate between "a" and "ř". The first 200 characters are therefore 100 of
    // each, which is 300 bytes in UTF-8 because ř takes two bytes.
    for (int i = 0; i < 250; ++i) dlouhy += i % 2 ? "ř" : "a";
    prot.PridejChybu(39, dlouhy);
    // The euro sign survives the 8-bit round trip, while the emoji and the snowman have no 8-bit
    // form and become "?".
    prot.PridejChybu(40, "Znak € je, znak 😀 ani ☃ ne");
    EXPECT_EQ(prot.VratChybu(0).Param, dlouhy.substr(0, 300));  // 100 × "a" + 100 × "ř" (2 bytes each)
    EXPECT_EQ(delkaZnaku(prot.VratChybu(0).Param), 200u);
    EXPECT_EQ(prot.VratChybu(1).Param, "Znak € je, znak ? ani ? ne");
}

TEST_F(ProtokolTest, ClearAMimoRozsah) {
    prot.PridejChybu(5);
    // Index 1 is past the single entry; after Clear, even index 0 throws.
    EXPECT_THROW(prot.VratChybu(1), std::out_of_range);
    prot.Clear();
    EXPECT_EQ(prot.Count(), 0u);
    EXPECT_THROW(prot.VratHlasku(0), std::out_of_range);
}

}  // namespace
}  // namespace vx::test
