/*
 * Checks the polling-record, committee and monitor files. It pins the 1194-byte layout of
 * THlasovani field by field and shows that saving overwrites instead of appending. It also checks
 * the 51-byte committee records with their name and count limits, the rules that tie loading and
 * saving the committee list to ClenuOVKP, and the 55-byte monitor records appended one after
 * another.
 */
#include <gtest/gtest.h>

#include "common/chyby_io.h"
#include "common/hlasovani.h"
#include "common/tests/pomocne_testu.h"

using namespace vx;
using namespace vx::test;

namespace {

// One fully filled record, used both as the input of the encoder and as the expected result of
// decoding. Its extension fields are left empty, so all-zero fields are covered as well.
THlasovani vzor() {
    THlasovani h;
    h.DatumVoleb = "13.01.2023";
    h.Zahajeno1 = "14:00";
    h.Ukonceno1 = "22:00";
    h.Zahajeno2 = "08:00";
    h.Ukonceno2 = "14:00";
    h.Odroceno = "B";
    h.OdrocenoD = "pátek";
    h.OdrocenoH = "14";
    h.OdrocenoM = "30";
    h.DuvodOdroc = "Pozdní dodání hlasovacích lístků";
    h.Prodlouzeno = "N";
    h.ProdlouzD = "";
    h.ProdlouzH = "";
    h.ProdlouzM = "";
    h.DuvodProdl = "";
    h.Preruseno = "N";
    h.PrerusD = "sobota";
    h.PrerusOd = "10:00";
    h.PrerusDo = "10:15";
    h.DuvodPrer = "Výpadek proudu";
    h.Stiznosti = "B";
    h.StizListu = "2";
    h.Schranka = "B";
    h.ClenuOVKC = "7";
    h.ClenuOVKP = "3";
    h.Ostatni = "Pozorovatel";
    h.PoverPred = "Jana Dvořáková";
    h.Zapisovat = "Karel Čermák";
    return h;
}

}  // namespace

// Each entry gives an offset, a field length n and the windows-1250 text. pole yields n+1 bytes,
// so for example 0+10+1 gives the next offset 11. Bytes no field covers stay zero, such as
// 747..749 between the one-character field at 745 and the field at 750, and the last field ends at
// 1158+36 = 1194.
TEST(Hlasovani, ByteExactLayout) {
    std::vector<std::uint8_t> r(1194, 0);
    struct P {
        std::size_t off;
        std::size_t n;
        const char* t;
    };
    for (const auto& p : {P{0, 10, "13.01.2023"},
                          P{11, 5, "14:00"},
                          P{17, 5, "22:00"},
                          P{23, 5, "08:00"},
                          P{29, 5, "14:00"},
                          P{35, 1, "B"},
                          P{37, 23, "p\xe1tek"},
                          P{61, 2, "14"},
                          P{64, 2, "30"},
                          P{67, 200,
                            "Pozdn\xed dod\xe1n\xed hlasovac\xed"
                            "ch l\xedstk\xf9"},
                          P{268, 1, "N"},
                          P{270, 23, ""},
                          P{294, 2, ""},
                          P{297, 2, ""},
                          P{300, 200, ""},
                          P{501, 1, "N"},
                          P{503, 23, "sobota"},
                          P{527, 5, "10:00"},
                          P{533, 5, "10:15"},
                          P{539, 200, "V\xfdpadek proudu"},
                          P{740, 1, "B"},
                          P{742, 2, "2"},
                          P{745, 1, "B"},
                          P{750, 2, "7"},
                          P{753, 2, "3"},
                          P{756, 200, "Pozorovatel"},
                          P{957, 200, "Jana Dvo\xf8\xe1kov\xe1"},
                          P{1158, 35,
                            "Karel \xc8"
                            "erm\xe1k"}}) {
        vloz(r, p.off, pole(p.t, p.n));
    }
    const auto b = zakodujHlasovani(vzor());
    EXPECT_EQ(std::vector<std::uint8_t>(b.begin(), b.end()), r);
    EXPECT_EQ(dekodujHlasovani(r), vzor());
}

// The file stays one record long after two saves, and reading it gives the second record.
TEST(Hlasovani, SaveTwiceGivesOneRecord) {
    DocasnaSlozka d;
    const Adresare adr{d.cesta(), d.cesta(), d.cesta()};
    UlozHlasovani(adr, vzor());
    THlasovani h = vzor();
    h.Zapisovat = "Jiný zapisovatel";
    UlozHlasovani(adr, h);
    EXPECT_EQ(std::filesystem::file_size(d / "HLASO.RCD"), 1194u);
    EXPECT_EQ(NactiHlasovani(adr), h);
}

TEST(Hlasovani, MissingFileGivesIoError) {
    DocasnaSlozka d;
    const Adresare adr{d.cesta(), d.cesta(), d.cesta()};
    EXPECT_THROW(NactiHlasovani(adr), ChybaIO);
}

