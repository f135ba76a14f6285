// The whole check run: order, codes noted, protocol, flags and the noting rule.
#include <gtest/gtest.h>

#include "common/chyby_io.h"
#include "commission/checks/kontroly.h"
#include "commission/checks/tests/pripravek_kontrol.h"

namespace vx::test {
namespace {

using test::Okrsek;

// Turns the protocol into its strings in protocol order, so a whole protocol can be compared as
// one vector; an empty protocol gives an empty vector.
std::vector<std::string> protokol(const TZaznamyOkrsku& k) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < k.ProtokolChyb.Count(); ++i) out.push_back(k.ProtokolChyb.VratChybu(i).AsString());
    return out;
}

// Fixture that pairs gtest with the Okrsek preparation, whose record k and helpers prepocitej,
// zapisSeznamy and naplnVysledek the tests use.
struct Beh : ::testing::Test, Okrsek {
    // The four totals, with every derived field recomputed as the entry window would.
    void souhrn(int zaps, int vyd, int odevzd, int platne) {
        auto& v = k.Vysledek;
        v.ZapsOsoby = zaps;
        v.VydObalky = vyd;
        v.OdevzdObalky = odevzd;
        v.PlatneHlasy = platne;
        // Cleared before all valid votes go to the first candidate, so the candidate votes sum to
        // PlatneHlasy and no count is left from an earlier call in the same test.
        v.Hlasy = {};
        v.Hlasy[0] = platne;
        prepocitej();
    }
};

TEST_F(Beh, BezChyb) {
    // Fifty blanks are expected to come out as "", so the run rebuilds the code list rather than
    // appending to what was loaded.
    k.Vysledek.SeznamChyb = std::string(50, ' ');  // as loaded from a file
    ProvedKontroly(k, DuvodKontrol::Kontroly);
    EXPECT_EQ(k.Vysledek.SeznamChyb, "");
    EXPECT_EQ(k.ProtokolChyb.Count(), 0u);
    EXPECT_FALSE(k.JsouChyby || k.JsouPropustitelne || k.JsouUpozorneni);
    EXPECT_EQ(k.ProblemyKomise, "Nalezené problémy: ");
}

TEST_F(Beh, NulaZapsanychHlasiJen05) {
    // With everything zero the only code is 05, which sets the forgivable flag and ChybaZjistena
    // but neither JsouChyby nor JsouUpozorneni.
    souhrn(0, 0, 0, 0);
    ProvedKontroly(k, DuvodKontrol::Kontroly);
    EXPECT_EQ(k.Vysledek.SeznamChyb, "05");
    // The protocol shows a one-digit code right-aligned as " 5", while SeznamChyb keeps "05".
    EXPECT_EQ(protokol(k), std::vector<std::string>{" 5"});
    EXPECT_TRUE(k.JsouPropustitelne);
    EXPECT_FALSE(k.JsouChyby);
    EXPECT_FALSE(k.JsouUpozorneni);
    EXPECT_EQ(k.Vysledek.ChybaZjistena, 1);
}

TEST_F(Beh, Kontrola97JenKdyzProjde91) {
    // 500 everywhere against 1000 in the voter list fails 91 and 96 and no 97 appears; 96 carries
    // the reference count as its parameter.
    souhrn(500, 500, 500, 500);
    ProvedKontroly(k, DuvodKontrol::Kontroly);
    EXPECT_EQ(k.Vysledek.SeznamChyb, "9196");  // 1000 in the voter list: 500 is far from it
    EXPECT_EQ(protokol(k), (std::vector<std::string>{"91", "96(1000)"}));

    // 1000 registered and 950 voted passes 91, so 97 appears alone and sets only the warning flag.
    souhrn(1000, 950, 950, 950);
    ProvedKontroly(k, DuvodKontrol::Kontroly);
    EXPECT_EQ(k.Vysledek.SeznamChyb, "97");
    EXPECT_TRUE(k.JsouUpozorneni);
    EXPECT_FALSE(k.JsouChyby || k.JsouPropustitelne);
    EXPECT_EQ(k.Vysledek.ChybaZjistena, 0);  // warnings do not count as errors found
}

TEST_F(Beh, Kontrola93PodleReferencnihoPoctu) {
    // Each case gives the reference count, the registered persons, the expected code list and the
    // protocol. Without a reference count 93 appears at 2000 and not at 1999. In the 1000 and 2500
    // case SeznamChyb reads "9693" while the protocol lists 93 first.
    const struct {
        std::string popis;
        int referencni, zapsanych;
        std::string seznam;
        std::vector<std::string> prot;
    } pripady[] = {
        {"bez referenčního počtu, 2000", 0, 2000, "93", {"93"}},
        {"bez referenčního počtu, 1999", 0, 1999, "", {}},
        {"1990 referenčních: 96 projde, 93 se nespustí", 1990, 2000, "", {}},
        {"1000 a 1206: 96 selže, 93 projde", 1000, 1206, "96", {"96(1000)"}},
        {"1000 a 2500: 96 i 93 selžou", 1000, 2500, "9693", {"93", "96(1000)"}},
        {"1000 a 1200: 96 projde", 1000, 1200, "", {}},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.popis);
        // One voter-list entry per case, written out again so this run sees the case's reference
        // count.
        volici = {{"529303", 2, p.referencni}};
        zapisSeznamy();
        // Issued, returned and valid totals stay fixed, so only the two counts under test vary.
        souhrn(p.zapsanych, 600, 590, 580);
        ProvedKontroly(k, DuvodKontrol::Kontroly);
        EXPECT_EQ(k.Vysledek.SeznamChyb, p.seznam);
        EXPECT_EQ(protokol(k), p.prot);
    }
}

