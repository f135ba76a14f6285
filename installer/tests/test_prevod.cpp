/*
 * Checks how the XML lists in the program directory become fixed-size binary record files:
 * OKRSKY.RCD, KANDIDAT.RCD, VXRVOK.RCD, RZVO.RCD, AKCE.RCD and CISCHYB.RCD. The fixture writes a
 * small matching set of lists for a station in municipality 500011, precinct 2, round one. Each
 * test replaces or removes one list, runs PrevedCiselniky, PrevedAkce or PrevedChyby, and then
 * either compares the output byte for byte against records built with pole, vloz and le32, or
 * decodes it back. Expected text is in cp1250 and cut to its field width, and numbers are
 * little-endian 32-bit. A run consumes the round lists, so tests that convert several times write
 * them again first.
 */
#include <gtest/gtest.h>

#include "common/chyby_io.h"
#include "common/cischyb.h"
#include "common/ciselniky.h"
#include "common/tests/pomocne_testu.h"
#include "installer/maska.h"
#include "installer/tests/pomocne_xml.h"
#include "installer/prevod.h"
#include "common/soubory.h"
#include "common/stanice.h"
#include "installer/xml.h"

using namespace vx;
using namespace vx::instalator;
using vx::test::ctiBajty;
using vx::test::DocasnaSlozka;
using vx::test::le32;
using vx::test::pole;
using vx::test::Radek;
using vx::test::vloz;
using vx::test::zapisSeznam;
using vx::test::zapisText;

namespace fs = std::filesystem;

namespace {

using Bajty = std::vector<std::uint8_t>;

// A counted text field whose bytes after the text are blanks up to character position `mezeryDo`
// and zeros after it.
Bajty poleSMezerami(std::string_view cp1250, std::size_t n, std::size_t mezeryDo) {
    // The loop starts one past the text, which leaves byte 0 as the count and bytes 1 to size as
    // the text. For "V\xECra" (4 bytes) with mezeryDo 30, bytes 5 to 30 become blanks and bytes 31
    // to n stay zero.
    Bajty b = pole(cp1250, n);
    for (std::size_t i = cp1250.size() + 1; i <= mezeryDo; ++i) b[i] = ' ';
    return b;
}

// Returns record i of a file made of records of size velikost. The file must hold at least
// (i+1)*velikost bytes, which is why callers check the total size first.
Bajty zaznam(const Bajty& soubor, std::size_t velikost, std::size_t i) {
    return Bajty(soubor.begin() + static_cast<std::ptrdiff_t>(i * velikost),
                 soubor.begin() + static_cast<std::ptrdiff_t>((i + 1) * velikost));
}

// Builds a municipality row with OBVOD fixed at "1" and a default precinct range of 1 to 3.
Radek obec(std::string cpou, std::string kod, std::string nazev, std::string okres, std::string min = "1",
           std::string max = "3") {
    return {{"CPOU", cpou}, {"OBEC", kod},       {"NAZEVOBCE", nazev}, {"OKRES", okres},
            {"OBVOD", "1"}, {"MINOKRSEK1", min}, {"MAXOKRSEK1", max}};
}

Radek kandidat(std::string c, std::string jmeno, std::string prijmeni, std::string platnost, std::string zvolen) {
    return {{"CKAND", c}, {"JMENO", jmeno}, {"PRIJMENI", prijmeni}, {"PLATNOST", platnost}, {"ZVOLEN_K1", zvolen}};
}

class Prevod : public ::testing::Test {
protected:
    DocasnaSlozka prog;
    TStanice st;

    // Every list PrevedCiselniky reads is written here, so a test that changes one list sees only
    // the effect of that change. CisloPM "000" makes the station a precinct rather than a
    // take-over point. The round-two lists are written too, for tests that switch st.Kolo.
    void SetUp() override {
        st.Stanice = "00";
        st.CisloPM = "000";
        st.Obec = "500011";
        st.Okrsek = 2;
        st.Kolo = KoloVoleb::Prvni;
        zapisSeznam(prog / "vxcoco.xml", {obec("7", "500011", "Lhota", "3201")});
        zapisSeznam(prog / "cnumnuts.xml", {{{"NUMNUTS", "3201"}, {"NAZEVNUTS", "Okres"}}});
        const std::vector<Radek> kand = {kandidat("1", "Jan", "Vrbák", "A", "2")};
        zapisSeznam(prog / "VXRK1.XML", kand);
        zapisSeznam(prog / "VXRK2.XML", kand);
        const std::vector<Radek> vol = {{{"OBEC", "500011"}, {"OKRSEK", "2"}, {"VOL_SEZNAM", "700"}}};
        zapisSeznam(prog / "VXRVOK1.XML", vol);
        zapisSeznam(prog / "VXRVOK2.XML", vol);
        zapisSeznam(prog / "VXRZVO.XML",
                    {{{"OBEC", "999997"}, {"OKRSEK", "1"}, {"NAZEVOKRSK", "Vendhaven"}, {"NAZEVZEME", "Vendsko"}}});
    }

