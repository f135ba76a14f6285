/*
 * Checks the code-list lookups against record files written into a temporary folder. It pins the
 * byte layout of each record type against hand-built fixtures, then tests the matching rules of
 * the lookups, which record wins when several match, and how empty, short, missing or damaged
 * files are treated. The fixture writes each file with the encoder under test, so the lookup tests
 * read back exactly what the zakoduj functions produce, and the layout test fixes that output byte
 * by byte. Adresare gets the same folder three times except in the last test, which shows the
 * precinct range being read from the second folder.
 */
#include <gtest/gtest.h>

#include "common/chyby_io.h"
#include "common/ciselniky.h"
#include "common/tests/pomocne_testu.h"

using namespace vx;
using namespace vx::test;

namespace {

// Each test gets a fresh folder, and each helper rewrites its file with truncation, so a second
// call replaces the records instead of appending to them.
class Ciselniky : public ::testing::Test {
protected:
    DocasnaSlozka d;
    // All three directories are the one test folder, so a lookup finds the helpers' files
    // whichever of the three it reads.
    Adresare adr{d.cesta(), d.cesta(), d.cesta()};

    void obce(const std::vector<TObec>& o) { zapisZaznamy(d / "OKRSKY.RCD", o, zakodujObec); }
    void zvlastni(const std::vector<TZvlOkrsek>& z) { zapisZaznamy(d / "RZVO.RCD", z, zakodujZvlOkrsek); }
    void volici(const std::vector<TVolici>& v) { zapisZaznamy(d / "VXRVOK.RCD", v, zakodujVolice); }
    void kandidati(const std::vector<TKandidat>& k) { zapisZaznamy(d / "KANDIDAT.RCD", k, zakodujKandidata); }
};

}  // namespace

// A counted field of n characters takes n+1 bytes, so the next field starts at offset+n+1; here
// the six-character code fills bytes 0..6 and the name starts at 7, and the 25-character district
// at 65 ends the 91-byte record at byte 90.
TEST(CiselnikyLayout, ByteExactRecords) {
    std::vector<std::uint8_t> obec(91, 0);
    vloz(obec, 0, pole("529303", 6));
    vloz(obec, 7,
         pole("\x8e"
              "lutice",
              40));
    vloz(obec, 48, pole("1", 5));
    vloz(obec, 54, pole("12", 5));
    vloz(obec, 60, pole("CZ05", 4));
    vloz(obec, 65,
         pole("N\xe1"
              "chod",
              25));
    const TObec o{"529303", "Žlutice", "1", "12", "CZ05", "Náchod"};
    const auto bo = zakodujObec(o);
    EXPECT_EQ(std::vector<std::uint8_t>(bo.begin(), bo.end()), obec);
    EXPECT_EQ(dekodujObec(obec), o);

    // 85 bytes: the two-character number fills 0..2, the first name 3..43 and the surname 44..84.
    std::vector<std::uint8_t> kand(85, 0);
    vloz(kand, 0, pole(" 7", 2));
    vloz(kand, 3, pole("Ad\xe9la", 40));
    vloz(kand, 44, pole("Nov\xe1kov\xe1", 40));
    const TKandidat k{" 7", "Adéla", "Nováková"};
    const auto bk = zakodujKandidata(k);
    EXPECT_EQ(std::vector<std::uint8_t>(bk.begin(), bk.end()), kand);

    // Byte 7 stays zero as padding, the precinct is a little-endian int32 at 8, and the two
    // 26-byte text fields are padded with spaces instead of zeros; 38+26 gives the 64-byte record.
    std::vector<std::uint8_t> zvl(64, 0);
    vloz(zvl, 0, pole("999997", 6));
    vloz(zvl, 8, le32(83));
    std::vector<std::uint8_t> mesto(26, ' ');
    mesto[0] = 5;
    std::copy_n("Ohrid", 5, mesto.begin() + 1);
    vloz(zvl, 12, mesto);
    std::vector<std::uint8_t> zeme(26, ' ');
    zeme[0] = 9;
    std::copy_n("Makedonie", 9, zeme.begin() + 1);
    vloz(zvl, 38, zeme);
    const TZvlOkrsek z{"999997", 83, "Ohrid", "Makedonie"};
    const auto bz = zakodujZvlOkrsek(z);
    EXPECT_EQ(std::vector<std::uint8_t>(bz.begin(), bz.end()), zvl);
    EXPECT_EQ(dekodujZvlOkrsek(zvl), z);

    // 16 bytes: the code field, a zero byte, then the precinct and the voter count as
    // little-endian int32 at 8 and 12.
    std::vector<std::uint8_t> vol(16, 0);
    vloz(vol, 0, pole("529303", 6));
    vloz(vol, 8, le32(2));
    vloz(vol, 12, le32(1234));
    const auto bv = zakodujVolice(TVolici{"529303", 2, 1234});
    EXPECT_EQ(std::vector<std::uint8_t>(bv.begin(), bv.end()), vol);
}

