// The installer's window driven like a user would: keys into the focused control, answers
// and messages through the test dialogs, the clock and the places with room given by the test.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QFileDialog>
#include <functional>
#include <sstream>

#include "common/hlasovani.h"
#include "common/okna/dialogy.h"
#include "common/pristupy.h"
#include "common/soubory.h"
#include "common/tests/fat.h"
#include "common/zaznam.h"
#include "installer/odinstalace.h"
#include "installer/shell.h"
#include "tests/podpora/instalacni_sady.h"
#include "installer/zodozav/nehlidana.h"
#include "installer/okno/form1.h"
#include "installer/okno/tests/prvky.h"

namespace vx::test {
namespace {

using namespace vx::instalator;
using vx::ui::TForm1;
using vx::ui::TSEdit;

// Runs four passes of the event loop, because handling one event can post another, such as a focus
// change after Enter or a queued call to a handler. One pass could leave those still queued when
// the next check reads the focus or a field.
void zpracuj() {
    for (int i = 0; i < 4; ++i) QApplication::processEvents();
}

QWidget* fokus() { return QApplication::focusWidget(); }

// A key into the control that has the focus, as the keyboard would send it.
void klavesa(Qt::Key k) {
    // The key goes wherever the focus is, as real typing would. If no control has the focus the
    // assertion fails here instead of sending to null, and since it returns only from this helper,
    // callers wrap it in ASSERT_NO_FATAL_FAILURE to stop the test.
    QWidget* w = fokus();
    ASSERT_NE(w, nullptr);
    QTest::keyClick(w, k);
    zpracuj();
}

// Types text key by key into whatever control has the focus at that moment.
void pis(const QString& text) {
    // The focus is read again for each character, so that if a handler moves it partway through
    // the text, the remaining characters land where the keyboard would send them.
    for (QChar ch : text) {
        QWidget* w = fokus();
        ASSERT_NE(w, nullptr);
        // QTest::keyClick maps an ASCII character to its key code and text. A Czech letter such as
        // "č" has no Qt::Key, so a bare KeyPress carrying only its text is sent instead, with no
        // release, which is enough for a line edit.
        if (ch.unicode() < 128) {
            QTest::keyClick(w, ch.toLatin1());
        } else {
            QKeyEvent stisk(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(w, &stisk);
        }
    }
    // Events are processed once after the whole text, so focus moves caused by the last character
    // are settled before the caller checks them.
    zpracuj();
}

// Types a value and presses Enter.
void zadej(const QString& text) {
    pis(text);
    // Enter goes to the control that has the focus after typing, which may already be the next
    // field if typing moved it.
    klavesa(Qt::Key_Return);
}

std::string text(const QLineEdit* e) { return e->text().toStdString(); }

// The kit's settings with one line replaced, written as `soubor` beside them.
void zmenNastaveni(const fs::path& sada, std::string_view radek, std::string_view novy,
                   const char* soubor = "ZODOZAV.INI") {
    // Always reads the kit's ZODOZAV.INI and replaces only the first occurrence of `radek`. With
    // the default `soubor` the file is overwritten; with "ZODOZAVO.INI" the original stays and a
    // second settings file appears beside it.
    const auto b = ctiBajty(sada / "ZODOZAV.INI");
    std::string ini(b.begin(), b.end());
    const std::size_t i = ini.find(radek);
    // A line that is not in the settings fails the test here; without this check, replace would be
    // handed npos.
    ASSERT_NE(i, std::string::npos) << radek;
    ini.replace(i, radek.size(), novy);
    zapisText(sada / soubor, ini);
    instalator::ZapisSeznamSady(sada);  // a kit assembled with these settings
}

class PruvodceTest : public ::testing::Test {
protected:
    // Used only through Plocha() and Nabidka(), the folders where the launchers are looked for and
    // compared.
    Uzivatel uzivatel;
    // `d` is declared before `sada` and `disk` because their initializers build on it, and members
    // are constructed in declaration order.
    DocasnaSlozka d;
    fs::path sada = d / "sada";
    fs::path disk = d / "disk";  // the place with room the window offers
    ui::TestovaciDialogy dialogy;
    ui::PouzijDialogy pouzij{dialogy};
    // The clock lambdas capture `this` and read `dnes` on each call, so a test that changes it
    // before spust moves the window's "today"; 13 January is used unless a case needs another day.
    std::tm dnes = den(2023, 1, 13);
    // Read by the jeTiskarna lambda each time it is asked, so a test sets it to false before spust
    // to start without a printer.
    bool tiskarna = true;
    // Each protocol the window asks to print is recorded here instead of being printed, for
    // ProtokolSUdajiZOkna to inspect.
    std::vector<UdajeProtokolu> vytistene;
    std::vector<MistoInstalace> mista;
    // Each spust replaces the window, destroying the one from the previous run; a test starts
    // several runs in a row against the same folders.
    std::unique_ptr<TForm1> okno;

    void SetUp() override {
        fs::create_directories(disk);
        // One place with room, so the window offers the single letter A and proposes that place's
        // "Davor" folder.
        mista = {{disk, disk, "ext4", 5'000'000'000}};
    }

    // Starts the window as the program does: start-up first, then shown with the focus.
    TForm1& spust(const fs::path& program = {}) {
        instalator::Prostredi p;
        p.jeTiskarna = [this] { return tiskarna; };
        // Only "Courier New" counts as a fixed-width font, which the start-up check passes;
        // BezPismaZadnyPanel makes it fail instead.
        p.pevnaSirka = [](std::string_view r) { return r == "Courier New"; };
        p.hodiny = [this] { return dnes; };
        p.tiskProtokolu = [this](const UdajeProtokolu& u) { vytistene.push_back(u); };
        // Without an explicit program the window runs as the kit's "ZOdozav", so it installs; the
        // uninstaller tests pass a path ending in "Odebrat2023.EXE".
        okno = std::make_unique<TForm1>(program.empty() ? sada / "ZOdozav" : program, p);
        okno->Mista = [this] { return mista; };
        // Ending the program does nothing here, so the test process goes on; Ukonceno and
        // KodUkonceni still record the request.
        okno->KonecProgramu = [](int) {};
        // Messages from an earlier run are cleared before start-up, so zpravy() lists only what
        // this run showed, start-up messages included.
        dialogy.vycisti();
        okno->Inicializace();
        // A start that already ended, for example with no printer, no room or a damaged kit, is
        // not shown; the test then checks the messages and the status alone.
        if (!okno->Ukonceno()) {
            okno->show();
            okno->activateWindow();
            // QApplication::focusWidget reports only the active window's focus, so without
            // activating the window every key helper would find no focused control.
            QApplication::setActiveWindow(okno.get());
            zpracuj();
        }
        return *okno;
    }

    std::vector<std::string> zpravy() const {
        std::vector<std::string> v;
        // Only the texts, in the order they were shown; titles and icons are checked through
        // dialogy.zobrazene() where they matter.
        for (const auto& z : dialogy.zobrazene()) v.push_back(z.text);
        return v;
    }

    // The unattended installer with the same clock, for comparison.
    int nehlidana(const std::vector<std::string>& argumenty, const fs::path& program = {}) {
        instalator::Prostredi p;
        // Always answers that a printer exists, and sets no print hook, unlike the window's
        // environment.
        p.jeTiskarna = [] { return true; };
        p.pevnaSirka = [](std::string_view r) { return r == "Courier New"; };
        p.hodiny = [this] { return dnes; };
        std::ostringstream vystup, chyby;
        const int kod = HlavniInstalace(program.empty() ? sada / "ZOdozav" : program, argumenty, vystup, chyby, p);
        // A non-zero status fails the calling test and prints what the unattended installer wrote
        // to its error stream.
        EXPECT_EQ(kod, 0) << chyby.str();
        return kod;
    }

    // Disk panel (Enter on "Pokračovat"), round (Enter).
    void diskAKolo() {
        // Requires a fresh start on the disk panel with the focus already on "Pokračovat": the
        // first Enter confirms the disk, the second accepts the round the date proposes.
        ASSERT_TRUE(prvek<QWidget>(*okno, "PDiskAdresar")->isVisible());
        ASSERT_EQ(fokus(), prvek<QPushButton>(*okno, "BPokracovat"));
        klavesa(Qt::Key_Return);
        ASSERT_TRUE(prvek<QWidget>(*okno, "PKolo")->isVisible());
        ASSERT_EQ(fokus(), prvek<TSEdit>(*okno, "EKolo"));
        klavesa(Qt::Key_Return);
    }

    void okrsek(const QString& obec, const QString& cislo) {
        ASSERT_TRUE(prvek<QWidget>(*okno, "POkrsek")->isVisible());
        ASSERT_EQ(fokus(), prvek<TSEdit>(*okno, "ECisloObce"));
        zadej(obec);
        // The messages are printed on failure, because a refused value keeps the focus in the same
        // field and the message explains why.
        ASSERT_EQ(fokus(), prvek<TSEdit>(*okno, "ECisloOkrsku")) << ::testing::PrintToString(zpravy());
        zadej(cislo);
        ASSERT_EQ(fokus(), prvek<QPushButton>(*okno, "BInstalovaOkrsek")) << ::testing::PrintToString(zpravy());
        klavesa(Qt::Key_Return);
    }
};

// ---- A whole precinct with the keyboard alone ----

TEST_F(PruvodceTest, DemoSadaInstalujeDemoOkrsekKlavesnici) {
    // The kit built with these arguments is the one whose window shows the MDemoverze note and the
    // demoverze title.
    sestavSadu(sada, false, true);
    TForm1& o = spust();
    EXPECT_EQ(o.windowTitle(), "Volba prezidenta republiky");
    EXPECT_EQ(prvek<QLabel>(o, "Panel1")->text(), "Instalace programu pro okrskové volební komise - demoverze");
    // 622 by 330 without log mode; in log mode the window is 1000 wide so the log fits beside the
    // panels.
    EXPECT_EQ(o.size(), QSize(622, 330));
    // The proposed folder is the first place with "Davor" appended.
    EXPECT_EQ(text(prvek<TSEdit>(o, "EAdresar")), (disk / "Davor").string());
    EXPECT_EQ(prvek<QLabel>(o, "LDisky")->text(), "[A]");
    EXPECT_FALSE(prvek<QPlainTextEdit>(o, "MDemoverze")->isHidden());
    ASSERT_NO_FATAL_FAILURE(diskAKolo());
    // The working folder exists once the round is confirmed, before any precinct is chosen, and is
    // expected gone after the installation finishes.
    EXPECT_TRUE(fs::is_directory(disk / "Davor" / "temp"));
    ASSERT_NO_FATAL_FAILURE(okrsek("999999", "999"));

    // Exactly one message, the final one: any extra warning or question along the way fails this.
    EXPECT_EQ(zpravy(), std::vector<std::string>{"Konec instalace"});
    EXPECT_TRUE(o.Ukonceno());
    EXPECT_EQ(o.KodUkonceni(), 0);
    const fs::path zOkna = disk / "Davor";
    EXPECT_EQ(dekodujStanici(ctiBajty(zOkna / "VUVidurE.K1/Data/00999.01/STANICE.RCD")).Nazev, "Obec Demoverze");
    EXPECT_FALSE(fs::exists(zOkna / "temp"));

    // The unattended mode of the same kit writes the same files, byte for byte.
    const fs::path cil = d / "nehlidana";
    {
        // A separate Uzivatel for the unattended run, so its desktop and menu can be compared,
        // file name by file name, with those the window made.
        Uzivatel druhy;
        nehlidana({"--adresar", cil.string(), "--kolo", "1"});
        EXPECT_EQ(souboryStromu(druhy.Plocha()), souboryStromu(uzivatel.Plocha()));
        EXPECT_EQ(souboryStromu(druhy.Nabidka()), souboryStromu(uzivatel.Nabidka()));
    }
    // The file lists must match first, then each file's bytes; entries ending in '/' are folders
    // and have no bytes to compare.
    ASSERT_EQ(souboryStromu(cil), souboryStromu(zOkna));
    for (const auto& soubor : souboryStromu(zOkna)) {
        if (soubor.back() == '/') continue;
        EXPECT_EQ(ctiBajty(cil / soubor), ctiBajty(zOkna / soubor)) << soubor;
    }

    // The launcher starts the installed program in its folder with the precinct folder.
    const TShellLinkInfo odkaz = CtiOdkaz(uzivatel.Plocha() / "Prezident-Pořízení K1 00999.lnk");
    // The launcher points at the program inside "VUVidurE.K1" and passes the precinct folder
    // "00999.01" as its only argument.
    EXPECT_EQ(odkaz.PathName, (zOkna / "VUVidurE.K1" / "VUVidurE").string());
    EXPECT_EQ(odkaz.Arguments, "00999.01");
}

TEST_F(PruvodceTest, SpoustecNaPloseOznacenDuveryhodnyIKdyzGioSelze) {
    sestavSadu(sada, false, true);
    // As on this machine: a session, but no metadata service for gio to set the attribute in.
    FalesneGio gio("echo 'Setting attribute metadata::trusted not supported' >&2; exit 1");
    Promenna sbernice("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus");
    spust();
    ASSERT_NO_FATAL_FAILURE(diskAKolo());
    ASSERT_NO_FATAL_FAILURE(okrsek("999999", "999"));
    EXPECT_EQ(zpravy(), std::vector<std::string>{"Konec instalace"});
    // Only the desktop's launcher is marked; the menu shows its launchers without asking.
    EXPECT_EQ(gio.argumenty(), "set\n" + (uzivatel.Plocha() / "Prezident-Pořízení K1 00999.desktop").string() +
                                   "\nmetadata::trusted\ntrue\n");
}

// ---- The round by the clock, an earlier installation ----

struct KoloPripad {
    const char* nazev;
    std::tm dnes;
    const char* kolo;
};

class PruvodceKolo : public PruvodceTest, public ::testing::WithParamInterface<KoloPripad> {};

// Each case shows its own date, confirms the disk with Enter, checks the round proposed, and
// installs into the folder named by that round.
TEST_P(PruvodceKolo, KoloPodleDneskaAInstalaceDoNej) {
    sestavSadu(sada);
    // Set after sestavSadu and before spust, because the round is proposed from the clock at
    // start-up.
    dnes = GetParam().dnes;
    spust();
    ASSERT_NO_FATAL_FAILURE(klavesa(Qt::Key_Return));
    EXPECT_EQ(text(prvek<TSEdit>(*okno, "EKolo")), GetParam().kolo);
    klavesa(Qt::Key_Return);
    ASSERT_NO_FATAL_FAILURE(okrsek("500025", "2"));
    EXPECT_TRUE(fs::is_directory(disk / "Davor" / (std::string("VUVidurE.K") + GetParam().kolo) / "Data/00002.01"));
    EXPECT_TRUE(
        ExistujeOdkaz(uzivatel.Plocha() / (std::string("Prezident-Pořízení K") + GetParam().kolo + " 00002.lnk")));
}

// 23:59:59 on the 15th still proposes round 1 and midnight on the 16th proposes round 2, so the
// boundary lies exactly at midnight; the case names become the test names.
INSTANTIATE_TEST_SUITE_P(Pripady, PruvodceKolo,
                         ::testing::Values(KoloPripad{"Patnacteho", den(2023, 1, 15, 23, 59, 59), "1"},
                                           KoloPripad{"Sestnacteho", den(2023, 1, 16, 0, 0, 0), "2"}),
                         [](const auto& info) { return std::string(info.param.nazev); });

TEST_F(PruvodceTest, DruhyBehNajdeInstalaciAPreskociDisk) {
    sestavSadu(sada);
    dnes = den(2023, 1, 15, 12, 0, 0);
    spust();
    ASSERT_NO_FATAL_FAILURE(diskAKolo());
    ASSERT_NO_FATAL_FAILURE(okrsek("500025", "2"));

    // Same round: the earlier municipality is prefilled and the precinct is asked for.
    spust();
    EXPECT_FALSE(prvek<QWidget>(*okno, "PDiskAdresar")->isVisible());
    ASSERT_TRUE(prvek<QWidget>(*okno, "PKolo")->isVisible());
    EXPECT_EQ(text(prvek<TSEdit>(*okno, "EKolo")), "1");
    klavesa(Qt::Key_Return);
    // The municipality of the earlier installation is prefilled and already accepted, so the focus
    // lands on the precinct number.
    EXPECT_EQ(text(prvek<TSEdit>(*okno, "ECisloObce")), "500025");
    EXPECT_FALSE(prvek<QLabel>(*okno, "LNazevObce")->text().isEmpty());
    ASSERT_EQ(fokus(), prvek<TSEdit>(*okno, "ECisloOkrsku"));
    zadej("1");
    ASSERT_EQ(fokus(), prvek<QPushButton>(*okno, "BInstalovaOkrsek"));
    klavesa(Qt::Key_Return);
    EXPECT_TRUE(okno->Ukonceno());
    // Each precinct's folder names its municipality's district, the first one's too.
    EXPECT_TRUE(fs::is_directory(disk / "Davor/VUVidurE.K1/Data/00001.01"));
    EXPECT_TRUE(fs::is_directory(disk / "Davor/VUVidurE.K1/Data/00002.01"));

    // The next day: round 2, into the same install directory.
    dnes = den(2023, 1, 16, 8, 0, 0);
    spust();
    ASSERT_TRUE(prvek<QWidget>(*okno, "PKolo")->isVisible());
    EXPECT_EQ(text(prvek<TSEdit>(*okno, "EKolo")), "2");
    // Compared after lexically_normal because the stored install directory may carry a trailing
    // '/', as the protocol's instalacniAdresar does.
    EXPECT_EQ(okno->StavInstalace().instalacniAdresar.lexically_normal(), (disk / "Davor/").lexically_normal());
}

TEST_F(PruvodceTest, ZmizelyInstalacniAdresarSePouzijeZnovu) {
    sestavSadu(sada);
    spust();
    ASSERT_NO_FATAL_FAILURE(diskAKolo());
    ASSERT_NO_FATAL_FAILURE(okrsek("500025", "2"));
    // Only the install folder is deleted; the launchers from the first run stay on the desktop and
    // in the menu.
    fs::remove_all(disk / "Davor");

    // The uninstaller's launcher still names the folder: no disk panel, the same folder again.
    spust();
    ASSERT_TRUE(prvek<QWidget>(*okno, "PKolo")->isVisible());
    klavesa(Qt::Key_Return);
    ASSERT_NO_FATAL_FAILURE(okrsek("500025", "3"));
    EXPECT_EQ(zpravy(), std::vector<std::string>{"Konec instalace"});
    EXPECT_TRUE(fs::exists(disk / "Davor/VUVidurE.K1/Data/00003.01/STANICE.RCD"));
}

TEST_F(PruvodceTest, DemoverzeNadSkutecnymOkrskemKonci) {
    sestavSadu(sada);
    spust();
    ASSERT_NO_FATAL_FAILURE(diskAKolo());
    ASSERT_NO_FATAL_FAILURE(okrsek("500025", "2"));

    // spust builds the program path from `sada`, so reassigning it makes the next window run from
    // the demo kit.
    sada = d / "demo";
    sestavSadu(sada, false, true);
    spust();
    // Enter accepts the round; the demo kit refuses to go on over a real precinct, with status 1
    // and the installed files left in place.
    klavesa(Qt::Key_Return);
    EXPECT_EQ(zpravy(),
              std::vector<std::string>{"Před instalací demoverze je třeba odebrat aktuálně nainstalované okrsky"});
    EXPECT_TRUE(okno->Ukonceno());
    EXPECT_EQ(okno->KodUkonceni(), 1);
    EXPECT_TRUE(fs::exists(disk / "Davor/VUVidurE.K1/Data/00002.01/STANICE.RCD"));
}

// ---- The kit checked before anything is removed or created ----

struct ZastaveniPripad {
    const char* nazev;
    std::function<void(const fs::path& sada)> poskod;
    const char* zprava;
};

class PruvodceZastaveni : public PruvodceTest, public ::testing::WithParamInterface<ZastaveniPripad> {};

// The wizard says what is wrong with the kit as it starts, before any panel, and ends: no
// folder is made, and an installed demo precinct (which a full kit removes) stays.
TEST_P(PruvodceZastaveni, ZpravaAKonecPredCimkoli) {
    // A demo precinct is installed first, and its folder and menu are recorded, so the refusing
    // start can be shown to leave them exactly as they were.
    sestavSadu(d / "demo", false, true);
    sada = d / "demo";
    spust();
    ASSERT_NO_FATAL_FAILURE(diskAKolo());
    ASSERT_NO_FATAL_FAILURE(okrsek("999999", "999"));
    const auto demo = souboryStromu(disk / "Davor");
    const auto nabidka = souboryStromu(uzivatel.Nabidka());

    sada = d / "sada";
    sestavSadu(sada);
    // The full kit is prepared with bezSeznamu before each case damages it, the same way in every
    // case.
    bezSeznamu(sada);
    GetParam().poskod(sada);
    spust();
    // The damage is reported at start-up, as the only message, before any panel appears.
    EXPECT_EQ(zpravy(), std::vector<std::string>{GetParam().zprava});
    EXPECT_TRUE(okno->Ukonceno());
    EXPECT_EQ(okno->KodUkonceni(), 1);
    EXPECT_FALSE(prvek<QWidget>(*okno, "PKolo")->isVisible());
    EXPECT_EQ(souboryStromu(disk / "Davor"), demo);
    EXPECT_EQ(souboryStromu(uzivatel.Nabidka()), nabidka);
    EXPECT_TRUE(ExistujeOdkaz(uzivatel.Plocha() / "Prezident-Pořízení K1 00999.lnk"));
}

INSTANTIATE_TEST_SUITE_P(
    Pripady, PruvodceZastaveni,
    ::testing::Values(ZastaveniPripad{"ChybiArchiv", [](const fs::path& s) { fs::remove(s / "VXarchvo.compress"); },
                                      "Chybí archiv"},
                      ZastaveniPripad{"ArchivOBajtKratsi",
                                      [](const fs::path& s) {
                                          // Truncates the archive by exactly its last byte, so its
                                          // length no longer matches; the expected message names
                                          // the wrong length.
                                          fs::resize_file(s / "VXarchvo.compress",
                                                          fs::file_size(s / "VXarchvo.compress") - 1);
                                      },
                                      "Chybná délka archivu"},
                      ZastaveniPripad{"ChybiBalicekZRegistry", [](const fs::path& s) { fs::remove(s / "VXRK1.kxml"); },
                                      "Chybí nebo neúplné registry"}),
    [](const auto& info) { return std::string(info.param.nazev); });

// The damage cases and their messages come from poskozeniSady(), shared with other tests; each
// gives its name, what it damages and the message expected.
class PruvodcePoskozenaSada : public PruvodceTest, public ::testing::WithParamInterface<PoskozeniSady> {};

// A damaged kit is refused naming the file as the wizard starts, before any panel, and the
// program ends: no folder is made, nothing of the kit is copied or unpacked, no uninstaller
// placed, the kit stays as it was.
TEST_P(PruvodcePoskozenaSada, ZpravaAKonecPredCimkoli) {
    sestavSaduSKnihovnami(sada);
    GetParam().poskod(sada);
    // A snapshot of the kit before start-up proves that a refused kit is left untouched, so
    // nothing in it was unpacked, moved or rewritten.
    const auto sadaPred = souboryStromu(sada);
    spust();
    EXPECT_EQ(zpravy(), std::vector<std::string>{GetParam().zprava});
    EXPECT_TRUE(okno->Ukonceno());
    EXPECT_EQ(okno->KodUkonceni(), 1);
    EXPECT_FALSE(prvek<QWidget>(*okno, "PKolo")->isVisible());
    EXPECT_FALSE(fs::exists(disk / "Davor"));
    EXPECT_EQ(souboryStromu(sada), sadaPred);
}

INSTANTIATE_TEST_SUITE_P(Pripady, PruvodcePoskozenaSada, ::testing::ValuesIn(poskozeniSady()),
                         [](const auto& info) { return std::string(info.param.nazev); });

// ---- The longest and oddest install folder ----

TEST_F(PruvodceTest, DlouhyAdresarSMezeramiADiakritikou) {
    sestavSadu(sada, false, true);
    // About 230 characters in several folders, with blanks, Czech letters, quotes, $ and %.
    disk = d / "Volby prezidenta republiky 2023 – okrskové volební komise" /
           "Příliš žluťoučký kůň úpěl ďábelské ódy 'pracovní' \"kopie\" $HOME %u" / std::string(60, 'x') /
           "konec složky";
    fs::create_directories(disk);
    mista = {{disk, disk, "ext4", 5'000'000'000}};
    spust();
    EXPECT_EQ(text(prvek<TSEdit>(*okno, "EAdresar")), (disk / "Davor").string());
    ASSERT_NO_FATAL_FAILURE(diskAKolo());
    ASSERT_NO_FATAL_FAILURE(okrsek("999999", "999"));
    ASSERT_EQ(zpravy(), std::vector<std::string>{"Konec instalace"});
    const TShellLinkInfo odkaz = CtiOdkaz(uzivatel.Plocha() / "Prezident-Pořízení K1 00999.lnk");
    EXPECT_EQ(odkaz.PathName, (disk / "Davor/VUVidurE.K1/VUVidurE").string());
    // The working directory is written with a trailing '/', both for the program's launcher and
    // for the uninstaller's launcher below.
    EXPECT_EQ(odkaz.WorkingDirectory, (disk / "Davor/VUVidurE.K1").string() + "/");
    const TShellLinkInfo odebrat = CtiOdkaz(uzivatel.Nabidka() / "Odebrat2023.lnk");
    EXPECT_EQ(odebrat.WorkingDirectory, (disk / "Davor").string() + "/");
}

// ---- Field rules of the precinct panel ----

TEST_F(PruvodceTest, ChybnaObecAOkrsekVraceji) {
    sestavSadu(sada);
    spust();
    ASSERT_NO_FATAL_FAILURE(diskAKolo());
    // No municipality with this number exists in the kit: one message, the field emptied, the
    // focus kept in it.
    zadej("123456");
    EXPECT_EQ(zpravy(), std::vector<std::string>{"Chybně zadané číslo obce"});
    EXPECT_EQ(fokus(), prvek<TSEdit>(*okno, "ECisloObce"));
    EXPECT_EQ(text(prvek<TSEdit>(*okno, "ECisloObce")), "");
    // The field accepts digits only; the letter is dropped and the rest joins into "500025".
    pis("5a00025");  // the letter is refused by the field
    EXPECT_EQ(text(prvek<TSEdit>(*okno, "ECisloObce")), "500025");
    klavesa(Qt::Key_Return);
    ASSERT_EQ(fokus(), prvek<TSEdit>(*okno, "ECisloOkrsku"));
    // Precinct 4 does not exist in that municipality: its message comes last, and "Instalovat"
    // stays hidden until a valid precinct is entered.
    zadej("4");
    EXPECT_EQ(zpravy().back(), "Chybně zadané číslo okrsku");
    EXPECT_EQ(fokus(), prvek<TSEdit>(*okno, "ECisloOkrsku"));
    EXPECT_FALSE(prvek<QPushButton>(*okno, "BInstalovaOkrsek")->isVisible());
    zadej("3");
    // An accepted precinct number is shown padded to five digits, "3" becoming "00003", as in the
    // precinct folder names such as "00003.01".
    EXPECT_EQ(text(prvek<TSEdit>(*okno, "ECisloOkrsku")), "00003");
    EXPECT_EQ(fokus(), prvek<QPushButton>(*okno, "BInstalovaOkrsek"));
    EXPECT_FALSE(okno->Ukonceno());
}

TEST_F(PruvodceTest, JinaObecPoOverenemOkrskuNeinstaluje) {
    sestavSadu(sada);
    spust();
    ASSERT_NO_FATAL_FAILURE(diskAKolo());
    zadej("500025");
    zadej("2");
    ASSERT_TRUE(prvek<QPushButton>(*okno, "BInstalovaOkrsek")->isVisible());
    // Back to the municipality with the mouse, another one typed, then "Instalovat" clicked.
    QTest::mouseClick(prvek<TSEdit>(*okno, "ECisloObce"), Qt::LeftButton);
    zpracuj();
    pis("999997");
    QTest::mouseClick(prvek<QPushButton>(*okno, "BInstalovaOkrsek"), Qt::LeftButton);
    zpracuj();
    // Neither the program folder is made nor does the button stay visible, so a click on it cannot
    // install a precinct that no longer belongs to the typed municipality.
    EXPECT_FALSE(fs::exists(disk / "Davor/VUVidurE.K1"));
    EXPECT_FALSE(prvek<QPushButton>(*okno, "BInstalovaOkrsek")->isVisible());
    EXPECT_FALSE(okno->Ukonceno());
}

// ---- Disk and directory ----

TEST_F(PruvodceTest, PismenoVybiraMisto) {
    sestavSadu(sada);
    const fs::path druhy = d / "druhy disk";
    fs::create_directories(druhy);
    // A second place gives the letters "[AB]"; MMista lists the folders the letters stand for.
    mista.push_back({druhy, druhy, "xfs", 80'000'000});
    spust();
    EXPECT_EQ(prvek<QLabel>(*okno, "LDisky")->text(), "[AB]");
    EXPECT_TRUE(prvek<QPlainTextEdit>(*okno, "MMista")->toPlainText().contains(QString::fromStdString(druhy.string())));
    // Shift+Tab from "Pokračovat" leads back to the letter.
    QTest::mouseClick(prvek<TSEdit>(*okno, "EInstalovatNaDisk"), Qt::LeftButton);
    zpracuj();
    // Entering the letter field empties both the letter and the folder, so an old folder cannot
    // stay paired with a new letter.
    EXPECT_EQ(text(prvek<TSEdit>(*okno, "EInstalovatNaDisk")), "");
    EXPECT_EQ(text(prvek<TSEdit>(*okno, "EAdresar")), "");
    zadej("b");
    // Lowercase "b" becomes "B" and selects the second place, whose "Davor" folder is proposed;
    // the focus moves on to "Pokračovat".
    EXPECT_EQ(text(prvek<TSEdit>(*okno, "EInstalovatNaDisk")), "B");
    EXPECT_EQ(text(prvek<TSEdit>(*okno, "EAdresar")), (druhy / "Davor").string());
    EXPECT_EQ(fokus(), prvek<QPushButton>(*okno, "BPokracovat"));

    QTest::mouseClick(prvek<TSEdit>(*okno, "EInstalovatNaDisk"), Qt::LeftButton);
    zpracuj();
    zadej("Z");
    // "Z" names no place: the letter falls back to "A" with its folder and the focus stays on the
    // letter, without any message.
    EXPECT_EQ(text(prvek<TSEdit>(*okno, "EInstalovatNaDisk")), "A");
    EXPECT_EQ(text(prvek<TSEdit>(*okno, "EAdresar")), (disk / "Davor").string());
    EXPECT_EQ(fokus(), prvek<TSEdit>(*okno, "EInstalovatNaDisk"));
    EXPECT_TRUE(zpravy().empty());
}

TEST_F(PruvodceTest, ZmenaAdresareAZruseni) {
    sestavSadu(sada);
    const fs::path volby = disk / "volby 2023";
    fs::create_directories(volby);
    std::optional<std::string> odpoved;
    fs::path koren;
    spust();
    // Replaces the folder dialog after start-up: it records the root it was opened at, and an
    // empty `odpoved` plays the part of Cancel.
    okno->DialogAdresare = [&](QWidget*, const fs::path& k, std::string& adresar) {
        koren = k;
        if (!odpoved) return false;
        adresar = *odpoved;
        return true;
    };
    odpoved = volby.string();
    QTest::mouseClick(prvek<QPushButton>(*okno, "BZmenitAdresar"), Qt::LeftButton);
    zpracuj();
    // The dialog is rooted at the place chosen by the letter, not at the folder currently in
    // EAdresar.
    EXPECT_EQ(koren, disk);
    // The chosen folder gets "Davor" appended, just as the proposed folder did.
    EXPECT_EQ(text(prvek<TSEdit>(*okno, "EAdresar")), (volby / "Davor").string());
    EXPECT_EQ(fokus(), prvek<QPushButton>(*okno, "BPokracovat"));

    // Cancel keeps the folder that was there.
    odpoved.reset();
    QTest::mouseClick(prvek<QPushButton>(*okno, "BZmenitAdresar"), Qt::LeftButton);
    zpracuj();
    EXPECT_EQ(text(prvek<TSEdit>(*okno, "EAdresar")), (volby / "Davor").string());

    // A folder outside the chosen place is not taken.
    odpoved = (d / "jinde").string();
    QTest::mouseClick(prvek<QPushButton>(*okno, "BZmenitAdresar"), Qt::LeftButton);
    zpracuj();
    EXPECT_EQ(text(prvek<TSEdit>(*okno, "EAdresar")), (volby / "Davor").string());

    klavesa(Qt::Key_Return);
    // Enter on "Pokračovat" only records the install directory; the folder itself is not made
    // until the round is confirmed.
    EXPECT_EQ(okno->StavInstalace().instalacniAdresar, volby / "Davor");
    // The folder is made with the working folder, once the round is confirmed.
    EXPECT_FALSE(fs::exists(volby / "Davor"));
    klavesa(Qt::Key_Return);
    EXPECT_TRUE(fs::is_directory(volby / "Davor" / "temp"));
}

TEST_F(PruvodceTest, AdresarBezCeleCestyNepokracuje) {
    sestavSadu(sada);
    spust();
    prvek<TSEdit>(*okno, "EAdresar")->setFocus();
    zpracuj();
    // "Davor" alone is a relative path, which the disk panel refuses when "Pokračovat" is pressed.
    pis("Davor");
    klavesa(Qt::Key_Tab);  // "Změnit adresář"
    klavesa(Qt::Key_Tab);  // "Pokračovat"
    ASSERT_EQ(fokus(), prvek<QPushButton>(*okno, "BPokracovat"));
    klavesa(Qt::Key_Return);
    // The refusal keeps the disk panel and sends the focus back to the folder field for a full
    // path.
    EXPECT_EQ(zpravy(), std::vector<std::string>{"Adresář instalace je třeba zadat celou cestou, začínající znakem /"});
    EXPECT_EQ(fokus(), prvek<TSEdit>(*okno, "EAdresar"));
    EXPECT_TRUE(prvek<QWidget>(*okno, "PDiskAdresar")->isVisible());
}

// A folder on a read-only medium is told as such when "Pokračovat" is pressed; the disk panel
// stays for another folder, and nothing is made.
TEST_F(PruvodceTest, AdresarNaMediuJenProCteniNepokracuje) {
    sestavSadu(sada);
    // A FAT image mounted read-only through FUSE serves as the only place; if the tools are
    // missing, chybi() says which, and the test stops with that reason.
    ObrazFat fat(d.cesta(), 65536, "JENCTENI", "medium", false);
    ASSERT_TRUE(fat.chybi().empty()) << "FAT přes FUSE nelze vyzkoušet: " << fat.chybi();
    mista = {{fat.bod(), fat.bod(), "vfat", 5'000'000'000}};
    spust();
    EXPECT_EQ(text(prvek<TSEdit>(*okno, "EAdresar")), (fat.bod() / "Davor").string());
    klavesa(Qt::Key_Return);
    // The message names the folder and says the medium is read-only; the panel stays, and nothing
    // is made on the medium.
    EXPECT_EQ(zpravy(), std::vector<std::string>{"Adresář " + (fat.bod() / "Davor").string() +
                                                 " leží na médiu, které je jen pro čtení (chráněné proti zápisu); "
                                                 "instalovat lze jen na zapisovatelný disk"});
    EXPECT_EQ(fokus(), prvek<TSEdit>(*okno, "EAdresar"));
    EXPECT_TRUE(prvek<QWidget>(*okno, "PDiskAdresar")->isVisible());
    EXPECT_FALSE(okno->Ukonceno());
}

TEST_F(PruvodceTest, BezMistaKonci) {
    sestavSadu(sada);
    // With no place that has room, start-up ends with one message before any panel.
    mista.clear();
    spust();
    EXPECT_EQ(zpravy(), std::vector<std::string>{"Málo místa pro instalaci"});
    EXPECT_TRUE(okno->Ukonceno());
}

// ---- Start ----

TEST_F(PruvodceTest, BezTiskarnyKonci) {
    sestavSadu(sada);
    tiskarna = false;
    spust();
    EXPECT_EQ(zpravy(),
              std::vector<std::string>{"Pro použití okrskového programu je potřeba mít instalovánu tiskárnu!!!"});
    EXPECT_TRUE(okno->Ukonceno());
    EXPECT_EQ(okno->KodUkonceni(), 1);
}

TEST_F(PruvodceTest, BezPismaZadnyPanel) {
    sestavSadu(sada);
    instalator::Prostredi p;
    p.jeTiskarna = [] { return true; };
    // No font counts as fixed-width. The window is built directly instead of through spust, so it
    // is never shown and Mista is set by hand.
    p.pevnaSirka = [](std::string_view) { return false; };
    TForm1 o(sada / "ZOdozav", p);
    o.Mista = [this] { return mista; };
    o.KonecProgramu = [](int) {};
    o.Inicializace();
    EXPECT_EQ(zpravy(), std::vector<std::string>{"Nepodařilo se nastavit font\nCourier New (Courier New CE)"});
    // The font failure is reported but does not end the program; instead no panel is made visible.
    EXPECT_FALSE(o.Ukonceno());
    // isVisibleTo(&o) asks whether a panel would show inside the window, which still works
    // although the window itself was never shown.
    for (QWidget* panel : panely(o)) EXPECT_FALSE(panel->isVisibleTo(&o));
}

TEST_F(PruvodceTest, OtazkaOkrsekVybiraNastaveni) {
    sestavSadu(sada);
    // The second settings file differs in the log mode only.
    ASSERT_NO_FATAL_FAILURE(zmenNastaveni(sada, "Log=N", "Log=A", "ZODOZAVO.INI"));
    instalator::Prostredi p;
    p.jeTiskarna = [] { return true; };
    p.pevnaSirka = [](std::string_view) { return true; };
    for (const auto odpoved : {ui::Odpoved::Ne, ui::Odpoved::Ano}) {
        dialogy.vycisti();
        // The queued answer is given to the next question; the loop answers Ne first, then Ano.
        dialogy.dalsiOdpoved(odpoved);
        TForm1 o(sada / "ZOdozav", p);
        o.Mista = [this] { return mista; };
        o.KonecProgramu = [](int) {};
        o.Inicializace();
        ASSERT_EQ(dialogy.zobrazene().size(), 1u);
        // Exactly one dialog: the "Okrsek" question with Ano and Ne buttons and no icon.
        EXPECT_EQ(dialogy.zobrazene()[0], (ui::Zprava{"Okrsek", "", ui::Ikona::Zadna, ui::Tlacitka::AnoNe}));
        // Ano picks the file with log mode: a 1000-wide window with MLog visible; Ne keeps 622 and
        // MLog hidden.
        EXPECT_EQ(o.width(), odpoved == ui::Odpoved::Ano ? 1000 : 622);
        EXPECT_EQ(prvek<QPlainTextEdit>(o, "MLog")->isVisibleTo(&o), odpoved == ui::Odpoved::Ano);
        // Both settings files give the same font name, so the choice changes only log mode.
        EXPECT_EQ(o.StavInstalace().pismo.nazev, "Courier New CE");
    }
}

// ---- Log mode and the test panel ----

TEST_F(PruvodceTest, LogovaciRezimKonciTestovacimPanelem) {
    sestavSadu(sada);
    ASSERT_NO_FATAL_FAILURE(zmenNastaveni(sada, "Log=N", "Log=A"));
    spust();
    EXPECT_EQ(okno->size(), QSize(1000, 330));
    // In log mode the log starts with the line "vw=99".
    EXPECT_EQ(prvek<QPlainTextEdit>(*okno, "MLog")->toPlainText(), "vw=99");
    ASSERT_NO_FATAL_FAILURE(diskAKolo());
    ASSERT_NO_FATAL_FAILURE(okrsek("500025", "2"));
    EXPECT_EQ(zpravy(), std::vector<std::string>{"Konec instalace"});
    // In log mode the successful installation does not end the program; the test panel replaces
    // the precinct panel.
    EXPECT_FALSE(okno->Ukonceno());
    EXPECT_TRUE(prvek<QWidget>(*okno, "PTest")->isVisible());
    EXPECT_FALSE(prvek<QWidget>(*okno, "POkrsek")->isVisible());
    ASSERT_EQ(fokus(), prvek<TSEdit>(*okno, "ETCase"));
    EXPECT_TRUE(fs::is_directory(disk / "Davor/temp"));
    // setup.log in the program folder holds the same line with a CR LF ending.
    EXPECT_EQ(ctiBajty(disk / "Davor/VUVidurE.K1/setup.log"),
              (std::vector<std::uint8_t>{'v', 'w', '=', '9', '9', '\r', '\n'}));

    // Case 3 writes the four lines into the log; the focus returns to the case.
    zadej("3");
    zadej("první");
    zadej("druhý");
    zadej("");
    zadej("čtvrtý");
    ASSERT_EQ(fokus(), prvek<QPushButton>(*okno, "BTest")) << fokus()->objectName().toStdString();
    klavesa(Qt::Key_Return);
    // The four lines are appended to the log, the empty one included, as an empty line.
    EXPECT_EQ(prvek<QPlainTextEdit>(*okno, "MLog")->toPlainText(), "vw=99\nprvní\ndruhý\n\nčtvrtý");
    EXPECT_EQ(fokus(), prvek<TSEdit>(*okno, "ETCase"));
    // Another case does nothing.
    zadej("2");
    // For case 2 the four fields are passed with Enter alone; the log stays unchanged.
    for (int i = 0; i < 4; ++i) klavesa(Qt::Key_Return);
    ASSERT_EQ(fokus(), prvek<QPushButton>(*okno, "BTest")) << fokus()->objectName().toStdString();
    klavesa(Qt::Key_Return);
    EXPECT_EQ(prvek<QPlainTextEdit>(*okno, "MLog")->toPlainText(), "vw=99\nprvní\ndruhý\n\nčtvrtý");
}

TEST_F(PruvodceTest, ProtokolSUdajiZOkna) {
    sestavSadu(sada);
    ASSERT_NO_FATAL_FAILURE(zmenNastaveni(sada, "Protokol=N", "Protokol=A"));
    // 9:05:00 on 13 January 2023, so the protocol's date and time can be checked as "20230113" and
    // "09:05".
    dnes = den(2023, 1, 13, 9, 5, 0);
    spust();
    ASSERT_NO_FATAL_FAILURE(diskAKolo());
    ASSERT_NO_FATAL_FAILURE(okrsek("500025", "2"));
    // Exactly one protocol, printed through the hook, with the window's municipality, name, padded
    // precinct, font and install directory.
    ASSERT_EQ(vytistene.size(), 1u);
    const UdajeProtokolu& p = vytistene[0];
    EXPECT_EQ(p.obec, "500025");
    EXPECT_FALSE(p.nazevObce.empty());
    EXPECT_EQ(p.nazevObce, prvek<QLabel>(*okno, "LNazevObce")->text().toStdString());
    EXPECT_EQ(p.okrsek, "00002");
    EXPECT_EQ(p.datum, "20230113");
    EXPECT_EQ(p.cas, "09:05");
    EXPECT_EQ(p.pismo, "Courier New");
    EXPECT_EQ(p.instalacniAdresar, (disk / "Davor").string() + "/");
}

// ---- Errors leave the window usable ----

TEST_F(PruvodceTest, ChybaInstalaceZpravouOknoZustava) {
    sestavSadu(sada);
    spust();
    ASSERT_NO_FATAL_FAILURE(diskAKolo());
    // A file where the program directory belongs.
    zapisText(disk / "Davor" / "VUVidurE.K1", "");
    ASSERT_NO_FATAL_FAILURE(okrsek("500025", "2"));
    // The only message is the error, titled "Instalovat" with the error icon and naming the path
    // that failed.
    ASSERT_EQ(dialogy.zobrazene().size(), 1u);
    EXPECT_EQ(dialogy.zobrazene()[0].titulek, "Instalovat");
    EXPECT_EQ(dialogy.zobrazene()[0].ikona, ui::Ikona::Chyba);
    EXPECT_NE(dialogy.zobrazene()[0].text.find("VUVidurE.K1"), std::string::npos) << dialogy.zobrazene()[0].text;
    EXPECT_FALSE(okno->Ukonceno());
    // After the failure the progress label is emptied and "Instalovat" is visible again, so the
    // user can retry from the same panel.
    EXPECT_EQ(prvek<QLabel>(*okno, "LInstaluji")->text(), "");
    EXPECT_TRUE(prvek<QPushButton>(*okno, "BInstalovaOkrsek")->isVisible());
}

// ---- Take-over point ----

class PruvodcePM : public PruvodceTest {
protected:
    void SetUp() override {
        PruvodceTest::SetUp();
        // A kit built with this argument leads from the round panel to the take-over point panel
        // instead of the precinct panel, as azKHeslu checks.
        sestavSadu(sada, true);
    }
    void azKHeslu() {
        spust();
        ASSERT_NO_FATAL_FAILURE(diskAKolo());
        ASSERT_TRUE(prvek<QWidget>(*okno, "PPrebiraciMisto")->isVisible());
        EXPECT_EQ(prvek<QLabel>(*okno, "Panel1")->text(), "Instalace programu pro pořízení okrskových výsledků");
        ASSERT_EQ(fokus(), prvek<TSEdit>(*okno, "EStanice"));
        // "0" is refused and the focus stays; the field's text is then selected, so the next key
        // replaces it.
        zadej("0");
        ASSERT_EQ(fokus(), prvek<TSEdit>(*okno, "EStanice"));
        pis("7");  // the whole text was selected on entry: "7" replaces "0"
        klavesa(Qt::Key_Return);
        // "7" is shown padded to "07", and the take-over point number "004" is filled in by the
        // lookup; the focus moves on to the password.
        EXPECT_EQ(text(prvek<TSEdit>(*okno, "EStanice")), "07");
        EXPECT_EQ(text(prvek<TSEdit>(*okno, "ECisloPM")), "004");
        ASSERT_EQ(fokus(), prvek<TSEdit>(*okno, "EHesloSpravce"));
    }
    // A whole installation with the keyboard.
    void instalujCele() {
        ASSERT_NO_FATAL_FAILURE(azKHeslu());
        zadej("TAJNEHESLO");
        zadej("TAJNEHESLO");
        zadej("Novák");
        // The last Enter presses "BInstalovatPM", reached after the name of the person installing.
        klavesa(Qt::Key_Return);
        ASSERT_TRUE(okno->Ukonceno());
    }
};

struct HesloPripad {
    const char* nazev;
    const char* heslo;
    // nullptr means the repeat field is never reached, because the password alone was refused or
    // accepted.
    const char* opakovani;  // nullptr: not reached
    const char* fokusPo;    // "heslo", "opakovani", "instaluje"
};

class PruvodceHeslo : public PruvodcePM, public ::testing::WithParamInterface<HesloPripad> {};

TEST_P(PruvodceHeslo, PravidlaHesla) {
    const auto& p = GetParam();
    ASSERT_NO_FATAL_FAILURE(azKHeslu());
    zadej(QString::fromUtf8(p.heslo));
    if (p.opakovani) zadej(QString::fromUtf8(p.opakovani));
    const std::string f = p.fokusPo;
    QWidget* ocekavany = prvek<TSEdit>(*okno, f == "heslo"       ? "EHesloSpravce"
                                              : f == "opakovani" ? "EOpakovaniHesla"
                                                                 : "EInstaluje");
    EXPECT_EQ(fokus(), ocekavany);
    if (f == "heslo") {
        // A refused password or repeat empties both fields, so the user types the pair again from
        // the start.
        EXPECT_EQ(text(prvek<TSEdit>(*okno, "EHesloSpravce")), "");
        EXPECT_EQ(text(prvek<TSEdit>(*okno, "EOpakovaniHesla")), "");
    }
    // No case reaches "Instalovat" or shows a message; the password rules act through the focus
    // alone.
    EXPECT_FALSE(prvek<QPushButton>(*okno, "BInstalovatPM")->isVisible());
    EXPECT_TRUE(zpravy().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Pripady, PruvodceHeslo,
    ::testing::Values(HesloPripad{"SestZnakuKratke", "ABC123", nullptr, "heslo"},
                      HesloPripad{"SedmZnakuStaci", "ABC1234", nullptr, "opakovani"},
                      HesloPripad{"OpakovaniJine", "TAJNEHESLO", "TAJNEHESLX", "heslo"},
                      HesloPripad{"OpakovaniPrazdne", "TAJNEHESLO", "", "heslo"},
                      HesloPripad{"OpakovaniMalymiPismeny", "TajneHeslo", "tajneheslo", "instaluje"},
                      HesloPripad{"PatnactZnaku", "ABCDEFGHIJKLMNOPQR", "ABCDEFGHIJKLMNO", "instaluje"}),
    [](const auto& info) { return std::string(info.param.nazev); });

TEST_F(PruvodcePM, UplnaInstalaceSHeslemDvakrat) {
    ASSERT_NO_FATAL_FAILURE(azKHeslu());
    zadej("tajneheslo");
    EXPECT_EQ(text(prvek<TSEdit>(*okno, "EHesloSpravce")), "TAJNEHESLO");
    EXPECT_EQ(prvek<TSEdit>(*okno, "EHesloSpravce")->echoMode(), QLineEdit::Password);
    zadej("tajneheslo");
    ASSERT_EQ(fokus(), prvek<TSEdit>(*okno, "EInstaluje"));
    // "Jo" is refused without a message: the field is emptied and keeps the focus.
    zadej("Jo");
    EXPECT_EQ(fokus(), prvek<TSEdit>(*okno, "EInstaluje"));
    EXPECT_EQ(text(prvek<TSEdit>(*okno, "EInstaluje")), "");
    zadej("Novák");
    ASSERT_EQ(fokus(), prvek<QPushButton>(*okno, "BInstalovatPM"));
    klavesa(Qt::Key_Return);
    EXPECT_EQ(zpravy(), std::vector<std::string>{"Konec instalace"});
    EXPECT_TRUE(okno->Ukonceno());

    const fs::path prog = disk / "Davor/VXDevod.K1";
    std::string seznam;
    // The access list in the program folder must contain the hash of the uppercase password with
    // the kit's salt, so the lowercase typing was stored as uppercase.
    ASSERT_TRUE(NactiPristupy(prog, nactiKlic(kKliceIni, Klic::Seznamu), seznam));
    EXPECT_NE(seznam.find(HashHesla("TAJNEHESLO", nactiSul(kKliceIni))), std::string::npos);
    EXPECT_EQ(dekodujStanici(ctiBajty(prog / "STANICE.RCD")).Stanice, "07");
    // One full installation leaves two records in MONITOR.RCD; the partial one below adds a third.
    EXPECT_EQ(SouborZaznamu(prog / "MONITOR.RCD", kVelikostMonitoru).pocet(), 2u);

    // Over it, the partial installation is proposed: Enter on the box skips the password.
    spust();
    klavesa(Qt::Key_Return);
    // Over a finished installation the box is shown checked, with the station disabled and kept at
    // "07".
    ASSERT_TRUE(prvek<QCheckBox>(*okno, "CheckBox1")->isVisible());
    EXPECT_TRUE(prvek<QCheckBox>(*okno, "CheckBox1")->isChecked());
    EXPECT_FALSE(prvek<TSEdit>(*okno, "EStanice")->isEnabled());
    EXPECT_EQ(text(prvek<TSEdit>(*okno, "EStanice")), "07");
    ASSERT_EQ(fokus(), prvek<QCheckBox>(*okno, "CheckBox1"));
    // Enter on the checked box skips the password fields and goes to the name of the person
    // installing.
    klavesa(Qt::Key_Return);
    ASSERT_EQ(fokus(), prvek<TSEdit>(*okno, "EInstaluje"));
    zadej("Dvořák");
    ASSERT_EQ(fokus(), prvek<QPushButton>(*okno, "BInstalovatPM"));
    klavesa(Qt::Key_Return);
    EXPECT_TRUE(okno->Ukonceno());
    EXPECT_EQ(SouborZaznamu(prog / "MONITOR.RCD", kVelikostMonitoru).pocet(), 3u);
}

// Over an installation that did not finish (no "setup.log") the partial one is not proposed.
TEST_F(PruvodcePM, NadNedokoncenouInstalaciCastecnaNeniNavrzena) {
    ASSERT_NO_FATAL_FAILURE(instalujCele());
    // Without setup.log the earlier installation counts as unfinished.
    fs::remove(disk / "Davor/VXDevod.K1/setup.log");

    spust();
    klavesa(Qt::Key_Return);
    ASSERT_TRUE(prvek<QCheckBox>(*okno, "CheckBox1")->isVisible());
    // The box is still shown but unchecked, so a full installation with a password is proposed,
    // while the station keeps "07".
    EXPECT_FALSE(prvek<QCheckBox>(*okno, "CheckBox1")->isChecked());
    EXPECT_EQ(text(prvek<TSEdit>(*okno, "EStanice")), "07");
}

TEST_F(PruvodcePM, OdskrtnutaCastecnaBezHeslaNeinstaluje) {
    ASSERT_NO_FATAL_FAILURE(instalujCele());
    const fs::path prog = disk / "Davor/VXDevod.K1";
    const auto pristupy = ctiBajty(prog / "Pristupy.T");

    spust();
    klavesa(Qt::Key_Return);
    ASSERT_EQ(fokus(), prvek<QCheckBox>(*okno, "CheckBox1"));
    // Any other key keeps the box checked.
    pis(" x");
    EXPECT_TRUE(prvek<QCheckBox>(*okno, "CheckBox1")->isChecked());
    klavesa(Qt::Key_Return);
    zadej("Dvořák");
    ASSERT_TRUE(prvek<QPushButton>(*okno, "BInstalovatPM")->isVisible());
    // Unchecked with the mouse: a full installation, which needs the password first.
    QTest::mouseClick(prvek<QCheckBox>(*okno, "CheckBox1"), Qt::LeftButton);
    EXPECT_FALSE(prvek<QCheckBox>(*okno, "CheckBox1")->isChecked());
    // Unchecked means a full installation, which needs a password: the click only sends the focus
    // to the password field.
    QTest::mouseClick(prvek<QPushButton>(*okno, "BInstalovatPM"), Qt::LeftButton);
    zpracuj();
    EXPECT_FALSE(okno->Ukonceno());
    EXPECT_EQ(fokus(), prvek<TSEdit>(*okno, "EHesloSpravce"));
    // Nothing was written: the access file keeps its bytes and MONITOR.RCD still has two records.
    EXPECT_EQ(ctiBajty(prog / "Pristupy.T"), pristupy);
    EXPECT_EQ(SouborZaznamu(prog / "MONITOR.RCD", kVelikostMonitoru).pocet(), 2u);
}

// ---- Uninstaller ----

class OdinstalaceOkno : public PruvodceTest {
protected:
    fs::path cil = d / "Davor";
    void SetUp() override {
        PruvodceTest::SetUp();
        sestavSadu(sada);
        // Two precincts of the same municipality; the second unattended run gives no folder yet is
        // expected to install into `cil`, since the list then shows both.
        nehlidana({"--adresar", cil.string(), "--kolo", "1", "--obec", "500025", "--okrsek", "1"});
        nehlidana({"--kolo", "1", "--obec", "500025", "--okrsek", "2"});
    }
    std::vector<std::string> polozky() const {
        std::vector<std::string> v;
        for (int i = 0; i < prvek<QListWidget>(*okno, "CheckListBox1")->count(); ++i) {
            const auto* p = prvek<QListWidget>(*okno, "CheckListBox1")->item(i);
            // " [x]" marks a checked item, so a list of strings shows names and check states at
            // once.
            v.push_back(p->text().toStdString() + (p->checkState() == Qt::Checked ? " [x]" : ""));
        }
        return v;
    }
};

TEST_F(OdinstalaceOkno, OdebereJedenZeDvouOkrsku) {
    // Started under the uninstaller's name from the install folder, the window shows the list of
    // installed precincts instead of the wizard.
    spust(cil / "Odebrat2023.EXE");
    EXPECT_EQ(okno->windowTitle(), "Davor");
    EXPECT_EQ(prvek<QLabel>(*okno, "Panel1")->text(), "Odebrání programu");
    EXPECT_TRUE(prvek<QWidget>(*okno, "POdinstalace")->isVisible());
    EXPECT_EQ(polozky(), (std::vector<std::string>{"Prezident-Pořízení K1 00001", "Prezident-Pořízení K1 00002"}));
    ASSERT_EQ(fokus(), prvek<QListWidget>(*okno, "CheckListBox1"));
    // Space checks the current item, the first one, since the list has the focus.
    klavesa(Qt::Key_Space);
    EXPECT_EQ(polozky(), (std::vector<std::string>{"Prezident-Pořízení K1 00001 [x]", "Prezident-Pořízení K1 00002"}));
    klavesa(Qt::Key_Tab);
    ASSERT_EQ(fokus(), prvek<QCheckBox>(*okno, "CheckBox2"));
    klavesa(Qt::Key_Tab);
    ASSERT_EQ(fokus(), prvek<QPushButton>(*okno, "BOdebrat"));
    klavesa(Qt::Key_Return);

    // Removing some precincts shows no message and does not end; the list is rebuilt without the
    // removed one and gets the focus back.
    EXPECT_TRUE(zpravy().empty());
    EXPECT_FALSE(okno->Ukonceno());
    EXPECT_EQ(polozky(), std::vector<std::string>{"Prezident-Pořízení K1 00002"});
    // Only precinct 1 loses its data folder and its desktop launcher; precinct 2 keeps both.
    EXPECT_FALSE(fs::exists(cil / "VUVidurE.K1/Data/00001"));
    EXPECT_TRUE(fs::exists(cil / "VUVidurE.K1/Data/00002.01/STANICE.RCD"));
    EXPECT_FALSE(ExistujeOdkaz(uzivatel.Plocha() / "Prezident-Pořízení K1 00001.lnk"));
    EXPECT_TRUE(ExistujeOdkaz(uzivatel.Plocha() / "Prezident-Pořízení K1 00002.lnk"));
    EXPECT_EQ(fokus(), prvek<QListWidget>(*okno, "CheckListBox1"));
}

TEST_F(OdinstalaceOkno, VseOdebereVseAKonci) {
    spust(cil / "Odebrat2023.EXE");
    klavesa(Qt::Key_Space);  // checked by hand …
    klavesa(Qt::Key_Tab);
    klavesa(Qt::Key_Space);  // … "Vše" checks every item …
    EXPECT_EQ(polozky(),
              (std::vector<std::string>{"Prezident-Pořízení K1 00001 [x]", "Prezident-Pořízení K1 00002 [x]"}));
    // Unchecking "Vše" clears every item, the one checked by hand included, so the list's state
    // follows the box.
    klavesa(Qt::Key_Space);  // … and unchecks every item, also the one checked by hand
    EXPECT_EQ(polozky(), (std::vector<std::string>{"Prezident-Pořízení K1 00001", "Prezident-Pořízení K1 00002"}));
    klavesa(Qt::Key_Space);
    klavesa(Qt::Key_Tab);
    // Everything checked: the whole install folder and the menu folder go, with the message of
    // full uninstallation.
    klavesa(Qt::Key_Return);
    EXPECT_TRUE(okno->Ukonceno());
    EXPECT_EQ(zpravy(), std::vector<std::string>{"Byla provedena úplná odinstalce"});
    EXPECT_FALSE(fs::exists(cil));
    EXPECT_FALSE(fs::exists(uzivatel.Nabidka()));
}

// With nothing installed, "Odebrat" ends the program without a message (the copy of the
// uninstaller in the kit folder changes nothing there). An uninstallation that stopped just
// before it deleted its own file, leaving nothing else in the install directory, is finished.
TEST_F(OdinstalaceOkno, PrazdnySeznamKonciBezZpravy) {
    {
        // Removes everything through Odinstalace directly before any window starts, leaving
        // nothing installed.
        Odinstalace o(cil / "Odebrat2023.EXE");
        o.SeznamOdkazu();
        o.OdebratVse(true);
        o.OdeberZaskrtnute({});
    }
    const auto sadaPred = souboryStromu(sada);
    // Started from the kit folder with nothing installed, "Odebrat" ends without a message and the
    // kit is left unchanged.
    spust(sada / "Odebrat2023.EXE");
    EXPECT_EQ(prvek<QListWidget>(*okno, "CheckListBox1")->count(), 0);
    QTest::mouseClick(prvek<QPushButton>(*okno, "BOdebrat"), Qt::LeftButton);
    zpracuj();
    EXPECT_TRUE(okno->Ukonceno());
    EXPECT_TRUE(zpravy().empty());
    EXPECT_EQ(souboryStromu(sada), sadaPred);

    fs::create_directories(cil);
    // An install folder holding only a copy of the program under the uninstaller's name plays the
    // part of an interrupted uninstallation.
    kopirujSoubor(sada / "ZOdozav", cil / "Odebrat2023.EXE");
    spust(cil / "Odebrat2023.EXE");
    EXPECT_EQ(prvek<QListWidget>(*okno, "CheckListBox1")->count(), 0);
    QTest::mouseClick(prvek<QPushButton>(*okno, "BOdebrat"), Qt::LeftButton);
    zpracuj();
    EXPECT_TRUE(okno->Ukonceno());
    // Finishing it shows the full-uninstallation message and removes the folder with the copy.
    EXPECT_EQ(zpravy(), std::vector<std::string>{"Byla provedena úplná odinstalce"});
    EXPECT_FALSE(fs::exists(cil));
}

// ---- The folder dialog itself ----

TEST_F(PruvodceTest, DialogAdresareVraciJenSlozkuMista) {
    const fs::path volby = disk / "volby";
    fs::create_directories(volby);
    // A real QFileDialog is used. The timer fires inside its modal loop, sets the folder and
    // accepts; with no modal dialog it does nothing, and the call would wait.
    auto zvol = [](const fs::path& kam) {
        QTimer::singleShot(100, [kam] {
            auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dlg) return;
            dlg->setDirectory(QString::fromStdString(kam.string()));
            QMetaObject::invokeMethod(dlg, "accept");
        });
    };
    std::string adresar;
    zvol(volby);
    // A folder inside the root place is returned as chosen, with true.
    ASSERT_TRUE(ui::VyberAdresar(nullptr, disk, adresar));
    EXPECT_EQ(fs::path(adresar), volby);

    zvol(d.cesta());  // outside the place
    adresar = "/neexistuje";
    // A folder outside the root place is refused with false.
    EXPECT_FALSE(ui::VyberAdresar(nullptr, disk, adresar));
    EXPECT_EQ(adresar, "");  // a folder that does not exist is not kept

    // Rejecting the dialog counts as Cancel: false, and the folder passed in stays as it was.
    QTimer::singleShot(100, [] {
        if (auto* dlg = QApplication::activeModalWidget()) static_cast<QDialog*>(dlg)->reject();
    });
    adresar = volby.string();
    EXPECT_FALSE(ui::VyberAdresar(nullptr, disk, adresar));
    EXPECT_EQ(fs::path(adresar), volby);
}

}  // namespace
}  // namespace vx::test