    Bajty soubor(std::string_view jmeno) const { return ctiBajty(prog / std::string(jmeno)); }
};

}  // namespace

// ---- OKRSKY.RCD ----

TEST_F(Prevod, MunicipalityRecordByteByByteWithTheDistrictCutTo20) {
    // The field offsets are 0 for the municipality, 7 for its name, 48 and 54 for the precinct
    // range, 60 for the district code and 65 for the district name. The district name is 24
    // characters and its field is wider, yet only 20 characters are expected.
    zapisSeznam(prog / "vxcoco.xml", {obec("7", "500011", "Lhota u Bránova", "3201", "1", "12")});
    zapisSeznam(prog / "cnumnuts.xml", {{{"NUMNUTS", "3201"}, {"NAZEVNUTS", "Kamenice nad Lomnicí-jih"}}});
    PrevedCiselniky(prog.cesta(), st);

    Bajty ocekavane(kVelikostObce, 0);
    vloz(ocekavane, 0, pole("500011", 6));
    vloz(ocekavane, 7, pole("Lhota u Br\xE1nova", 40));
    vloz(ocekavane, 48, pole("1", 5));
    vloz(ocekavane, 54, pole("12", 5));
    vloz(ocekavane, 60, pole("3201", 4));
    vloz(ocekavane, 65, pole("Kamenice nad Lomnic\xED", 25));  // 20 of the 24 characters
    EXPECT_EQ(soubor("OKRSKY.RCD"), ocekavane);
}

TEST_F(Prevod, LongNamesAreCutToTheirFields) {
    const std::string nazev45 = "Horní Přední Zadní Dolní Lhota nad Lomnicí ab";  // 45 characters
    // The 7-digit code, the 45-character name and the 6- and 7-digit precinct bounds are cut to 6,
    // 40, 5 and 5 characters.
    zapisSeznam(prog / "vxcoco.xml", {obec("7", "5000111", nazev45, "3201", "123456", "1234567")});
    // The station code must equal the uncut row code "5000111", because with CisloPM "000" this
    // row (CPOU 7) is taken only as the station's own municipality.
    PrevedCiselniky(
        prog.cesta(), st = [&] {
            TStanice s = st;
            s.Obec = "5000111";
            return s;
        }());
    const TObec o = dekodujObec(soubor("OKRSKY.RCD"));
    EXPECT_EQ(o.Obec, "500011");
    EXPECT_EQ(o.NazevObce, "Horní Přední Zadní Dolní Lhota nad Lomni");
    EXPECT_EQ(o.MinOkrsek, "12345");
    EXPECT_EQ(o.MaxOkrsek, "12345");
}

TEST_F(Prevod, RowsTakenByTakeOverPointNumberAsIntegerOrByMunicipalityCode) {
    zapisSeznam(prog / "vxcoco.xml", {
                                         obec("7", "500011", "A", "3201"),
                                         obec("007", "500012", "B", "3201"),
                                         obec("8", "500013", "C", "3201"),
                                         obec("0", "500014", "D", "3201"),
                                         obec("8", "500015", "E", "3201"),
                                     });
    struct Pripad {
        const char* nazev;
        const char* cisloPM;
        const char* obec;
        std::vector<std::string> obce;
    };
    // With CisloPM "000", the rows taken are the station's own municipality plus rows whose CPOU
    // is 0. Otherwise the rows taken are those whose CPOU equals the number as an integer ("7" and
    // "007") plus the own municipality. The output keeps list order, and no match gives an empty
    // file.
    const Pripad pripady[] = {
        {"precinct: its own municipality and those served by number 0", "000", "500013", {"500013", "500014"}},
        {"precinct of another municipality", "000", "500011", {"500011", "500014"}},
        {"take-over point 7 takes 7 and 007", "007", "500099", {"500011", "500012"}},
        {"take-over point 8 plus its own municipality", "8", "500011", {"500011", "500013", "500015"}},
        {"nothing matches", "999", "1", {}},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.nazev);
        TStanice s = st;
        s.CisloPM = p.cisloPM;
        s.Obec = p.obec;
        PrevedCiselniky(prog.cesta(), s);
        const Bajty b = soubor("OKRSKY.RCD");
        ASSERT_EQ(b.size(), p.obce.size() * kVelikostObce);
        for (std::size_t i = 0; i < p.obce.size(); ++i)
            EXPECT_EQ(dekodujObec(zaznam(b, kVelikostObce, i)).Obec, p.obce[i]);
        // the candidate and voter lists are consumed by each run
        zapisSeznam(prog / "VXRK1.XML", {kandidat("1", "Jan", "Vrbák", "A", "2")});
        // Rewriting only the round-one lists is enough, because every case keeps st.Kolo at round
        // one.
        zapisSeznam(prog / "VXRVOK1.XML", {});
    }
}