TEST_F(Ciselniky, JeObecMatchesTheWholeCode) {
    obce({{"529303", "Žlutice", "1", "3", "CZ05", "Náchod"}, {"500011", "Aš", "1", "9", "CZ04", "Cheb"}});
    EXPECT_TRUE(JeObec(adr, "529303"));
    EXPECT_TRUE(JeObec(adr, "500011"));
    EXPECT_FALSE(JeObec(adr, "52930"));
    EXPECT_FALSE(JeObec(adr, "5293031"));
    EXPECT_FALSE(JeObec(adr, "111111"));
}

// The two records for 529303 admit 3..5 and 10..12, the second with spaces around its bounds. The
// test expects 10 and 12 to be admitted, so the lookup goes past the first record with the code,
// and 6..9 in the gap are refused.
TEST_F(Ciselniky, JeOkrsekBoundsAndFirstAdmittingRecord) {
    obce({{"529303", "Žlutice", "3", "5", "CZ05", "Náchod"},
          {"529303", "Žlutice", " 10", "12 ", "CZ05", "Náchod"},  // listed twice with another range
          {"5293", "Krátký kód", "1", "99", "CZ05", "Náchod"}});
    struct Pripad {
        std::int32_t okrsek;
        bool ocekavano;
    };
    for (const auto& p : {Pripad{2, false}, Pripad{3, true}, Pripad{5, true}, Pripad{6, false}, Pripad{9, false},
                          Pripad{10, true}, Pripad{12, true}, Pripad{13, false}}) {
        EXPECT_EQ(JeOkrsek(adr, "529303", p.okrsek), p.ocekavano) << p.okrsek;
    }
    EXPECT_FALSE(JeOkrsek(adr, "52930", 4));  // same characters are not enough, same length too
    EXPECT_TRUE(JeOkrsek(adr, "5293", 4));
}

// The damaged lower bound "x" throws only when the record's code matches the one asked for.
TEST_F(Ciselniky, JeOkrsekWithDamagedRangeGivesError) {
    obce({{"529303", "Žlutice", "x", "5", "CZ05", "Náchod"}});
    EXPECT_THROW(JeOkrsek(adr, "529303", 1), ChybaIO);
    EXPECT_FALSE(JeOkrsek(adr, "100000", 1));  // another municipality never reads the range
}

// The wanted code is the first and third record, and number 83 first appears in the 999998 record.
// The test expects the search to stop at the first record with an equal number and answer by its
// code, copying the place and country into NazevObce and NazevOkresu on a hit.
TEST_F(Ciselniky, JeZvlastniOkrsekStopsAtFirstEqualNumber) {
    zvlastni(
        {{"999997", 10, "Vídeň", "Rakousko"}, {"999998", 83, "Jinde", "Jinde"}, {"999997", 83, "Ohrid", "Makedonie"}});
    TObec o{"999997", "", "", "", "", ""};
    EXPECT_TRUE(JeZvlastniOkrsek(adr, "999997", 10, o));
    EXPECT_EQ(o.NazevObce, "Vídeň");
    EXPECT_EQ(o.NazevOkresu, "Rakousko");

    // A miss leaves the output record as it was, so its name stays empty.
    TObec o2;
    EXPECT_FALSE(JeZvlastniOkrsek(adr, "999997", 83, o2));  // stops at the 999998 record
    EXPECT_TRUE(o2.NazevObce.empty());
    EXPECT_FALSE(JeZvlastniOkrsek(adr, "999997", 50, o2));
}

