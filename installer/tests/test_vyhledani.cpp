/*
 * Tests the installer's lookups for the setup wizard. They find a municipality by number in
 * `vxcoco.xml`, check a precinct and save the row to `coco.txt`, and find a take-over point from a
 * package file name and `cispm.xml` and save it to `pm.txt`. They also fill the station's district
 * from `cnumnuts.xml`. Each lookup result carries a `Hlaseni` whose `dusledek` says whether the
 * user must correct a field or the program must end. Fixtures write small lists with `zapisSeznam`
 * into temporary folders. Saved files are compared byte for byte: CRLF line ends, windows-1250
 * text, items in `SeznamHodnot` order.
 */
#include <gtest/gtest.h>

#include "common/chyby_io.h"
#include "common/tests/pomocne_testu.h"
#include "installer/tests/pomocne_xml.h"
#include "installer/seznam_hodnot.h"
#include "common/stanice.h"
#include "installer/vyhledani.h"
#include "installer/xml.h"

using namespace vx;
using namespace vx::instalator;
using vx::test::ctiBajty;
using vx::test::DocasnaSlozka;
using vx::test::zapisSeznam;
using vx::test::zapisText;

namespace {

// Copies bytes into a string so saved files compare directly with literals that hold raw bytes.
std::string jakoText(const std::vector<std::uint8_t>& b) { return std::string(b.begin(), b.end()); }

class VyhledaniObce : public ::testing::Test {
protected:
    DocasnaSlozka prac;
    void SetUp() override {
        // "001234" and "1234" are different texts. The third row repeats "1234" to show which of
        // two matching rows is taken.
        zapisSeznam(prac / "VXCOCO.XML",  // found whatever the letter case
                    {
                        {{"CPOU", "7"},
                         {"OBEC", "001234"},
                         {"NAZEVOBCE", "Nulová Lhota"},
                         {"OKRES", "3201"},
                         {"OBVOD", "5"},
                         {"MINOKRSEK1", "1"},
                         {"MAXOKRSEK1", "3"},
                         {"KRAJ", "2"}},
                        {{"CPOU", "7"},
                         {"OBEC", "1234"},
                         {"NAZEVOBCE", "Žďárec"},
                         {"OKRES", "3202"},
                         {"MINOKRSEK1", "10"},
                         {"MAXOKRSEK1", "12"}},
                        {{"OBEC", "1234"}, {"NAZEVOBCE", "Druhý záznam"}},
                    });
    }
};

}  // namespace

// Matching is by exact text, so "001234" never finds "1234". The duplicate "1234" resolves to the
// earlier row, "Žďárec".
TEST_F(VyhledaniObce, FirstRowWithExactlyTheSameTextIsTheMunicipality) {
    struct Pripad {
        const char* cislo;
        const char* nazev;
    };
    const Pripad pripady[] = {{"001234", "Nulová Lhota"}, {"1234", "Žďárec"}};
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.cislo);
        const NalezenaObec o = NajdiObecVeSlozce(prac.cesta(), p.cislo);
        EXPECT_TRUE(o.hlaseni.ok());
        EXPECT_EQ(o.hlaseni.zprava, "");
        EXPECT_EQ(o.nazevObce, p.nazev);
        EXPECT_EQ(o.coco.hodnota("OBEC"), p.cislo);
    }
}

// `coco` keeps every element of the row, in document order with the names as written. It gains
// nothing from other rows.
TEST_F(VyhledaniObce, CocoListCarriesEveryValueOfTheRowInItsOrder) {
    const NalezenaObec o = NajdiObecVeSlozce(prac.cesta(), "001234");
    const std::vector<SeznamHodnot::Polozka> ocekavane = {
        {"CPOU", "7"},  {"OBEC", "001234"},  {"NAZEVOBCE", "Nulová Lhota"}, {"OKRES", "3201"},
        {"OBVOD", "5"}, {"MINOKRSEK1", "1"}, {"MAXOKRSEK1", "3"},           {"KRAJ", "2"}};
    EXPECT_EQ(o.coco.polozky(), ocekavane);
}

