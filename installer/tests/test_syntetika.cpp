/*
 * Tests the synthetic code-list generator `Generuj` and what the installer's conversion makes of
 * its output. Each of the two fixtures generates one set once per suite into a temporary folder
 * held in static members. The small set must equal the committed demo files byte for byte, and the
 * national set is generated with `jedinePM` set. Conversion tests first copy the lists into a
 * fresh folder, because converting removes the round's source lists. They then run
 * `PrevedCiselniky` and the other converters, decode the fixed-size `.RCD` records with `zaznamy`
 * and compare them with the XML rows read by `ctiXml`. A last test checks that the output depends
 * only on the settings and the seed.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "common/cischyb.h"
#include "common/ciselniky.h"
#include "common/tests/pomocne_testu.h"
#include "installer/prevod.h"
#include "common/soubory.h"
#include "installer/syntetika.h"
#include "common/text1250.h"
#include "installer/vyhledani.h"
#include "installer/tests/strom_xml.h"
#include "installer/xml.h"

using namespace vx;
using namespace vx::instalator;
using vx::test::ctiBajty;
using vx::test::DocasnaSlozka;

namespace fs = std::filesystem;

namespace {

// These ten lists are what `Generuj` writes. Every loop that compares, copies or streams lists
// walks this array, so a name added here joins all of those checks at once.
const char* const kSoubory[] = {"vxcoco.xml",  "cnumnuts.xml", "cispm.xml",  "VXRK1.XML",   "VXRK2.XML",
                                "VXRVOK1.XML", "VXRVOK2.XML",  "VXRZVO.XML", "cisakce.xml", "cischyby.xml"};

// Reads a whole number through `celeCislo`. A text that is not one records a non-fatal failure
// quoting the text and yields 0, so the test goes on and reports its other mismatches.
std::int64_t cislo(const std::string& t) {
    std::int64_t v = 0;
    EXPECT_TRUE(celeCislo(t, v)) << t;
    return v;
}

// Decodes a file as consecutive records of N bytes, in file order. It also checks that the file
// size is a whole multiple of N, so a partial trailing record shows up as a failure.
template <typename T, std::size_t N>
std::vector<T> zaznamy(const fs::path& soubor, T (*dekoduj)(std::span<const std::uint8_t>)) {
    const SouborZaznamu f(soubor, N);
    EXPECT_EQ(fs::file_size(soubor) % N, 0u);
    std::vector<T> v;
    for (std::size_t i = 0; i < f.pocet(); ++i) v.push_back(dekoduj(f.zaznam(i)));
    return v;
}

}  // namespace

// ---- The small set, which is the demo code list ----

class MalaSada : public ::testing::Test {
protected:
    // Runs once before the suite's first test. The folder is created on the heap so it outlives
    // every test and is deleted only in `TearDownTestSuite`; `prehled_` keeps the generator's
    // counts for the tests to compare against.
    static void SetUpTestSuite() {
        slozka_ = new DocasnaSlozka;
        prehled_ = instalator::Generuj(slozka_->cesta(), instalator::MalaSada());
    }
    static void TearDownTestSuite() {
        delete slozka_;
        slozka_ = nullptr;
    }
    // Joins a list name to the suite folder. It is valid only between setup and teardown, since
    // `slozka_` is null outside them.
    static fs::path cesta(std::string_view j) { return slozka_->cesta() / std::string(j); }
    static DocasnaSlozka* slozka_;
    static instalator::Prehled prehled_;
};
DocasnaSlozka* MalaSada::slozka_ = nullptr;
instalator::Prehled MalaSada::prehled_;

TEST_F(MalaSada, CommittedDemoListsAreExactlyWhatTheGeneratorWrites) {
    // Any change to what the generator writes must be matched by regenerating the committed files
    // under `data/demo`, or this byte comparison fails for every list that differs.
    const fs::path demo = fs::path(VX_SOURCE_DIR) / "data" / "demo";
    for (const char* s : kSoubory) EXPECT_EQ(ctiBajty(demo / s), ctiBajty(cesta(s))) << s;
}

TEST_F(MalaSada, HoldsTheDemoMunicipalityAndPrecinct) {
    const XmlSeznam obce = ctiXml(cesta("vxcoco.xml"));
    const auto demo = std::find_if(obce.radky.begin(), obce.radky.end(),
                                   [](const XmlRadek& r) { return r.hodnota("OBEC") == "999999"; });
    ASSERT_NE(demo, obce.radky.end());
    EXPECT_EQ(demo->hodnota("MINOKRSEK1"), "999");
    EXPECT_EQ(demo->hodnota("MAXOKRSEK1"), "999");

    // Each round's voter list must hold exactly one row for municipality 999999, precinct 999.
    for (const char* kolo : {"VXRVOK1.XML", "VXRVOK2.XML"}) {
        const XmlSeznam vol = ctiXml(cesta(kolo));
        EXPECT_EQ(std::count_if(
                      vol.radky.begin(), vol.radky.end(),
                      [](const XmlRadek& r) { return r.hodnota("OBEC") == "999999" && r.hodnota("OKRSEK") == "999"; }),
                  1)
            << kolo;
    }
    // the wizard's demo hint works with these lists
    const NalezenaObec o = NajdiObecVeSlozce(slozka_->cesta(), "999999");
    // The lookup must succeed, because `o.coco` is used as the precinct check's input on the next
    // lines.
    ASSERT_TRUE(o.hlaseni.ok());
    // A separate working folder keeps the `coco.txt` that `OverAUlozOkrsek` writes out of the
    // suite folder shared by the other tests.
    DocasnaSlozka prac;
    EXPECT_TRUE(OverAUlozOkrsek(prac.cesta(), o.coco, "999").hlaseni.ok());
}

TEST_F(MalaSada, HasOrdinaryMunicipalitiesSpecialPrecinctsAndBothRounds) {
    // These are lower bounds, so the small set may grow without breaking this test.
    EXPECT_GE(prehled_.obci, 6);
    EXPECT_GE(prehled_.zvlastnich, 5);
    const XmlSeznam k1 = ctiXml(cesta("VXRK1.XML"));
    EXPECT_EQ(k1.radky.size(), 9u);
    int postupuji = 0, neplatnych = 0;
    for (const auto& r : k1.radky) {
        // Each comparison adds 0 or 1. The expected outcome is that two of the nine candidates
        // have `ZVOLEN_K1` "2" and both of them are valid, while one other row is not valid.
        postupuji += r.hodnota("ZVOLEN_K1") == "2";
        neplatnych += r.hodnota("PLATNOST") != "A";
        if (r.hodnota("ZVOLEN_K1") == "2") {
            EXPECT_EQ(r.hodnota("PLATNOST"), "A");
        }
    }
    EXPECT_EQ(postupuji, 2);
    EXPECT_EQ(neplatnych, 1);
    // The round-two candidate list is expected to be a byte copy of the round-one list.
    EXPECT_EQ(ctiBajty(cesta("VXRK1.XML")), ctiBajty(cesta("VXRK2.XML")));

    const XmlSeznam okresy = ctiXml(cesta("cnumnuts.xml"));
    EXPECT_EQ(okresy.radky.at(0).hodnota("NAZEVNUTS"), instalator::kDlouhyNazevOkresu);
    // `delkaZnaku` counts characters, not bytes, so accented letters count once each.
    EXPECT_EQ(delkaZnaku(instalator::kDlouhyNazevOkresu), 24u);
}

TEST_F(MalaSada, MunicipalityListsAreInWindows1250) {
    const auto b = ctiBajty(cesta("vxcoco.xml"));
    const std::string t(b.begin(), b.end());
    // `rfind` from position 0 only matches at the start, so this asserts that the declaration is
    // the very first text.
    EXPECT_EQ(t.rfind("<?xml version=\"1.0\" encoding=\"windows-1250\"?>", 0), 0u);
    EXPECT_NE(t.find(do1250("Zahraničí")), std::string::npos);
    // The name is present only in its converted byte form and not as UTF-8 text.
    EXPECT_EQ(t.find("Zahraničí"), std::string::npos);  // not UTF-8
}

TEST_F(MalaSada, ErrorCatalogueDescribesEveryNumberTheChecksUse) {
    const XmlSeznam chyby = ctiXml(cesta("cischyby.xml"));
    std::map<std::int64_t, std::string> texty;
    // A duplicate error number would keep the text of its later row.
    for (const auto& r : chyby.radky) texty[chyby.cislo(r, "CHYBA")] = r.hodnota("ZKRTEXT");
    for (const int c : instalator::kCislaChyb) {
        ASSERT_TRUE(texty.count(c)) << c;
        EXPECT_FALSE(texty[c].empty()) << c;
        // Every number in `kCislaChyb` needs a non-empty text of at most 62 characters.
        EXPECT_LE(delkaZnaku(texty[c]), 62u) << c;
    }
}

// A whole installation's conversion of the demo lists, for each kind of station.
TEST_F(MalaSada, ConvertsForPrecinctsSpecialPrecinctsAndTakeOverPoints) {
    struct Pripad {
        const char* nazev;
        const char* cisloPM;
        const char* obec;
        std::int32_t okrsek;
        const char* kolo;
    };
    // The three cases are the demo precinct in round 1, a precinct in municipality 999997 in round
    // 2, and take-over point 7 with no municipality. The last case gives the conversion only the
    // point's number to go by.
    const Pripad pripady[] = {
        {"demo precinct, round 1", "000", "999999", 999, "1"},
        {"precinct abroad, round 2", "000", "999997", 5, "2"},
        {"take-over point 7", "007", "", 0, "1"},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.nazev);
        DocasnaSlozka prog;
        // Each case gets a fresh copy of the lists, because the conversion deletes the lists of
        // the round it used (checked below).
        for (const char* s : kSoubory) fs::copy_file(cesta(s), prog / s);
        TStanice st;
        st.CisloPM = p.cisloPM;
        st.Obec = p.obec;
        st.Okrsek = p.okrsek;
        st.Kolo = koloZTextu(p.kolo);
        // A marker name shows whether the conversion overwrote `Nazev`.
        st.Nazev = "před";
        PrevedCiselniky(prog.cesta(), st);
        PrevedAkce(prog.cesta());
        PrevedChyby(prog.cesta());

        const XmlSeznam obceXml = ctiXml(prog / "vxcoco.xml");
        const auto obce = zaznamy<TObec, kVelikostObce>(prog / "OKRSKY.RCD", dekodujObec);
        std::size_t ocekavanychObci = 0;
        // The expected municipalities are the rows whose `CPOU` equals the station's point as a
        // number, or whose `OBEC` equals its municipality. "007" reads as 7, so it matches a row
        // with `CPOU` "7".
        for (const auto& r : obceXml.radky)
            ocekavanychObci += cislo(r.hodnota("CPOU")) == cislo(p.cisloPM) || r.hodnota("OBEC") == p.obec;
        EXPECT_EQ(obce.size(), ocekavanychObci);
        EXPECT_GT(obce.size(), 0u);

        const auto kand = zaznamy<TKandidat, kVelikostKandidata>(prog / "KANDIDAT.RCD", dekodujKandidata);
        ASSERT_EQ(kand.size(), 9u);
        int stoji = 0;
        for (std::size_t i = 0; i < kand.size(); ++i) {
            // Candidate numbers are a space followed by the 1-based position: " 1" for the first
            // record, " 9" for the ninth.
            EXPECT_EQ(kand[i].CKand, " " + std::to_string(i + 1));
            // A name of fifteen dashes marks a candidate who does not stand. Round 1 keeps 8
            // standing, and round 2 keeps only the 2 who advanced.
            stoji += kand[i].Jmeno != std::string(15, '-');
        }
        EXPECT_EQ(stoji, std::string(p.kolo) == "1" ? 8 : 2);

        const auto vol = zaznamy<TVolici, kVelikostVolicu>(prog / "VXRVOK.RCD", dekodujVolice);
        // The voter records always number `prehled_.okrsku`, whatever the station is.
        EXPECT_EQ(vol.size(), static_cast<std::size_t>(prehled_.okrsku));
        const bool prvni = std::string(p.kolo) == "1";
        // Round 1 consumes `VXRK1.XML` and `VXRVOK1.XML` and leaves the round-two files. Round 2
        // does the reverse: with `prvni` false, the round-one files must still exist.
        EXPECT_NE(fs::exists(prog / "VXRK1.XML"), prvni);  // the round's lists are consumed
        EXPECT_NE(fs::exists(prog / "VXRVOK1.XML"), prvni);
        EXPECT_EQ(fs::exists(prog / "VXRK2.XML"), prvni);
        EXPECT_EQ(fs::exists(prog / "VXRVOK2.XML"), prvni);

        const auto zvl = zaznamy<TZvlOkrsek, kVelikostZvlOkrsku>(prog / "RZVO.RCD", dekodujZvlOkrsek);
        EXPECT_EQ(zvl.size(), static_cast<std::size_t>(prehled_.zvlastnich));
        // For the precinct in 999997, the conversion is expected to take the station name and
        // district name from the fifth special-precinct record (index 4). For the other stations
        // the marker name stays.
        if (std::string(p.obec) == "999997") {
            EXPECT_EQ(st.Nazev, zvl.at(4).NazevOkrsku);
            EXPECT_EQ(st.NazevOkresu, zvl.at(4).NazevZeme);
        } else {
            EXPECT_EQ(st.Nazev, "před");
        }
        // `AKCE.RCD` must hold exactly five action records.
        EXPECT_EQ(fs::file_size(prog / "AKCE.RCD"), 5 * kVelikostAkce);
        EXPECT_EQ(nactiChybaInfo(prog / "CISCHYB.RCD").size(), std::size(instalator::kCislaChyb));
    }
}

// ---- The national set ----

class CelostatniSada : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        slozka_ = new DocasnaSlozka;
        // `jedinePM` is set before generating, so the settings differ from the plain national set.
        instalator::Nastaveni n = instalator::CelostatniSada();
        n.jedinePM = true;
        prehled_ = instalator::Generuj(slozka_->cesta(), n);
    }
    static void TearDownTestSuite() {
        delete slozka_;
        slozka_ = nullptr;
    }
    static DocasnaSlozka* slozka_;
    static instalator::Prehled prehled_;
};
DocasnaSlozka* CelostatniSada::slozka_ = nullptr;
instalator::Prehled CelostatniSada::prehled_;

TEST_F(CelostatniSada, HasTheSizeOfAnElectionEve) {
    // Expected totals are 77+1 districts, 6300+1 municipalities, 15000+100 precincts and 100
    // special precincts.
    EXPECT_EQ(prehled_.okresu, 77 + 1);  // and the district of the precincts abroad
    EXPECT_EQ(prehled_.obci, 6300 + 1);  // and "999997"
    EXPECT_EQ(prehled_.okrsku, 15000 + 100);
    EXPECT_EQ(prehled_.zvlastnich, 100);

    const XmlSeznam obce = ctiXml(slozka_->cesta() / "vxcoco.xml");
    const XmlSeznam vol = ctiXml(slozka_->cesta() / "VXRVOK1.XML");
    std::set<std::string> kody;
    std::map<std::string, std::set<std::int64_t>> okrsky;
    // `insert().second` is false for a precinct already seen in the same municipality, so a
    // duplicate voter row fails.
    for (const auto& r : vol.radky) EXPECT_TRUE(okrsky[r.hodnota("OBEC")].insert(cislo(r.hodnota("OKRSEK"))).second);
    for (const auto& r : obce.radky) {
        // Municipality codes must be unique and exactly six characters long.
        EXPECT_TRUE(kody.insert(r.hodnota("OBEC")).second) << r.hodnota("OBEC");
        EXPECT_EQ(r.hodnota("OBEC").size(), 6u);
        // every precinct of the range has its voter count, and no other
        const auto& o = okrsky[r.hodnota("OBEC")];
        // With MIN 1 and MAX 3, the municipality needs 3 distinct precincts, the smallest of them
        // 1.
        EXPECT_EQ(static_cast<std::int64_t>(o.size()),
                  cislo(r.hodnota("MAXOKRSEK1")) - cislo(r.hodnota("MINOKRSEK1")) + 1);
        EXPECT_EQ(*o.begin(), cislo(r.hodnota("MINOKRSEK1")));
    }
    // The keys equal the municipality count only if the voter list names no municipality that is
    // missing from `vxcoco.xml`.
    EXPECT_EQ(okrsky.size(), kody.size());
}

// The national lists read row by row as they stream past are, row for row and value for
// value, what the whole tree of each gives (the conversion writes what it did from the tree).
TEST_F(CelostatniSada, StreamingReadsEveryListAsTheTreeDoes) {
    for (const char* s : kSoubory) {
        SCOPED_TRACE(s);
        const auto bajty = nactiSoubor(slozka_->cesta() / s);
        // `ctiXmlStromem` reads the whole tree, and `rozdilSeznamu` returns empty text when the
        // two readings agree on every row and value.
        const auto strom = test::ctiXmlStromem(bajty, s);
        ASSERT_TRUE(strom);
        EXPECT_FALSE(strom->radky.empty());
        EXPECT_EQ(test::rozdilSeznamu(ctiXml(bajty, s), *strom), "");
    }
}

TEST_F(CelostatniSada, ConversionForATakeOverPointServingAllMunicipalitiesMatchesTheLists) {
    DocasnaSlozka prog;
    for (const char* s : kSoubory) fs::copy_file(slozka_->cesta() / s, prog / s);
    TStanice st;
    // The test expects point 001 of this set to receive every municipality row (see the size
    // assertion below). No `Obec` is set, so only the point's number selects rows.
    st.CisloPM = "001";
    st.Kolo = KoloVoleb::Prvni;
    PrevedCiselniky(prog.cesta(), st);
    PrevedChyby(prog.cesta());

    // The expected values come from the suite folder's lists, not from the converted copy.
    const XmlSeznam obceXml = ctiXml(slozka_->cesta() / "vxcoco.xml");
    const XmlSeznam okresyXml = ctiXml(slozka_->cesta() / "cnumnuts.xml");
    std::map<std::string, std::string> okresy;
    // A later row with the same district code would overwrite the earlier name.
    for (const auto& r : okresyXml.radky) okresy[r.hodnota("NUMNUTS")] = r.hodnota("NAZEVNUTS");

    const auto obce = zaznamy<TObec, kVelikostObce>(prog / "OKRSKY.RCD", dekodujObec);
    ASSERT_EQ(obce.size(), obceXml.radky.size());
    for (std::size_t i = 0; i < obce.size(); ++i) {
        const auto& r = obceXml.radky[i];
        // Expected record: the municipality name cut to its first 40 characters and the district
        // name to 20, both by characters.
        const TObec ocekavana{r.hodnota("OBEC"),       prvnichZnaku(r.hodnota("NAZEVOBCE"), 40),
                              r.hodnota("MINOKRSEK1"), r.hodnota("MAXOKRSEK1"),
                              r.hodnota("OKRES"),      prvnichZnaku(okresy[r.hodnota("OKRES")], 20)};
        // `ASSERT` stops at the first mismatch, so thousands of rows cannot flood the output.
        ASSERT_EQ(obce[i], ocekavana) << i;
    }

    const XmlSeznam volXml = ctiXml(slozka_->cesta() / "VXRVOK1.XML");
    const auto vol = zaznamy<TVolici, kVelikostVolicu>(prog / "VXRVOK.RCD", dekodujVolice);
    ASSERT_EQ(vol.size(), volXml.radky.size());
    for (std::size_t i = 0; i < vol.size(); ++i) {
        const auto& r = volXml.radky[i];
        ASSERT_EQ(vol[i], (TVolici{r.hodnota("OBEC"), static_cast<std::int32_t>(cislo(r.hodnota("OKRSEK"))),
                                   static_cast<std::int32_t>(cislo(r.hodnota("VOL_SEZNAM")))}))
            << i;
    }
    // One record per special precinct: 100 of them.
    EXPECT_EQ(fs::file_size(prog / "RZVO.RCD"), 100 * kVelikostZvlOkrsku);
    EXPECT_EQ(nactiChybaInfo(prog / "CISCHYB.RCD").size(), std::size(instalator::kCislaChyb));
}

TEST(Generator, SameSettingsGiveTheSameBytesAndAnotherSeedOtherNames) {
    DocasnaSlozka a, b, c;
    instalator::Nastaveni n = instalator::MalaSada();
    instalator::Generuj(a.cesta(), n);
    instalator::Generuj(b.cesta(), n);
    n.semeno += 1;
    instalator::Generuj(c.cesta(), n);
    for (const char* s : kSoubory) EXPECT_EQ(ctiBajty(a / s), ctiBajty(b / s)) << s;
    // Only the municipality list is checked for a change of seed. Other lists may or may not
    // differ.
    EXPECT_NE(ctiBajty(a / "vxcoco.xml"), ctiBajty(c / "vxcoco.xml"));
}