TEST_F(Prevod, DistrictIsLookedUpWhenTheCodeChangesAndAMissingOneKeepsThePrevious) {
    // A row's district code is looked up only when it differs from the previous row's code,
    // starting from "0000". If the code is unknown, the row gets the previous row's code and name
    // (3299 shows as 3201). If several entries share a code, the last one wins.
    zapisSeznam(prog / "vxcoco.xml", {
                                         obec("7", "1", "a", "0000"),  // first comparison is against 0000
                                         obec("7", "2", "b", "3201"),
                                         obec("7", "3", "c", "3299"),  // unknown: previous district stays
                                         obec("7", "4", "d", "3202"),
                                         obec("7", "5", "e", "3201"),
                                     });
    zapisSeznam(prog / "cnumnuts.xml", {
                                           {{"NUMNUTS", "0000"}, {"NAZEVNUTS", "Nikdy hledaný"}},
                                           {{"NUMNUTS", "3201"}, {"NAZEVNUTS", "První"}},
                                           {{"NUMNUTS", "3202"}, {"NAZEVNUTS", "Druhý"}},
                                           {{"NUMNUTS", "3201"}, {"NAZEVNUTS", "Poslední shoda"}},
                                       });
    // Setting CisloPM to "7" makes all five rows (CPOU 7) go into the file.
    st.CisloPM = "7";
    PrevedCiselniky(prog.cesta(), st);
    const Bajty b = soubor("OKRSKY.RCD");
    ASSERT_EQ(b.size(), 5 * kVelikostObce);
    const std::pair<std::string, std::string> ocekavane[] = {{"0000", ""},
                                                             {"3201", "Poslední shoda"},
                                                             {"3201", "Poslední shoda"},
                                                             {"3202", "Druhý"},
                                                             {"3201", "Poslední shoda"}};
    for (std::size_t i = 0; i < 5; ++i) {
        const TObec o = dekodujObec(zaznam(b, kVelikostObce, i));
        EXPECT_EQ(o.Okres, ocekavane[i].first) << i;
        EXPECT_EQ(o.NazevOkresu, ocekavane[i].second) << i;
    }
}

// ---- KANDIDAT.RCD ----

TEST_F(Prevod, CandidateRecordByteByByte) {
    zapisSeznam(prog / "VXRK1.XML",
                {kandidat("7", "Věra", "Smrčíčková", "A", "0"), kandidat("12", "Petr", "Klenánek", "N", "2")});
    PrevedCiselniky(prog.cesta(), st);

    // The number is right-aligned in 2 characters. The first name starts at 3 and is blank-padded
    // to 40. The surname starts at 44, is blank-padded to 30 and is zero after that.
    Bajty r1(kVelikostKandidata, 0);
    vloz(r1, 0, pole(" 7", 2));
    vloz(r1, 3, poleSMezerami("V\xECra", 40, 40));
    vloz(r1, 44, poleSMezerami("Smr\xE8\xED\xE8kov\xE1", 40, 30));
    Bajty r2(kVelikostKandidata, 0);
    vloz(r2, 0, pole("12", 2));
    // Candidate 12 has PLATNOST "N", so round one writes 15 dashes for the name and 20 for the
    // surname instead of the real name.
    vloz(r2, 3, poleSMezerami("---------------", 40, 40));
    vloz(r2, 44, poleSMezerami("--------------------", 40, 30));
    Bajty ocekavane = r1;
    ocekavane.insert(ocekavane.end(), r2.begin(), r2.end());
    EXPECT_EQ(soubor("KANDIDAT.RCD"), ocekavane);
}