TEST_F(VyhledaniObce, UnknownOrMissingOrBrokenListGivesTheMessagesForTheCaller) {
    // "01234" matches no row, because the numbers are compared as text without padding. The result
    // asks for the field to be corrected.
    EXPECT_EQ(NajdiObecVeSlozce(prac.cesta(), "01234").hlaseni.dusledek, Dusledek::OpravitPole);
    EXPECT_EQ(NajdiObecVeSlozce(prac.cesta(), "01234").hlaseni.zprava, "Chybně zadané číslo obce");
    EXPECT_EQ(NajdiObecVeSlozce(prac.cesta(), "").hlaseni.zprava, "Chybně zadané číslo obce");

    DocasnaSlozka prazdna;
    // A folder without the list ends the program instead of asking for new input.
    const Hlaseni chybi = NajdiObecVeSlozce(prazdna.cesta(), "1234").hlaseni;
    EXPECT_EQ(chybi.dusledek, Dusledek::UkoncitProgram);
    EXPECT_EQ(chybi.zprava, "Nenalezen číselník obcí");

    // The root is never closed, so the list is malformed. The message quotes the file name.
    zapisText(prazdna / "vxcoco.xml", "<A><R><OBEC>1234</OBEC></R>");
    const Hlaseni vadny = NajdiObecVeSlozce(prazdna.cesta(), "1234").hlaseni;
    EXPECT_EQ(vadny.dusledek, Dusledek::UkoncitProgram);
    EXPECT_NE(vadny.zprava.find("„vxcoco.xml“"), std::string::npos) << vadny.zprava;
}

// ---- Precinct range ----

TEST_F(VyhledaniObce, PrecinctIsPaddedToFiveDigitsAndCheckedAgainstTheRange) {
    // The first row's range is 1 to 3.
    const SeznamHodnot coco = NajdiObecVeSlozce(prac.cesta(), "001234").coco;  // range 1 .. 3
    struct Pripad {
        const char* vstup;
        const char* okrsek;
        bool prijat;
    };
    // The input is left-padded with zeros to five characters even when it is refused ("1a" becomes
    // "0001a"). A longer input such as "123456" stays as it is. "0", "4" and "12" fall outside 1
    // to 3, and empty input becomes "00000".
    const Pripad pripady[] = {
        {"1", "00001", true},   {"3", "00003", true},        {"003", "00003", true}, {"00002", "00002", true},
        {"4", "00004", false},  {"0", "00000", false},       {"", "00000", false},   {"12", "00012", false},
        {"1a", "0001a", false}, {"123456", "123456", false},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.vstup);
        // Removing the file before each case makes its existence reflect only this case's result.
        std::filesystem::remove(prac / "coco.txt");
        const OverenyOkrsek o = OverAUlozOkrsek(prac.cesta(), coco, p.vstup);
        EXPECT_EQ(o.okrsek, p.okrsek);
        EXPECT_EQ(o.hlaseni.ok(), p.prijat);
        EXPECT_EQ(std::filesystem::exists(prac / "coco.txt"), p.prijat);
        if (!p.prijat) {
            EXPECT_EQ(o.hlaseni.dusledek, Dusledek::OpravitPole);
            EXPECT_EQ(o.hlaseni.zprava, "Chybně zadané číslo okrsku");
        }
    }
}

TEST_F(VyhledaniObce, CocoTxtIsSavedInWindows1250AndReadBackWithoutRegardToCase) {
    const SeznamHodnot coco = NajdiObecVeSlozce(prac.cesta(), "1234").coco;
    // Precinct 11 lies in the second row's range of 10 to 12.
    ASSERT_TRUE(OverAUlozOkrsek(prac.cesta(), coco, "11").hlaseni.ok());
    // Only the row's own items are written, one `NAME=value` per CRLF line in row order; the
    // precinct entered is not among them. The name is stored as windows-1250 bytes.
    EXPECT_EQ(jakoText(ctiBajty(prac / "coco.txt")),
              "CPOU=7\r\nOBEC=1234\r\nNAZEVOBCE=\x8E\xEF\xE1rec\r\nOKRES=3202\r\nMINOKRSEK1=10\r\nMAXOKRSEK1=12\r\n");
    // Reading the file back gives the same list. Lookup by name ignores letter case, and an absent
    // name yields empty text.
    const SeznamHodnot zpet = SeznamHodnot::nacti(prac / "coco.txt");
    EXPECT_EQ(zpet, coco);
    EXPECT_EQ(zpet.hodnota("nazevobce"), "Žďárec");
    EXPECT_EQ(zpet.hodnota("Obec"), "1234");
    EXPECT_EQ(zpet.hodnota("obvod"), "");
}

