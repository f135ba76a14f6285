// vxgalerie OKNO: shows one dialog of the commission program on its own, for screenshots.
//   hlaska-chyba | hlaska-propustitelna | hlaska-upozorneni | oprogramu | info | tiskarna
//   zprava [TEXT] (a message without an icon, as the installer shows them) | zprava-otazka | kopie
//   export | infoe-pred | infoe-disk | infoe-usb | infoe-usb-dlouhy
//   hlavni [NAZEV] | hlavni-zvlastni [NAZEV]: the main window on a made-up installation whose
//   municipality (precinct abroad) is NAZEV
#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <QLibraryInfo>
#include <QPushButton>
#include <QTranslator>
#include <cstring>
#include <iostream>

#include "commission/checks/chyby.h"
#include "commission/export/okna/exportdat.h"
#include "commission/export/okna/infoe.h"
#include "commission/export/prikaz_exportu.h"
#include "common/okna/dialogy.h"
#include "common/okna/okna.h"
#include "common/tisk/pocetkopii.h"
#include "common/tisk/previewf.h"
#include "commission/shell/hlavniokno.h"
#include "commission/entry/hlaska.h"
#include "commission/shell/info.h"
#include "commission/shell/oprogramu.h"
#include "tests/podpora/instalace_ukazky.h"

namespace {

// Three sticks, two of them labelled alike, and a card reader without its card, as the export
// dialog would list them.
class UkazkoveJednotky : public vx::Jednotky {
public:
    // The two "VOLBY" entries share a label but differ in mount point and device, so the dialog
    // has to tell them apart by path; the card reader is the one without its card, given -1 in its
    // last two numbers.
    std::vector<vx::TZarExp> NactiZarizeni() override {
        return {{"VOLBY", "/media/komise/VOLBY", "/dev/sdb1", 0, 8'000'000'000, 7'900'000'000},
                {"VOLBY", "/media/komise/VOLBY1", "/dev/sdd1", 0, 16'000'000'000, 15'900'000'000},
                {"Kingston DataTraveler", "/media/komise/Kingston DataTraveler", "/dev/sdc1", 0, 16'000'000'000, 1'000},
                {"KARTA", "/media/komise/KARTA", "/dev/mmcblk0", 0, -1, -1}};
    }
    // Removal always reports success, so the remove button in the infoe dialogs finishes without
    // touching any device.
    bool OdeberJednotku(const vx::TZarExp&) override { return true; }
};

// Program folder shown by the export dialog and inside the hard-disk message text.
const std::string kProgram = "/home/komise/Davor";
// Appended to both export-done messages; its leading \r characters separate it from the text
// before it, as in the other messages built below.
const std::string kDoplnek =
    "\r\rS tímto souborem je nutno na PM předat jen zápis,\r který bude nyní vytisknut.\rZápis je nutno vytisknout "
    "ve 2 kopiích.";

}  // namespace