// Two records hold 529303/2, and the later 710 wins, so the whole file is read; a pair that is
// absent gives 0.
TEST_F(Ciselniky, PocetVolicuLastMatchWins) {
    volici({{"529303", 1, 500}, {"529303", 2, 700}, {"529304", 2, 1}, {"529303", 2, 710}});
    EXPECT_EQ(PocetVolicu(adr, "529303", 2), 710);
    EXPECT_EQ(PocetVolicu(adr, "529303", 1), 500);
    EXPECT_EQ(PocetVolicu(adr, "529303", 3), 0);
    zapisBajty(d / "VXRVOK.RCD", {});
    EXPECT_EQ(PocetVolicu(adr, "529303", 2), 0);  // an empty list is accepted
}

// Slot 2 holds a record with dash-filled names. Slots past those loaded, such as 4 and 20, give a
// placeholder with "--" as the number and 15 and 20 dashes as the names.
TEST_F(Ciselniky, CandidateTable) {
    kandidati(
        {{" 1", "Adéla", "Nováková"}, {" 2", std::string(15, '-'), std::string(20, '-')}, {" 3", "Bořek", "Stavitel"}});
    EXPECT_EQ(PocetKandidatu(adr), 3);
    TKandidati t;
    NactiKandidaty(adr, t);
    EXPECT_EQ(VratKandidata(t, 1), (TKandidat{" 1", "Adéla", "Nováková"}));
    EXPECT_EQ(VratKandidata(t, 2).Jmeno, std::string(15, '-'));  // does not stand in this round
    EXPECT_EQ(VratKandidata(t, 2).CKand, " 2");
    EXPECT_EQ(VratKandidata(t, 3).Prijmeni, "Stavitel");
    for (int slot : {4, 20}) {
        EXPECT_EQ(VratKandidata(t, slot), (TKandidat{"--", std::string(15, '-'), std::string(20, '-')})) << slot;
    }
}

TEST_F(Ciselniky, EmptyAndMissingFiles) {
    // Lookups that read their first record before the end test refuse an empty file.
    zapisBajty(d / "OKRSKY.RCD", {});
    zapisBajty(d / "RZVO.RCD", std::vector<std::uint8_t>(63, 0));  // shorter than one record
    zapisBajty(d / "KANDIDAT.RCD", {});
    TObec o;
    EXPECT_THROW(JeObec(adr, "529303"), ChybaIO);
    EXPECT_THROW(JeOkrsek(adr, "529303", 1), ChybaIO);
    EXPECT_THROW(JeZvlastniOkrsek(adr, "999997", 1, o), ChybaIO);
    EXPECT_THROW(PocetKandidatu(adr), ChybaIO);
    TKandidati t;
    NactiKandidaty(adr, t);  // the table accepts an empty file
    EXPECT_EQ(t[0].CKand, "--");

    // An empty folder, so every file is missing; the message of the error must name the file it
    // looked for.
    DocasnaSlozka prazdna;
    const Adresare nic{prazdna.cesta(), prazdna.cesta(), prazdna.cesta()};
    EXPECT_THROW(PocetVolicu(nic, "529303", 1), ChybaIO);
    EXPECT_THROW(NactiKandidaty(nic, t), ChybaIO);
    try {
        JeObec(nic, "529303");
        FAIL();
    } catch (const ChybaIO& e) {
        EXPECT_NE(std::string(e.what()).find("OKRSKY.RCD"), std::string::npos);
    }
}

// The program directory holds only 529303 and the data directory only 100000, so the two lookups
// show which directory each one reads.
TEST_F(Ciselniky, FilesComeFromTheirOwnDirectories) {
    DocasnaSlozka data;
    const Adresare a{d.cesta(), data.cesta(), data.cesta()};
    obce({{"529303", "Žlutice", "1", "3", "CZ05", "Náchod"}});  // program directory only
    zapisZaznamy(data / "okrsky.rcd", std::vector<TObec>{{"100000", "Jiná", "1", "1", "CZ01", "Praha"}}, zakodujObec);
    EXPECT_TRUE(JeObec(a, "529303"));
    EXPECT_FALSE(JeOkrsek(a, "529303", 1));  // the precinct range comes from the data directory
    EXPECT_TRUE(JeOkrsek(a, "100000", 1));
}