TEST_F(Prevod, CandidatesWhoDoNotStandInTheRoundGetDashes) {
    const std::vector<Radek> radky = {
        kandidat("1", "Jan", "Vrbák", "A", "2"),
        kandidat("2", "Eva", "Lísková", "N", "0"),
        kandidat("3", "Hana", "Trnková", "A", "0"),
        kandidat("4", "Radek", "Kapřík", "N", "2"),
        {{"CKAND", "5"}, {"JMENO", "Bez"}, {"PRIJMENI", "Údajů"}},
    };
    zapisSeznam(prog / "VXRK1.XML", radky);
    zapisSeznam(prog / "VXRK2.XML", radky);
    const std::string d15(15, '-'), d20(20, '-');
    struct Pripad {
        const char* kolo;
        std::vector<TKandidat> ocekavane;
    };
    // Round one shows candidates with PLATNOST "A". Round two shows those with ZVOLEN_K1 "2",
    // whatever their PLATNOST. A row without either field gets dashes in both rounds.
    const Pripad pripady[] = {
        {"1",
         {{" 1", "Jan", "Vrbák"}, {" 2", d15, d20}, {" 3", "Hana", "Trnková"}, {" 4", d15, d20}, {" 5", d15, d20}}},
        {"2",
         {{" 1", "Jan", "Vrbák"}, {" 2", d15, d20}, {" 3", d15, d20}, {" 4", "Radek", "Kapřík"}, {" 5", d15, d20}}},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(std::string("round ") + p.kolo);
        st.Kolo = koloZTextu(p.kolo);
        // Both rounds' lists are written again each time, because the previous iteration consumed
        // the files of its round.
        zapisSeznam(prog / "VXRK1.XML", radky);
        zapisSeznam(prog / "VXRK2.XML", radky);
        zapisSeznam(prog / "VXRVOK1.XML", {});
        zapisSeznam(prog / "VXRVOK2.XML", {});
        PrevedCiselniky(prog.cesta(), st);
        const Bajty b = soubor("KANDIDAT.RCD");
        ASSERT_EQ(b.size(), p.ocekavane.size() * kVelikostKandidata);
        for (std::size_t i = 0; i < p.ocekavane.size(); ++i)
            EXPECT_EQ(dekodujKandidata(zaznam(b, kVelikostKandidata, i)), p.ocekavane[i]) << i;
    }
}

// The round-two lists exist only under names that match VXRK2*.XML and VXRVOK2*.XML when case is
// ignored. After conversion, only those two files are gone.
TEST_F(Prevod, RoundFilesAreChosenByMaskAndDeletedAfterwards) {
    fs::remove(prog / "VXRK2.XML");
    fs::remove(prog / "VXRVOK2.XML");
    zapisSeznam(prog / "vxrk2_2023.xml", {kandidat("3", "Eva", "Vrbová", "A", "2")});
    zapisSeznam(prog / "VxRvOk2-final.Xml", {{{"OBEC", "500011"}, {"OKRSEK", "9"}, {"VOL_SEZNAM", "12"}}});
    st.Kolo = KoloVoleb::Druhe;
    PrevedCiselniky(prog.cesta(), st);
    EXPECT_EQ(dekodujKandidata(soubor("KANDIDAT.RCD")).CKand, " 3");
    EXPECT_EQ(dekodujVolice(soubor("VXRVOK.RCD")).Okrsek, 9);
    EXPECT_FALSE(fs::exists(prog / "vxrk2_2023.xml"));
    EXPECT_FALSE(fs::exists(prog / "VxRvOk2-final.Xml"));
    // the lists of the other round and the lists that stay are untouched
    EXPECT_TRUE(fs::exists(prog / "VXRK1.XML"));
    EXPECT_TRUE(fs::exists(prog / "VXRVOK1.XML"));
    EXPECT_TRUE(fs::exists(prog / "VXRZVO.XML"));
    EXPECT_TRUE(fs::exists(prog / "vxcoco.xml"));
    EXPECT_TRUE(fs::exists(prog / "cnumnuts.xml"));
}

