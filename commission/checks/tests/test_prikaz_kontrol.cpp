// The check command on files: which result file remains, what it holds, the station state.
#include <gtest/gtest.h>

#include "common/hlasovani.h"
#include "common/soubory.h"
#include "common/vysledek.h"
#include "commission/checks/tests/pripravek_kontrol.h"
#include "commission/checks/prikaz_kontrol.h"

namespace vx::test {
namespace {

const KlicBlowfish kKlic{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};

auto nahoda = [](std::int32_t) { return 777; };

struct PrikazKontrolTest : ::testing::Test, test::Okrsek {
    fs::path souborE, souborO;

    PrikazKontrolTest() {
        ZapisStanici(slozka.cesta() / "STANICE.RCD", k.Stanice);
        UlozHlasovani(k.Adr, k.Hlasovani);
        UlozKomisi(k.Adr, k.Komise);
        const IdentOkrsku id = identOkrsku(k.Stanice);
        souborE = slozka.cesta() / nazevVysledku(id, 'E', 'R');
        souborO = slozka.cesta() / nazevVysledku(id, 'O', 'R');
    }

    void uloz(char stav, const TVysledek& v) { UlozVysledek(k.Adr, k.Stanice, identOkrsku(k.Stanice), stav, v, kKlic); }

    TVysledek nacti(char stav) {
        TVysledek v;
        NactiVysledek(k.Adr, k.Stanice, identOkrsku(k.Stanice), stav, v, kKlic);
        return v;
    }
};

TEST_F(PrikazKontrolTest, BezDatNicNevznikne) {
    EXPECT_EQ(PrikazKontrol(k, kKlic, test::pevnyCas, nahoda), VysledekPrikazuKontrol::DataNejsouPorizena);
    EXPECT_FALSE(fs::exists(souborE));
    EXPECT_FALSE(fs::exists(souborO));
    EXPECT_EQ(NactiStanici(k.Adr).Stav, StavStanice::Zadny);
}

TEST_F(PrikazKontrolTest, SouborESBezchybnymiDatyNahradiSouboremO) {
    TVysledek ulozeny = k.Vysledek;
    ulozeny.SeznamChyb = "07";  // noted by a field exit before
    ulozeny.ChybaZjistena = 1;
    uloz('E', ulozeny);
    k.Vysledek = {};

    EXPECT_EQ(PrikazKontrol(k, kKlic, test::pevnyCas, nahoda), VysledekPrikazuKontrol::BezChyb);
    EXPECT_FALSE(fs::exists(souborE));
    ASSERT_TRUE(fs::exists(souborO));
    const TVysledek o = nacti('O');
    EXPECT_EQ(o.SeznamChyb, std::string(50, ' '));  // the line holds the empty list as blanks
    EXPECT_EQ(o.ChybaZjistena, 0);
    EXPECT_EQ(o.NahodneCislo, 777);
    EXPECT_EQ(o.ZapsOsoby, 1000);
    EXPECT_EQ(NactiStanici(k.Adr).Stav, StavStanice::Porizeno);

    // the stored record passes the checks again, seal included
    k.Vysledek = o;
    ProvedKontroly(k, DuvodKontrol::Kontroly);
    EXPECT_EQ(k.Vysledek.SeznamChyb, "");
}

TEST_F(PrikazKontrolTest, SouborOSChybouNahradiSouboremE) {
    TVysledek ulozeny = k.Vysledek;
    ulozeny.Hlasy[0] += 5;  // votes no longer add up
    uloz('O', ulozeny);

    EXPECT_EQ(PrikazKontrol(k, kKlic, test::pevnyCas, nahoda), VysledekPrikazuKontrol::SChybami);
    EXPECT_FALSE(fs::exists(souborO));
    ASSERT_TRUE(fs::exists(souborE));
    const TVysledek e = nacti('E');
    EXPECT_EQ(e.SeznamChyb, "1416" + std::string(46, ' '));  // the sum, and check number 3 as stored
    EXPECT_EQ(e.ChybaZjistena, 1);
    ASSERT_GE(k.ProtokolChyb.Count(), 2u);
    EXPECT_EQ(k.ProtokolChyb.VratChybu(0).Chyba, 14);
}

TEST_F(PrikazKontrolTest, KontrolyCtouSouborOPredE) {
    TVysledek spatny = k.Vysledek;
    spatny.Verze = 3;
    uloz('O', k.Vysledek);
    uloz('E', spatny);  // saving "E" leaves an "O" file alone
    ASSERT_TRUE(fs::exists(souborO));

    EXPECT_TRUE(Kontroly(k, DuvodKontrol::Kontroly, kKlic)) << k.Vysledek.SeznamChyb;
    EXPECT_EQ(k.Vysledek.Verze, 1);
    EXPECT_EQ(PrikazKontrol(k, kKlic, test::pevnyCas, nahoda), VysledekPrikazuKontrol::BezChyb);
    EXPECT_FALSE(fs::exists(souborE));
    EXPECT_TRUE(fs::exists(souborO));
}

TEST_F(PrikazKontrolTest, KontrolyNactouKomisiZeSouboru) {
    uloz('E', k.Vysledek);
    UlozKomisi(k.Adr, {"Petr Černý", "", "Josef Dvořák", "Alena Bílá"});
    k.Komise.clear();
    EXPECT_FALSE(Kontroly(k, DuvodKontrol::Kontroly, kKlic));  // a missing member name blocks
    EXPECT_EQ(k.Vysledek.SeznamChyb, "39");
    EXPECT_EQ(k.Komise.size(), 4u);
}

// "00" or "01" members present and no member list: nothing is loaded (no more than one member
// present names nobody else), and the run ends with its findings instead of a file error.
TEST_F(PrikazKontrolTest, NulaNeboJedenPritomnyBezSeznamuKomiseNeprerusiKontroly) {
    uloz('E', k.Vysledek);
    for (const char* pritomno : {"00", "01", " 1"}) {
        SCOPED_TRACE(pritomno);
        k.Hlasovani.ClenuOVKP = pritomno;
        UlozHlasovani(k.Adr, k.Hlasovani);
        fs::remove(slozka.cesta() / "KOMISE.RCD");
        k.Komise = {"z dřívějška"};
        bool bezChyb = true;
        EXPECT_NO_THROW(bezChyb = Kontroly(k, DuvodKontrol::Kontroly, kKlic));
        EXPECT_FALSE(bezChyb);
        EXPECT_NE(k.Vysledek.SeznamChyb.find("39"), std::string::npos) << k.Vysledek.SeznamChyb;
        EXPECT_EQ(k.Komise, TKomise{"z dřívějška"});
        EXPECT_FALSE(fs::exists(slozka.cesta() / "KOMISE.RCD"));
    }
}

}  // namespace
}  // namespace vx::test
