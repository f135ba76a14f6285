// "Export dat a tisk zápisu" (F4) through the dialog service, offscreen: the refusals (an "E"
// file, no data, blocking errors), the texts for passable errors and warnings, the information
// window before the device dialog, cancelling, the export with the state "A", the copies
// dialog and the record printed directly in the chosen copies plus once into the preview; the
// questions of F2 and F3 afterwards; and at the end the same through the real CUPS queue "PDF".
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QTimer>

#include "common/okna/tests/prvek.h"
#include "common/okna/dialogy.h"
#include "common/okna/sedit.h"
#include "common/okna/tests/zobrazeni.h"
#include "common/otisk.h"
#include "common/tests/zkusebni_jednotky.h"
#include "common/tests/pomocne_testu.h"
#include "common/tisk/tests/cups.h"
#include "common/tisk/tests/pomocne_tisku.h"
#include "common/tisk/tiskarna.h"
#include "commission/shell/export_menu.h"
#include "commission/shell/hlavniokno.h"
#include "commission/shell/tests/naplneny_okrsek.h"
#include "commission/shell/tisk_menu.h"
#include "tests/podpora/instalace_ukazky.h"

using namespace vx;
using namespace vx::ui;
namespace fs = std::filesystem;

namespace {

using test::kKlice;
using test::PriZobrazeni;

// A printer side that keeps the jobs.
class Tiskarny : public tisk::Tiskarny {
public:
    std::vector<std::string> seznam() override { return {"PDF"}; }
    std::string vychozi() override { return "PDF"; }
    tisk::VysledekTisku tiskni(const tisk::UlohaTisku& u) override {
        ulohy.push_back(u);
        return {true, {}, static_cast<int>(ulohy.size())};
    }
    std::vector<tisk::UlohaTisku> ulohy;
};

// The main window on a fixture precinct with its print and export windows; every window the
// command shows is answered as the test says and noted in `poradi`.
struct F4 {
    test::DocasnaSlozka d;
    TestovaciDialogy dialogy;
    PouzijDialogy pouzij{dialogy};
    ::Tiskarny mojeTiskarny;
    std::unique_ptr<tisk::PouzijTiskarny> pouzijTiskarny;
    test::FalesneJednotky jednotky;
    std::string argument;
    TOkrsek okrsek;
    std::unique_ptr<TVX_menu> okno;
    OknaExportu o;

    std::vector<std::string> poradi;  // "zprava", "info", "dialog", "kopie", "nahled" as they came
    std::vector<std::string> infoTitulky, infoTexty;
    int volba = -1;  // the device dialog's item; -1 cancels
    QString kopie = "2";
    std::vector<std::string> nahledy;  // job titles shown in the preview
    std::vector<int> stranNahledu;
    std::unique_ptr<PriZobrazeni> hInfo, hDialog, hKopie, hNahled;

    explicit F4(bool skutecneTiskarny = false) {
        if (!skutecneTiskarny) pouzijTiskarny = std::make_unique<tisk::PouzijTiskarny>(mojeTiskarny);
        tisk::nastavTiskarnu("");
        argument = ukazka::vytvor(d.cesta(), kKlice);
        okno = std::make_unique<TVX_menu>(okrsek);
        okno->Okrsek().Hodiny = [] { return DatumCas{2023, 1, 14, 14, 30, 5}; };
        okno->Okrsek().Nahoda = [](std::int32_t) { return 4242; };
        tisk::TpreviewF* nahled = ZapojTisk(*okno, [](tisk::NastaveniTiskarny&, QWidget*) { return false; });
        o = ZapojExport(*okno, *nahled, jednotky);
        hInfo = std::make_unique<PriZobrazeni>(o.info, [this] {
            zaznamenejZpravy();
            poradi.push_back("info");
            infoTitulky.push_back(o.info->titulek2->text().toStdString());
            infoTexty.push_back(o.info->titulek3->text().toStdString());
            o.info->OK_Btn->click();
        });
        hDialog = std::make_unique<PriZobrazeni>(o.dialog, [this] {
            zaznamenejZpravy();
            poradi.push_back("dialog");
            if (volba < 0) {
                o.dialog->Z_ExportDatZrus_Btn->click();
                return;
            }
            o.dialog->Z_SeznZar_CB->setCurrentIndex(volba);
            o.dialog->Z_ExportDatOK_Btn->click();
        });
        hKopie = std::make_unique<PriZobrazeni>(o.kopie, [this] {
            poradi.push_back("kopie");
            o.kopie->Z_PocetKopii_SE->setText(kopie);
            o.kopie->Z_PKOK_Btn->click();
        });
        hNahled = std::make_unique<PriZobrazeni>(o.nahled, [this] {
            poradi.push_back("nahled");
            nahledy.push_back(o.nahled->PrintPreview->PrintJobTitle());
            stranNahledu.push_back(o.nahled->PrintPreview->TotalPages());
            o.nahled->zavritBtn->click();
        });
        EXPECT_TRUE(okno->FormCreate(d / "VUVidurE", {argument}));
        okno->show();
        test::prvek<QTimer>(*okno, "Timer")->stop();
        QApplication::processEvents();
        test::vyplnKomisi(okno->Okrsek().Zaznamy().Adr);
    }
    ~F4() { tisk::nastavTiskarnu(""); }

