// The installation driver without a window or a command line: its stop messages and what it
// takes back, the question it passes on, and a precinct and a take-over point installed
// step by step as the modes run them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/stanice.h"
#include "common/soubory.h"
#include "installer/prubeh.h"
#include "tests/podpora/instalacni_sady.h"

namespace vx::test {
namespace {

using namespace vx::instalator;

// Notes what the driver shows and asks.
struct ZaznamObsluhy : Obsluha {
    // Each vector keeps, in call order, every text the driver passed to Zprava, Otazka, Stav and
    // Logovano, so a test can compare the whole sequence and not just the last entry.
    std::vector<std::string> zpravy, otazky, stavy, log;
    // Returned to every question the driver asks; it stays true in these tests, so any question is
    // answered yes.
    bool odpoved = true;
    void Zprava(std::string_view t) override { zpravy.emplace_back(t); }
    bool Otazka(std::string_view t) override {
        otazky.emplace_back(t);
        return odpoved;
    }
    void Stav(std::string_view t) override { stavy.emplace_back(t); }
    void Logovano(std::string_view t) override { log.emplace_back(t); }
};

// Each test gets a fresh temporary folder d: sada is where the installation set is built, and cil
// is the target folder whose existence shows whether the driver wrote anything.
class PrubehTest : public ::testing::Test {
protected:
    Uzivatel uzivatel;
    DocasnaSlozka d;
    fs::path sada = d / "sada";
    fs::path cil = d / "Davor";
    ZaznamObsluhy obsluha;
    // Both flags are read through the lambdas in prostredi() at call time, because they capture
    // this. A test must set them before the driver asks, not before prostredi() is called.
    bool tiskarna = true;
    bool courier = true;

