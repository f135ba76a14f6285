// The rules that run when a field of the entry window is left: which value is stored, which
// message is raised, which codes are noted.
#include <gtest/gtest.h>

#include "commission/okrsek/pravidla_poli.h"
#include "commission/okrsek/tests/pripravek_okrsku.h"

using namespace vx;
using namespace vx;

namespace {

// Short names for the three message kinds, used in the tables below.
constexpr auto B = DruhHlaseni::Blokujici;
constexpr auto P = DruhHlaseni::Propustitelna;
constexpr auto W = DruhHlaseni::Upozorneni;

// Turns a case name into a valid gtest parameter name by replacing every byte that is not
// alphanumeric, including each byte of a multi-byte character, with '_'.
std::string jmenoPripadu(std::string s) {
    for (char& c : s)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return s;
}

// ---- Reading a number field ----

TEST(PrectiCislo, DigitsGiveTheirValueEverythingElseZero) {
    struct Pripad {
        std::string text;
        std::int64_t hodnota;
    };
    // Only plain decimal digits, with optional blanks around them, are read. A sign, an inner
    // blank, any other character, or a value above 2147483647 (the int32 maximum) gives 0.
    const Pripad pripady[] = {
        {"0", 0},
        {"", 0},
        {"007", 7},
        {" 42 ", 42},
        {"9999", 9999},
        {"99999", 99999},
        {"12a", 0},
        {"-5", 0},
        {"+5", 0},
        {"1 2", 0},
        {"2147483647", 2147483647},
        {"2147483648", 0},
        {"99999999999999999999", 0},
    };
    for (const auto& p : pripady) EXPECT_EQ(prectiCislo(p.text), p.hodnota) << "'" << p.text << "'";
}

// padl pads on the left up to the width and never cuts, so "199980" stays six characters.
TEST(Padl, PadsInFrontAndKeepsLongerTexts) {
    EXPECT_EQ(padl("12", 5, ' '), "   12");
    EXPECT_EQ(padl("", 3, '0'), "000");
    EXPECT_EQ(padl("12345", 5, ' '), "12345");
    EXPECT_EQ(padl("199980", 5, ' '), "199980");
}

// ---- Page 1 ----

struct PripadStrany1 {
    std::string nazev;
    std::int32_t referencni;         // reference count of the precinct, 0: unlisted
    std::int32_t zaps, vyd, odevzd;  // values already stored before the field is left
    PoleT1 pole;
    std::string text;
    std::string zpet;  // the text the field gets back
    // The messages expected, in order, as pairs of error number and kind.
    std::vector<std::pair<int, DruhHlaseni>> hlaseni;
    std::string param;        // parameter of the first message
    std::string zaznamenano;  // codes noted in SeznamChyb
};

void PrintTo(const PripadStrany1& p, std::ostream* os) { *os << p.nazev; }

class Strana1 : public ::testing::TestWithParam<PripadStrany1> {};

// Each case sets the totals stored before, leaves one field with a text, and expects at most one
// message: the one from the first rule that fails. It also checks the text given back, the codes
// noted in SeznamChyb, and that check numbers 1 and 2 are recomputed.
TEST_P(Strana1, FirstFailingRuleGivesTheOneMessage) {
    const auto& p = GetParam();
    test::PripravenyOkrsek o;
    // The reference count goes into VXRVOK.RCD before the field is left, because the ZapsOsoby
    // rules compare against it.
    o.nastavReferencni(p.referencni);
    auto& v = o.k.Vysledek;
    v.Obec = 529303;
    v.Okrsek = 2;
    v.Kolo = 1;
    v.ZapsOsoby = p.zaps;
    v.VydObalky = p.vyd;
    v.OdevzdObalky = p.odevzd;
    const PoOpusteni r = OpustPoleT1(o.k, p.pole, p.text);
    EXPECT_EQ(r.text, p.zpet);
    ASSERT_EQ(r.hlaseni.size(), p.hlaseni.size());
    for (std::size_t i = 0; i < r.hlaseni.size(); ++i) {
        EXPECT_EQ(r.hlaseni[i].chyba, p.hlaseni[i].first);
        EXPECT_EQ(r.hlaseni[i].druh, p.hlaseni[i].second);
        EXPECT_EQ(r.hlaseni[i].cil, (CilHlaseni{p.pole, 0}));  // always about the field left
    }
    if (!r.hlaseni.empty()) {
        EXPECT_EQ(r.hlaseni[0].param, p.param);
    }
    EXPECT_EQ(v.SeznamChyb, p.zaznamenano);
    // check numbers 1 and 2 follow every page-1 field
    EXPECT_EQ(v.T1KC_1, SpoctiT1KC1(v));
    EXPECT_EQ(v.T1KC_2, SpoctiT1KC2(v));
}

// How to read the table. Passable and blocking messages note nothing in SeznamChyb; warnings note
// their code. With reference 2490, the value 2500 notes 93 silently, but without a listed
// reference it warns 93. With reference 1000, 1206 warns 96 and passes the reference as its
// parameter, 1200 passes, and 99999 raises only 96. The boundary pairs are 150/151 of 2000, 47/48
// of 60 and 34/35 of 40.
const PripadStrany1 kStrana1[] = {
    {"ZapsOsoby_0_is_passable_5_and_no_warning", 640, 0, 0, 0, PoleT1::ZapsOsoby, "0", "0", {{5, P}}, "", ""},
    {"ZapsOsoby_empty_reads_0", 640, 0, 0, 0, PoleT1::ZapsOsoby, "", "0", {{5, P}}, "", ""},
    {"ZapsOsoby_leading_zero_dropped", 640, 0, 0, 0, PoleT1::ZapsOsoby, "0640", "640", {}, "", ""},
    {"ZapsOsoby_2500_near_reference_2490_notes_93_silently",
     2490,
     0,
     0,
     0,
     PoleT1::ZapsOsoby,
     "2500",
     "2500",
     {},
     "",
     "93"},
    {"ZapsOsoby_2500_without_reference_warns_93", 0, 0, 0, 0, PoleT1::ZapsOsoby, "2500", "2500", {{93, W}}, "", "93"},
    {"ZapsOsoby_1206_reference_1000_warns_96_with_reference",
     1000,
     0,
     0,
     0,
     PoleT1::ZapsOsoby,
     "1206",
     "1206",
     {{96, W}},
     "1000",
     "96"},
    {"ZapsOsoby_1200_reference_1000_passes", 1000, 0, 0, 0, PoleT1::ZapsOsoby, "1200", "1200", {}, "", ""},
    {"ZapsOsoby_far_from_reference_and_large_warns_96_only",
     1000,
     0,
     0,
     0,
     PoleT1::ZapsOsoby,
     "99999",
     "99999",
     {{96, W}},
     "1000",
     "96"},
    {"VydObalky_0_is_passable_6", 640, 500, 0, 0, PoleT1::VydObalky, "0", "0", {{6, P}}, "", ""},
    {"VydObalky_above_registered_is_passable_7", 640, 500, 0, 0, PoleT1::VydObalky, "501", "501", {{7, P}}, "", ""},
    {"VydObalky_equal_to_registered_warns_91_only",
     640,
     500,
     0,
     0,
     PoleT1::VydObalky,
     "500",
     "500",
     {{91, W}},
     "",
     "91"},
    {"VydObalky_turnout_above_90_warns_97", 640, 500, 0, 0, PoleT1::VydObalky, "460", "460", {{97, W}}, "", "97"},
    {"VydObalky_150_of_2000_warns_94", 2000, 2000, 0, 0, PoleT1::VydObalky, "150", "150", {{94, W}}, "", "94"},
    {"VydObalky_151_of_2000_passes", 2000, 2000, 0, 0, PoleT1::VydObalky, "151", "151", {}, "", ""},
    {"OdevzdObalky_0_is_passable_8", 640, 500, 60, 0, PoleT1::OdevzdObalky, "0", "0", {{8, P}}, "", ""},
    {"OdevzdObalky_above_given_is_passable_9", 640, 500, 60, 0, PoleT1::OdevzdObalky, "61", "61", {{9, P}}, "", ""},
    {"OdevzdObalky_47_of_60_warns_92", 640, 500, 60, 0, PoleT1::OdevzdObalky, "47", "47", {{92, W}}, "", "92"},
    {"OdevzdObalky_48_of_60_passes", 640, 500, 60, 0, PoleT1::OdevzdObalky, "48", "48", {}, "", ""},
    {"PlatneHlasy_0_is_passable_10", 640, 500, 60, 40, PoleT1::PlatneHlasy, "0", "0", {{10, P}}, "", ""},
    {"PlatneHlasy_above_submitted_is_passable_11",
     640,
     500,
     60,
     40,
     PoleT1::PlatneHlasy,
     "41",
     "41",
     {{11, P}},
     "",
     ""},
    {"PlatneHlasy_34_of_40_warns_95", 640, 500, 60, 40, PoleT1::PlatneHlasy, "34", "34", {{95, W}}, "", "95"},
    {"PlatneHlasy_35_of_40_passes", 640, 500, 60, 40, PoleT1::PlatneHlasy, "35", "35", {}, "", ""},
    {"Kolo_other_than_station_is_blocking_4", 640, 0, 0, 0, PoleT1::Kolo, "2", "2", {{4, B}}, "", ""},
    {"Kolo_of_station_passes", 640, 0, 0, 0, PoleT1::Kolo, "1", "1", {}, "", ""},
};

// Each instance is named after its case so a failure shows which row broke.
INSTANTIATE_TEST_SUITE_P(Pravidla, Strana1, ::testing::ValuesIn(kStrana1),
                         [](const auto& i) { return jmenoPripadu(i.param.nazev); });

// Values at the field limits are stored as given, and T1KC_2 becomes 1 + 99999 + 3 × 9999. Text
// that is not a number comes back as "0" and is stored as 0. A field that is not on page 1, such
// as Hlasy, throws invalid_argument.
TEST(Strana1, ValuesAreStoredAsTheRecordKeepsThem) {
    test::PripravenyOkrsek o;
    OpustPoleT1(o.k, PoleT1::ZapsOsoby, "99999");
    OpustPoleT1(o.k, PoleT1::VydObalky, "9999");
    OpustPoleT1(o.k, PoleT1::OdevzdObalky, "9999");
    OpustPoleT1(o.k, PoleT1::PlatneHlasy, "9999");
    OpustPoleT1(o.k, PoleT1::Kolo, "1");
    EXPECT_EQ(o.k.Vysledek.ZapsOsoby, 99999);
    EXPECT_EQ(o.k.Vysledek.PlatneHlasy, 9999);
    EXPECT_EQ(o.k.Vysledek.T1KC_2, 1 + 99999 + 3 * 9999);
    // a pasted text that is no number reads as 0
    EXPECT_EQ(OpustPoleT1(o.k, PoleT1::VydObalky, "12x").text, "0");
    EXPECT_EQ(o.k.Vysledek.VydObalky, 0);
    EXPECT_THROW(OpustPoleT1(o.k, PoleT1::Hlasy, "1"), std::invalid_argument);
}

// ---- Page 2 ----

struct Hlasovani {
    test::PripravenyOkrsek o;
    // Sets 100 valid votes and the station's round, so the sum rules and the round-dependent
    // message 98 have known inputs.
    explicit Hlasovani(const ukazka::Volby& v = {}) : o(v) {
        o.k.Vysledek.PlatneHlasy = 100;
        o.k.Vysledek.Kolo = cisloKola(o.k.Stanice.Kolo);
    }
    // Passes the fixed clock and random source so the recompute done on each vote field gives the
    // same result every time; the default range 1 to 9 covers the nine candidates of round 1.
    PoOpusteni opust(int kand, const std::string& text, int minC = 1, int maxC = 9) {
        return OpustHlasy(o.k, kand, text, minC, maxC, o.hodiny, o.nahoda);
    }
};

// 150 votes for candidate 9 exceed the 100 valid votes. Message 14 is aimed at candidate 1's field
// and 13 at the field left, and both are noted in that order as "1413".
TEST(Hlasy, LastStandingCandidateOverTheTotalRaisesFourteenAndThirteenEachAboutItsField) {
    Hlasovani h;
    const PoOpusteni r = h.opust(9, "150");
    ASSERT_EQ(r.hlaseni.size(), 2u);
    EXPECT_EQ(r.hlaseni[0], (Hlaseni{14, "", B, {PoleT1::Hlasy, 1}}));
    EXPECT_EQ(r.hlaseni[1], (Hlaseni{13, "", B, {PoleT1::Hlasy, 9}}));
    EXPECT_EQ(h.o.k.Vysledek.SeznamChyb, "1413");
}

// Candidates 1 and 8 reach 90 with no message. At candidate 9, adding 5 gives 95, not 100, and
// raises 14; adding 10 brings the sum to exactly 100 and raises nothing.
TEST(Hlasy, SumIsTestedOnlyAtTheLastStandingCandidate) {
    Hlasovani h;
    EXPECT_TRUE(h.opust(1, "60").hlaseni.empty());
    EXPECT_TRUE(h.opust(8, "30").hlaseni.empty());  // 90 of 100 so far: not the last one
    const PoOpusteni r = h.opust(9, "5");
    ASSERT_EQ(r.hlaseni.size(), 1u);
    EXPECT_EQ(r.hlaseni[0].chyba, 14);
    EXPECT_TRUE(h.opust(9, "10").hlaseni.empty());
}

// "0012" comes back as "12". T1KC_3 is 12 × 3 = 36 because each vote is weighted by the candidate
// number, and T1KC_4 adds it to T1KC_2. The time stamp and the random number come from the fixed
// sources, and the seal is computed over the whole record.
TEST(Hlasy, StoredRecomputedAndGivenBack) {
    Hlasovani h;
    const PoOpusteni r = h.opust(3, "0012");
    EXPECT_EQ(r.text, "12");
    const auto& v = h.o.k.Vysledek;
    EXPECT_EQ(v.Hlasy[2], 12);
    EXPECT_EQ(v.T1KC_3, 36);
    EXPECT_EQ(v.T1KC_4, v.T1KC_2 + 36);
    EXPECT_EQ(v.PoslKand, 3);
    EXPECT_EQ(v.DatumVypoctu, "20230114");
    EXPECT_EQ(v.CasVypoctu, "143005");
    EXPECT_EQ(v.NahodneCislo, 4242);
    EXPECT_EQ(v.Pecet, SpoctiPecet(v));
}

// Candidate 12 is beyond maxC 9 and raises 15; candidate 21 lies outside the vote slots and throws
// out_of_range.
TEST(Hlasy, VotesBeyondTheListRaiseFifteen) {
    Hlasovani h;
    const PoOpusteni r = h.opust(12, "5");
    ASSERT_EQ(r.hlaseni.size(), 1u);
    EXPECT_EQ(r.hlaseni[0], (Hlaseni{15, "", B, {PoleT1::Hlasy, 12}}));
    EXPECT_THROW(h.opust(21, "1"), std::out_of_range);
}

// In round 1, 98 is never raised or noted, whether a candidate gets 0 votes or all 100.
TEST(Hlasy, NoNinetyEightInRoundOneWhateverTheVotes) {
    Hlasovani h;
    for (int kand = 1; kand <= 9; ++kand) {
        for (const auto& r : {h.opust(kand, "0"), h.opust(kand, "100")})
            for (const auto& m : r.hlaseni) EXPECT_NE(m.chyba, 98);
    }
    EXPECT_EQ(h.o.k.Vysledek.SeznamChyb.find("98"), std::string::npos);
}

// Candidate 2 stands in round 2 with 0 votes, and 98 warns. With 4 valid votes, the same 0 raises
// nothing.
TEST(Hlasy, RoundTwoWarnsNinetyEightForAStandingCandidateWithoutVotes) {
    Hlasovani h({.zvlastni = false, .kolo = "2", .nazev = "", .okrsek = 2});  // candidates 2 and 5 stand
    const PoOpusteni r = h.opust(2, "0", 2, 5);
    ASSERT_EQ(r.hlaseni.size(), 1u);
    EXPECT_EQ(r.hlaseni[0], (Hlaseni{98, "", W, {PoleT1::Hlasy, 2}}));
    h.o.k.Vysledek.PlatneHlasy = 4;
    EXPECT_TRUE(h.opust(2, "0", 2, 5).hlaseni.empty());
}

// 13 needs more votes than the total and 98 none at all, so one exit raises three at most.
TEST(Hlasy, OneExitCanRaiseSeveralMessagesInOrder) {
    Hlasovani h({.zvlastni = false, .kolo = "2", .nazev = "", .okrsek = 2});
    // candidate 5 is the last standing one; a vote beyond the list and no votes for 5
    h.o.k.Vysledek.Hlasy[11] = 3;
    h.o.k.Vysledek.PlatneHlasy = 6;
    h.o.k.Vysledek.Hlasy[4] = 0;
    // Candidate 5 gets 0 while slot 12 holds 3 of the 6 valid votes. The sum is off (14), a vote
    // lies beyond the list (15), and 5 has none (98). With 7 votes for candidate 5 the sum exceeds
    // 6, so 13 takes the place of 98.
    const PoOpusteni r = h.opust(5, "0", 2, 5);
    std::vector<int> cisla;
    for (const auto& m : r.hlaseni) cisla.push_back(m.chyba);
    EXPECT_EQ(cisla, (std::vector<int>{14, 15, 98}));
    h.o.k.Vysledek.PlatneHlasy = 6;
    const PoOpusteni r2 = h.opust(5, "7", 2, 5);
    cisla.clear();
    for (const auto& m : r2.hlaseni) cisla.push_back(m.chyba);
    EXPECT_EQ(cisla, (std::vector<int>{14, 13, 15}));
}

// Candidate 4 holds the last votes, so PoslKand 4 passes. 5 or 0 raise 18 with 4 as the parameter.
// 10 and 12 raise only 19, which is checked before 18. Each text comes back as prectiCislo reads
// it.
TEST(PoslKand, NineteenBeforeEighteen) {
    Hlasovani h;
    h.opust(4, "10");
    struct Pripad {
        std::string text;
        std::vector<int> cisla;
        std::string param;
    };
    const Pripad pripady[] = {{"4", {}, ""}, {"5", {18}, "4"}, {"0", {18}, "4"}, {"12", {19}, ""}, {"10", {19}, ""}};
    for (const auto& p : pripady) {
        const PoOpusteni r = OpustPoslKand(h.o.k, p.text);
        EXPECT_EQ(r.text, std::to_string(prectiCislo(p.text)));
        std::vector<int> cisla;
        for (const auto& m : r.hlaseni) {
            cisla.push_back(m.chyba);
            EXPECT_EQ(m.cil, (CilHlaseni{PoleT1::PoslKand, 0}));
            EXPECT_EQ(m.param, p.param);
        }
        EXPECT_EQ(cisla, p.cisla) << p.text;
    }
    // quiet checks: nothing noted
    EXPECT_EQ(h.o.k.Vysledek.SeznamChyb, "");
}

// ---- Pages 0 and 3 ----

struct PripadTextu {
    std::string nazev;
    TextT1 pole;
    std::string text;
    std::string ulozeno;
};

void PrintTo(const PripadTextu& p, std::ostream* os) { *os << p.nazev; }

class Texty : public ::testing::TestWithParam<PripadTextu> {};

TEST_P(Texty, StoredAsTheRecordFileKeepsThem) {
    THlasovani h;
    UlozText(h, GetParam().pole, GetParam().text);
    EXPECT_EQ(textHlasovani(h, GetParam().pole), GetParam().ulozeno);
}

// A lone 0 hour or minute, even with a leading blank, is stored empty, while "00", "05" and zero
// counts stay. Lengths are counted in characters, not UTF-8 bytes, so "ž" fits as the 200th
// character and "š" is cut. Each character outside cp1250 becomes one '?'.
const PripadTextu kTexty[] = {
    {"hour_0_becomes_empty", TextT1::OdrocenoH, "0", ""},
    {"hour_blank_0_becomes_empty", TextT1::OdrocenoH, " 0", ""},
    {"minute_0_becomes_empty", TextT1::ProdlouzM, "0", ""},
    {"hour_00_stays", TextT1::ProdlouzH, "00", "00"},
    {"minute_05_stays", TextT1::OdrocenoM, "05", "05"},
    {"sheets_0_stays", TextT1::StizListu, "0", "0"},
    {"members_0_stays", TextT1::ClenuOVKP, "0", "0"},
    {"time_cut_to_5", TextT1::Zahajeno1, "14:00 h", "14:00"},
    {"date_kept_whole_at_23", TextT1::PrerusD, "sobota 14. ledna 2023 r", "sobota 14. ledna 2023 r"},
    {"reason_of_200_kept", TextT1::DuvodPrer, std::string(200, 'r'), std::string(200, 'r')},
    {"reason_of_201_cut", TextT1::DuvodOdroc, std::string(199, 'r') + "žš", std::string(199, 'r') + "ž"},
    {"recorder_of_35_with_diacritics", TextT1::Zapisovat, "Žofie Řeháková-Šťastná z Ústí nad L",
     "Žofie Řeháková-Šťastná z Ústí nad L"},
    {"character_outside_cp1250_becomes_question_mark", TextT1::Ostatni, "Иван Петров", "???? ??????"},
};

INSTANTIATE_TEST_SUITE_P(Pravidla, Texty, ::testing::ValuesIn(kTexty),
                         [](const auto& i) { return jmenoPripadu(i.param.nazev); });

// Every text field, in enum order, has its maximum length. Writing "x" plus the index shows which
// member each one maps to. A two-character field whose index has two digits keeps only "x1", and
// DatumVoleb is left untouched.
TEST(Texty, EveryTextHasItsFieldAndLength) {
    THlasovani h;
    const std::size_t delky[kPocetTextu] = {5,   5,  5, 5, 23,  2, 2, 200, 23, 2,   2,
                                            200, 23, 5, 5, 200, 2, 2, 2,   35, 200, 200};
    for (std::size_t i = 0; i < kPocetTextu; ++i) {
        const auto pole = static_cast<TextT1>(i);
        EXPECT_EQ(maxDelka(pole), delky[i]) << i;
        UlozText(h, pole, "x" + std::to_string(i));
    }
    EXPECT_EQ(h.Zahajeno1, "x0");
    EXPECT_EQ(h.StizListu, "x1");  // cut to 2
    EXPECT_EQ(h.ClenuOVKC, "x1");
    EXPECT_EQ(h.Zapisovat, "x19");
    EXPECT_EQ(h.Ostatni, "x21");
    EXPECT_EQ(h.DatumVoleb, "");  // never written by the window
}

// Only an exact upper-case "B" survives normalising; empty, lower-case or other values become "N".
// NastavPriznak writes "B" for true and "N" for false.
TEST(Priznaky, ClicksWriteNOrBAndOtherValuesBecomeN) {
    THlasovani h;
    h.Odroceno = "X";
    h.Prodlouzeno = "B";
    h.Preruseno = "";
    h.Stiznosti = "b";
    h.Schranka = "N";
    NormalizujPriznaky(h);
    EXPECT_EQ(h.Odroceno, "N");
    EXPECT_EQ(h.Prodlouzeno, "B");
    EXPECT_EQ(h.Preruseno, "N");
    EXPECT_EQ(h.Stiznosti, "N");
    EXPECT_EQ(h.Schranka, "N");
    NastavPriznak(h, Priznak::Schranka, true);
    NastavPriznak(h, Priznak::Prodlouzeno, false);
    EXPECT_EQ(h.Schranka, "B");
    EXPECT_TRUE(jeB(h, Priznak::Schranka));
    EXPECT_EQ(h.Prodlouzeno, "N");
}

// The rows follow the number of members present, read as a number, but never fewer than 2: "01",
// "0" and empty give 2, and "05" gives 5. poradiClena labels member n as n + 1 followed by a dot.
TEST(Mrizka, RowsFollowTheMembersPresent) {
    struct Pripad {
        std::string pritomno;
        int radku;
    };
    const Pripad pripady[] = {{"5", 5}, {"1", 2}, {"0", 2}, {"", 2}, {"05", 5}, {"01", 2}, {"99", 99}, {"2", 2}};
    for (const auto& p : pripady) {
        THlasovani h;
        h.ClenuOVKP = p.pritomno;
        EXPECT_EQ(radkuMrizky(h), p.radku) << p.pritomno;
    }
    EXPECT_EQ(poradiClena(1), "2.");
    EXPECT_EQ(poradiClena(98), "99.");
}

}  // namespace
