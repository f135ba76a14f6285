// The export windows offscreen: the device list (media with and without a medium, reloading,
// typed text, Enter, Esc), the export to the hard-disk folder and to a medium with the texts of
// the information window and its fingerprint, the eject button's messages, and failed copies
// that leave the dialog open without an export.
#include <gtest/gtest.h>

#include <QApplication>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "commission/export/okna/exportdat.h"
#include "commission/export/okna/infoe.h"
#include "common/okna/dialogy.h"
#include "common/otisk.h"
#include "common/okna/tests/zobrazeni.h"
#include "common/tests/fat.h"
#include "common/tests/zkusebni_jednotky.h"
#include "common/tests/pomocne_testu.h"

namespace vx::test {
using namespace vx::ui;
namespace {

namespace fs = std::filesystem;

using test::FalesneJednotky;
using test::medium;
using test::PriZobrazeni;

// What the information window showed, each time.
struct Zobrazeni {
    // One entry per showing of the information window, read from its widgets at that moment.
    std::string titulek, text, otisk, nadpisOkna;
    bool odebrat = false;
};

// The whole setup of one test: a temporary folder, captured message boxes, fake drives, and the
// two windows wired to them as the program wires them.
struct Okna {
    test::DocasnaSlozka d;
    TestovaciDialogy dialogy;
    PouzijDialogy pouzij{dialogy};
    FalesneJednotky jednotky;
    TZ_infoE_F info{jednotky};
    TZ_ExportDat_F dialog{jednotky, info};
    std::vector<Zobrazeni> zobrazeni;
    std::function<void()> vInfu;  // what the user does in the information window before OK
    // Runs each time the information window appears: it records the window, lets vInfu act, then
    // clicks OK, so the export flow goes on without a user.
    PriZobrazeni hlidac{
        &info, [this] {
            zobrazeni.push_back({info.titulek2->text().toStdString(), info.titulek3->text().toStdString(),
                                 info.Otisk_Lbl->isVisible() ? info.Otisk_Lbl->text().toStdString() : "",
                                 info.windowTitle().toStdString(), info.Odebrat_Btn->isVisible()});
            if (vInfu) vInfu();
            info.OK_Btn->click();
        }};