TEST_F(Beh, PoradiBehuAProtokolu) {
    auto& v = k.Vysledek;
    k.Stanice.Kolo = KoloVoleb::Druhe;
    v.Kolo = 2;
    v.Hlasy = {};
    v.Hlasy[1] = 300;  // candidate 2: more than the valid votes
    v.Hlasy[6] = 290;  // candidate 7: more than the valid votes
    v.Hlasy[3] = 2;    // candidate 4: struck off
    v.PlatneHlasy = 280;
    v.VydObalky = 1000;  // every registered person voted
    v.OdevzdObalky = 700;
    prepocitej();
    v.T1KC_1 = (v.T1KC_1 + 1) % 7;  // wrong check number 1
    v.Pecet += 1;                   // broken seal
    // An empty authorized person's name is what produces the 39 text in the protocol below.
    k.Hlasovani.PoverPred = "";

    ProvedKontroly(k, DuvodKontrol::Kontroly);
    // run order: 03, 13 ×2 once noted, 14, 20, 21, 71, 91, 92, 95, 98, 39
    EXPECT_EQ(v.SeznamChyb,
              "03131420217191929598"
              "39");
    // Unlike SeznamChyb, the protocol is sorted by code and has one entry per failing candidate
    // for 13 and 98; 39 carries the commission problems after its heading.
    EXPECT_EQ(protokol(k),
              (std::vector<std::string>{" 3", "13(kand. č. 2)", "13(kand. č. 7)", "14", "20", "21",
                                        "39Nalezené problémy: "
                                        "není vyplněno jméno pověřené osoby",
                                        "71", "91", "92", "95", "98(kand. č. 1)", "98(kand. č. 3)", "98(kand. č. 5)",
                                        "98(kand. č. 6)", "98(kand. č. 8)", "98(kand. č. 9)"}));
    EXPECT_TRUE(k.JsouChyby);
    EXPECT_TRUE(k.JsouUpozorneni);
    // None of these codes is in the forgivable class (05 or 11 in TridyChyb), so that flag stays
    // clear.
    EXPECT_FALSE(k.JsouPropustitelne);
}

TEST_F(Beh, DalsiBehZacinaOdZnova) {
    // Zero registered makes the first run fail. After 94 is noted by hand and the record refilled,
    // the second run must clear the codes, the protocol and all three flags.
    k.Vysledek.ZapsOsoby = 0;
    ProvedKontroly(k, DuvodKontrol::Kontroly);
    ASSERT_TRUE(k.JsouChyby);  // 05 and check number 2
    ZaznamenejChybu(k, "94");  // as a field exit would between runs
    naplnVysledek();
    ProvedKontroly(k, DuvodKontrol::Kontroly);
    EXPECT_EQ(k.Vysledek.SeznamChyb, "");
    EXPECT_EQ(k.ProtokolChyb.Count(), 0u);
    EXPECT_FALSE(k.JsouChyby || k.JsouPropustitelne || k.JsouUpozorneni);
}

TEST_F(Beh, ChybaZjistenaPodleDuvodu) {
    // With Kontroly a clean run resets a loaded 1 to 0, with Export a loaded value is kept, and
    // with either reason a found error gives 1.
    const struct {
        DuvodKontrol duvod;
        std::int32_t nacteno;
        bool sChybou;
        std::int32_t ocekavano;
    } pripady[] = {
        {DuvodKontrol::Kontroly, 1, false, 0}, {DuvodKontrol::Export, 1, false, 1},
        {DuvodKontrol::Export, 0, false, 0},   {DuvodKontrol::Export, 0, true, 1},
        {DuvodKontrol::Kontroly, 0, true, 1},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(testing::Message() << "důvod " << static_cast<int>(p.duvod) << ", načteno " << p.nacteno);
        naplnVysledek();
        k.Vysledek.ChybaZjistena = p.nacteno;
        // Verze 2 is the error these cases plant in the record.
        if (p.sChybou) k.Vysledek.Verze = 2;
        ProvedKontroly(k, p.duvod);
        EXPECT_EQ(k.Vysledek.ChybaZjistena, p.ocekavano);
    }
}