TEST(SeznamHodnotTest, ReadsLinesOfEveryStyleAndFirstNameWins) {
    // The text mixes LF, CRLF, bare CR, an empty line and a last line without a terminator. The
    // empty line gives no item and the others give five items. Duplicate names are kept, but
    // lookup returns the first. A line without `=` becomes a name with empty value at index 2, and
    // the value is split at the first `=` only.
    const SeznamHodnot s = SeznamHodnot::zTextu("obec=1\nOBEC=2\r\n\r\nbezrovnitka\nnazev=a=b\rposledni=x");
    EXPECT_EQ(s.hodnota("Obec"), "1");
    EXPECT_EQ(s.hodnota("bezrovnitka"), "");
    EXPECT_EQ(s.index("bezrovnitka"), 2);
    EXPECT_EQ(s.hodnota("NAZEV"), "a=b");
    EXPECT_EQ(s.hodnota("posledni"), "x");
    EXPECT_EQ(s.index("chybi"), -1);
    EXPECT_EQ(s.polozky().size(), 5u);
}

TEST(SeznamHodnotTest, MissingFileIsAnError) {
    DocasnaSlozka d;
    // Reading a file that does not exist throws `ChybaIO`.
    EXPECT_THROW(SeznamHodnot::nacti(d / "coco.txt"), ChybaIO);
}

// The maximum is whatever item follows `MINOKRSEK1`, whatever its name. Here that is `JINY`=6, so
// 6 is accepted and 7 is refused, even though `MAXOKRSEK1` says 100.
TEST(RozsahOkrsku, TheLineAfterTheMinimumIsTheMaximumAndAListWithoutRangeEndsTheProgram) {
    DocasnaSlozka prac;
    SeznamHodnot s;
    s.pridej("obec", "1");
    s.pridej("minokrsek1", "5");  // names without regard to case
    s.pridej("JINY", "6");        // whatever follows is the maximum
    s.pridej("MAXOKRSEK1", "100");
    EXPECT_TRUE(OverAUlozOkrsek(prac.cesta(), s, "6").hlaseni.ok());
    EXPECT_EQ(OverAUlozOkrsek(prac.cesta(), s, "7").hlaseni.dusledek, Dusledek::OpravitPole);

    SeznamHodnot bezRozsahu;
    bezRozsahu.pridej("OBEC", "1");
    // Without `MINOKRSEK1` the list is unusable and the program ends.
    EXPECT_EQ(OverAUlozOkrsek(prac.cesta(), bezRozsahu, "1").hlaseni.dusledek, Dusledek::UkoncitProgram);
    SeznamHodnot minNaKonci = bezRozsahu;
    minNaKonci.pridej("MINOKRSEK1", "1");
    // `MINOKRSEK1` as the last item leaves no maximum, which also ends the program.
    EXPECT_EQ(OverAUlozOkrsek(prac.cesta(), minNaKonci, "1").hlaseni.dusledek, Dusledek::UkoncitProgram);
    SeznamHodnot necislo;
    necislo.pridej("MINOKRSEK1", "x");
    necislo.pridej("MAXOKRSEK1", "3");
    // A non-numeric minimum ends the program, with the bad value quoted in the message.
    const Hlaseni h = OverAUlozOkrsek(prac.cesta(), necislo, "1").hlaseni;
    EXPECT_EQ(h.dusledek, Dusledek::UkoncitProgram);
    EXPECT_NE(h.zprava.find("„x“"), std::string::npos) << h.zprava;
}

// ---- Take-over point ----

class VyhledaniPM : public ::testing::Test {
protected:
    DocasnaSlozka inst, prac;
    void SetUp() override {
        // These three files must never be taken: a round-2 package, another prefix, and a wrong
        // extension.
        zapisText(inst / "VX2K005.kxml", "");  // round 2
        zapisText(inst / "XY1K001.kxml", "");  // other prefix
        zapisText(inst / "VX1K007.txt", "");   // not a package
        // `CPOU` "7" and "007" both match point 007. The first of the two rows wins.
        zapisSeznam(prac / "cispm.xml",
                    {
                        {{"CPOU", "5"}, {"NAZEVPOU", "PM Pětka"}, {"OKRES", "3205"}, {"OBECPOU", "500005"}},
                        {{"CPOU", "7"},
                         {"NAZEVPOU", "PM Sedmička"},
                         {"OKRES", "3207"},
                         {"OBECPOU", "500007"},
                         {"ADRESA", "Náměstí 7"}},
                        {{"CPOU", "007"}, {"NAZEVPOU", "Druhá sedmička"}},
                    });
    }
};

