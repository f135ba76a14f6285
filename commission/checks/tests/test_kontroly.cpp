// The numbered checks one by one: boundary cases, quiet mode and the computed values.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "commission/checks/kontroly.h"
#include "commission/checks/tests/pripravek_kontrol.h"

namespace vx::test {
namespace {

using test::Okrsek;

// One table row for the helpers below: popis labels the failure trace, priprav edits a fresh
// sample precinct before the check runs, and projde is the expected verdict.
struct Pripad {
    std::string popis;
    std::function<void(Okrsek&)> priprav;
    bool projde;
};

// A check with the quiet argument: quiet notes nothing; loud notes the code once on failure.
void overTichou(std::string_view kod, const std::function<bool(TZaznamyOkrsku&, bool)>& kontrola,
                const std::vector<Pripad>& pripady) {
    // Each case runs the check twice on one precinct, quiet first. The quiet call must return the
    // verdict and leave SeznamChyb empty, so the loud call starts from an empty list. On failure
    // the loud call must leave exactly the check code (e.g. "03"), which proves the code is noted
    // once and nothing is added on success.
    for (const auto& p : pripady) {
        SCOPED_TRACE(std::string(kod) + ": " + p.popis);
        // A fresh Okrsek for each case keeps one case's edits and notes from leaking into the
        // next.
        Okrsek o;
        p.priprav(o);
        EXPECT_EQ(kontrola(o.k, true), p.projde);
        EXPECT_EQ(o.k.Vysledek.SeznamChyb, "");
        EXPECT_EQ(kontrola(o.k, false), p.projde);
        EXPECT_EQ(o.k.Vysledek.SeznamChyb, p.projde ? "" : std::string(kod));
    }
}

// A check that always notes its failures.
void over(std::string_view kod, const std::function<bool(TZaznamyOkrsku&)>& kontrola,
          const std::vector<Pripad>& pripady) {
    // Same pattern as the quiet helper but with a single call: the check must return the verdict
    // and, on failure, leave only its own code in SeznamChyb.
    for (const auto& p : pripady) {
        SCOPED_TRACE(std::string(kod) + ": " + p.popis);
        Okrsek o;
        p.priprav(o);
        EXPECT_EQ(kontrola(o.k), p.projde);
        EXPECT_EQ(o.k.Vysledek.SeznamChyb, p.projde ? "" : std::string(kod));
    }
}

// No-op setup: the unaltered sample precinct, which the first test shows passes every check.
auto nic = [](Okrsek&) {};

// The sample precinct must pass every check with noting switched on, and the list of noted codes
// must still be empty at the end. Checks 13 and 98 take a candidate number and are run for
// candidates 1 to 20.
TEST(Kontroly, UkazkovyOkrsekProjdeVsemi) {
    Okrsek o;
    auto& k = o.k;
    EXPECT_TRUE(Kontrola01(k, false) && Kontrola02(k, false) && Kontrola03(k, false) && Kontrola04(k, false));
    EXPECT_TRUE(Kontrola05(k, false) && Kontrola06(k, false) && Kontrola07(k, false) && Kontrola08(k, false));
    EXPECT_TRUE(Kontrola09(k, false) && Kontrola10(k, false) && Kontrola11(k, false) && Kontrola12(k, false));
    EXPECT_TRUE(Kontrola14(k) && Kontrola15(k) && Kontrola16(k, false) && Kontrola17(k, false));
    EXPECT_TRUE(Kontrola18(k, false) && Kontrola19(k, false) && Kontrola20(k) && Kontrola21(k));
    EXPECT_TRUE(Kontrola62(k) && Kontrola63(k) && Kontrola64(k) && Kontrola70(k) && Kontrola71(k));
    EXPECT_TRUE(Kontrola91(k) && Kontrola92(k) && Kontrola93(k) && Kontrola94(k) && Kontrola95(k));
    EXPECT_TRUE(Kontrola96(k) && Kontrola97(k) && KontrolaKomise(k));
    for (int kand = 1; kand <= 20; ++kand) EXPECT_TRUE(Kontrola13(k, kand) && Kontrola98(k, kand)) << kand;
    EXPECT_EQ(k.Vysledek.SeznamChyb, "");
}

// Municipality lookup: 529303 (the sample) and 500011 pass, while an unknown six-digit code and
// the seven-digit 5293031 fail.
TEST(Kontroly, K01ObecVCiselniku) {
    overTichou("01", [](TZaznamyOkrsku& k, bool t) { return Kontrola01(k, t); },
               {{"obec v seznamu", nic, true},
                {"druhá obec seznamu", [](Okrsek& o) { o.k.Vysledek.Obec = 500011; }, true},
                {"neznámá obec", [](Okrsek& o) { o.k.Vysledek.Obec = 529304; }, false},
                {"sedmimístný kód", [](Okrsek& o) { o.k.Vysledek.Obec = 5293031; }, false}});
}

TEST(Kontroly, K02OkrsekVCiselniku) {
    // Moves the precinct to municipality 999997 in both the station record and the result, with
    // the given precinct number.
    auto zvlastni = [](Okrsek& o, int okrsek) {
        o.k.Stanice.Obec = "999997";
        o.k.Vysledek.Obec = 999997;
        o.k.Vysledek.Okrsek = okrsek;
    };
    // Precinct numbers 1 to 12 pass for the sample municipality, and 0 and 13 fail. Unlike check
    // 01, a seven-digit 5293031 passes here because only its first six characters are used. With
    // station CisloPM "999" the lookup goes to RZVO, so the sample 529303/2 fails there while
    // 999997/3 passes.
    overTichou("02", [](TZaznamyOkrsku& k, bool t) { return Kontrola02(k, t); },
               {{"nejnižší okrsek", [](Okrsek& o) { o.k.Vysledek.Okrsek = 1; }, true},
                {"nejvyšší okrsek", [](Okrsek& o) { o.k.Vysledek.Okrsek = 12; }, true},
                {"pod rozsahem", [](Okrsek& o) { o.k.Vysledek.Okrsek = 0; }, false},
                {"nad rozsahem", [](Okrsek& o) { o.k.Vysledek.Okrsek = 13; }, false},
                {"kód obce zkrácen na 6 znaků", [](Okrsek& o) { o.k.Vysledek.Obec = 5293031; }, true},
                {"zahraniční okrsek v RZVO", [&](Okrsek& o) { zvlastni(o, 7); }, true},
                {"zahraniční okrsek mimo RZVO", [&](Okrsek& o) { zvlastni(o, 5); }, false},
                {"přebírací místo 999 hledá v RZVO", [](Okrsek& o) { o.k.Stanice.CisloPM = "999"; }, false},
                {"přebírací místo 999, okrsek v RZVO",
                 [](Okrsek& o) {
                     o.k.Stanice.CisloPM = "999";
                     o.k.Vysledek.Obec = 999997;
                     o.k.Vysledek.Okrsek = 3;
                 },
                 true}});
}

// Check 03 compares T1KC_1 with (Obec × 100000 + Okrsek) mod 7. It returns that computed value
// through its third argument, even when it fails.
TEST(Kontroly, K03KontrolniCislo1) {
    const struct {
        std::int32_t obec, okrsek;
    } pripady[] = {{529303, 2}, {999997, 99999}, {500011, 0}, {0, 0}, {554782, 14}, {100000, 6}};
    for (const auto& p : pripady) {
        Okrsek o;
        o.k.Vysledek.Obec = p.obec;
        o.k.Vysledek.Okrsek = p.okrsek;
        // Widened to 64 bits because 529303 × 100000 = 52 930 300 000 does not fit in int32; for
        // 529303/2 the remainder is 6, as the recompute test in the next file also expects.
        const std::int64_t ocekavano = (std::int64_t{p.obec} * 100000 + p.okrsek) % 7;
        // -1 can never be a remainder, so a value left over from before the call would show.
        std::int64_t v = -1;
        o.k.Vysledek.T1KC_1 = static_cast<std::int32_t>(ocekavano);
        EXPECT_TRUE(Kontrola03(o.k, false, v)) << p.obec << "/" << p.okrsek;
        EXPECT_EQ(v, ocekavano);
        // Adding 1 modulo 7 always yields a different digit that is still within 0..6, so this
        // call must fail; it runs quiet, so nothing is noted for the next row.
        o.k.Vysledek.T1KC_1 = static_cast<std::int32_t>((ocekavano + 1) % 7);
        EXPECT_FALSE(Kontrola03(o.k, true, v));
        // The computed remainder comes back unchanged whether or not the stored digit matches.
        EXPECT_EQ(v, ocekavano);
    }
    overTichou("03", [](TZaznamyOkrsku& k, bool t) { return Kontrola03(k, t); },
               {{"správně", nic, true}, {"o jedna víc", [](Okrsek& o) { o.k.Vysledek.T1KC_1 += 1; }, false}});
}

// The round in the station record must match Vysledek.Kolo. A station round that koloZTextu built
// from non-numeric text matches only 0, so the sample's Kolo 1 then fails.
TEST(Kontroly, K04Kolo) {
    overTichou("04", [](TZaznamyOkrsku& k, bool t) { return Kontrola04(k, t); },
               {{"kolo 1 = 1", nic, true},
                {"kolo 2 proti 1", [](Okrsek& o) { o.k.Vysledek.Kolo = 2; }, false},
                {"kolo 2 = 2",
                 [](Okrsek& o) {
                     o.k.Stanice.Kolo = KoloVoleb::Druhe;
                     o.k.Vysledek.Kolo = 2;
                 },
                 true},
                {"kolo stanice není číslo, 0",
                 [](Okrsek& o) {
                     o.k.Stanice.Kolo = koloZTextu("x");
                     o.k.Vysledek.Kolo = 0;
                 },
                 true},
                {"kolo stanice není číslo, 1", [](Okrsek& o) { o.k.Stanice.Kolo = koloZTextu("x"); }, false}});
}

// Sets the four totals.
std::function<void(Okrsek&)> souhrn(int zaps, int vyd, int odevzd, int platne) {
    // Captured by value so the setup outlives the call that built it; votes, check numbers and all
    // other fields keep the sample values.
    return [=](Okrsek& o) {
        auto& v = o.k.Vysledek;
        v.ZapsOsoby = zaps;
        v.VydObalky = vyd;
        v.OdevzdObalky = odevzd;
        v.PlatneHlasy = platne;
    };
}

// Boundaries of checks 05 to 11 on the four totals. 05 needs at least one enrolled person. 06, 08
// and 10 fail when one count is nonzero and the next is zero, e.g. 10 enrolled and 0 issued. 07,
// 09 and 11 fail when a count exceeds the one before it, e.g. 1001 issued for 1000 enrolled.
TEST(Kontroly, K05Az11Souhrny) {
    overTichou("05", [](TZaznamyOkrsku& k, bool t) { return Kontrola05(k, t); },
               {{"1 zapsaná osoba", souhrn(1, 0, 0, 0), true},
                {"0 zapsaných", souhrn(0, 0, 0, 0), false},
                {"záporný počet", souhrn(-1, 0, 0, 0), false}});
    overTichou("06", [](TZaznamyOkrsku& k, bool t) { return Kontrola06(k, t); },
               {{"zapsaní bez obálek", souhrn(10, 0, 0, 0), false},
                {"nikdo zapsaný, žádná obálka", souhrn(0, 0, 0, 0), true},
                {"1 obálka", souhrn(10, 1, 0, 0), true}});
    overTichou(
        "07", [](TZaznamyOkrsku& k, bool t) { return Kontrola07(k, t); },
        {{"obálek jako osob", souhrn(1000, 1000, 0, 0), true}, {"o obálku víc", souhrn(1000, 1001, 0, 0), false}});
    overTichou("08", [](TZaznamyOkrsku& k, bool t) { return Kontrola08(k, t); },
               {{"vydané, žádná odevzdaná", souhrn(10, 5, 0, 0), false},
                {"nic vydáno ani odevzdáno", souhrn(10, 0, 0, 0), true},
                {"1 odevzdaná", souhrn(10, 5, 1, 0), true}});
    overTichou("09", [](TZaznamyOkrsku& k, bool t) { return Kontrola09(k, t); },
               {{"odevzdáno jako vydáno", souhrn(10, 5, 5, 0), true}, {"odevzdáno víc", souhrn(10, 5, 6, 0), false}});
    overTichou("10", [](TZaznamyOkrsku& k, bool t) { return Kontrola10(k, t); },
               {{"odevzdané bez platných hlasů", souhrn(10, 5, 5, 0), false},
                {"nic odevzdáno", souhrn(10, 5, 0, 0), true},
                {"1 platný hlas", souhrn(10, 5, 5, 1), true}});
    overTichou(
        "11", [](TZaznamyOkrsku& k, bool t) { return Kontrola11(k, t); },
        {{"platných jako odevzdaných", souhrn(10, 5, 5, 5), true}, {"platných víc", souhrn(10, 5, 5, 6), false}});
}

// h receives the value each check computes for comparison. In the sample: 1 + 1000 + 600 + 590 +
// 580 = 2771 for check 12; the candidate-weighted vote sum 1·100 + 2·200 + 3·80 + 5·50 + 6·50 +
// 7·40 + 8·30 + 9·30 = 2080 for check 16; and 2771 + 2080 = 4851 for check 17.
TEST(Kontroly, K12K16K17KontrolniCislaSHodnotou) {
    Okrsek o;
    auto& v = o.k.Vysledek;
    std::int64_t h = 0;
    EXPECT_TRUE(Kontrola12(o.k, false, h));
    EXPECT_EQ(h, 1 + 1000 + 600 + 590 + 580);
    EXPECT_TRUE(Kontrola16(o.k, false, h));
    EXPECT_EQ(h, 1 * 100 + 2 * 200 + 3 * 80 + 5 * 50 + 6 * 50 + 7 * 40 + 8 * 30 + 9 * 30);
    EXPECT_TRUE(Kontrola17(o.k, false, h));
    EXPECT_EQ(h, 2771 + 2080);

    v.Hlasy[19] = 1;  // candidate 20
    // A vote for candidate 20 carries weight 20, so the computed sum is 2100 against the stored
    // T1KC_3 of 2080, and check 16 fails.
    EXPECT_FALSE(Kontrola16(o.k, true, h));
    EXPECT_EQ(h, 2080 + 20);
    // Check 17 adds the stored T1KC_2 and T1KC_3 instead of recomputing them. With T1KC_2 zeroed
    // it reports 0 + 2080, not the recomputed 2771 + 2100, against the stored 4851.
    v.T1KC_2 = 0;
    EXPECT_FALSE(Kontrola17(o.k, true, h));
    EXPECT_EQ(h, 2080);
    // Recomputed as 1 + 999 + 600 + 590 + 580 = 2770, which no longer matches the stored 2771.
    v.ZapsOsoby = 999;
    EXPECT_FALSE(Kontrola12(o.k, true, h));
    EXPECT_EQ(h, 2770);
    // All three failing calls ran quiet, so nothing was noted.
    EXPECT_EQ(v.SeznamChyb, "");

    overTichou("12", [](TZaznamyOkrsku& k, bool t) { return Kontrola12(k, t); },
               {{"správně", nic, true}, {"jiný počet osob", [](Okrsek& x) { x.k.Vysledek.ZapsOsoby = 1001; }, false}});
    overTichou(
        "16", [](TZaznamyOkrsku& k, bool t) { return Kontrola16(k, t); },
        {{"správně", nic, true},
         {"prohozené hlasy", [](Okrsek& x) { std::swap(x.k.Vysledek.Hlasy[0], x.k.Vysledek.Hlasy[1]); }, false}});
    overTichou("17", [](TZaznamyOkrsku& k, bool t) { return Kontrola17(k, t); },
               {{"správně", nic, true}, {"jiné číslo 4", [](Okrsek& x) { x.k.Vysledek.T1KC_4 -= 1; }, false}});
}

// Check 13 fails when one candidate has more votes than PlatneHlasy (580 in the sample); an equal
// count is allowed.
TEST(Kontroly, K13HlasyKandidataNadPlatne) {
    const std::vector<Pripad> pripady{{"tolik jako platných", [](Okrsek& o) { o.k.Vysledek.Hlasy[6] = 580; }, true},
                                      {"o hlas víc", [](Okrsek& o) { o.k.Vysledek.Hlasy[6] = 581; }, false}};
    over(
        "13", [](TZaznamyOkrsku& k) { return Kontrola13(k, 7); }, pripady);
    // The 581 votes put on candidate 7 do not affect a check of candidate 6.
    over("13", [](TZaznamyOkrsku& k) { return Kontrola13(k, 6); }, {{"jiný kandidát", pripady[1].priprav, true}});

    // Candidate numbers outside 1..20 throw std::out_of_range, for check 13 and check 98 alike.
    Okrsek o;
    EXPECT_THROW(Kontrola13(o.k, 0), std::out_of_range);
    EXPECT_THROW(Kontrola98(o.k, 21), std::out_of_range);
}

// The sum of all 20 vote slots must equal the valid votes; a vote in slot 20, beyond the candidate
// list, still counts toward that sum.
TEST(Kontroly, K14SoucetHlasu) {
    over("14", Kontrola14,
         {{"sedí", nic, true},
          {"o hlas méně", [](Okrsek& o) { o.k.Vysledek.Hlasy[0] -= 1; }, false},
          {"o hlas víc u kandidáta 20", [](Okrsek& o) { o.k.Vysledek.Hlasy[19] = 1; }, false}});
}

// Every slot beyond the nine listed candidates must be zero, negative values included. Once the
// list holds 20 candidates no slot lies beyond it, so any value passes.
TEST(Kontroly, K15HlasyZaSeznamemKandidatu) {
    over("15", Kontrola15,
         {{"bez hlasů za seznamem", nic, true},
          {"hlas kandidátovi 10 z 9", [](Okrsek& o) { o.k.Vysledek.Hlasy[9] = 1; }, false},
          {"záporný počet za seznamem", [](Okrsek& o) { o.k.Vysledek.Hlasy[19] = -1; }, false},
          {"20 kandidátů: nic se netestuje",
           [](Okrsek& o) {
               while (o.kandidati.size() < 20) o.kandidati.push_back({"99", "Nový", "Kandidát"});
               // The list is written out again so that the check sees all 20 candidates.
               o.zapisSeznamy();
               o.k.Vysledek.Hlasy[19] = 5;
           },
           true}});
}

// Both checks read the candidate list on each call: after a tenth candidate is added and written,
// the same record passes.
TEST(Kontroly, K15AK19CtouSeznamKandidatuPriKazdemVolani) {
    Okrsek o;
    o.k.Vysledek.Hlasy[9] = 3;
    o.k.Vysledek.PoslKand = 10;
    EXPECT_FALSE(Kontrola15(o.k));
    EXPECT_FALSE(Kontrola19(o.k, true));
    o.kandidati.push_back({"10", "Deset", "Desátý"});
    o.zapisSeznamy();
    EXPECT_TRUE(Kontrola15(o.k));
    EXPECT_TRUE(Kontrola19(o.k, true));
}

// h returns the highest candidate number with positive votes. That is 9 in the sample, 0 when
// every vote is cleared, and 3 when candidates 2 and 3 have votes; the last two differ from the
// stored PoslKand of 9.
TEST(Kontroly, K18K19PosledniKandidat) {
    Okrsek o;
    std::int64_t h = -1;
    EXPECT_TRUE(Kontrola18(o.k, false, h));
    EXPECT_EQ(h, 9);
    o.k.Vysledek.Hlasy = {};
    o.k.Vysledek.Hlasy[0] = 0;
    EXPECT_FALSE(Kontrola18(o.k, true, h));
    EXPECT_EQ(h, 0);
    o.k.Vysledek.Hlasy[2] = 4;
    o.k.Vysledek.Hlasy[1] = 7;
    EXPECT_FALSE(Kontrola18(o.k, true, h));
    EXPECT_EQ(h, 3);

    // Negative votes do not count as votes here, so -1 in slot 12 keeps the last candidate at 9.
    overTichou("18", [](TZaznamyOkrsku& k, bool t) { return Kontrola18(k, t); },
               {{"správně", nic, true},
                {"hlasy až u 12", [](Okrsek& x) { x.k.Vysledek.Hlasy[11] = 1; }, false},
                {"záporné hlasy se nepočítají", [](Okrsek& x) { x.k.Vysledek.Hlasy[11] = -1; }, true}});
    // PoslKand may not exceed the nine listed candidates, and 0 is accepted.
    overTichou("19", [](TZaznamyOkrsku& k, bool t) { return Kontrola19(k, t); },
               {{"9 z 9", nic, true},
                {"10 z 9", [](Okrsek& x) { x.k.Vysledek.PoslKand = 10; }, false},
                {"0", [](Okrsek& x) { x.k.Vysledek.PoslKand = 0; }, true}});
}

TEST(Kontroly, K20K21HlasyNekandidujicim) {
    // candidate 4 is struck off
    const auto dvaHlasy = [](Okrsek& o) { o.k.Vysledek.Hlasy[3] = 2; };
    // Captured by value so the combined setup keeps its own copy of dvaHlasy.
    const auto kolo2 = [=](Okrsek& o) {
        dvaHlasy(o);
        o.k.Stanice.Kolo = KoloVoleb::Druhe;
    };
    // Check 20 rejects positive votes for the struck-off candidate in either round and ignores
    // negative ones. Check 21 rejects them only in round 2.
    over("20", Kontrola20,
         {{"bez hlasů", nic, true},
          {"1. kolo", dvaHlasy, false},
          {"2. kolo", kolo2, false},
          {"záporné hlasy", [](Okrsek& o) { o.k.Vysledek.Hlasy[3] = -2; }, true}});
    over("21", Kontrola21,
         {{"bez hlasů, 2. kolo", [](Okrsek& o) { o.k.Stanice.Kolo = KoloVoleb::Druhe; }, true},
          {"1. kolo", dvaHlasy, true},
          {"2. kolo", kolo2, false}});
}

TEST(Kontroly, K62K63K64K70PoskozenyZaznam) {
    // Builds a setup that writes one int32 field of TVysledek through a member pointer, so a
    // single helper serves all four fields.
    const auto nastav = [](std::int32_t TVysledek::*pole, std::int32_t hodnota) {
        return [=](Okrsek& o) { o.k.Vysledek.*pole = hodnota; };
    };
    // Verze must be exactly 1. Oprava and ChybaZjistena accept only 0 and 1. Puvod passes for 0, 1
    // and 9 and fails for 2 and 8, the values tested.
    over("62", Kontrola62,
         {{"verze 1", nic, true},
          {"verze 0", nastav(&TVysledek::Verze, 0), false},
          {"verze 2", nastav(&TVysledek::Verze, 2), false}});
    over("63", Kontrola63,
         {{"0", nic, true},
          {"1", nastav(&TVysledek::Oprava, 1), true},
          {"2", nastav(&TVysledek::Oprava, 2), false},
          {"-1", nastav(&TVysledek::Oprava, -1), false}});
    over("64", Kontrola64,
         {{"0", nic, true},
          {"1", nastav(&TVysledek::ChybaZjistena, 1), true},
          {"2", nastav(&TVysledek::ChybaZjistena, 2), false}});
    over("70", Kontrola70,
         {{"1", nic, true},
          {"0", nastav(&TVysledek::Puvod, 0), true},
          {"9", nastav(&TVysledek::Puvod, 9), true},
          {"2", nastav(&TVysledek::Puvod, 2), false},
          {"8", nastav(&TVysledek::Puvod, 8), false}});
}

// The seal must equal date + checksum + time + random number, and any changed term fails, even
// half a unit in Pecet. Records with Puvod 9 or 0 skip the comparison, so a Pecet of 1 passes for
// them.
TEST(Kontroly, K71Pecet) {
    over("71", Kontrola71,
         {{"zapečetěno", nic, true},
          {"pečeť o 1 jinak", [](Okrsek& o) { o.k.Vysledek.Pecet += 1; }, false},
          {"pečeť o půl jinak", [](Okrsek& o) { o.k.Vysledek.Pecet += 0.5; }, false},
          {"změněný kontrolní součet", [](Okrsek& o) { o.k.Vysledek.KontrolniSoucet += 1; }, false},
          {"změněné náhodné číslo", [](Okrsek& o) { o.k.Vysledek.NahodneCislo = 0; }, false},
          {"změněný čas", [](Okrsek& o) { o.k.Vysledek.CasVypoctu = "140510"; }, false},
          {"původ 9 se netestuje",
           [](Okrsek& o) {
               o.k.Vysledek.Puvod = 9;
               o.k.Vysledek.Pecet = 1;
           },
           true},
          {"původ 0 se netestuje",
           [](Okrsek& o) {
               o.k.Vysledek.Puvod = 0;
               o.k.Vysledek.Pecet = 1;
           },
           true},
          {"datum a čas nejsou čísla: počítají se jako 0",
           [](Okrsek& o) {
               // The non-numeric date "2023-1-1" and an all-blank time count as 0, so the seal
               // reduces to KontrolniSoucet + NahodneCislo.
               auto& v = o.k.Vysledek;
               v.DatumVypoctu = "2023-1-1";
               v.CasVypoctu = "      ";
               v.Pecet = static_cast<double>(v.KontrolniSoucet + v.NahodneCislo);
           },
           true},
          {"datum s mezerami na začátku je číslo",
           [](Okrsek& o) {
               // Leading blanks are accepted, so "  230114" reads as 230114 and is added to the
               // fixture time 140509.
               auto& v = o.k.Vysledek;
               v.DatumVypoctu = "  230114";
               v.Pecet = static_cast<double>(230114 + v.KontrolniSoucet + 140509 + v.NahodneCislo);
           },
           true}});
}

// Fails when issued envelopes equal the number enrolled (500 of 500); 499 issued and an empty
// register both pass.
TEST(Kontroly, K91VsichniZapsaniDostaliObalku) {
    over("91", Kontrola91,
         {{"500 z 500", souhrn(500, 500, 500, 500), false},
          {"499 z 500", souhrn(500, 499, 499, 499), true},
          {"nikdo zapsán", souhrn(0, 0, 0, 0), true}});
}

// The rows fail only when returned envelopes are under 80 % of those issued and more than 10
// short: 60/47 (78 %, 13 short) fails, but 20/10 (50 %, 10 short) passes. No issued or no returned
// envelopes pass.
TEST(Kontroly, K92NeodevzdaneObalky) {
    over("92", Kontrola92,
         {{"60/48 = 80 %", souhrn(100, 60, 48, 48), true},
          {"60/47: 78 %, rozdíl 13", souhrn(100, 60, 47, 47), false},
          {"50/40 = 80 %", souhrn(100, 50, 40, 40), true},
          {"50/39: 78 %, rozdíl 11", souhrn(100, 50, 39, 39), false},
          {"20/10: 50 %, rozdíl 10", souhrn(100, 20, 10, 10), true},
          {"20/9: 45 %, rozdíl 11", souhrn(100, 20, 9, 9), false},
          {"nic odevzdáno", souhrn(100, 60, 0, 0), true},
          {"nic vydáno", souhrn(100, 0, 0, 0), true}});
}

// 2000 enrolled persons fail and 1999 pass; the other totals stay at the sample values.
TEST(Kontroly, K93VelkyOkrsek) {
    over("93", Kontrola93, {{"1999", souhrn(1999, 600, 590, 580), true}, {"2000", souhrn(2000, 600, 590, 580), false}});
}

// With 2000 enrolled, 150 issued fails and 151 passes. With 1500 enrolled, 150 issued (10 %)
// passes and 149 fails. No issued envelopes, or nobody enrolled, passes.
TEST(Kontroly, K94NizkaUcast) {
    over("94", Kontrola94,
         {{"2000/150 = 7,5 %", souhrn(2000, 150, 150, 150), false},
          {"2000/151", souhrn(2000, 151, 151, 151), true},
          {"1500/150 = 10 %", souhrn(1500, 150, 150, 150), true},
          {"1500/149", souhrn(1500, 149, 149, 149), false},
          {"1000/100 = 10 %", souhrn(1000, 100, 100, 100), true},
          {"nic vydáno", souhrn(2000, 0, 0, 0), true},
          {"nikdo zapsán", souhrn(0, 5, 5, 5), true}});
}

// Valid votes against returned envelopes: 34 of 40 (85 %, 6 short) fails, 35 of 40 (5 short)
// passes, 90 of 100 (90 %) passes and 89 fails. Zero valid votes passes.
TEST(Kontroly, K95NeplatneHlasy) {
    over("95", Kontrola95,
         {{"40/34: 85 %, rozdíl 6", souhrn(100, 40, 40, 34), false},
          {"40/35: rozdíl 5", souhrn(100, 40, 40, 35), true},
          {"100/90 = 90 %", souhrn(200, 100, 100, 90), true},
          {"100/89", souhrn(200, 100, 100, 89), false},
          {"žádný platný", souhrn(200, 100, 100, 0), true}});
}

// p is ZapsOsoby as a percentage of the reference count, rounded half up (120.5 → 121), and d is
// their difference. In these rows 84 ≤ p ≤ 120 passes, and d from −9 to 14 passes even when p is
// outside. The small-precinct rows have reference 50: 64 enrolled gives d 14 and p 128 and passes,
// while 65 gives d 15 and fails.
TEST(Kontroly, K96ProtiReferencnimuPoctu) {
    // reference count of precinct 2 is 1000
    over("96", [](TZaznamyOkrsku& k) { return Kontrola96(k); },
         {{"1200: p = 120", souhrn(1200, 600, 590, 580), true},
          {"1206: p = 120,6 → 121", souhrn(1206, 600, 590, 580), false},
          {"1205: p = 120,5 → 121", souhrn(1205, 600, 590, 580), false},
          {"835: p = 83,5 → 84", souhrn(835, 600, 590, 580), true},
          {"834: p = 83,4 → 83", souhrn(834, 600, 590, 580), false},
          {"1014: d = 14", souhrn(1014, 600, 590, 580), true},
          {"991: d = −9", souhrn(991, 600, 590, 580), true},
          {"nula zapsaných", souhrn(0, 0, 0, 0), true},
          {"okrsek bez referenčního počtu",
           [](Okrsek& o) {
               // Precinct 5 has no reference count, so even 5000 enrolled persons pass.
               o.k.Vysledek.Okrsek = 5;
               o.k.Vysledek.ZapsOsoby = 5000;
           },
           true},
          {"malý okrsek: d = 15, p = 130",
           [](Okrsek& o) {
               o.k.Vysledek.Obec = 500011;
               o.k.Vysledek.ZapsOsoby = 65;
           },
           false},
          {"malý okrsek: d = 14, p = 128",
           [](Okrsek& o) {
               o.k.Vysledek.Obec = 500011;
               o.k.Vysledek.ZapsOsoby = 64;
           },
           true},
          {"malý okrsek: d = −9, p = 82",
           [](Okrsek& o) {
               o.k.Vysledek.Obec = 500011;
               o.k.Vysledek.ZapsOsoby = 41;
           },
           true},
          {"malý okrsek: d = −10, p = 80",
           [](Okrsek& o) {
               o.k.Vysledek.Obec = 500011;
               o.k.Vysledek.ZapsOsoby = 40;
           },
           false}});

    // The optional out-argument returns the reference count used, which is 1000 from the sample
    // list.
    Okrsek o;
    std::int32_t r = -1;
    Kontrola96(o.k, &r);
    EXPECT_EQ(r, 1000);
    o.volici.push_back({"529303", 2, 1500});  // the last matching row wins
    o.zapisSeznamy();
    Kontrola96(o.k, &r);
    EXPECT_EQ(r, 1500);
    // With no row for precinct 9 the reference count comes back as 0.
    o.k.Vysledek.Okrsek = 9;
    Kontrola96(o.k, &r);
    EXPECT_EQ(r, 0);
}

// Fails above 90 % of those enrolled: 900 of 1000 passes and 901 fails. An empty register passes.
TEST(Kontroly, K97VysokaUcast) {
    over("97", Kontrola97,
         {{"1000/900 = 90 %", souhrn(1000, 900, 900, 900), true},
          {"1000/901", souhrn(1000, 901, 901, 901), false},
          {"40/36 = 90 %", souhrn(40, 36, 36, 36), true},
          {"nikdo zapsán", souhrn(0, 0, 0, 0), true}});
}

// In round 2 a standing candidate with no votes fails once there are 5 valid votes. Four valid
// votes, a single vote for the candidate, round 1, or the struck-off candidate 4 all pass.
TEST(Kontroly, K98KandidatDruhehoKolaBezHlasu) {
    const auto kolo2 = [](int platne, int hlasyKand) {
        return [=](Okrsek& o) {
            o.k.Stanice.Kolo = KoloVoleb::Druhe;
            o.k.Vysledek.PlatneHlasy = platne;
            o.k.Vysledek.Hlasy[2] = hlasyKand;  // candidate 3 stands
        };
    };
    over("98", [](TZaznamyOkrsku& k) { return Kontrola98(k, 3); },
         {{"2. kolo, 4 platné", kolo2(4, 0), true},
          {"2. kolo, 5 platných", kolo2(5, 0), false},
          {"2. kolo, hlas má", kolo2(5, 1), true},
          {"1. kolo", [](Okrsek& o) { o.k.Vysledek.Hlasy[2] = 0; }, true}});
    over("98", [](TZaznamyOkrsku& k) { return Kontrola98(k, 4); }, {{"nekandiduje", kolo2(5, 0), true}});
}

// Check 39: the text gathered and the result.
TEST(Kontroly, K39Komise) {
    // Each row sets the four text fields of Hlasovani, the station municipality and the member
    // names, then gives the expected problem text, which is empty when the check should pass.
    const struct {
        std::string popis;
        std::string celkem, pritomno, zapisovatel, povereny, obec;
        std::vector<std::string> jmena;
        std::string problemy;
    } pripady[] = {
        {"vše vyplněno", "7", "5", "Z", "P", "529303", {"a", "b", "c", "d"}, ""},
        {"7 celkem, 4 přítomni", "7", "4", "Z", "P", "529303", {"a", "b", "c"}, ""},
        {"8 celkem, 4 přítomni",
         "8",
         "4",
         "Z",
         "P",
         "529303",
         {"a", "b", "c"},
         "počet přítomných členů není nadpoloviční většina"},
        {"5 celkem, 6 přítomno",
         "5",
         "6",
         "Z",
         "P",
         "529303",
         {"a", "b", "c", "d", "e"},
         "počet přítomných členů > než celkový počet"},
        {"přítomen 1", "1", "1", "Z", "P", "529303", {}, "není vyplněno jméno ostatního člena komise"},
        {"přítomno 0",
         "3",
         "0",
         "Z",
         "P",
         "529303",
         {},
         "není vyplněno jméno ostatního člena komise, počet přítomných členů není nadpoloviční většina"},
        {"2. a 4. jméno prázdné",
         "7",
         "5",
         "Z",
         "P",
         "529303",
         {"a", "", "c", "  "},
         "není vyplněno jméno ostatního člena komise"},
        {"chybějící jména v seznamu",
         "7",
         "5",
         "Z",
         "P",
         "529303",
         {"a", "b"},
         "není vyplněno jméno ostatního člena komise"},
        {"zahraničí bez pověřené osoby", "7", "5", "Z", " ", "999997", {"a", "b", "c", "d"}, ""},
        {"bez pověřené osoby",
         "7",
         "5",
         "Z",
         " ",
         "529303",
         {"a", "b", "c", "d"},
         "není vyplněno jméno pověřené osoby"},
        {"bez zapisovatele",
         "7",
         "5",
         "",
         "P",
         "529303",
         {"a", "b", "c", "d"},
         "není vyplněno jméno zapisovatele komise"},
        {"nic nevyplněno",
         "",
         "",
         "",
         "",
         "529303",
         {},
         "není vyplněn počet členů komise celkem, není vyplněn počet přítomných členů komise, není vyplněno "
         "jméno zapisovatele komise, není vyplněno jméno pověřené osoby"},
        {"chybí celkem", " ", "3", "Z", "P", "529303", {"a", "b"}, "není vyplněn počet členů komise celkem"},
    };
    // Rows show the rules: 7 members with 4 present passes but 8 with 4 fails the majority test;
    // more present than in total fails; names that are empty or only blanks count as missing, as
    // do too few names; with station municipality 999997 a blank authorized person is accepted.
    // With nothing filled in, the four messages appear in the order total, present, recorder,
    // authorized person.
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.popis);
        Okrsek o;
        auto& h = o.k.Hlasovani;
        h.ClenuOVKC = p.celkem;
        h.ClenuOVKP = p.pritomno;
        h.Zapisovat = p.zapisovatel;
        h.PoverPred = p.povereny;
        o.k.Stanice.Obec = p.obec;
        o.k.Komise = p.jmena;
        // Leftover text from an earlier run must be replaced, not extended: the result is the
        // fixed prefix followed by the problems joined with ", ", and code 39 is noted only on
        // failure.
        o.k.ProblemyKomise = "zbytek minulé kontroly";
        EXPECT_EQ(KontrolaKomise(o.k), p.problemy.empty());
        EXPECT_EQ(o.k.ProblemyKomise, "Nalezené problémy: " + p.problemy);
        EXPECT_EQ(o.k.Vysledek.SeznamChyb, p.problemy.empty() ? "" : "39");
    }
}

}  // namespace
}  // namespace vx::test