    // The printer check and the fixed-width check follow the two flags. The font check says yes
    // only for "Courier New" while courier is set. The clock always returns one fixed day, so
    // NavrhKola proposes the same round on every run.
    instalator::Prostredi prostredi() {
        instalator::Prostredi p;
        p.jeTiskarna = [this] { return tiskarna; };
        p.pevnaSirka = [this](std::string_view r) { return courier && r == "Courier New"; };
        p.hodiny = [] { return den(2023, 1, 13); };
        return p;
    }
};

// Each stop of the start: the message through the mode, false, nothing written.
struct StopStartu {
    // nazev becomes the test-name suffix, the three flags pick the failing condition, and zprava
    // is the only message the stop may show.
    const char* nazev;
    bool tiskarna, courier, bezArchivu;
    std::string zprava;
};

class ZastaveniPrubehu : public PrubehTest, public ::testing::WithParamInterface<StopStartu> {};

// Runs the start steps in the driver's order, each only if the previous one returned true. So the
// first failing check ends the run, and exactly one message must appear, while cil must never be
// created.
TEST_P(ZastaveniPrubehu, ZpravaAKonecBezZapisu) {
    const auto& c = GetParam();
    sestavSadu(sada);
    // Removing both the list and the archive leaves KontrolaSady nothing to find, so it stops with
    // kZpravaChybiArchiv.
    if (c.bezArchivu) {
        bezSeznamu(sada);
        fs::remove(sada / NazevArchivu(false));
    }
    tiskarna = c.tiskarna;
    courier = c.courier;
    PrubehInstalace p(sada / "ZOdozav", prostredi(), obsluha);
    p.Zahajeni();
    // Zahajeni writes exactly one log line before any check runs; this holds for all three stop
    // cases.
    EXPECT_EQ(obsluha.log, std::vector<std::string>{"vw=99"});
    bool ok = p.KontrolaTiskarny();
    if (ok) ok = p.VolbaPisma();
    if (ok) {
        p.NactiNastaveni();
        ok = p.KontrolaSady();
    }
    EXPECT_FALSE(ok);
    EXPECT_EQ(obsluha.zpravy, std::vector<std::string>{c.zprava});
    EXPECT_FALSE(fs::exists(cil));
}

// The expected printer message is taken from the free KontrolaTiskarny(false) itself, so the test
// stays right if that text changes. The name lambda yields names such as
// Start/ZastaveniPrubehu/BezTiskarny.
INSTANTIATE_TEST_SUITE_P(Start, ZastaveniPrubehu,
                         ::testing::Values(StopStartu{"BezTiskarny", false, true, false, *KontrolaTiskarny(false)},
                                           StopStartu{"BezPisma", true, false, false, std::string(kZpravaPismo)},
                                           StopStartu{"BezArchivu", true, true, true, std::string(kZpravaChybiArchiv)}),
                         [](const auto& i) { return std::string(i.param.nazev); });

// A bare relative name is refused with kZpravaCelaCesta. The full path is then accepted without a
// second message, so the count stays 1.
TEST_F(PrubehTest, AdresarMusiBytCelouCestou) {
    PrubehInstalace p(sada / "ZOdozav", prostredi(), obsluha);
    EXPECT_FALSE(p.OverAdresar("Davor"));
    EXPECT_EQ(obsluha.zpravy, std::vector<std::string>{std::string(kZpravaCelaCesta)});
    EXPECT_TRUE(p.OverAdresar(cil.string()));
    EXPECT_EQ(obsluha.zpravy.size(), 1u);
}

TEST_F(PrubehTest, BezMistaZprava) {
    PrubehInstalace p(sada / "ZOdozav", prostredi(), obsluha);
    // An empty offer of places counts as no room and is reported with kZpravaMaloMista.
    EXPECT_FALSE(p.MaMisto(NabidkaMist{}));
    EXPECT_EQ(obsluha.zpravy, std::vector<std::string>{std::string(kZpravaMaloMista)});
}

// Every bad round ("", "0", "3", "12") is refused silently and leaves Stav().kolo empty. Only "1"
// or "2" is accepted, and "2" is then stored as given.
TEST_F(PrubehTest, KoloJenJednaNeboDve) {
    PrubehInstalace p(sada / "ZOdozav", prostredi(), obsluha);
    EXPECT_EQ(p.NavrhKola(), "1");  // 13 January 2023
    for (const char* spatne : {"", "0", "3", "12"}) EXPECT_FALSE(p.ZvolKolo(spatne)) << spatne;
    EXPECT_TRUE(p.Stav().kolo.empty());
    EXPECT_TRUE(p.ZvolKolo("2"));
    EXPECT_EQ(p.Stav().kolo, "2");
    EXPECT_TRUE(obsluha.zpravy.empty());
}

TEST_F(PrubehTest, DvaSouboryNastaveniOtazkouObsluhy) {
    sestavSadu(sada);
    // Copying the settings file under a second name leaves two candidates. NactiNastaveni then
    // asks the handler exactly once, with kOtazkaOkrsek, instead of picking one itself.
    fs::copy_file(sada / "ZODOZAV.INI", sada / "ZODOZAVO.INI");
    PrubehInstalace p(sada / "ZOdozav", prostredi(), obsluha);
    p.Zahajeni();
    p.NactiNastaveni();
    EXPECT_EQ(obsluha.otazky, std::vector<std::string>{std::string(kOtazkaOkrsek)});
}

// The stop after the working folder was prepared takes back what it added.
TEST_F(PrubehTest, ZastaveniPoPripraveVraciPridane) {
    // Goes through every start step up to PripravPracovniSlozku, which creates cil/temp. Zastav
    // must show its text as the last message and remove that folder again.
    sestavSadu(sada);
    PrubehInstalace p(sada / "ZOdozav", prostredi(), obsluha);
    p.Zahajeni();
    ASSERT_TRUE(p.KontrolaTiskarny() && p.VolbaPisma());
    p.NactiNastaveni();
    ASSERT_TRUE(p.KontrolaSady());
    p.NastavAdresar(cil);
    ASSERT_TRUE(p.ZvolKolo("1"));
    ASSERT_TRUE(p.PripravPracovniSlozku()) << ::testing::PrintToString(obsluha.zpravy);
    EXPECT_TRUE(fs::is_directory(cil / "temp"));
    p.Zastav("Konec");
    EXPECT_EQ(obsluha.zpravy.back(), "Konec");
    EXPECT_FALSE(fs::exists(cil / "temp"));
}

// The whole precinct path: no earlier installation or precinct is found, the working folder is
// prepared, the municipality and precinct are validated, and then Instaluj runs.
TEST_F(PrubehTest, OkrsekKrokZaKrokem) {
    sestavSadu(sada);
    PrubehInstalace p(sada / "ZOdozav", prostredi(), obsluha);
    p.Zahajeni();
    ASSERT_TRUE(p.KontrolaTiskarny() && p.VolbaPisma());
    p.NactiNastaveni();
    ASSERT_TRUE(p.KontrolaSady());
    EXPECT_FALSE(p.PredchoziInstalace());
    p.NastavAdresar(cil);
    ASSERT_TRUE(p.ZvolKolo("1"));
    EXPECT_FALSE(p.NactiPredchoziOkrsek().nalezena);
    ASSERT_TRUE(p.PripravPracovniSlozku());
    // A municipality code that is not found is not fatal: it asks for the field to be corrected.
    EXPECT_EQ(p.Obec("123456").hlaseni.dusledek, Dusledek::OpravitPole);
    const NalezenaObec o = p.Obec("500025");
    ASSERT_TRUE(o.hlaseni.ok()) << o.hlaseni.zprava;
    // The precinct is checked against the found municipality's coco, and "2" comes back padded to
    // five digits as "00002".
    const OverenyOkrsek ok = p.Okrsek(o.coco, "2");
    ASSERT_TRUE(ok.hlaseni.ok()) << ok.hlaseni.zprava;
    EXPECT_EQ(ok.okrsek, "00002");
    p.Instaluj(UdajeOkrsku{"500025", o.nazevObce, ok.okrsek});
    EXPECT_EQ(obsluha.zpravy, std::vector<std::string>{std::string(kZpravaKonec)});
    EXPECT_EQ(obsluha.stavy.front(), kInstaluji);
    // The station record written under the program folder decodes back to the municipality code
    // that was given to Instaluj.
    EXPECT_EQ(dekodujStanici(ctiBajty(cil / "VUVidurE.K1/Data/00002.01/STANICE.RCD")).Obec, "500025");
    // A second driver finds this installation.
    ZaznamObsluhy druha;
    // A second driver on the same set finds the installation during Zahajeni and reports its
    // folder. The comparison normalises both sides, because the stored folder carries a trailing
    // separator.
    PrubehInstalace p2(sada / "ZOdozav", prostredi(), druha);
    p2.Zahajeni();
    EXPECT_TRUE(p2.PredchoziInstalace());
    EXPECT_EQ(fs::path(p2.Stav().instalacniAdresar).lexically_normal(), fs::path(cil / "").lexically_normal());
}

TEST_F(PrubehTest, PrebiraciMistoKrokZaKrokem) {
    // The second argument builds a set for a take-over point, which Stav().prebiraciMisto()
    // reports once NactiNastaveni has run.
    sestavSadu(sada, true);
    PrubehInstalace p(sada / "ZOdozav", prostredi(), obsluha);
    p.Zahajeni();
    ASSERT_TRUE(p.KontrolaTiskarny() && p.VolbaPisma());
    p.NactiNastaveni();
    ASSERT_TRUE(p.Stav().prebiraciMisto());
    ASSERT_TRUE(p.KontrolaSady());
    p.NastavAdresar(cil);
    ASSERT_TRUE(p.ZvolKolo("1"));
    EXPECT_FALSE(p.NactiPredchoziPM().nalezena);
    EXPECT_TRUE(p.MaBalicekPM());
    ASSERT_TRUE(p.PripravPracovniSlozku());
    // Station "07" is resolved to take-over point number "004" together with its name,
    // municipality and district, which are copied into UdajePM below.
    const NalezenePM n = p.PrebiraciMisto("07");
    ASSERT_TRUE(n.hlaseni.ok()) << n.hlaseni.zprava;
    EXPECT_EQ(n.cisloPM, "004");
    UdajePM u;
    u.stanice = "07";
    u.cisloPM = n.cisloPM;
    u.nazevPM = n.nazevPM;
    u.obecPM = n.obecPM;
    u.okres = n.okres;
    u.heslo = "TAJNEHESLO";
    u.instaluje = "Novák";
    p.Instaluj(u);
    EXPECT_EQ(obsluha.zpravy.back(), kZpravaKonec);
    // After Instaluj, reading the previous take-over point again now finds it, with the station
    // that was installed.
    const PredchoziPM pred = p.NactiPredchoziPM();
    EXPECT_TRUE(pred.nalezena);
    EXPECT_EQ(pred.stanice, "07");
}

// A failing installation clears the progress label and says so; nothing it added stays.
TEST_F(PrubehTest, SelhaniInstalaceMazeStav) {
    // KontrolaSady is skipped here; the working folder can still be prepared.
    sestavSadu(sada);
    PrubehInstalace p(sada / "ZOdozav", prostredi(), obsluha);
    p.Zahajeni();
    ASSERT_TRUE(p.KontrolaTiskarny() && p.VolbaPisma());
    p.NactiNastaveni();
    p.NastavAdresar(cil);
    ASSERT_TRUE(p.ZvolKolo("1"));
    ASSERT_TRUE(p.PripravPracovniSlozku());
    const NalezenaObec o = p.Obec("500025");
    ASSERT_TRUE(o.hlaseni.ok());
    // The precinct's place in the program directory is taken by a file: the folder cannot be made.
    fs::create_directories(cil / "VUVidurE.K1");
    zapisText(cil / "VUVidurE.K1" / "Data", "soubor");
    // The failure comes out as ChybaInstalace. The last status must be an empty string, which
    // clears the progress label, and the working folder must be gone.
    EXPECT_THROW(p.Instaluj(UdajeOkrsku{"500025", o.nazevObce, "00002"}), ChybaInstalace);
    ASSERT_FALSE(obsluha.stavy.empty());
    EXPECT_EQ(obsluha.stavy.back(), "");
    EXPECT_FALSE(fs::exists(cil / "temp"));
}

}  // namespace
}  // namespace vx::test