TEST_F(Prevod, MoreThanTwentyCandidatesOrANumberThatDoesNotFitAreRefused) {
    std::vector<Radek> radky;
    // Twenty-one candidates is one too many. The conversion throws before KANDIDAT.RCD exists and
    // leaves VXRK1.XML in place.
    for (int i = 1; i <= 21; ++i) radky.push_back(kandidat(std::to_string(i), "A", "B", "A", "0"));
    zapisSeznam(prog / "VXRK1.XML", radky);
    EXPECT_THROW(PrevedCiselniky(prog.cesta(), st), ChybaCiselniku);
    EXPECT_FALSE(fs::exists(prog / "KANDIDAT.RCD"));
    EXPECT_TRUE(fs::exists(prog / "VXRK1.XML"));

    // Candidate number 100 cannot fit the 2-character number field.
    zapisSeznam(prog / "VXRK1.XML", {kandidat("100", "A", "B", "A", "0")});
    EXPECT_THROW(PrevedCiselniky(prog.cesta(), st), ChybaCiselniku);
}

// ---- VXRVOK.RCD, RZVO.RCD ----

TEST_F(Prevod, VoterAndSpecialPrecinctRecordsByteByByte) {
    zapisSeznam(prog / "VXRVOK1.XML", {{{"OBEC", "500011"}, {"OKRSEK", "1002"}, {"VOL_SEZNAM", "2147483647"}},
                                       {{"OBEC", "999997"}, {"OKRSEK", "-1"}, {"VOL_SEZNAM", "0"}}});
    zapisSeznam(prog / "VXRZVO.XML", {{{"OBEC", "999997"},
                                       {"OKRSEK", "5"},
                                       {"NAZEVOKRSK", "Ezmeropol"},
                                       {"NAZEVZEME", "Republika Ostravie a Talurie"}}});
    PrevedCiselniky(prog.cesta(), st);

    // A voter record holds the municipality at 0, the precinct as le32 at 8 and the voter count as
    // le32 at 12. A precinct of -1 and the largest int32 count are both accepted.
    Bajty v1(kVelikostVolicu, 0), v2(kVelikostVolicu, 0);
    vloz(v1, 0, pole("500011", 6));
    vloz(v1, 8, le32(1002));
    vloz(v1, 12, le32(2147483647));
    vloz(v2, 0, pole("999997", 6));
    vloz(v2, 8, le32(-1));
    vloz(v2, 12, le32(0));
    Bajty vol = v1;
    vol.insert(vol.end(), v2.begin(), v2.end());
    EXPECT_EQ(soubor("VXRVOK.RCD"), vol);

    // The precinct name is at 12 and the country at 38, each cut to 25 characters and
    // blank-padded. The 28-character country name loses its last three characters.
    Bajty z(kVelikostZvlOkrsku, 0);
    vloz(z, 0, pole("999997", 6));
    vloz(z, 8, le32(5));
    vloz(z, 12, poleSMezerami("Ezmeropol", 25, 25));
    vloz(z, 38, poleSMezerami("Republika Ostravie a Talu", 25, 25));
    EXPECT_EQ(soubor("RZVO.RCD"), z);
}

