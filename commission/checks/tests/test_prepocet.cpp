// The derived fields of the result record.
#include <gtest/gtest.h>

#include <limits>
#include <set>

#include "commission/checks/kontroly.h"
#include "commission/checks/prepocet.h"
#include "commission/checks/tests/pripravek_kontrol.h"

namespace vx::test {
namespace {

// Sample result with votes for nine candidates; check numbers, checksum and seal stay at their
// defaults, so each test derives them itself.
TVysledek zakladniVysledek() {
    TVysledek v;
    v.Verze = 1;
    v.Obec = 529303;
    v.Okrsek = 2;
    v.Kolo = 1;
    v.ZapsOsoby = 1000;
    v.VydObalky = 600;
    v.OdevzdObalky = 590;
    v.PlatneHlasy = 580;
    v.Hlasy = {100, 200, 80, 0, 50, 50, 40, 30, 30};
    return v;
}

// T1KC_1 = (Obec × 100000 + Okrsek) mod 7, computed in 64 bits. For example 1/0 gives 100000 mod 7
// = 5, and 0/7 gives 0.
TEST(PrepocitejKC, KontrolniCisla1A2) {
    const struct {
        std::int32_t obec, okrsek, kc1;
    } pripady[] = {
        {529303, 2, 6}, {999997, 7, 4}, {999997, 99999, 1}, {500011, 0, 5}, {0, 6, 6}, {0, 7, 0}, {1, 0, 5},
    };
    for (const auto& p : pripady) {
        TVysledek v = zakladniVysledek();
        v.Obec = p.obec;
        v.Okrsek = p.okrsek;
        PrepocitejKC(v);
        EXPECT_EQ(v.T1KC_1, p.kc1) << p.obec << "/" << p.okrsek;
        EXPECT_EQ(v.T1KC_1, (std::int64_t{p.obec} * 100000 + p.okrsek) % 7);
    }
    // T1KC_2 is 1 plus the four totals, 1 + 1000 + 600 + 590 + 580 = 2771.
    TVysledek v = zakladniVysledek();
    PrepocitejKC(v);
    EXPECT_EQ(v.T1KC_2, 1 + 1000 + 600 + 590 + 580);
    EXPECT_EQ(v.T1KC_3, 0);  // left to the full recompute
}

// ProcDopoctiT1 asks the random source for a value below 999999, stamps the date and time from the
// clock, and takes KodSystemu from the station text "61". It sets Puvod to 1 and seals with
// 20230114 + checksum + 140509 + 4711.
TEST(ProcDopoctiT1, PevneHodinyANahoda) {
    TVysledek v = zakladniVysledek();
    PrepocitejKC(v);
    TStanice st;
    st.KodSystemu = "61";
    std::int32_t zadanaMez = 0;
    ProcDopoctiT1(v, st, test::pevnyCas, [&](std::int32_t mez) {
        zadanaMez = mez;
        return 4711;
    });
    EXPECT_EQ(zadanaMez, 999999);
    EXPECT_EQ(v.T1KC_1, 6);
    EXPECT_EQ(v.T1KC_2, 2771);
    EXPECT_EQ(v.T1KC_3, 100 + 400 + 240 + 250 + 300 + 280 + 240 + 270);
    EXPECT_EQ(v.T1KC_4, 2771 + 2080);
    EXPECT_EQ(v.PoslKand, 9);
    // 1 + 529303 + 2 + 6 + 2771 + 2080 + 4851 + 9 = 539023, the checksum that also enters the
    // seal.
    EXPECT_EQ(v.KontrolniSoucet, 1 + 0 + 0 + 529303 + 2 + 6 + 2771 + 2080 + 4851 + 9);
    EXPECT_EQ(v.DatumVypoctu, "20230114");
    EXPECT_EQ(v.CasVypoctu, "140509");
    EXPECT_EQ(v.NahodneCislo, 4711);
    EXPECT_EQ(v.Puvod, 1);
    EXPECT_EQ(v.KodSystemu, 61);
    EXPECT_EQ(v.Pecet, 20230114.0 + 539023 + 140509 + 4711);
}

// Stored T1KC_1 and T1KC_2 are kept as they are, and T1KC_4 is built from the stored 17: 17 +
// 2080.
TEST(ProcDopoctiT1, NemeniKontrolniCisla1A2) {
    TVysledek v = zakladniVysledek();
    v.T1KC_1 = 6;
    v.T1KC_2 = 17;
    ProcDopoctiT1(v, {}, test::pevnyCas, [](std::int32_t) { return 0; });
    EXPECT_EQ(v.T1KC_1, 6);
    EXPECT_EQ(v.T1KC_2, 17);
    EXPECT_EQ(v.T1KC_4, 17 + 2080);
}

// Date and time are zero-padded to eight and six digits, and the seal adds the time as the number
// 70809.
TEST(ProcDopoctiT1, DatumACasSNulami) {
    TVysledek v = zakladniVysledek();
    v.Hlasy = {};
    ProcDopoctiT1(
        v, {}, [] { return DatumCas{2024, 3, 5, 7, 8, 9}; }, [](std::int32_t) { return 999998; });
    EXPECT_EQ(v.DatumVypoctu, "20240305");
    EXPECT_EQ(v.CasVypoctu, "070809");
    EXPECT_EQ(v.PoslKand, 0);
    EXPECT_EQ(v.T1KC_3, 0);
    EXPECT_EQ(v.KodSystemu, 0);  // no code in the station record
    EXPECT_EQ(v.Pecet, 20240305.0 + v.KontrolniSoucet + 70809 + 999998);
}

// Reserve fields end up as VymazRezervy leaves an empty record.
TEST(ProcDopoctiT1, VyprazdniRezervy) {
    TVysledek v = zakladniVysledek();
    v.Rezerva210 = 7;
    v.Rezerva226 = "cizí program";
    v.Rezerva346 = 12;
    ProcDopoctiT1(v, {}, test::pevnyCas, [](std::int32_t) { return 1; });
    TVysledek prazdny;
    VymazRezervy(prazdny);
    EXPECT_EQ(v.Rezerva210, 0);
    EXPECT_EQ(v.Rezerva226, prazdny.Rezerva226);
    EXPECT_EQ(v.Rezerva346, 0);
}

// The checksum is summed in 32 bits and wraps rather than widening; here it lands on the int32
// minimum.
TEST(ProcDopoctiT1, KontrolniSoucetJe32Bitovy) {
    TVysledek v;
    v.Verze = 1;
    v.Obec = std::numeric_limits<std::int32_t>::max();
    ProcDopoctiT1(v, {}, test::pevnyCas, [](std::int32_t) { return 0; });
    EXPECT_EQ(v.KontrolniSoucet, std::numeric_limits<std::int32_t>::min());
}

TEST(ProcDopoctiT1, ZapecetenyZaznamProjdeKontrolamiCisel) {
    test::Okrsek o;  // recomputed by the same routines
    EXPECT_TRUE(Kontrola03(o.k, false));
    EXPECT_TRUE(Kontrola12(o.k, false));
    EXPECT_TRUE(Kontrola16(o.k, false));
    EXPECT_TRUE(Kontrola17(o.k, false));
    EXPECT_TRUE(Kontrola18(o.k, false));
    EXPECT_TRUE(Kontrola71(o.k));
    // After a vote change, prepocitej recomputes the derived fields and the seal, so checks 16, 17
    // and 71 pass again.
    o.k.Vysledek.Hlasy[0] += 1;
    o.prepocitej();
    EXPECT_TRUE(Kontrola16(o.k, false) && Kontrola17(o.k, false) && Kontrola71(o.k));
}

// The system random source stays within [0, limit), gives at least 150 distinct values in 200
// draws, and returns 0 for limit 1. The clock returns a plausible date, with the second allowed up
// to 60.
TEST(SystemoveZdroje, NahodaVRozsahuAHodinyRozumne) {
    const auto nahoda = systemovaNahoda();
    std::set<std::int32_t> videno;
    for (int i = 0; i < 200; ++i) {
        const auto r = nahoda(kMezNahodnehoCisla);
        ASSERT_GE(r, 0);
        ASSERT_LT(r, kMezNahodnehoCisla);
        videno.insert(r);
    }
    EXPECT_GT(videno.size(), 150u);
    EXPECT_EQ(nahoda(1), 0);
    const DatumCas t = systemoveHodiny()();
    EXPECT_GE(t.rok, 2020);
    EXPECT_TRUE(t.mesic >= 1 && t.mesic <= 12 && t.den >= 1 && t.den <= 31);
    EXPECT_TRUE(t.hodina >= 0 && t.hodina < 24 && t.minuta >= 0 && t.minuta < 60 && t.sekunda >= 0 && t.sekunda <= 60);
}

}  // namespace
}  // namespace vx::test
