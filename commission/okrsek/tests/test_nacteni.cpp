// Loading the entry from the precinct's files, and what pages 1 and 2 and the member grid
// show of it.
#include <gtest/gtest.h>

#include "commission/okrsek/nacteni.h"
#include "commission/okrsek/pravidla_poli.h"
#include "commission/okrsek/tests/pripravek_okrsku.h"
#include "common/zapecet.h"

using namespace vx;
using namespace vx;

namespace {

// Writes a result file with identification (3, 111111, 9, 2) and check numbers that differ from
// the station's. A test can then see which values loading takes from the file and which it
// replaces.
void ulozSoubor(test::PripravenyOkrsek& o, char stav, std::int32_t zapsOsoby) {
    TVysledek v;
    v.Verze = 3;
    v.Obec = 111111;
    v.Okrsek = 9;
    v.Kolo = 2;
    v.ZapsOsoby = zapsOsoby;
    v.T1KC_1 = 6;
    v.T1KC_2 = 1;
    v.Hlasy[3] = 17;
    UlozVysledek(o.k.Adr, o.k.Stanice, identOkrsku(o.k.Stanice), stav, v, o.klic);
}

// The 'O' file holds ZapsOsoby 200 and the 'E' file 100, so 200 proves 'O' was read. Verze, Obec,
// Okrsek and Kolo come back as 1, 529303, 2 and 1 from the station record instead of 3, 111111, 9
// and 2 from the file. T1KC_2 is recomputed to 1 + 200 instead of the stored 1.
TEST(NactiVstup, OFileBeforeEFileAndTheStationOverridesIdentification) {
    test::PripravenyOkrsek o;
    ulozSoubor(o, 'O', 200);
    ulozSoubor(o, 'E', 100);  // both files: the "O" file wins
    NactiVstup(o.k, o.klic);
    const auto& v = o.k.Vysledek;
    EXPECT_EQ(v.ZapsOsoby, 200);
    EXPECT_EQ(v.Hlasy[3], 17);
    EXPECT_EQ(v.Verze, 1);
    EXPECT_EQ(v.Obec, 529303);
    EXPECT_EQ(v.Okrsek, 2);
    EXPECT_EQ(v.Kolo, 1);
    EXPECT_EQ(v.T1KC_1, SpoctiT1KC1(v));
    EXPECT_EQ(v.T1KC_2, 1 + 200);

    std::filesystem::remove(o.soubor('O'));
    NactiVstup(o.k, o.klic);
    EXPECT_EQ(o.k.Vysledek.ZapsOsoby, 100);
    std::filesystem::remove(o.soubor('E'));
    // The 5 set here checks that loading with no file resets the record instead of keeping what
    // was in memory, while still filling in the identification from the station.
    o.k.Vysledek.ZapsOsoby = 5;
    NactiVstup(o.k, o.klic);
    EXPECT_EQ(o.k.Vysledek.ZapsOsoby, 0);  // no file: an empty record
    EXPECT_EQ(o.k.Vysledek.Obec, 529303);
}

// Obec is text in the station record; a value that does not parse as a number loads as 0 instead
// of throwing.
TEST(NactiVstup, MunicipalityCodeThatIsNoNumberGivesZero) {
    test::PripravenyOkrsek o;
    o.k.Stanice.Obec = "12A4";
    o.k.Vysledek.ZapsOsoby = 0;
    NactiVstup(o.k, o.klic);
    EXPECT_EQ(o.k.Vysledek.Obec, 0);
}

// Bytes that do not form a valid result must throw ChybaIO and leave the file where it is, so the
// user is told instead of getting an empty entry.
TEST(NactiVstup, DamagedResultFileIsReportedAndNotTakenForEmpty) {
    test::PripravenyOkrsek o;
    test::zapisBajty(o.soubor('O'), {'x', 'y', '\r', '\n'});
    EXPECT_THROW(NactiVstup(o.k, o.klic), ChybaIO);
    EXPECT_TRUE(o.existuje('O'));
}

// Each case stores the count of members present and a list (or an empty list file, or none). The
// grid has as many rows as members present, but at least 2, and one fewer name slot than rows. The
// slots are filled from the list in order, padded with empty names, and cut when the list is
// longer: 3 present with A to D gives A and B.
TEST(NactiVstup, MembersFromTheCommissionList) {
    struct Pripad {
        std::string nazev;
        std::string pritomno;
        std::vector<std::string> vSouboru;
        bool soubor;
        ObsahMrizky mrizka;
    };
    const Pripad pripady[] = {
        {"four_present_three_names", "4", {"A", "B", "C"}, true, {4, {"A", "B", "C"}}},
        {"four_present_one_name_stored", "4", {"A"}, true, {4, {"A", "", ""}}},
        {"more_names_stored_than_present", "3", {"A", "B", "C", "D"}, true, {3, {"A", "B"}}},
        {"one_present", "1", {"A"}, true, {2, {""}}},
        {"none_given", "", {"A"}, true, {2, {""}}},
        {"empty_list_file", "4", {}, true, {4, {"", "", ""}}},
        {"no_list_file", "4", {}, false, {4, {"", "", ""}}},
        {"name_of_50", "2", {std::string(50, 'J')}, true, {2, {std::string(50, 'J')}}},
    };
    for (const auto& p : pripady) {
        test::PripravenyOkrsek o;
        THlasovani h;
        h.ClenuOVKP = p.pritomno;
        UlozHlasovani(o.k.Adr, h);
        if (p.soubor) {
            if (p.vSouboru.empty())
                test::zapisBajty(o.slozka() / "KOMISE.RCD", {});
            else
                UlozKomisi(o.k.Adr, p.vSouboru);
        }
        NactiVstup(o.k, o.klic);
        EXPECT_EQ(mrizkaZeZaznamu(o.k), p.mrizka) << p.nazev;
    }
}

// Stored texts come back unchanged, including the 200-character reason. The flags keep their
// stored values until NormalizujPriznaky turns anything other than "B" into "N".
TEST(NactiVstup, VotingRecordAndFlagsAsStored) {
    test::PripravenyOkrsek o;
    THlasovani h;
    h.Zahajeno1 = "7:00";
    h.Odroceno = "X";
    h.Schranka = "B";
    h.DuvodPrer = std::string(200, 'd');
    UlozHlasovani(o.k.Adr, h);
    NactiVstup(o.k, o.klic);
    EXPECT_EQ(o.k.Hlasovani.Zahajeno1, "7:00");
    EXPECT_EQ(o.k.Hlasovani.DuvodPrer, std::string(200, 'd'));
    NormalizujPriznaky(o.k.Hlasovani);
    EXPECT_EQ(o.k.Hlasovani.Odroceno, "N");
    EXPECT_EQ(o.k.Hlasovani.Schranka, "B");
}

// Candidate 9's 9999 votes reach the row text and the product column, 9999 × 9 = 89991. The
// product column is five characters wide, and the candidate number weights each vote: 80 × 2 gives
// "  160". T1KC_2 is 1 plus the four totals. Candidate 10 does not stand and shows dashes.
TEST(NatahniT1, TotalsAndCandidateRows) {
    test::PripravenyOkrsek o;
    test::vyplnSpravnyVysledek(o.k);
    o.k.Vysledek.Hlasy[8] = 9999;
    ProcDopoctiT1(o.k.Vysledek, o.k.Stanice, o.hodiny, o.nahoda);
    const ObsahT1 t = NatahniT1(o.k);
    EXPECT_EQ(t.Obec, "529303");
    EXPECT_EQ(t.Okrsek, "2");
    EXPECT_EQ(t.ZapsOsoby, "640");
    EXPECT_EQ(t.PlatneHlasy, "410");
    EXPECT_EQ(t.T1KC_2, std::to_string(1 + 640 + 420 + 418 + 410));
    EXPECT_EQ(t.radky[0], (RadekKandidata{true, "A.Zelená", "100", "  100"}));
    EXPECT_EQ(t.radky[1], (RadekKandidata{true, "B.Kamenný", "80", "  160"}));
    EXPECT_EQ(t.radky[8], (RadekKandidata{true, "I.Skalová", "9999", "89991"}));
    EXPECT_EQ(t.radky[9], (RadekKandidata{false, "---------------------------", "0", "-----"}));
    EXPECT_EQ(t.minCKAND, 1);
    EXPECT_EQ(t.maxCKAND, 9);
    EXPECT_EQ(t.PoslKand, "9");
    EXPECT_EQ(t.T1KC_3, std::to_string(o.k.Vysledek.T1KC_3));
    // a product wider than 5 characters is shown whole
    EXPECT_EQ(soucinHlasu(9999, 20), "199980");
}

// In this round-2 set-up row 0 is struck off, so the first and last standing candidates are 2 and
// 5. When no one stands, minCKAND 1 and maxCKAND 0 give an empty range.
TEST(NatahniT1, StruckOffCandidatesAreSkipped) {
    test::PripravenyOkrsek o({.zvlastni = false, .kolo = "2", .nazev = "", .okrsek = 2});
    o.k.Vysledek.Hlasy[0] = 7;  // votes of a candidate not in round 2 stay in the record
    const ObsahT1 t = NatahniT1(o.k);
    EXPECT_EQ(t.radky[0], (RadekKandidata{false, "---------------------------", "0", "-----"}));
    EXPECT_EQ(t.minCKAND, 2);
    EXPECT_EQ(t.maxCKAND, 5);

    for (auto& k : o.k.Kandidati) k.Jmeno = "---------------";
    const ObsahT1 zadny = NatahniT1(o.k);
    EXPECT_EQ(zadny.minCKAND, 1);
    EXPECT_EQ(zadny.maxCKAND, 0);
    for (const auto& r : zadny.radky) EXPECT_FALSE(r.kandiduje);
}

// The name is the first name's initial, a dot and the surname, with no cut even at 40 characters.
TEST(NatahniT1, LongestNameIsKeptWhole) {
    TKandidat k{"20", "Šárka", std::string(40, 'Q')};
    EXPECT_EQ(jmenoKandidata(k), "Š." + std::string(40, 'Q'));
}

}  // namespace