TEST_F(VyhledaniPM, PackageNumberMatchesCpouPaddedToThreeDigits) {
    zapisText(inst / "VXR1K007.kxml", "");
    // The arguments are the installation folder, the prefix, the round, the working folder and the
    // station text. The mask `VX*1K*.kxml` picks `VXR1K007.kxml`, which gives point "007".
    const NalezenePM p = NajdiPrebiraciMisto(inst.cesta(), "VX", "1", prac.cesta(), "07");
    ASSERT_TRUE(p.hlaseni.ok()) << p.hlaseni.zprava;
    EXPECT_EQ(p.cisloPM, "007");
    EXPECT_TRUE(p.nalezeno);
    EXPECT_EQ(p.nazevPM, "PM Sedmička");
    EXPECT_EQ(p.okres, "3207");
    EXPECT_EQ(p.obecPM, "500007");
    // `pm.txt` holds the row's items followed by `STANICE` with the station text as entered
    // ("07"), saved in windows-1250.
    EXPECT_EQ(SeznamHodnot::nacti(prac / "pm.txt"), p.pm);
    EXPECT_EQ(jakoText(ctiBajty(prac / "pm.txt")),
              "CPOU=7\r\nNAZEVPOU=PM Sedmi\xE8ka\r\nOKRES=3207\r\nOBECPOU=500007\r\nADRESA=N\xE1m\xECst\xED 7\r\n"
              "STANICE=07\r\n");
}

TEST_F(VyhledaniPM, PointNotInTheListIsNoErrorAndTheListHoldsOnlyTheStation) {
    std::filesystem::remove(inst / "VX2K005.kxml");
    // A lowercase prefix and extension still match the round-2 mask, so the mask is matched
    // without regard to case.
    zapisText(inst / "vx9-2K123.KXML", "");
    const NalezenePM p = NajdiPrebiraciMisto(inst.cesta(), "VX", "2", prac.cesta(), "12");
    EXPECT_TRUE(p.hlaseni.ok());
    EXPECT_EQ(p.cisloPM, "123");
    EXPECT_FALSE(p.nalezeno);
    EXPECT_EQ(p.nazevPM, "");
    // With no row for point 123 the lookup still succeeds, and `pm.txt` gets only the station
    // line.
    EXPECT_EQ(jakoText(ctiBajty(prac / "pm.txt")), "STANICE=12\r\n");
}

TEST_F(VyhledaniPM, MissingPackageOrListEndsTheProgramWithItsMessage) {
    // At this point the folder has no round-1 `.kxml` file, since `VX1K007.txt` has another
    // extension.
    const NalezenePM bezBalicku = NajdiPrebiraciMisto(inst.cesta(), "VX", "1", prac.cesta(), "01");
    EXPECT_EQ(bezBalicku.hlaseni.dusledek, Dusledek::UkoncitProgram);
    EXPECT_EQ(bezBalicku.hlaseni.zprava, "Nenalezen soubor *.kxml");

    zapisText(inst / "VX1K007.kxml", "");
    DocasnaSlozka bezSeznamu;
    // The package is found but `cispm.xml` is missing, and nothing is saved.
    const NalezenePM p = NajdiPrebiraciMisto(inst.cesta(), "VX", "1", bezSeznamu.cesta(), "01");
    EXPECT_EQ(p.hlaseni.dusledek, Dusledek::UkoncitProgram);
    EXPECT_EQ(p.hlaseni.zprava, "Nenalezen číselník pm");
    EXPECT_FALSE(std::filesystem::exists(bezSeznamu / "pm.txt"));
}

TEST_F(VyhledaniPM, FirstPackageInNameOrderDecides) {
    zapisText(inst / "VXb1K009.kxml", "");
    zapisText(inst / "VXA1K005.kxml", "");
    // The round-1 packages are `VXA1K005` and `VXb1K009`. "A" sorts before "b" with or without
    // regard to case, so point 005 is chosen.
    const NalezenePM p = NajdiPrebiraciMisto(inst.cesta(), "VX", "1", prac.cesta(), "01");
    EXPECT_EQ(p.cisloPM, "005");
    EXPECT_EQ(p.nazevPM, "PM Pětka");
}

