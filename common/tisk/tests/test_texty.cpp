// The text helpers of the layout: repeating, right-aligned numbers, trimming, plain letters,
// rounding halves to even, and characters of UTF-8 texts.
#include <gtest/gtest.h>

#include "common/tisk/vxtisk.h"

namespace vx::tisk {
namespace {

// One parameter row: the number, the field width, and the exact text expected.
struct PripadCisla {
    std::int64_t cislo;
    int n;
    std::string ocekavano;
};

class CisloZpravaTest : public ::testing::TestWithParam<PripadCisla> {};

// The field is padded on the left, and a number wider than the field loses its leading digits,
// e.g. 123456 in width 3 gives "456".
TEST_P(CisloZpravaTest, ZarovnaVpravoAUrizneZleva) {
    const auto& p = GetParam();
    EXPECT_EQ(CisloZprava(p.cislo, p.n), p.ocekavano);
}

INSTANTIATE_TEST_SUITE_P(
    Pripady, CisloZpravaTest,
    ::testing::Values(PripadCisla{7, 3, "  7"}, PripadCisla{123456, 3, "456"}, PripadCisla{1, 2, " 1"},
                      PripadCisla{12, 2, "12"}, PripadCisla{529303, 5, "29303"}, PripadCisla{0, 1, "0"},
                      PripadCisla{-5, 3, " -5"}, PripadCisla{5, 0, ""}, PripadCisla{42, 6, "    42"}),
    [](const auto& i) {
        const auto c = i.param.cislo;
        // Parameterized test names may only hold letters, digits and underscores, so a minus sign
        // is spelled as "Minus".
        return "Cislo" + (c < 0 ? "Minus" + std::to_string(-c) : std::to_string(c)) + "Na" + std::to_string(i.param.n);
    });

// Only trailing spaces go; leading spaces, tabs and a multi-byte last letter stay.
TEST(OrezZprava, OdstraniJenMezeryVpravo) {
    EXPECT_EQ(OrezZprava("   "), "");
    EXPECT_EQ(OrezZprava(""), "");
    EXPECT_EQ(OrezZprava("  Praha  "), "  Praha");
    EXPECT_EQ(OrezZprava("Praha\t "), "Praha\t");  // only the space character counts
    EXPECT_EQ(OrezZprava("Libuš"), "Libuš");
}

// Zero and negative counts both give an empty string, not an error.
TEST(Opakuj, OpakujeAProNekladnePocetVraciPrazdny) {
    EXPECT_EQ(Opakuj("-", 5), "-----");
    EXPECT_EQ(Opakuj("ab", 3), "ababab");
    EXPECT_EQ(Opakuj("x", 0), "");
    EXPECT_EQ(Opakuj("x", -2), "");
    EXPECT_EQ(Opakuj("*", 2) + ")", "**)");
}

// Each accented letter of the table maps to its plain ASCII letter, in both cases.
TEST(BezHacku, KazdePismenoTabulky) {
    const std::string s = "ÁÄÉËĚÍÓÖÚÜŮÝČĎŇŘŠŤŽáäéëěíóöúüůýčďňřšťž";
    EXPECT_EQ(TextBezHacku(s, true), "AAEEEIOOUUUYCDNRSTZaaeeeioouuuycdnrstz");
}

TEST(BezHacku, VetaZapisuAZnakyMimoTabulkuZustanou) {
    EXPECT_EQ(TextBezHacku("Předseda komise zahájil hlasování první den volby v ", true),
              "Predseda komise zahajil hlasovani prvni den volby v ");
    // Letters outside the table, such as the Slovak ones, ß and €, pass through unchanged.
    EXPECT_EQ(TextBezHacku("Ľubica, ĺ, ô, ß, €, 12:30", true), "Ľubica, ĺ, ô, ß, €, 12:30");
}

TEST(BezHacku, VypnuteNeboPrazdneBezZmeny) {
    EXPECT_EQ(TextBezHacku("Předseda", false), "Předseda");
    EXPECT_EQ(TextBezHacku("", true), "");
}

// A code point outside the table comes back as its own UTF-8 text.
TEST(BezHacku, ZnakBezHackuVraciPismeno) {
    EXPECT_EQ(ZnakBezHacku(U'Ř'), "R");
    EXPECT_EQ(ZnakBezHacku(U'ů'), "u");
    EXPECT_EQ(ZnakBezHacku(U'x'), "x");
    EXPECT_EQ(ZnakBezHacku(U'Ľ'), "Ľ");
}

TEST(ZaokrouhleniNaSude, PolovinyKSudemu) {
    // 1.02 x 25 = 25.5 -> 26, 1.02 x 75 = 76.5 -> 76, 1.13 x 50 = 56.5 -> 56, 1.13 x 150 = 169.5 -> 170
    EXPECT_EQ(zaokrouhliNaSude(102 * 25, 100), 26);
    EXPECT_EQ(zaokrouhliNaSude(102 * 75, 100), 76);
    EXPECT_EQ(zaokrouhliNaSude(113 * 50, 100), 56);
    EXPECT_EQ(zaokrouhliNaSude(113 * 150, 100), 170);
    EXPECT_EQ(zaokrouhliNaSude(102 * 10, 100), 10);  // 10.2
    EXPECT_EQ(zaokrouhliNaSude(113 * 10, 100), 11);  // 11.3
    EXPECT_EQ(zaokrouhliNaSude(102 * 49, 100), 50);  // 49.98
    // Trace: -5/2 truncates to q=-2, r=-1, floors to q=-3, r=1; 2r equals 2 and q is odd, so the
    // result is -2.
    EXPECT_EQ(zaokrouhliNaSude(-5, 2), -2);          // -2.5
}

TEST(ZnakyUtf8, PocitaZnakyNeBajty) {
    // "Č" takes two bytes, so the text has 13 bytes but 12 characters.
    EXPECT_EQ(pocetZnaku("Čas  : 14:05"), 12u);
    EXPECT_EQ(prvniZnaky("Žluťoučký kůň", 5), "Žluťo");
    // Skipping 10 characters ("Žluťoučký ") leaves "kůň"; skipping past the end gives an empty
    // string.
    EXPECT_EQ(zbytekPo("Žluťoučký kůň", 10), "kůň");
    EXPECT_EQ(zbytekPo("abc", 5), "");
    EXPECT_EQ(orez("  a b  "), "a b");
    EXPECT_EQ(orez("   "), "");
}

TEST(Hodiny, DatumACasVeTvaruTisku) {
    // Field order: year, month, day, hour, minute, second, millisecond.
    const Okamzik o{2023, 1, 4, 7, 5, 9, 0};
    EXPECT_EQ(datumText(o), "04.01.2023");
    EXPECT_EQ(casText(o), "07:05");
}

}  // namespace
}  // namespace vx::tisk