TEST_F(Beh, ChybejiciCiselnikUkonciBeh) {
    // A missing VXRVOK.RCD or an empty KANDIDAT.RCD makes the run throw ChybaIO instead of noting
    // a code.
    std::filesystem::remove(slozka.cesta() / "VXRVOK.RCD");
    EXPECT_THROW(ProvedKontroly(k, DuvodKontrol::Kontroly), ChybaIO);
    naplnVysledek();
    zapisSeznamy();
    std::ofstream(slozka.cesta() / "KANDIDAT.RCD", std::ios::trunc).close();  // empty list
    EXPECT_THROW(ProvedKontroly(k, DuvodKontrol::Kontroly), ChybaIO);
}

TEST_F(Beh, ProtokolKomiseSTextemZCiselniku) {
    // The catalogue text of 39 starts the protocol message, followed by the commission problems.
    k.CiselnikChyb = TCisChyb({{39, "B", "Neúplné údaje o komisi"}});
    // 4 present out of 8 is not more than half, and an empty recorder name adds a second problem,
    // joined with ", ".
    k.Hlasovani.ClenuOVKC = "8";
    k.Hlasovani.ClenuOVKP = "4";
    k.Komise = {"a", "b", "c"};
    k.Hlasovani.Zapisovat = "";
    ProvedKontroly(k, DuvodKontrol::Kontroly);
    ASSERT_EQ(k.ProtokolChyb.Count(), 1u);
    EXPECT_EQ(k.ProtokolChyb.VratHlaskuParam(0),
              "Neúplné údaje o komisi Nalezené problémy: počet přítomných členů není nadpoloviční většina, "
              "není vyplněno jméno zapisovatele komise");
}

// The noting rule on its own.
struct ZaznamChyby : ::testing::Test {
    TZaznamyOkrsku k;
};

TEST_F(ZaznamChyby, TridyChyb) {
    const struct {
        std::string kod;
        bool chyba, propustitelna, upozorneni;
        std::int32_t chybaZjistena;
    } pripady[] = {
        {"05", false, true, false, 1}, {"11", false, true, false, 1}, {"04", true, false, false, 1},
        {"12", true, false, false, 1}, {"91", false, false, true, 0}, {"98", false, false, true, 0},
        {"99", true, false, false, 1}, {"50", true, false, false, 1},  // "50" inside "0506..." is no code
        {"19", true, false, false, 1}, {"39", true, false, false, 1}, {"90", true, false, false, 1},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.kod);
        TZaznamyOkrsku x;
        ZaznamenejChybu(x, p.kod);
        EXPECT_EQ(x.JsouChyby, p.chyba);
        EXPECT_EQ(x.JsouPropustitelne, p.propustitelna);
        EXPECT_EQ(x.JsouUpozorneni, p.upozorneni);
        EXPECT_EQ(x.Vysledek.ChybaZjistena, p.chybaZjistena);
        EXPECT_EQ(x.Vysledek.SeznamChyb, p.kod);
    }
}

// Only the first occurrence of the code is looked at. At zero-based offset 0 or 2 ("13", "0513")
// nothing is added; at offset 1 ("0113", "0110", " 05") the code is appended, even when a later
// aligned copy exists, as in "011311".
TEST_F(ZaznamChyby, KodNaLicheMisteSeNeopakuje) {
    const struct {
        std::string pred, kod, po;
    } pripady[] = {
        {"", "13", "13"},
        {"13", "13", "13"},
        {"0513", "13", "0513"},
        {"0113", "11", "011311"},      // "11" only across two codes
        {"011311", "11", "01131111"},  // the first "11" is the one across two codes
        {"0110", "11", "011011"},      // first "11" at an even place: appended again
        {"011011", "11", "01101111"},
        {" 05", "05", " 0505"},  // an odd-length text shifts the places
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.pred + " + " + p.kod);
        k.Vysledek.SeznamChyb = p.pred;
        ZaznamenejChybu(k, p.kod);
        EXPECT_EQ(k.Vysledek.SeznamChyb, p.po);
    }
}

TEST_F(ZaznamChyby, NejvysePadesatZnaku) {
    // Thirty codes would take 60 characters; the list stops at 50, so codes 10 to 34 fit and it
    // ends "3334".
    for (int c = 10; c < 40; ++c) ZaznamenejChybu(k, std::to_string(c));
    EXPECT_EQ(k.Vysledek.SeznamChyb.size(), 50u);
    EXPECT_EQ(k.Vysledek.SeznamChyb.substr(46), "3334");
    k.Vysledek.SeznamChyb = std::string(49, 'x');
    // With 49 characters only the "0" of 05 fits, yet the forgivable flag is still set.
    ZaznamenejChybu(k, "05");
    EXPECT_EQ(k.Vysledek.SeznamChyb, std::string(49, 'x') + "0");
    EXPECT_TRUE(k.JsouPropustitelne);
}

}  // namespace
}  // namespace vx::test