// Picks one dialog by argv[1], shows it and returns its result as the exit code; an unknown or
// missing name ends at the usage text with exit 2.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    vx::ui::vzhledOken();
    // Qt's own Czech translations are installed only when found in Qt's translations folder;
    // otherwise the dialogs keep Qt's default texts.
    QTranslator preklad;
    if (preklad.load(QLocale(QLocale::Czech), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&preklad);
    // With no argument okno is empty, matches no branch and reaches the usage text.
    const std::string okno = argc > 1 ? argv[1] : "";
    // One catalogue entry for each hlaska variant below: 14 for hlaska-chyba, 7 for
    // hlaska-propustitelna, 96 for hlaska-upozorneni.
    const vx::TCisChyb katalog({{7, "P", "Platných hlasů je více než odevzdaných obálek"},
                                {14, "C", "Součet hlasů kandidátů nesouhlasí s platnými hlasy"},
                                {96, "U", "Počet voličů se liší od seznamu o více než 10 %"}});
    // rfind starting at position 0 can only match at index 0, so this is a prefix test.
    if (okno.rfind("hlaska-", 0) == 0) {
        vx::ui::THlaskaF d;
        d.NastavCiselnik(&katalog);
        // Any other name with the "hlaska-" prefix, not only hlaska-upozorneni, falls through to
        // message 96 with the text "1250".
        if (okno == "hlaska-chyba")
            d.NastavHlasku(14, "", false, false);
        else if (okno == "hlaska-propustitelna")
            d.NastavHlasku(7, "", false, true);
        else
            d.NastavHlasku(96, "1250", true, false);
        // The exit code is 0 whatever the user does in the message.
        d.UkazHlasku();
        return 0;
    }
    if (okno == "zprava" || okno == "zprava-otazka") {  // the message box of the dialog service
        vx::ui::ceskeTextyQt();
        if (okno == "zprava")
            vx::ui::zprava(argc > 2 ? argv[2] : "Chybně zadané číslo obce", "", vx::ui::Ikona::Zadna);
        else
            vx::ui::otazka("Opravdu ukončit program?", "Ukončení programu");
        return 0;
    }
    if (okno == "kopie") {  // the copies dialog before the record is printed
        vx::tisk::TZ_PocetKopii_F d;
        // exec's result becomes the exit code, so the exit status shows how the dialog was closed.
        return d.exec();
    }
    if (okno == "oprogramu") {
        vx::ui::TZ_OProgramu_F d;
        return d.exec();
    }
    if (okno == "info") {
        vx::ui::TZ_Info_F d;
        return d.exec();
    }
    // One set of sample drives serves the export dialog and every infoe dialog; declared before
    // them, it outlives them.
    UkazkoveJednotky jednotky;
    if (okno == "export") {
        vx::ui::TZ_infoE_F info(jednotky);
        // The export dialog is handed the info dialog, so info is built first and stays alive
        // while d runs.
        vx::ui::TZ_ExportDat_F d(jednotky, info);
        d.Adr.program = kProgram;
        return d.exec();
    }
    // Every other infoe- name, infoe-usb included, takes the removable-device branch below.
    if (okno.rfind("infoe-", 0) == 0) {
        vx::ui::TZ_infoE_F d(jednotky);
        if (okno == "infoe-pred") {
            d.TitulekInfo = vx::kTitulekExportPovolen;
            d.TextInfo = vx::kTextVlozteNosic;
        } else if (okno == "infoe-disk") {
            d.TitulekInfo = "Export dat na pevný disk proveden.";
            d.TextInfo = "Soubor OR999999.00999\rje uložen v adresáři " + kProgram +
                         "/Export.\rSoubor překopírujte na technický nosič." + kDoplnek;
            d.OtiskInfo = "3f2a 9c01 5be7 d480";
        } else {
            d.TitulekInfo = "Export dat na vyjímatelné zařízení proveden.";
            // infoe-usb-dlouhy puts a much longer mount path into the same message than infoe-usb
            // does.
            const std::string bod = okno == "infoe-usb-dlouhy"
                                        ? "/run/media/predsedkyne-komise/Kingston DataTraveler 3.0 (16 GB) - VOLBY 2023"
                                        : "/media/komise/VOLBY";
            d.TextInfo = "Soubor OR999999.00999\rje uložen na vyjímatelné zařízení v jednotce " + bod + "." + kDoplnek;
            d.OtiskInfo = "3f2a 9c01 5be7 d480";
            // Only the removable-device message shows the remove button; the other variants leave
            // it as the dialog sets it.
            d.Odebrat_Btn->show();
        }
        return d.exec();
    }
    if (okno == "tiskarna") {  // the printer dialog of the preview window, pages 1-3
        vx::tisk::NastaveniTiskarny n;
        // maxStrana and doStrany both 3 give the page range 1-3.
        n.maxStrana = n.doStrany = 3;
        // Exit 0 when dialogTiskarnyQt returns true, 1 otherwise.
        return vx::tisk::dialogTiskarnyQt(n, nullptr) ? 0 : 1;
    }
    if (okno == "hlavni" || okno == "hlavni-zvlastni") {
        // The installation is written to a temporary folder that is removed when slozka goes out
        // of scope, after app.exec() returns.
        QTemporaryDir slozka;
        const std::filesystem::path program = slozka.path().toStdString();
        vx::ukazka::Volby v;
        v.zvlastni = okno == "hlavni-zvlastni";
        // A special precinct gets number 96, an ordinary one 99999.
        v.okrsek = v.zvlastni ? 96 : 99999;
        if (argc > 2) v.nazev = argv[2];
        // vytvor writes the installation using the repository's KLICE.INI and returns the precinct
        // argument passed to FormCreate below.
        const std::string argument = vx::ukazka::vytvor(program,
                                                        std::filesystem::path(VX_SOURCE_DIR) / "data" / "KLICE.INI", v);
        vx::TOkrsek relace;
        vx::ui::TVX_menu w(relace);
        // If the main window cannot start on this installation the gallery exits with 1.
        if (!w.FormCreate(program / "VUVidurE", {argument})) return 1;
        w.show();
        // Stopping the window's Timer right after show keeps it from ever firing, so no date
        // dialog covers the screenshot.
        w.findChild<QTimer*>(QStringLiteral("Timer"))->stop();  // no date dialog over it
        return app.exec();
    }
    std::cerr
        << "použití: vxgalerie hlaska-chyba|hlaska-propustitelna|hlaska-upozorneni|oprogramu|info|tiskarna|"
           "export|infoe-pred|infoe-disk|infoe-usb|infoe-usb-dlouhy|zprava [TEXT]|zprava-otazka|kopie|hlavni [NÁZEV]|"
           "hlavni-zvlastni [NÁZEV]\n";
    // Exit 2 marks an unknown window name, as the other tools use 2 for a wrong call.
    return 2;
}