    // Messages shown since the last window, in the order of events.
    void zaznamenejZpravy() {
        while (zprav_ < dialogy.zobrazene().size()) {
            poradi.push_back("zprava");
            ++zprav_;
        }
    }
    void spust() {
        test::prvek<QAction>(*okno, "ExportTisk_MI")->trigger();  // as F4 does
        zaznamenejZpravy();
    }
    void uloz(char stav, bool spravny, const std::function<void(TVysledek&)>& uprav = {}) {
        test::ulozVysledek(*okno, stav, spravny, uprav);
    }
    std::string stav() const { return std::string(textStavu(NactiStanici(okno->Okrsek().Zaznamy().Adr).Stav)); }
    fs::path exportNaDisk() const { return d / "Export" / "OR529303.00002"; }

private:
    std::size_t zprav_ = 0;
};

TEST(ExportTiskF4, PrikazJeZapojenyNaF4) {
    F4 f;
    EXPECT_TRUE(test::prvek<QAction>(*f.okno, "ExportTisk_MI")->isEnabled());
    EXPECT_EQ(test::prvek<QAction>(*f.okno, "ExportTisk_MI")->shortcut(), QKeySequence(Qt::Key_F4));
}

struct PripadOdmitnuti {
    const char* nazev;
    const char* soubory;  // "E", "O", "EO" or ""
    Zprava zprava;
};

class OdmitnutiF4 : public ::testing::TestWithParam<PripadOdmitnuti> {};

TEST_P(OdmitnutiF4, ZpravaANicDalsiho) {
    F4 f;
    const std::string soubory = GetParam().soubory;
    if (soubory.find('O') != std::string::npos) f.uloz('O', true);
    if (soubory.find('E') != std::string::npos) f.uloz('E', true);
    f.spust();
    ASSERT_EQ(f.dialogy.zobrazene().size(), 1u);
    EXPECT_EQ(f.dialogy.zobrazene()[0], GetParam().zprava);
    EXPECT_EQ(f.poradi, std::vector<std::string>{"zprava"});
    EXPECT_FALSE(f.okno->Okrsek().DataOK());
    EXPECT_EQ(f.stav(), "");  // no check run recorded anything
    EXPECT_FALSE(fs::exists(f.d / "Export"));
    EXPECT_TRUE(f.mojeTiskarny.ulohy.empty());
}

INSTANTIATE_TEST_SUITE_P(
    TVX_menu, OdmitnutiF4,
    ::testing::Values(PripadOdmitnuti{"ObaSouboryOdmitnuty",
                                      "EO",
                                      {"Data obsahují chyby, nebo nebyly po editaci dat spuštěny kontroly!",
                                       "Export dat", Ikona::Varovani}},
                      PripadOdmitnuti{"JenSouborE",
                                      "E",
                                      {"Data obsahují chyby, nebo nebyly po editaci dat spuštěny kontroly!",
                                       "Export dat", Ikona::Varovani}},
                      PripadOdmitnuti{"ZadnaData", "", {"Data nejsou pořízena!", "Export dat", Ikona::Varovani}}),
    [](const ::testing::TestParamInfo<PripadOdmitnuti>& i) { return std::string(i.param.nazev); });

TEST(ExportTiskF4, ChybyVDatechNeexportujiANetisknou) {
    F4 f;
    f.uloz('O', false);  // an "O" file whose votes do not add up
    f.spust();
    ASSERT_EQ(f.dialogy.zobrazene().size(), 1u);
    EXPECT_EQ(f.dialogy.zobrazene()[0], (Zprava{"CHYBY V DATECH.\r\rNELZE VYTVOŘIT EXPORT DAT ANI VYTISKNOUT ZÁPIS!!!",
                                                "Export dat a tisk zápisu", Ikona::Varovani}));
    EXPECT_EQ(f.poradi, std::vector<std::string>{"zprava"});
    EXPECT_EQ(f.stav(), "N");        // the check run recorded its state
    EXPECT_TRUE(f.nahledy.empty());  // not even the protocol of checks
}

TEST(ExportTiskF4, ExportNaDiskPakStavADveKopieANahled) {
    F4 f;
    f.uloz('O', true);
    f.volba = 0;  // the only item: the hard disk
    f.spust();
    EXPECT_EQ(f.poradi, (std::vector<std::string>{"info", "dialog", "info", "kopie", "nahled"}));
    EXPECT_TRUE(f.dialogy.zobrazene().empty());
    ASSERT_EQ(f.infoTitulky.size(), 2u);
    EXPECT_EQ(f.infoTitulky[0], "TISK ZÁPISU I EXPORT DAT POVOLEN.");
    EXPECT_EQ(f.infoTexty[0],
              "Pro export na USB disk\nvložte (zapojte) technický nosič,\nna který chcete data "
              "exportovat.\n\nPokud žádný nevložíte,\nbude umožněn jen export dat na pevný disk.");
    EXPECT_EQ(f.infoTitulky[1], "Export dat na pevný disk proveden.");
    ASSERT_TRUE(fs::exists(f.exportNaDisk()));
    EXPECT_EQ(test::ctiBajty(f.exportNaDisk()), test::ctiBajty(f.okno->Okrsek().SouborVysledku('O')));
    EXPECT_EQ(f.stav(), "A");
    EXPECT_EQ(f.okno->Okrsek().Zaznamy().Stanice.Stav, StavStanice::Exportovano);
    // two copies straight to the printer, each a job of its own, then one into the preview
    ASSERT_EQ(f.mojeTiskarny.ulohy.size(), 2u);
    for (const auto& u : f.mojeTiskarny.ulohy) {
        EXPECT_EQ(u.titulek, "ZAPIS");
        EXPECT_EQ(u.tiskarna, "PDF");
        EXPECT_EQ(u.kopie, 1);
        EXPECT_EQ(u.stran, 2);
    }
    EXPECT_EQ(f.nahledy, std::vector<std::string>{"ZAPIS"});
    EXPECT_EQ(f.stranNahledu, std::vector<int>{2});

    // F2 and F3 now ask before reopening the exported precinct
    f.dialogy.dalsiOdpoved(Odpoved::Ne);
    test::prvek<QAction>(*f.okno, "Kontroly_MI")->trigger();
    f.okno->ZapojPorizeniDat([] {});
    f.dialogy.dalsiOdpoved(Odpoved::Ne);
    f.okno->PorizeniDat_MIClick();
    ASSERT_EQ(f.dialogy.zobrazene().size(), 2u);
    EXPECT_NE(f.dialogy.zobrazene()[0].text.find("V případě opakovaných kontrol budete muset zopakovat export dat i "
                                                 "tisk zápisu."),
              std::string::npos);
    EXPECT_NE(f.dialogy.zobrazene()[1].text.find("Chcete opravdu znovu upravovat data?"), std::string::npos);
    EXPECT_EQ(f.stav(), "A");
}

TEST(ExportTiskF4, ZrusenyDialogNicNetiskneAStavZustaneN) {
    F4 f;
    f.uloz('O', true);
    f.volba = -1;
    f.spust();
    EXPECT_EQ(f.poradi, (std::vector<std::string>{"info", "dialog"}));
    EXPECT_EQ(f.stav(), "N");
    EXPECT_FALSE(fs::exists(f.exportNaDisk()));
    EXPECT_TRUE(f.mojeTiskarny.ulohy.empty());
    EXPECT_TRUE(f.nahledy.empty());
}

TEST(ExportTiskF4, ExportNaMediumOdebraniAJednaKopie) {
    F4 f;
    fs::create_directories(f.d / "media" / "VOLBY");
    f.jednotky.media = {test::medium("VOLBY", f.d / "media" / "VOLBY")};
    f.uloz('O', true);
    f.volba = 0;
    f.kopie = "x";  // anything but a digit 1 .. 9: one copy
    f.spust();
    EXPECT_EQ(f.poradi, (std::vector<std::string>{"info", "dialog", "info", "kopie", "nahled"}));
    EXPECT_EQ(f.infoTitulky[1], "Export dat na vyjímatelné zařízení proveden.");
    EXPECT_TRUE(fs::exists(f.d / "media" / "VOLBY" / "OR529303.00002"));
    EXPECT_EQ(f.mojeTiskarny.ulohy.size(), 1u);
    EXPECT_EQ(f.nahledy.size(), 1u);
}

// Findings that do not stop the export: their text first, then as always.
TEST(ExportTiskF4, JenUpozorneni) {
    F4 f;
    f.uloz('O', true, [](TVysledek& v) { v.VydObalky = v.ZapsOsoby; });  // everybody came: a warning
    f.volba = -1;
    f.spust();
    ASSERT_TRUE(f.okno->Okrsek().Zaznamy().JsouUpozorneni);
    ASSERT_FALSE(f.okno->Okrsek().Zaznamy().JsouPropustitelne);
    ASSERT_FALSE(f.okno->Okrsek().Zaznamy().JsouChyby);
    ASSERT_EQ(f.dialogy.zobrazene().size(), 1u);
    EXPECT_EQ(f.dialogy.zobrazene()[0],
              (Zprava{"Data obsahují UPOZORNĚNÍ.\r\rNa přebíracím místě budete vyzváni k uvedení možné příčiny "
                      "zjištěných chyb a budete podepisovat protokol.",
                      "Export dat a tisk zápisu", Ikona::Informace}));
    EXPECT_EQ(f.poradi, (std::vector<std::string>{"zprava", "info", "dialog"}));
}

TEST(ExportTiskF4, PropustitelneChyby) {
    F4 f;
    f.uloz('O', true, [](TVysledek& v) { v.VydObalky = v.ZapsOsoby + 5; });  // more envelopes than voters: passable
    f.volba = -1;
    f.spust();
    ASSERT_TRUE(f.okno->Okrsek().Zaznamy().JsouPropustitelne);
    ASSERT_FALSE(f.okno->Okrsek().Zaznamy().JsouChyby);
    ASSERT_EQ(f.dialogy.zobrazene().size(), 1u);
    const std::string ocekavany =
        f.okno->Okrsek().Zaznamy().JsouUpozorneni
            ? "Data obsahují PROPUSTITELNÉ CHYBY a UPOZORNĚNÍ.\r\rNa přebíracím místě budete vyzváni k uvedení možné "
              "příčiny zjištěných chyb a budete podepisovat protokoly."
            : "Data obsahují PROPUSTITELNÉ CHYBY.\r\rNa přebíracím místě budete vyzváni k uvedení možné příčiny "
              "zjištěných chyb a budete podepisovat protokol.";
    EXPECT_EQ(f.dialogy.zobrazene()[0], (Zprava{ocekavany, "Export dat a tisk zápisu", Ikona::Informace}));
    EXPECT_EQ(f.poradi, (std::vector<std::string>{"zprava", "info", "dialog"}));
}

TEST(ExportTiskF4, ZOknaPorizeniBezDalsichKontrol) {
    F4 f;
    f.uloz('O', true);
    f.volba = -1;
    // the entry window ran the checks itself and saved; then it starts the command
    f.okno->Okrsek().Zkontroluj(DuvodKontrol::Kontroly);  // shows its protocol of checks
    f.poradi.clear();
    ZapisStav(f.okno->Okrsek().Zaznamy().Adr, f.okno->Okrsek().Zaznamy().Stanice,
              StavStanice::Zadny);  // so that a second check run would show
    f.okno->ExportTisk(DuvodExportu::PoUlozeni);
    EXPECT_EQ(f.stav(), "");  // no check run of its own
    EXPECT_EQ(f.poradi, (std::vector<std::string>{"info", "dialog"}));
}

TEST(ExportTiskF4, SelhanyExportNechaDialogOtevrenyAZrusenimNicNetiskne) {
    F4 f;
    fs::create_directories(f.d / "media" / "VOLBY");
    f.jednotky.media = {test::medium("VOLBY", f.d / "media" / "VOLBY")};
    f.uloz('O', true);
    int pokusu = 0;
    f.hDialog = std::make_unique<PriZobrazeni>(f.o.dialog, [&] {
        f.poradi.push_back("dialog");
        fs::remove_all(f.d / "media" / "VOLBY");  // the stick pulled out
        f.o.dialog->Z_SeznZar_CB->setCurrentIndex(0);
        f.o.dialog->Z_ExportDatOK_Btn->click();
        pokusu = f.o.dialog->isVisible() ? pokusu + 1 : -1;
        f.o.dialog->Z_ExportDatZrus_Btn->click();
    });
    f.spust();
    EXPECT_EQ(pokusu, 1);  // still open after the failure
    ASSERT_EQ(f.dialogy.zobrazene().size(), 1u);
    EXPECT_EQ(f.dialogy.zobrazene()[0].titulek, "Export dat");
    EXPECT_EQ(f.dialogy.zobrazene()[0].ikona, Ikona::Chyba);
    EXPECT_NE(f.dialogy.zobrazene()[0].text.find("VOLBY"), std::string::npos);
    EXPECT_EQ(f.stav(), "N");
    EXPECT_TRUE(f.mojeTiskarny.ulohy.empty());
    EXPECT_TRUE(f.nahledy.empty());
}

// The whole command on the real CUPS queue "PDF": two jobs titled "ZAPIS" reach cups-pdf.
TEST(ExportTiskF4Cups, DveKopieZapisuPresFrontuPdf) {
    const tisk::ZamekFrontyPdf zamek;
    const std::string proc = tisk::frontaPdfChybi();
    ASSERT_TRUE(proc.empty()) << "Tisk přes CUPS nelze vyzkoušet: " << proc;
    tisk::CupsSZaznamem cups;
    tisk::PouzijTiskarny pouzij(cups);
    F4 f(true);
    tisk::nastavTiskarnu(tisk::kFronta);
    f.uloz('O', true);
    f.volba = 0;
    f.spust();
    EXPECT_EQ(f.poradi, (std::vector<std::string>{"info", "dialog", "info", "kopie", "nahled"}));
    EXPECT_TRUE(f.dialogy.zobrazene().empty()) << f.dialogy.zobrazene().front().text;
    ASSERT_EQ(cups.vysledky.size(), 2u);
    for (const auto& r : cups.vysledky) {
        ASSERT_TRUE(r.ok) << r.chyba;
        const fs::path pdf = tisk::vystupUlohy(r.idUlohy);
        ASSERT_FALSE(pdf.empty()) << "cups-pdf nevytvořil výstup úlohy " << r.idUlohy;
        EXPECT_EQ(pdf.filename().string().rfind("ZAPIS", 0), 0u) << pdf;
        EXPECT_EQ(tisk::test::pdfinfo(pdf, "Pages"), "2");
        fs::remove(pdf);
    }
    EXPECT_NE(cups.vysledky[0].idUlohy, cups.vysledky[1].idUlohy);
    EXPECT_EQ(f.nahledy, std::vector<std::string>{"ZAPIS"});
    EXPECT_EQ(f.stav(), "A");
}

}  // namespace
