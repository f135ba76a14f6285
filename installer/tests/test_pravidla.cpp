// The wizard's rules: names, start, settings file, round by date, program directory,
// earlier installations and the field rules.
#include <gtest/gtest.h>

#include <algorithm>

#include "installer/pravidla.h"
#include "installer/shell.h"
#include "tests/podpora/instalacni_sady.h"

namespace vx::test {
namespace {

using namespace vx::instalator;

// A date up to 15 January 2023 23:59:59 gives round "1", and 16 January 00:00 onward gives "2".
// The round is decided from the YYYYMMDD string that Datum makes, and an earlier year gives "1".
// When den gets only a date, its time comes out as 09:05:30.
TEST(Pravidla, KoloPodleData) {
    EXPECT_EQ(KoloPodleData(Datum(den(2023, 1, 15, 23, 59, 59))), "1");
    EXPECT_EQ(KoloPodleData(Datum(den(2023, 1, 16, 0, 0, 0))), "2");
    EXPECT_EQ(KoloPodleData(Datum(den(2022, 12, 31))), "1");
    EXPECT_EQ(KoloPodleData(Datum(den(2023, 2, 1))), "2");
    EXPECT_EQ(Datum(den(2023, 1, 13)), "20230113");
    EXPECT_EQ(Cas(den(2023, 1, 13)), "09:05:30");
    EXPECT_EQ(CasHM(den(2023, 1, 13)), "09:05");
}

TEST(Pravidla, NazvyAdresareAOdkazu) {
    // The first argument picks one of two directory names. Rounds "1" and "2" add ".K" and the
    // round, while "3" adds nothing, matching PlatneKolo's rejection of "3".
    EXPECT_EQ(NazevAdresare(false, "1"), "VUVidurE.K1");
    EXPECT_EQ(NazevAdresare(true, "2"), "VXDevod.K2");
    EXPECT_EQ(NazevAdresare(false, "3"), "VUVidurE");
    EXPECT_EQ(NazevOdkazu("1", "00015"), "Prezident-Pořízení K1 00015.lnk");
    // An empty number drops the last space-separated part of the launcher name.
    EXPECT_EQ(NazevOdkazu("2", ""), "Prezident-Pořízení K2.lnk");
    EXPECT_FALSE(PlatneKolo("3"));
    EXPECT_FALSE(PlatneKolo(""));
    EXPECT_TRUE(PlatneKolo("2"));
}

TEST(Pravidla, OdinstalatorPodleJmena) {
    // The name is compared without regard to case and must start with "Odebrat", so "XOdebrat.EXE"
    // fails. The installer's own name is not an uninstaller.
    EXPECT_TRUE(JeOdinstalator("Odebrat2023.EXE"));
    EXPECT_TRUE(JeOdinstalator("odebrat2023.exe"));
    EXPECT_TRUE(JeOdinstalator("ODEBRAT2023.EXE"));
    EXPECT_FALSE(JeOdinstalator("XOdebrat.EXE"));
    EXPECT_FALSE(JeOdinstalator("ZOdozav"));
}

TEST(Pravidla, TiskarnaAPismo) {
    EXPECT_EQ(KontrolaTiskarny(false), "Pro použití okrskového programu je potřeba mít instalovánu tiskárnu!!!");
    // An empty result means there is no message to show.
    EXPECT_FALSE(KontrolaTiskarny(true));
    // The predicate tells whether a font is installed. "Courier New CE" with the suffix " CE" wins
    // when both fonts are there. "Courier New" with an empty suffix is the fallback, and no font
    // gives no result.
    EXPECT_EQ(ZvolPismo([](std::string_view) { return true; }), (PismoTiskarny{"Courier New CE", " CE"}));
    EXPECT_EQ(ZvolPismo([](std::string_view r) { return r == "Courier New"; }), (PismoTiskarny{"Courier New", ""}));
    EXPECT_FALSE(ZvolPismo([](std::string_view) { return false; }));
}

// One case: the installer name, the files to create, the answer the question callback gives, the
// file expected back, and whether the question must be asked.
struct VolbaNastaveni {
    const char* instalator;
    std::vector<std::string> soubory;
    bool odpoved;
    const char* ocekavany;
    bool ptaSe;
};

class SouborNastaveni : public ::testing::TestWithParam<VolbaNastaveni> {};

TEST_P(SouborNastaveni, Volba) {
    DocasnaSlozka d;
    for (const auto& s : GetParam().soubory) zapisBajty(d / s, {'[', ']'});
    bool zeptal = false;
    // The question "Okrsek" is asked only when both ZODOZAV.INI and ZODOZAVO.INI exist and the
    // installer is not ZODOZAVO.EXE. Answering yes picks the O file. The chosen name comes back in
    // its on-disk case, as "zodozavo.ini" shows.
    const fs::path p = ZvolSouborNastaveni(d.cesta(), GetParam().instalator, [&](std::string_view otazka) {
        EXPECT_EQ(otazka, "Okrsek");
        zeptal = true;
        return GetParam().odpoved;
    });
    EXPECT_EQ(p.filename().string(), GetParam().ocekavany);
    EXPECT_EQ(zeptal, GetParam().ptaSe);
}

INSTANTIATE_TEST_SUITE_P(
    Pripady, SouborNastaveni,
    ::testing::Values(VolbaNastaveni{"ZOdozav", {"ZODOZAV.INI", "ZODOZAVO.INI"}, true, "ZODOZAVO.INI", true},
                      VolbaNastaveni{"ZOdozav", {"ZODOZAV.INI", "ZODOZAVO.INI"}, false, "ZODOZAV.INI", true},
                      VolbaNastaveni{"ZODOZAV.EXE", {"ZODOZAV.INI", "zodozavo.ini"}, true, "zodozavo.ini", true},
                      VolbaNastaveni{"ZODOZAVO.EXE", {"ZODOZAV.INI", "ZODOZAVO.INI"}, false, "ZODOZAVO.INI", false},
                      VolbaNastaveni{"ZOdozav", {"zodozav.ini"}, true, "zodozav.ini", false}),
    [](const auto& i) {
        const auto& p = i.param;
        // For example, the first case becomes "ZOdozav_Ano_ZODOZAVO_INI".
        std::string n = std::string(p.instalator) + "_" + (p.ptaSe ? (p.odpoved ? "Ano" : "Ne") : "BezOtazky") + "_" +
                        p.ocekavany;
        // GoogleTest accepts only letters, digits and underscores in parameter names, so the dots
        // of file names are replaced.
        std::replace(n.begin(), n.end(), '.', '_');
        return n;
    });

TEST(Pravidla, NastaveniInstalace) {
    DocasnaSlozka d;
    // Flags are given as A/N, and Misto=PrebiraciMisto sets prebiraciMisto. The Registry keys are
    // written in the order 0, 2, 1, but the expected list follows the key numbers.
    std::ofstream(d / "ZODOZAV.INI")
        << "[Instalace]\nMisto=PrebiraciMisto\ndemo=N\nLog=A\nDelkaArchivu=123\n"
           "MD5Prog=abc\nProtokol=A\n[Registry]\n0=VX*.kxml\n2=cispm.xml\n1=cnumnuts.xml\n";
    const NastaveniInstalace n = NactiNastaveniInstalace(d / "ZODOZAV.INI");
    EXPECT_TRUE(n.prebiraciMisto());
    EXPECT_FALSE(n.jeDemo());
    EXPECT_TRUE(n.logovani());
    EXPECT_TRUE(n.tisknoutProtokol());
    EXPECT_EQ(n.DelkaArchivu, "123");
    EXPECT_EQ(n.MD5Prog, "abc");
    EXPECT_EQ(n.Registry, (std::vector<std::string>{"VX*.kxml", "cnumnuts.xml", "cispm.xml"}));
}

TEST(Pravidla, DrivejsiInstalaceZOdkazuOdinstalatoru) {
    Uzivatel u;
    // With no launcher in the menu, no earlier installation is found.
    EXPECT_FALSE(NajdiInstalaci(SlozkaProgramu()));
    // The launcher counts even when its directory no longer exists.
    ASSERT_TRUE(VytvorOdkaz("/neni/Davor/Odebrat2023.EXE", "", u.Nabidka() / "Odebrat2023.lnk", ""));
    // The result is the uninstaller target's directory, with a trailing separator.
    EXPECT_EQ(NajdiInstalaci(SlozkaProgramu()), fs::path("/neni/Davor/"));
}

TEST(Pravidla, NactiCocoBereObvodPoslednihoSouboru) {
    Uzivatel u;
    DocasnaSlozka d;
    // Without any coco file, nothing is found.
    EXPECT_FALSE(NactiCoco(d.cesta(), "N", "1", SlozkaPlochy(), SlozkaProgramu()).nalezena);
    std::ofstream(d / "coco.txt") << "OBEC=500011\r\nNAZEVOBCE=Prvni\r\nOBVOD=0\r\n";
    std::ofstream(d / "coco2.txt") << "OBEC=500025\r\nNAZEVOBCE=Druha\r\nOBVOD=123\r\n";
    // The values come from coco2.txt, the later of the two files. Its OBVOD "123" is cut to its
    // first two characters.
    const PredchoziOkrsek p = NactiCoco(d.cesta(), "N", "1", SlozkaPlochy(), SlozkaProgramu());
    EXPECT_TRUE(p.nalezena);
    EXPECT_EQ(p.obec, "500025");
    EXPECT_EQ(p.nazevObce, "Druha");
    EXPECT_EQ(p.obvod, "12");
    fs::remove(d / "coco2.txt");
    // With only coco.txt left, its OBVOD of 0 gives an empty district.
    EXPECT_EQ(NactiCoco(d.cesta(), "N", "1", SlozkaPlochy(), SlozkaProgramu()).obvod, "");  // "00"
}

// "pm.txt" as the take-over point lookup writes it: the row of "cispm.xml" under its own names
// (the municipality is OBECPOU), CPOU as the list gives it, and the station.
TEST(Pravidla, NactiPM) {
    DocasnaSlozka d;
    EXPECT_FALSE(NactiPM(d.cesta()).nalezena);
    std::ofstream(d / "PM.TXT") << "CPOU=4\r\nNAZEVPOU=PM\r\nOKRES=3102\r\nOBECPOU=500043\r\nADRESA=Náměstí 4\r\n"
                                   "STANICE=07\r\n";
    const PredchoziPM p = NactiPM(d.cesta());
    EXPECT_TRUE(p.nalezena);
    EXPECT_EQ(p.stanice, "07");
    EXPECT_EQ(p.cisloPM, "004");  // as the lookup pads it, and as the station record keeps it
    EXPECT_EQ(p.nazevPM, "PM");
    EXPECT_EQ(p.okres, "3102");
    EXPECT_EQ(p.obec, "500043");
    // The ofstream truncates, so the second content replaces the first. A three-digit CPOU needs
    // no padding.
    std::ofstream(d / "PM.TXT") << "CPOU=123\r\nOBECPOU=999997\r\n";
    EXPECT_EQ(NactiPM(d.cesta()).cisloPM, "123");
}

TEST(Pravidla, PoleStanice) {
    // One or two digits, not zero, padded to two characters. Empty input, zero, letters and three
    // digits all give no result.
    EXPECT_EQ(CisloStanice("7"), "07");
    EXPECT_EQ(CisloStanice("12"), "12");
    EXPECT_FALSE(CisloStanice(""));
    EXPECT_FALSE(CisloStanice("0"));
    EXPECT_FALSE(CisloStanice("00"));
    EXPECT_FALSE(CisloStanice("1a"));
    EXPECT_FALSE(CisloStanice("123"));
}

TEST(Pravidla, HesloOpakovaniAJmeno) {
    // Passwords of 7 to 15 characters are accepted; 6 and 16 fail.
    EXPECT_FALSE(PlatneHeslo("ABCDEF"));
    EXPECT_TRUE(PlatneHeslo("ABCDEFG"));
    EXPECT_TRUE(PlatneHeslo("ŠČŘŽÝÁÍ"));  // characters, not bytes
    EXPECT_FALSE(PlatneHeslo("ABCDEFGHIJKLMNOP"));
    EXPECT_TRUE(ShodneOpakovaniHesla("ABCDEFG", "ABCDEFG"));
    EXPECT_FALSE(ShodneOpakovaniHesla("ABCDEFG", "ABCDEFH"));
    // Two empty entries do not count as a match.
    EXPECT_FALSE(ShodneOpakovaniHesla("", ""));
    // A name needs at least three characters, and "Žoř" passes although it is more bytes than
    // that.
    EXPECT_FALSE(PlatneJmenoInstalujiciho("Bo"));
    EXPECT_TRUE(PlatneJmenoInstalujiciho("Bob"));
    EXPECT_TRUE(PlatneJmenoInstalujiciho("Žoř"));
    // Czech lowercase letters in UTF-8 become their capitals.
    EXPECT_EQ(Velkymi("tajné heslo ěščřžýáíéůú"), "TAJNÉ HESLO ĚŠČŘŽÝÁÍÉŮÚ");
    // Invalid UTF-8 bytes and an encoded U+FFFD pass through unchanged, while the ASCII letters
    // around them are still uppercased.
    EXPECT_EQ(Velkymi("a\xFF\xC3"
                      "b \xEF\xBF\xBD"),
              "A\xFF\xC3"
              "B \xEF\xBF\xBD");  // stray bytes stay
    // Only digits are allowed, with at most the given count, so 7 digits against a limit of 6
    // fails.
    EXPECT_TRUE(JenCislice("500025", 6));
    EXPECT_FALSE(JenCislice("5000251", 6));
    EXPECT_FALSE(JenCislice("50a", 6));
}

}  // namespace
}  // namespace vx::test