    Okna() {
        dialog.Adr.program = d / "Davor";
        // Data and station folders are one and the same folder here.
        dialog.Adr.data = dialog.Adr.stanice = d / "Davor" / "data" / "529303_2";
        fs::create_directories(dialog.Adr.data);
        dialog.Stanice.Obec = "529303";
        dialog.Stanice.Okrsek = 2;
        dialog.Stanice.Kolo = KoloVoleb::Prvni;
        // The "O" file must exist before any export; the failure cases remove or replace it.
        test::zapisText(souborO(), "zapečetěný výsledek\r\n");
    }
    // Precinct 529303, okrsek 2, first round gives OR529303.00002; test_export shows OZ for the
    // second round.
    fs::path souborO() const { return dialog.Adr.data / "OR529303.00002"; }
    void ukaz() {
        dialog.show();
        QApplication::processEvents();
    }
    std::vector<std::string> polozky() const {
        std::vector<std::string> v;
        for (int i = 0; i < dialog.Z_SeznZar_CB->count(); ++i)
            v.push_back(dialog.Z_SeznZar_CB->itemText(i).toStdString());
        return v;
    }
    // The expected hard-disk item, with the trailing space that is part of the item's text.
    std::string disk() const { return "do adresáře " + (d / "Davor").string() + "/Export "; }
    void vyber(int i) {
        dialog.Z_SeznZar_CB->setCurrentIndex(i);
        QApplication::processEvents();
    }
};

TEST(TZ_ExportDat_F, BezMediiJenPevnyDisk) {
    Okna o;
    o.ukaz();
    EXPECT_EQ(o.polozky(), std::vector<std::string>{o.disk()});
    EXPECT_EQ(o.dialog.Z_SeznZar_CB->currentText().toStdString(), o.disk());
    EXPECT_EQ(o.dialog.windowTitle(), "Export dat");
    // The dialog has a fixed size, and it has no close button, so only Zrušit or Esc dismisses it.
    EXPECT_EQ(o.dialog.size(), QSize(384, 199));
    EXPECT_EQ(o.dialog.Z_ExportDatOK_Btn->text(), "Uložit");
    EXPECT_EQ(o.dialog.Z_ExportDatZrus_Btn->text(), "Zrušit");
    EXPECT_EQ(o.dialog.Z_ZnovuNacist_Btn->text(), "Znovu načíst zařízení");
    EXPECT_FALSE(o.dialog.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(o.dialog.ExportProveden);
}

TEST(TZ_ExportDat_F, MediaSMediemPakPevnyDiskAZnovuNacteni) {
    Okna o;
    // The media given -1 or 0 as the third argument must not appear in the list; the other two do,
    // in their given order, and the hard disk comes last.
    o.jednotky.media = {medium("KARTA", o.d / "karta", -1), medium("VOLBY", o.d.cesta()),
                        medium("1234-ABCD", o.d.cesta()), medium("PRAZDNA", o.d / "p", 0)};
    o.ukaz();
    EXPECT_EQ(o.polozky(),
              (std::vector<std::string>{"VOLBY - vyjímatelné zařízení", "1234-ABCD - vyjímatelné zařízení", o.disk()}));
    EXPECT_EQ(o.dialog.Z_SeznZar_CB->currentIndex(), 0);
    EXPECT_EQ(o.dialog.Z_SeznZar_CB->currentText(), "VOLBY - vyjímatelné zařízení");

    // a stick plugged in after the dialog opened appears after reloading
    o.jednotky.media.push_back(medium("NOVY", o.d.cesta()));
    o.dialog.Z_ZnovuNacist_Btn->click();
    EXPECT_EQ(o.polozky().size(), 4u);
    EXPECT_EQ(o.polozky()[2], "NOVY - vyjímatelné zařízení");
    // Two loads: one when the dialog was shown and one for the reload button.
    EXPECT_EQ(o.jednotky.nacteni, 2);
}

// Two sticks labelled alike (as two sticks of one pack often are) are told apart by their size
// and mount point; the one chosen gets the export. A name seen once stays as it was.
TEST(TZ_ExportDat_F, DvaDiskySeStejnymJmenemRozlisiVelikostAMisto) {
    Okna o;
    const fs::path prvni = o.d / "media" / "VOLBY", druhy = o.d / "media" / "VOLBY1";
    fs::create_directories(prvni);
    fs::create_directories(druhy);
    o.jednotky.media = {medium("VOLBY", prvni, 8'000'000'000), medium("VOLBY", druhy, 16'000'000'000),
                        medium("KARTA", o.d.cesta())};
    o.ukaz();
    // 8 000 000 000 bytes / 2^30 ≈ 7.45, expected as "7,4 GB", so the size is cut to one decimal
    // with a decimal comma; 16 000 000 000 gives 14.90, shown as "14,9".
    EXPECT_EQ(o.polozky(), (std::vector<std::string>{"VOLBY - vyjímatelné zařízení (7,4 GB, " + prvni.string() + ")",
                                                     "VOLBY - vyjímatelné zařízení (14,9 GB, " + druhy.string() + ")",
                                                     "KARTA - vyjímatelné zařízení", o.disk()}));
    // the open list shows the longest item whole
    const QFontMetrics m = o.dialog.Z_SeznZar_CB->view()->fontMetrics();
    for (const std::string& p : o.polozky())
        EXPECT_LE(m.horizontalAdvance(QString::fromStdString(p)), o.dialog.Z_SeznZar_CB->view()->minimumWidth()) << p;
    // the closed list shows the beginning of the long item: the medium's name
    const QLineEdit* e = o.dialog.Z_SeznZar_CB->lineEdit();
    // Cursor at 0 with the whole text selected means the closed list shows the item's start, the
    // medium's name.
    EXPECT_EQ(e->cursorPosition(), 0);
    EXPECT_EQ(e->selectedText(), e->text());
    // Picks the second stick, the 16 GB one; the export must land on it alone.
    o.vyber(1);
    o.dialog.Z_ExportDatOK_Btn->click();
    ASSERT_EQ(o.zobrazeni.size(), 1u);
    EXPECT_TRUE(fs::exists(druhy / "OR529303.00002"));
    EXPECT_FALSE(fs::exists(prvni / "OR529303.00002"));
    // The information text names the chosen medium's mount point.
    EXPECT_NE(o.zobrazeni[0].text.find("v jednotce " + druhy.string() + "."), std::string::npos);
}

TEST(TZ_ExportDat_F, NapsanyTextKteryNeniPolozkouVratiPrvni) {
    Okna o;
    o.jednotky.media = {medium("VOLBY", o.d.cesta())};
    o.ukaz();
    o.vyber(1);
    QLineEdit* e = o.dialog.Z_SeznZar_CB->lineEdit();
    e->selectAll();
    // "E" replaces the selected text and matches no item, so the list goes back to its first item
    // and that item's text.
    QTest::keyClicks(e, "E");
    EXPECT_EQ(o.dialog.Z_SeznZar_CB->currentIndex(), 0);
    EXPECT_EQ(e->text(), "VOLBY - vyjímatelné zařízení");
    // Enter moves on to the next control, as Tab does, and the choice stays
    o.dialog.Z_SeznZar_CB->setFocus();
    // Enter on the list only moves focus to Uložit; no export starts and no information window
    // appears.
    QTest::keyClick(e, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(o.dialog.Z_ExportDatOK_Btn->hasFocus());
    EXPECT_TRUE(o.dialog.isVisible());
    EXPECT_TRUE(o.zobrazeni.empty());
}

TEST(TZ_ExportDat_F, EscNicNezkopiruje) {
    Okna o;
    o.ukaz();
    QTest::keyClick(&o.dialog, Qt::Key_Escape);
    EXPECT_FALSE(o.dialog.isVisible());
    EXPECT_EQ(o.dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(o.dialog.ExportProveden);
    // Cancelling does not even create the Export folder.
    EXPECT_FALSE(fs::exists(o.d / "Davor" / "Export"));
    EXPECT_TRUE(o.zobrazeni.empty());
}

TEST(TZ_ExportDat_F, ExportNaPevnyDisk) {
    Okna o;
    o.ukaz();
    o.dialog.Z_ExportDatOK_Btn->click();
    ASSERT_EQ(o.zobrazeni.size(), 1u);
    const Zobrazeni& z = o.zobrazeni[0];
    EXPECT_EQ(z.nadpisOkna, "Export dat a tisk zápisu");
    EXPECT_EQ(z.titulek, "Export dat na pevný disk proveden.");
    // The "\r" breaks reach the label as "\n"; the text names the folder beside the program and
    // asks for a copy onto the carrier.
    EXPECT_EQ(z.text, "Soubor OR529303.00002\nje uložen v adresáři " + (o.d / "Davor").string() +
                          "/Export.\nSoubor překopírujte na technický nosič.\n\nS tímto souborem je nutno na PM předat "
                          "jen zápis,\n který bude nyní vytisknut.\nZápis je nutno vytisknout ve 2 kopiích.");
    const auto obsah = test::ctiBajty(o.souborO());
    // The fingerprint is that of the source "O" file, which must equal the copy's.
    EXPECT_EQ(z.otisk, "Otisk souboru: " + kratkyOtisk(obsah));
    // No eject button for the hard disk, and no message boxes either.
    EXPECT_FALSE(z.odebrat);
    EXPECT_EQ(test::ctiBajty(o.d / "Davor" / "Export" / "OR529303.00002"), obsah);
    EXPECT_TRUE(o.dialog.ExportProveden);
    EXPECT_FALSE(o.dialog.isVisible());
    EXPECT_EQ(o.dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(o.dialogy.zobrazene().empty());
}

TEST(TZ_ExportDat_F, ExportNaMediumSOdebranim) {
    Okna o;
    fs::create_directories(o.d / "media" / "VOLBY");
    o.jednotky.media = {medium("VOLBY", o.d / "media" / "VOLBY")};
    // One answer per eject click: 1 gives the success message, 0 the failure text, and -1 an error
    // under the button's title with the error icon, as checked below.
    o.jednotky.odpovedi = {1, 0, -1};
    o.vInfu = [&] {
        // All three clicks happen inside the information window, before the watcher presses OK.
        for (int i = 0; i < 3; ++i) o.info.Odebrat_Btn->click();
        EXPECT_TRUE(o.info.isVisible());  // the window stays open in every case
    };
    o.ukaz();
    o.dialog.Z_ExportDatOK_Btn->click();
    ASSERT_EQ(o.zobrazeni.size(), 1u);
    const Zobrazeni& z = o.zobrazeni[0];
    const std::string koren = (o.d / "media" / "VOLBY").string();
    EXPECT_EQ(z.titulek, "Export dat na vyjímatelné zařízení proveden.");
    EXPECT_EQ(z.text.substr(0, z.text.find("\n\n")),
              "Soubor OR529303.00002\nje uložen na vyjímatelné zařízení v jednotce " + koren + ".");
    EXPECT_TRUE(z.odebrat);
    EXPECT_EQ(z.otisk, "Otisk souboru: " + kratkyOtisk(test::ctiBajty(o.souborO())));
    EXPECT_TRUE(fs::exists(o.d / "media" / "VOLBY" / "OR529303.00002"));
    EXPECT_TRUE(o.dialog.ExportProveden);
    // isVisibleTo because the window itself is closed by now; the button is hidden again.
    EXPECT_FALSE(o.info.Odebrat_Btn->isVisibleTo(&o.info));  // hidden again for the next showing

    // Each click asked for the same root, so one medium was asked to be removed three times.
    EXPECT_EQ(o.jednotky.odebrane, std::vector<fs::path>(3, o.d / "media" / "VOLBY"));
    ASSERT_EQ(o.dialogy.zobrazene().size(), 3u);
    EXPECT_EQ(o.dialogy.zobrazene()[0], (Zprava{"Odebrán vyjímatelný disk " + koren + ".", "", Ikona::Zadna}));
    EXPECT_EQ(o.dialogy.zobrazene()[1], (Zprava{"Odebrání se nepovedlo.", "", Ikona::Zadna}));
    EXPECT_EQ(o.dialogy.zobrazene()[2], (Zprava{"Disk „" + koren + "“ nelze odpojit (přístup byl odepřen).",
                                                "Bezpečně odebrat USB disk", Ikona::Chyba}));
}

// A failure case: its name (the test's suffix), what it breaks in the ready setup before the
// dialog shows, and a piece of the expected error text.
struct PripadSelhani {
    const char* nazev;
    std::function<void(Okna&)> priprav;
    const char* vZprave;
};

class SelhaniExportu : public ::testing::TestWithParam<PripadSelhani> {};

TEST_P(SelhaniExportu, DialogZustaneOtevrenyBezExportu) {
    Okna o;
    fs::create_directories(o.d / "VOLBY");
    o.jednotky.media = {medium("VOLBY", o.d / "VOLBY")};
    // The medium VOLBY is already listed and its folder exists when the case breaks things.
    GetParam().priprav(o);
    o.ukaz();
    o.dialog.Z_ExportDatOK_Btn->click();
    EXPECT_TRUE(o.zobrazeni.empty());
    EXPECT_FALSE(o.dialog.ExportProveden);
    EXPECT_TRUE(o.dialog.isVisible());
    ASSERT_EQ(o.dialogy.zobrazene().size(), 1u);
    const Zprava& z = o.dialogy.zobrazene()[0];
    // The failure is reported in a message box titled like the dialog, with the error icon, and
    // the dialog stays open.
    EXPECT_EQ(z.titulek, "Export dat");
    EXPECT_EQ(z.ikona, Ikona::Chyba);
    EXPECT_NE(z.text.find(GetParam().vZprave), std::string::npos) << z.text;
    EXPECT_FALSE(fs::exists(o.d / "VOLBY" / "OR529303.00002"));
    // the commission can still choose the hard disk
    o.dialog.Z_ZnovuNacist_Btn->click();
    // The last item is always the hard disk.
    o.vyber(o.dialog.Z_SeznZar_CB->count() - 1);
    fs::remove_all(o.d / "VOLBY");
    // The case without an "O" file needs one again, or the hard-disk export would fail too.
    if (!fs::exists(o.souborO())) test::zapisText(o.souborO(), "x");
    o.dialog.Z_ExportDatOK_Btn->click();
    EXPECT_TRUE(o.dialog.ExportProveden);
}

INSTANTIATE_TEST_SUITE_P(
    TZ_ExportDat_F, SelhaniExportu,
    ::testing::Values(PripadSelhani{"ChybiSouborO", [](Okna& o) { fs::remove(o.souborO()); }, "OR529303.00002"},
                      PripadSelhani{"MediumVytazeno", [](Okna& o) { fs::remove_all(o.d / "VOLBY"); }, "není dostupná"},
                      PripadSelhani{"NaMistuMediaJinySvazek", [](Okna& o) { o.jednotky.media[0].IdSvazku += 1; },
                                    "médium bylo odpojeno"},
                      PripadSelhani{"KopieSeZpetPreteJinak",
                                    [](Okna& o) {
                                        // Runs after the copy is renamed into place and overwrites
                                        // it, so reading it back no longer matches the source.
                                        o.dialog.Kroky.poPrejmenovani = [&o] {
                                            test::zapisText(o.d / "VOLBY" / "OR529303.00002", "jinak");
                                            // Clears itself, so the later hard-disk export in the
                                            // same test is left intact.
                                            o.dialog.Kroky.poPrejmenovani = nullptr;
                                        };
                                    },
                                    "liší od originálu"}),
    [](const ::testing::TestParamInfo<PripadSelhani>& i) { return std::string(i.param.nazev); });

TEST(TZ_ExportDat_F, MaleMediumFatDaChybuADialogZustane) {
    Okna o;
    // A small FAT image, mounted through FUSE, that the fill below leaves without room for the
    // export.
    test::ObrazFat fat(o.d.cesta(), 64);
    // The test stops with the reason when FAT through FUSE cannot be used on this machine.
    ASSERT_TRUE(fat.chybi().empty()) << "FAT přes FUSE nelze vyzkoušet: " << fat.chybi();
    ASSERT_GT(fat.zaplnit(), 0u);
    o.jednotky.media = {medium("VOLBY", fat.bod())};
    o.ukaz();
    o.dialog.Z_ExportDatOK_Btn->click();
    EXPECT_FALSE(o.dialog.ExportProveden);
    EXPECT_TRUE(o.dialog.isVisible());
    ASSERT_EQ(o.dialogy.zobrazene().size(), 1u);
    EXPECT_NE(o.dialogy.zobrazene()[0].text.find("na médiu není dost volného místa"), std::string::npos);
    // A medium without room is left with no partial export on it.
    EXPECT_FALSE(fs::exists(fat.bod() / "OR529303.00002"));
}

TEST(TZ_infoE_F, PrazdnyTitulekJenZprava) {
    FalesneJednotky j;
    TZ_infoE_F w(j);
    w.TitulekInfo = "";
    // The "\r" breaks must come out as "\n"; the empty heading stays empty.
    w.TextInfo = "Pro export na USB disk\rvložte (zapojte) technický nosič,";
    w.show();
    EXPECT_EQ(w.titulek2->text(), "");
    EXPECT_EQ(w.titulek3->text(), "Pro export na USB disk\nvložte (zapojte) technický nosič,");
    // Neither the fingerprint label nor the eject button shows unless a caller asks for it.
    EXPECT_FALSE(w.Otisk_Lbl->isVisible());
    EXPECT_FALSE(w.Odebrat_Btn->isVisible());
    EXPECT_EQ(w.Odebrat_Btn->toolTip(), "Bezpečně odebrat USB disk");
    EXPECT_EQ(w.size(), QSize(460, 315));
    w.OK_Btn->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), QDialog::Accepted);
}

}  // namespace
}  // namespace vx::test

namespace vx::test {
using namespace vx::ui;
namespace {

TEST(TZ_infoE_F, DlouheMistoPripojeniSeVejdeCele) {
    test::FalesneJednotky j;
    TZ_infoE_F w(j);
    w.TitulekInfo = "Export dat na vyjímatelné zařízení proveden.";
    // A mount point longer than 40 characters makes the wrapped text taller than the label at 16
    // px.
    w.TextInfo = "Soubor OR529303.00002\rje uložen na vyjímatelné zařízení v jednotce /run/media/" +
                 std::string(40, 'k') +
                 "/Kingston DataTraveler 3.0 (16 GB) - VOLBY 2023.\r\rS tímto souborem je nutno na PM předat jen "
                 "zápis,\r který bude nyní vytisknut.\rZápis je nutno vytisknout ve 2 kopiích.";
    w.show();
    EXPECT_LE(w.titulek3->heightForWidth(w.titulek3->width()), w.titulek3->height());
    // The label fits only because a smaller font was chosen.
    EXPECT_LT(w.titulek3->font().pixelSize(), 16);
    // a short text keeps the full size
    w.hide();
    w.TextInfo = "Soubor OR529303.00002";
    w.show();
    EXPECT_EQ(w.titulek3->font().pixelSize(), 16);
}

}  // namespace
}  // namespace vx::test

namespace vx::test {
using namespace vx::ui;
namespace {

// With the keyboard: Enter presses the button that has the focus. Tab from "OK" to the eject
// button and Enter ejects (the window stays open); back on "OK", Enter closes it.
TEST(TZ_infoE_F, EnterNaTlacitkuOdebraniOdebereDisk) {
    // The window on its own, with message boxes captured for checking.
    test::DocasnaSlozka d;
    fs::create_directories(d / "VOLBY");
    TestovaciDialogy dialogy;
    PouzijDialogy pouzij{dialogy};
    test::FalesneJednotky j;
    TZ_infoE_F w(j);
    w.TitulekInfo = "Export dat na vyjímatelné zařízení proveden.";
    w.OdebiranaJednotka = test::medium("VOLBY", d / "VOLBY");
    // Shown by hand here, as for an export onto a medium.
    w.Odebrat_Btn->show();
    w.show();
    // The window must be active for keyboard focus to work offscreen.
    QApplication::setActiveWindow(&w);
    ASSERT_EQ(QApplication::focusWidget(), w.OK_Btn);
    QTest::keyClick(w.OK_Btn, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), w.Odebrat_Btn);
    // The eject button is auto-default, so Enter on it presses it rather than OK, and the window
    // stays open.
    QTest::keyClick(w.Odebrat_Btn, Qt::Key_Return);
    EXPECT_EQ(j.odebrane, std::vector<fs::path>{d / "VOLBY"});
    ASSERT_EQ(dialogy.zobrazene().size(), 1u);
    EXPECT_EQ(dialogy.zobrazene()[0].text, "Odebrán vyjímatelný disk " + (d / "VOLBY").string() + ".");
    EXPECT_TRUE(w.isVisible());

    QTest::keyClick(w.Odebrat_Btn, Qt::Key_Backtab);
    ASSERT_EQ(QApplication::focusWidget(), w.OK_Btn);
    QTest::keyClick(w.OK_Btn, Qt::Key_Return);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), QDialog::Accepted);
    // Enter on OK closes the window without another removal.
    EXPECT_EQ(j.odebrane.size(), 1u);
}

}  // namespace
}  // namespace vx::test