TEST(BalicekPM, MaskAndNumberOfThePackageName) {
    EXPECT_EQ(MaskaBalickuPM("VX", "1"), "VX*1K*.kxml");
    struct Pripad {
        const char* jmeno;
        const char* cislo;
    };
    // In each case the number is the last three characters before the extension, with no digit
    // check ("45x").
    const Pripad pripady[] = {{"VX1K123.kxml", "123"}, {"vxA1k007.KXML", "007"}, {"VX_2K_45x.kxml", "45x"}};
    for (const auto& p : pripady) EXPECT_EQ(CisloPMZBalicku(p.jmeno), p.cislo) << p.jmeno;
}

// ---- District of the station ----

class OkresStanice : public ::testing::Test {
protected:
    DocasnaSlozka prac, prog;
    TStanice st;
    void SetUp() override {
        // Code 3201 appears twice, to show which match wins.
        zapisSeznam(prac / "cnumnuts.xml", {
                                               {{"NUMNUTS", "3200"}, {"NAZEVNUTS", "Jiný"}},
                                               {{"NUMNUTS", "3201"}, {"NAZEVNUTS", "První shoda"}},
                                               {{"NUMNUTS", "3202"}, {"NAZEVNUTS", "Kamenice nad Lomnicí-jih"}},
                                               {{"NUMNUTS", "3201"}, {"NAZEVNUTS", "Poslední shoda"}},
                                           });
        // Preset values reveal whether `NajdiOkres` leaves the fields alone.
        st.Okres = "puvodni";
        st.NazevOkresu = "původní";
    }
};

TEST_F(OkresStanice, PrecinctTakesTheDistrictOfItsCocoListLastMatchWinningAndNameWhole) {
    // The name `okres` is matched without regard to case. Of the two rows with 3201 the last is
    // taken.
    zapisText(prac / "coco.txt", "OBEC=1\r\nokres=3201\r\n");
    NajdiOkres(prac.cesta(), prog.cesta(), false, st);
    EXPECT_EQ(st.Okres, "3201");
    EXPECT_EQ(st.NazevOkresu, "Poslední shoda");

    zapisText(prac / "coco.txt", "OKRES=3202\r\n");
    NajdiOkres(prac.cesta(), prog.cesta(), false, st);
    // The 24-character name is kept whole here, while the municipality records in `OKRSKY.RCD`
    // carry district names cut to 20.
    EXPECT_EQ(st.NazevOkresu, "Kamenice nad Lomnicí-jih");  // 24 characters, whole
    const auto b = zakodujStanici(st);
    // The encoded station is expected to carry 24 at this byte, the whole name's length.
    EXPECT_EQ(b[65], 24);
}

TEST_F(OkresStanice, NoMatchLeavesTheFields) {
    zapisText(prac / "coco.txt", "OKRES=9999\r\n");
    NajdiOkres(prac.cesta(), prog.cesta(), false, st);
    EXPECT_EQ(st.Okres, "puvodni");
    EXPECT_EQ(st.NazevOkresu, "původní");
}

// With `true`, the district comes from `pm.txt`. The program folder's copy is preferred, and the
// working folder's copy is used only when the program folder has none.
TEST_F(OkresStanice, TakeOverPointPrefersThePmListOfTheProgramDirectory) {
    struct Pripad {
        const char* nazev;
        const char* pracovni;  // nullptr: no file
        const char* programovy;
        const char* okres;
    };
    const Pripad pripady[] = {
        {"both", "OKRES=3201\r\n", "OKRES=3202\r\n", "3202"},
        {"working folder only", "OKRES=3201\r\n", nullptr, "3201"},
        {"program directory only", nullptr, "OKRES=3202\r\n", "3202"},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.nazev);
        // Both files are removed each round so that only this case's files exist.
        std::filesystem::remove(prac / "pm.txt");
        std::filesystem::remove(prog / "pm.txt");
        if (p.pracovni) zapisText(prac / "pm.txt", p.pracovni);
        if (p.programovy) zapisText(prog / "pm.txt", p.programovy);
        TStanice s;
        NajdiOkres(prac.cesta(), prog.cesta(), true, s);
        EXPECT_EQ(s.Okres, p.okres);
    }
}