TEST_F(Prevod, VoterCountsBeyond32BitsAreRefusedNotStoredDamaged) {
    // 4294967396 is 2^32 + 100, so cutting it to 32 bits would quietly store 100. The test expects
    // an error naming VOL_SEZNAM instead.
    zapisSeznam(prog / "VXRVOK1.XML", {{{"OBEC", "500011"}, {"OKRSEK", "1"}, {"VOL_SEZNAM", "4294967396"}}});
    try {
        PrevedCiselniky(prog.cesta(), st);
        ADD_FAILURE() << "accepted";
    } catch (const ChybaCiselniku& e) {
        EXPECT_NE(std::string(e.what()).find("VOL_SEZNAM"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(fs::exists(prog / "VXRVOK.RCD"));
    EXPECT_TRUE(fs::exists(prog / "VXRVOK1.XML"));  // not deleted when not converted
}

// ---- Special precinct abroad ----

TEST_F(Prevod, SpecialPrecinctAbroadCompletesTheStationRecord) {
    zapisSeznam(prog / "vxcoco.xml", {obec("99", "999997", "Zahraničí", "9999", "1", "9")});
    // The station is 999997/5, and its name and district are filled in from the first record for
    // precinct 5. The name is cut to 25 characters and the country goes into NazevOkresu. The
    // later record with the same number has no effect.
    zapisSeznam(prog / "VXRZVO.XML",
                {
                    {{"OBEC", "999997"}, {"OKRSEK", "3"}, {"NAZEVOKRSK", "Taluropol"}, {"NAZEVZEME", "Talurie"}},
                    {{"OBEC", "999997"},
                     {"OKRSEK", "5"},
                     {"NAZEVOKRSK", "Velvarburg nad Kestrelským jezerem"},
                     {"NAZEVZEME", "Království Kestrelie"}},
                    {{"OBEC", "999997"}, {"OKRSEK", "5"}, {"NAZEVOKRSK", "Pozdější"}, {"NAZEVZEME", "Jiná"}},
                });
    st.Obec = "999997";
    st.Okrsek = 5;
    st.Nazev = "Zahraničí";
    st.NazevOkresu = "Zahraničí";
    PrevedCiselniky(prog.cesta(), st);
    EXPECT_EQ(st.Nazev, "Velvarburg nad Kestrelský");  // as stored in RZVO.RCD, 25 characters
    EXPECT_EQ(st.NazevOkresu, "Království Kestrelie");
}

TEST_F(Prevod, SpecialPrecinctSearchStopsAtTheFirstRecordOfThePrecinctNumber) {
    zapisSeznam(prog / "vxcoco.xml", {obec("99", "999997", "Zahraničí", "9999", "1", "9")});
    // The first record with precinct 5 belongs to municipality 999998. The search stops there
    // without filling anything in, and the matching record after it is never reached.
    zapisSeznam(prog / "VXRZVO.XML",
                {
                    {{"OBEC", "999998"}, {"OKRSEK", "5"}, {"NAZEVOKRSK", "Cizí"}, {"NAZEVZEME", "Cizí"}},
                    {{"OBEC", "999997"}, {"OKRSEK", "5"}, {"NAZEVOKRSK", "Naše"}, {"NAZEVZEME", "Naše"}},
                });
    st.Obec = "999997";
    st.Okrsek = 5;
    st.Nazev = "Zahraničí";
    PrevedCiselniky(prog.cesta(), st);
    EXPECT_EQ(st.Nazev, "Zahraničí");
}

TEST_F(Prevod, OrdinaryStationIsNotCompleted) {
    // A record that matches an ordinary municipality and precinct still leaves the station's name
    // as it was.
    zapisSeznam(prog / "VXRZVO.XML", {{{"OBEC", "500011"}, {"OKRSEK", "2"}, {"NAZEVOKRSK", "X"}, {"NAZEVZEME", "Y"}}});
    st.Nazev = "Lhota";
    PrevedCiselniky(prog.cesta(), st);
    EXPECT_EQ(st.Nazev, "Lhota");
}

// ---- Failures ----

TEST_F(Prevod, BadNumberStopsTheConversionAndKeepsWhatWasWritten) {
    // The lists are converted in order, so OKRSKY.RCD, KANDIDAT.RCD and VXRVOK.RCD are already
    // written when VXRZVO.XML fails. The message names the file, the field and the bad value.
    zapisSeznam(prog / "VXRZVO.XML", {{{"OBEC", "999997"}, {"OKRSEK", "pět"}}});
    try {
        PrevedCiselniky(prog.cesta(), st);
        ADD_FAILURE() << "accepted";
    } catch (const ChybaCiselniku& e) {
        const std::string m = e.what();
        EXPECT_NE(m.find("VXRZVO.XML"), std::string::npos) << m;
        EXPECT_NE(m.find("OKRSEK „pět“ není celé číslo"), std::string::npos) << m;
    }
    EXPECT_TRUE(fs::exists(prog / "OKRSKY.RCD"));
    EXPECT_TRUE(fs::exists(prog / "KANDIDAT.RCD"));
    EXPECT_TRUE(fs::exists(prog / "VXRVOK.RCD"));
    EXPECT_FALSE(fs::exists(prog / "RZVO.RCD"));
}

TEST_F(Prevod, MissingOrBrokenListsStopWithAMessageNamingThem) {
    struct Pripad {
        const char* soubor;
        const char* obsah;  // nullptr: deleted
        const char* vZprave;
    };
    const Pripad pripady[] = {
        {"vxcoco.xml", nullptr, "vxcoco.xml"},
        {"cnumnuts.xml", nullptr, "cnumnuts.xml"},
        {"VXRK1.XML", nullptr, "VXRK1*.XML"},
        {"VXRVOK1.XML", nullptr, "VXRVOK1*.XML"},
        {"VXRZVO.XML", nullptr, "VXRZVO.XML"},
        {"vxcoco.xml", "<A><R><CPOU>x</CPOU></R></A>", "CPOU „x“"},
        {"vxcoco.xml", "<A><R><OBEC>1</OBEC></R></A>", "chybí prvek CPOU"},
        {"VXRK1.XML", "<A><R><CKAND>1</R></A>", "VXRK1.XML"},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.soubor);
        // SetUp runs again so that each case starts from a full set of lists and a fresh station.
        // Without it, files removed or consumed by the previous case would change the error
        // raised.
        SetUp();
        fs::remove(prog / p.soubor);
        if (p.obsah) zapisText(prog / p.soubor, p.obsah);
        try {
            PrevedCiselniky(prog.cesta(), st);
            ADD_FAILURE() << "no error";
        } catch (const ChybaCiselniku& e) {
            // A missing round list is reported by its mask, and XML that cannot be parsed is
            // reported by its file name.
            EXPECT_NE(std::string(e.what()).find(p.vZprave), std::string::npos) << e.what();
        }
    }
}

TEST_F(Prevod, StationTakeOverPointNumberMustBeANumber) {
    st.CisloPM = "PM";
    EXPECT_THROW(PrevedCiselniky(prog.cesta(), st), ChybaCiselniku);
}

TEST_F(Prevod, RecordFilesAreReplacedWhateverTheLetterCaseOfTheOldOnes) {
    // An old lowercase okrsky.rcd of 500 bytes must not outlive the run. After conversion that
    // path holds exactly one record, and any OKRSKY.RCD beside it must be the same file.
    zapisText(prog / "okrsky.rcd", std::string(500, 'x'));
    PrevedCiselniky(prog.cesta(), st);
    EXPECT_EQ(ctiBajty(prog / "okrsky.rcd").size(), kVelikostObce);
    EXPECT_FALSE(fs::exists(prog / "OKRSKY.RCD") && !fs::equivalent(prog / "OKRSKY.RCD", prog / "okrsky.rcd"));
}

// ---- AKCE.RCD ----

TEST_F(Prevod, ActionRecordsByteByByte) {
    zapisSeznam(prog / "cisakce.xml", {
                                          {{"AKCE", "1"}, {"NAZEVAKCE", "Převzetí"}},
                                          {{"AKCE", "123"}, {"NAZEVAKCE", "Kontrola a oprava výsledků okrsku"}},
                                          {{"NAZEVAKCE", "Bez kódu"}},
                                      });
    PrevedAkce(prog.cesta());
    auto rec = [](std::string_view akce, std::string_view nazev) {
        // The record starts as blanks. The code is a counted 2-character field and the name a
        // counted 30-character field at 3. The code "1" becomes "01", "123" is cut to "12", and a
        // missing code stays empty.
        Bajty r(kVelikostAkce, ' ');
        vloz(r, 0, poleSMezerami(akce, 2, 2));
        vloz(r, 3, poleSMezerami(nazev, 30, 30));
        return r;
    };
    Bajty ocekavane;
    for (const Bajty& r : {rec("01",
                               "P\xF8"
                               "evzet\xED"),
                           rec("12", "Kontrola a oprava v\xFDsledk\xF9 okr"),
                           rec("",
                               "Bez k\xF3"
                               "du")})
        ocekavane.insert(ocekavane.end(), r.begin(), r.end());
    EXPECT_EQ(soubor("AKCE.RCD"), ocekavane);
    EXPECT_EQ(dekodujAkci(zaznam(ocekavane, kVelikostAkce, 0)), (TAkce{"01", "Převzetí"}));
}

// Unlike the lists in the fixture, cisakce.xml is never written, so PrevedAkce must throw.
TEST_F(Prevod, MissingActionListIsAnError) { EXPECT_THROW(PrevedAkce(prog.cesta()), ChybaCiselniku); }

// ---- CISCHYB.RCD ----

TEST_F(Prevod, ErrorCatalogueRecordsByteByByte) {
    const std::string dlouhy = "Součet hlasů kandidátů nesouhlasí s počtem platných hlasů v okrsku";  // 66
    zapisSeznam(prog / "cischyby.xml", {
                                           {{"CHYBA", "14"}, {"TYPCHYBY", "C"}, {"ZKRTEXT", dlouhy}},
                                           {{"CHYBA", "-1"}, {"TYPCHYBY", "UX"}, {"ZKRTEXT", "Velký okrsek"}},
                                           {{"CHYBA", "93"}},
                                       });
    PrevedChyby(prog.cesta());

    auto rec = [](std::int32_t c, std::string_view typ, std::string_view text) {
        // The error number is le32 at 0, the type is 1 character at 4 (so "UX" becomes "U"), and
        // the text is counted and blank-padded to 65 at 6. A row with only CHYBA gives an empty
        // type and blank text.
        Bajty r(kVelikostChybaInfo, 0);
        vloz(r, 0, le32(c));
        vloz(r, 4, pole(typ, 1));
        vloz(r, 6, poleSMezerami(text, 65, 65));
        return r;
    };
    const std::string dlouhy1250 =
        "Sou\xE8"
        "et hlas\xF9 kandid\xE1t\xF9 nesouhlas\xED s po\xE8tem platn\xFD"
        "ch hlas\xF9 v ok";
    // The 66-character message is expected as its first 62 characters, with the remaining field
    // positions blank.
    ASSERT_EQ(dlouhy1250.size(), 62u);
    Bajty ocekavane;
    for (const Bajty& r : {rec(14, "C", dlouhy1250), rec(-1, "U", "Velk\xFD okrsek"), rec(93, "", "")})
        ocekavane.insert(ocekavane.end(), r.begin(), r.end());
    EXPECT_EQ(soubor("CISCHYB.RCD"), ocekavane);

    // Reading the file back returns the text in UTF-8 again, as the record for -1 shows.
    const auto zpet = nactiChybaInfo(prog / "CISCHYB.RCD");
    ASSERT_EQ(zpet.size(), 3u);
    EXPECT_EQ(zpet[1], (TChybaInfo{-1, "U", "Velký okrsek"}));
}

TEST_F(Prevod, ErrorNumberThatIsNotANumberStops) {
    // "1 4" is not a whole number, so the conversion stops and no CISCHYB.RCD is left behind.
    zapisSeznam(prog / "cischyby.xml", {{{"CHYBA", "14"}}, {{"CHYBA", "1 4"}}});
    EXPECT_THROW(PrevedChyby(prog.cesta()), ChybaCiselniku);
    EXPECT_FALSE(fs::exists(prog / "CISCHYB.RCD"));
}

// ---- Masks of the list files ----

TEST(Maska, MatchingWithoutRegardToCase) {
    struct Pripad {
        const char* jmeno;
        const char* maska;
        bool shoda;
    };
    // "*" matches any run of characters, including none, and "?" matches exactly one character,
    // where "ž" counts as one. Case is ignored, and the whole name must match, so ".bak" at the
    // end or "X" at the start makes a name fail.
    const Pripad pripady[] = {
        {"VXRK1.XML", "VXRK1*.XML", true},
        {"vxrk1_2023.xml", "VXRK1*.XML", true},
        {"VXRK2.XML", "VXRK1*.XML", false},
        {"VXRK1.XML.bak", "VXRK1*.XML", false},
        {"VXRVOK1.XML", "VXRK1*.XML", false},
        {"VX1K007.kxml", "VX*1K*.kxml", true},
        {"VXab1cd1Kz.KXML", "VX*1K*.kxml", true},
        {"VX2K007.kxml", "VX*1K*.kxml", false},
        {"XVX1K007.kxml", "VX*1K*.kxml", false},
        {"a", "?", true},
        {"ž", "?", true},
        {"ab", "?", false},
        {"", "*", true},
        {"abc", "a*b*c", true},
        {"abbbc", "a*b*c", true},
        {"abcd", "a*b*c", false},
    };
    for (const auto& p : pripady) EXPECT_EQ(odpovidaMasce(p.jmeno, p.maska), p.shoda) << p.jmeno << " ~ " << p.maska;
}

TEST(Maska, FirstFileInNameOrderAndOnlyRegularFiles) {
    DocasnaSlozka d;
    // Directories are skipped even when their names match. Among the files, VXRK1B.XML comes
    // before vxrk1c.xml.
    fs::create_directory(d / "VXRK1.XML.d");
    fs::create_directory(d / "VXRK1A.XML");
    zapisText(d / "vxrk1c.xml", "");
    zapisText(d / "VXRK1B.XML", "");
    EXPECT_EQ(najdiPrvni(d.cesta(), "VXRK1*.XML"), d / "VXRK1B.XML");
    EXPECT_FALSE(najdiPrvni(d.cesta(), "VXRK2*.XML").has_value());
    // A directory that does not exist gives an empty result rather than an exception.
    EXPECT_FALSE(najdiPrvni(d / "neni", "*").has_value());
}