// A count of 257 gives one slot, so the count is taken modulo 256. A 55-character name is stored
// as its first 50, and each slot takes 51 bytes, which makes 102 for two.
TEST(Komise, NamesAreCutTo50AndCountIsModulo256) {
    TKomise k;
    NastavPocetClenu(k, 257);
    EXPECT_EQ(k.size(), 1u);
    NastavPocetClenu(k, 2);
    k[0] = std::string(50, 'a');
    k[1] = std::string(55, 'b');
    DocasnaSlozka d;
    const Adresare adr{d.cesta(), d.cesta(), d.cesta()};
    UlozKomisi(adr, k);
    EXPECT_EQ(std::filesystem::file_size(d / "KOMISE.RCD"), 102u);
    TKomise zpet;
    NactiKomisi(adr, zpet);
    ASSERT_EQ(zpet.size(), 2u);
    EXPECT_EQ(zpet[0], std::string(50, 'a'));
    EXPECT_EQ(zpet[1], std::string(50, 'b'));
}

// With ClenuOVKP "3" and three names, saving keeps only the first two and writes 2×51 bytes.
// Loading the same list from an empty file still sizes the array to 3.
TEST(Komise, LoadingAndSavingRules) {
    DocasnaSlozka d;
    const Adresare adr{d.cesta(), d.cesta(), d.cesta()};
    THlasovani h = vzor();
    h.ClenuOVKP = "3";
    TKomise k;
    UlozSeznamKomise(adr, h, {"Petr Malý", "Eva Veselá", "navíc"}, k);
    EXPECT_EQ(k, (TKomise{"Petr Malý", "Eva Veselá"}));
    EXPECT_EQ(std::filesystem::file_size(d / "KOMISE.RCD"), 2u * 51u);

    TKomise nactena;
    NactiSeznamKomise(adr, h, nactena);
    EXPECT_EQ(nactena, (TKomise{"Petr Malý", "Eva Veselá"}));

    // With an empty file the array keeps the length of the members present.
    zapisBajty(d / "KOMISE.RCD", {});
    TKomise prazdna;
    NactiSeznamKomise(adr, h, prazdna);
    EXPECT_EQ(prazdna.size(), 3u);

    // No more than one member present: nothing loaded, nothing saved, the old file stays.
    UlozKomisi(adr, {"Starý člen"});
    // Each of these counts, blank or numeric, reads as at most one member. Loading then leaves the
    // array untouched, and saving leaves the 51-byte file of the one old member in place.
    for (const char* p : {"0", "1", " ", "", " 1", "00", "01"}) {
        h.ClenuOVKP = p;
        TKomise beze = {"beze změny"};
        NactiSeznamKomise(adr, h, beze);
        EXPECT_EQ(beze, TKomise{"beze změny"}) << '"' << p << '"';
        UlozSeznamKomise(adr, h, {"Nový"}, beze);
        EXPECT_EQ(std::filesystem::file_size(d / "KOMISE.RCD"), 51u) << '"' << p << '"';
    }
}

// Each call appends one 55-byte record in call order, so two calls give 110 bytes. The fields end
// at 2, 11, 20, 36 and 54 by the n+1 rule, and the second record is decoded from offset 55.
TEST(Monitor, RecordsAreAppended) {
    DocasnaSlozka d;
    const TMonitor a{"91", "20261213", "21:05:00", "Správce", "okrsek 2"};
    const TMonitor b{"07", "20261214", "06:00:01", "Jana", ""};
    PridejMonitor(d.cesta(), a);
    PridejMonitor(d.cesta(), b);
    const auto bajty = ctiBajty(d / "MONITOR.RCD");
    ASSERT_EQ(bajty.size(), 110u);
    std::vector<std::uint8_t> prvni(55, 0);
    vloz(prvni, 0, pole("91", 2));
    vloz(prvni, 3, pole("20261213", 8));
    vloz(prvni, 12, pole("21:05:00", 8));
    vloz(prvni, 21, pole("Spr\xe1vce", 15));
    vloz(prvni, 37, pole("okrsek 2", 17));
    EXPECT_EQ(std::vector<std::uint8_t>(bajty.begin(), bajty.begin() + 55), prvni);
    EXPECT_EQ(dekodujMonitor(std::span(bajty).subspan(55)), b);
}

// An empty name is written as 51 zero bytes and is read back as an empty string.
TEST(Komise, ByteExactRecords) {
    DocasnaSlozka d;
    const Adresare adr{d.cesta(), d.cesta(), d.cesta()};
    UlozKomisi(adr, {"Petr Malý", ""});
    std::vector<std::uint8_t> r(2 * 51, 0);
    vloz(r, 0, pole("Petr Mal\xfd", 50));
    EXPECT_EQ(ctiBajty(d / "KOMISE.RCD"), r);
    TKomise k;
    NactiKomisi(adr, k);
    EXPECT_EQ(k, (TKomise{"Petr Malý", ""}));
}