TEST_F(OkresStanice, MissingListsStopWithAnError) {
    // No `coco.txt` for a precinct, or no `pm.txt` in either folder for a take-over point, throws
    // `ChybaIO`.
    EXPECT_THROW(NajdiOkres(prac.cesta(), prog.cesta(), false, st), ChybaIO);  // no coco.txt
    EXPECT_THROW(NajdiOkres(prac.cesta(), prog.cesta(), true, st), ChybaIO);   // no pm.txt anywhere
    // A missing district list throws `ChybaCiselniku` naming the file. Any other exception type
    // escapes the `catch` and fails the test.
    std::filesystem::remove(prac / "cnumnuts.xml");
    zapisText(prac / "coco.txt", "OKRES=3201\r\n");
    try {
        NajdiOkres(prac.cesta(), prog.cesta(), false, st);
        ADD_FAILURE() << "no error";
    } catch (const ChybaCiselniku& e) {
        EXPECT_NE(std::string(e.what()).find("cnumnuts.xml"), std::string::npos);
    }
}

// ---- Line breaks inside values ----

// A value of the chosen row that holds a control character would become a line of its own in
// "coco.txt" or "pm.txt" (a municipality name "Vresovice\r\nOKRES=9999" would set the
// district): the list is refused as damaged, naming the file and the row, and nothing is saved.
struct RidiciZnak {
    const char* nazev;
    // The parameter chooses which lookup and which list the case exercises.
    bool pm;  // cispm.xml of a take-over point, else vxcoco.xml
    const char* hodnota;
};

class RidiciZnakVHodnote : public ::testing::TestWithParam<RidiciZnak> {};

TEST_P(RidiciZnakVHodnote, SeznamSeOdmitneJakoPoskozeny) {
    DocasnaSlozka inst, prac;
    Hlaseni h;
    if (GetParam().pm) {
        zapisText(inst / "VX1K007.kxml", "");
        zapisSeznam(prac / "cispm.xml", {{{"CPOU", "5"}, {"NAZEVPOU", "PM Pětka"}},
                                         {{"CPOU", "7"}, {"NAZEVPOU", GetParam().hodnota}, {"OKRES", "3207"}}});
        h = NajdiPrebiraciMisto(inst.cesta(), "VX", "1", prac.cesta(), "01").hlaseni;
        // No `pm.txt` may be left behind when the list is refused.
        EXPECT_FALSE(std::filesystem::exists(prac / "pm.txt"));
    } else {
        zapisSeznam(prac / "vxcoco.xml", {{{"OBEC", "500001"}, {"NAZEVOBCE", "Lhota"}},
                                          {{"OBEC", "500002"},
                                           {"NAZEVOBCE", GetParam().hodnota},
                                           {"OKRES", "3101"},
                                           {"MINOKRSEK1", "1"},
                                           {"MAXOKRSEK1", "3"}}});
        h = NajdiObecVeSlozce(prac.cesta(), "500002").hlaseni;
        EXPECT_FALSE(std::filesystem::exists(prac / "coco.txt"));
    }
    EXPECT_EQ(h.dusledek, Dusledek::UkoncitProgram);
    const std::string soubor = GetParam().pm ? "„cispm.xml“" : "„vxcoco.xml“";
    EXPECT_NE(h.zprava.find(soubor + " je poškozený: řádek 4, hodnota "), std::string::npos) << h.zprava;
    EXPECT_NE(h.zprava.find("řídicí znak"), std::string::npos) << h.zprava;
}

// The first field of each case becomes the generated test's name.
INSTANTIATE_TEST_SUITE_P(Seznamy, RidiciZnakVHodnote,
                         ::testing::Values(RidiciZnak{"ObecCRLF", false, "Vresovice&#13;&#10;OKRES=9999"},
                                           RidiciZnak{"ObecJenLF", false, "Vresovice&#10;OKRES="},
                                           RidiciZnak{"ObecTabulator", false, "Vresovice&#9;"},
                                           RidiciZnak{"PMCRLF", true, "PM Sedmička&#13;&#10;OKRES=9999"},
                                           RidiciZnak{"PMJenCR", true, "PM&#13;"}),
                         [](const auto& info) { return std::string(info.param.nazev); });

TEST(SeznamHodnotTest, HodnotaSKoncemRadkuSeNezapise) {
    DocasnaSlozka d;
    SeznamHodnot s;
    s.pridej("NAZEVOBCE", "Vresovice\r\nOKRES=9999");
    // Saving itself refuses a value with a line break and creates no file, so lists built by hand
    // are covered as well.
    EXPECT_THROW(s.uloz(d / "coco.txt"), ChybaIO);
    EXPECT_FALSE(std::filesystem::exists(d / "coco.txt"));
}
