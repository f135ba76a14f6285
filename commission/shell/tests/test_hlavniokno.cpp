/*
 * Tests the main window TVX_menu and the info dialog TZ_Info_F. Most tests build a sample
 * installation in a temporary folder, send every dialog to a TestovaciDialogy recorder, and start
 * the window with FormCreate. They then call the menu handlers directly and check the recorded
 * messages, the result files and the station state read back from disk. A window question takes
 * the answer queued with dalsiOdpoved before the handler runs, so each answer must be queued
 * first. The Okrsek fixture fixes the clock and the random source, so saved results can be
 * compared exactly.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QTimer>

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QTimer>

#include "common/okna/tests/prvek.h"
#include "common/hlasovani.h"
#include "common/soubory.h"
#include "common/tests/pomocne_testu.h"
#include "commission/shell/hlavniokno.h"
#include "commission/shell/info.h"
#include "commission/shell/tests/naplneny_okrsek.h"
#include "common/okna/dialogy.h"
#include "tests/podpora/instalace_ukazky.h"

using namespace vx;
using namespace vx::ui;
namespace fs = std::filesystem;

namespace {

using test::kKlice;

// A fixture installation, a main window started on it, and the dialogs recorded.
struct Okrsek {
    // Members are built in declaration order and destroyed in reverse, so the folder, the dialog
    // recorder and its binding exist before the window is made and outlive it.
    test::DocasnaSlozka d;
    TestovaciDialogy dialogy;
    // Built from dialogs, so it must stay declared after it.
    PouzijDialogy pouzij{dialogy};
    std::string argument;
    // The window keeps working on this precinct object, so it is declared before okno and outlives
    // the window.
    TOkrsek okrsek;
    std::unique_ptr<TVX_menu> okno;

    // The string returned by ukazka::vytvor is both the single start-up argument and the precinct
    // folder name below "data".
    explicit Okrsek(const ukazka::Volby& v = {}) {
        argument = ukazka::vytvor(d.cesta(), kKlice, v);
        okno = std::make_unique<TVX_menu>(okrsek);
        // Both hooks are set before FormCreate so that every later save is stamped with 14.1.2023
        // and the number 4242, as ChecksCommandMovesBetweenEAndO expects.
        okno->Okrsek().Hodiny = [] { return DatumCas{2023, 1, 14, 14, 30, 5}; };
        okno->Okrsek().Nahoda = [](std::int32_t) { return 4242; };
        // EXPECT rather than ASSERT: a failed start is reported, but the constructor still
        // finishes so the test can go on.
        EXPECT_TRUE(okno->FormCreate(d / "VUVidurE", {argument}));
        okno->show();
        test::prvek<QTimer>(*okno, "Timer")->stop();  // the date dialog is tested on its own
        // Lets the events queued by show and the start-up run before the test looks at the
        // widgets.
        QApplication::processEvents();
    }
    fs::path slozka() const { return d / "data" / argument; }

    void vyplnKomisi() { test::vyplnKomisi(okno->Okrsek().Zaznamy().Adr); }
    void ulozVysledek(char stav, bool spravny) { test::ulozVysledek(*okno, stav, spravny); }
    bool existuje(char stav) const {
        // Any state other than 'E' is taken as 'O'.
        return fs::exists(stav == 'E' ? okno->Okrsek().SouborVysledku('E') : okno->Okrsek().SouborVysledku('O'));
    }
};

}  // namespace

// The table shows that for municipality 999997 the dates depend on the precinct as well as the
// round: precinct 83 in round 1 gives "12.01. - 13.01.2023", but 82 gives "13.01. - 14.01.2023".
// For 529303 the round text "x" gives the same days as "1".
TEST(TVX_menu, ElectionDays) {
    struct Pripad {
        std::string obec;
        int okrsek;
        std::string kolo;
        std::string dny;
    };
    const Pripad pripady[] = {
        {"999997", 83, "1", "12.01. - 13.01.2023"}, {"999997", 96, "2", "26.01. - 27.01.2023"},
        {"999997", 82, "1", "13.01. - 14.01.2023"}, {"999997", 97, "2", "27.01. - 28.01.2023"},
        {"529303", 90, "1", "13.01. - 14.01.2023"}, {"529303", 90, "x", "13.01. - 14.01.2023"},
    };
    for (const auto& p : pripady) {
        TStanice s;
        s.Obec = p.obec;
        s.Okrsek = p.okrsek;
        s.Kolo = koloZTextu(p.kolo);
        // On failure the message names the municipality and precinct of the case.
        EXPECT_EQ(dnyVoleb(s), p.dny) << p.obec << " " << p.okrsek;
    }
}

// No fixture here, because FormCreate must fail. With no argument the program warns that it must
// be started from its icon. With an argument but no installation it reports the missing
// configuration file. Both calls return false, and each leaves exactly one message.
TEST(TVX_menu, StartUpMessagesEndTheProgram) {
    test::DocasnaSlozka d;
    TestovaciDialogy dialogy;
    PouzijDialogy pouzij(dialogy);
    TOkrsek okrsek;
    TVX_menu okno(okrsek);
    EXPECT_FALSE(okno.FormCreate(d / "VUVidurE", {}));
    EXPECT_FALSE(okno.FormCreate(d / "VUVidurE", {"1.01"}));
    ASSERT_EQ(dialogy.zobrazene().size(), 2u);
    EXPECT_EQ(dialogy.zobrazene()[0], (Zprava{"Program je nutno pouštět ikonou na ploše nebo z nabídky Start!",
                                              "Spuštění aplikace", Ikona::Varovani, Tlacitka::OK}));
    EXPECT_EQ(dialogy.zobrazene()[1].text,
              "Nenalezen konfigurační soubor!!!\r\rProgram bude ukončen - proveďte novou instalaci!!!");
    EXPECT_EQ(dialogy.zobrazene()[1].ikona, Ikona::Varovani);
}

// An ordinary precinct shows the municipality code and its 40-character name, separated by two
// spaces. The font menu is hidden and the without-diacritics command is disabled. The candidates
// and the error catalogue are loaded without any dialog, and catalogue entry 14 has its short
// text.
TEST(TVX_menu, StatusLineOfOrdinaryPrecinct) {
    Okrsek o({.zvlastni = false, .kolo = "1", .nazev = std::string(40, 'N'), .okrsek = 2});
    const auto& w = *o.okno;
    EXPECT_EQ(test::prvek<QLabel>(w, "StatusObec_Lbl")->text(), QStringLiteral("Obec: 529303  ") + QString(40, 'N'));
    EXPECT_EQ(test::prvek<QLabel>(w, "StatusOkrsek_Lbl")->text(), "Okrsek: 2");
    EXPECT_EQ(test::prvek<QLabel>(w, "StatusKolo_Lbl")->text(), "Kolo: 1");
    EXPECT_FALSE(test::prvek<QMenu>(w, "NastaveniFontu_MI")->menuAction()->isVisible());
    EXPECT_FALSE(test::prvek<QAction>(w, "BezHacku_MI")->isEnabled());
    EXPECT_EQ(w.Okrsek().DnyVoleb(), "13.01. - 14.01.2023");
    EXPECT_TRUE(o.dialogy.zobrazene().empty());
    EXPECT_EQ(w.Okrsek().Zaznamy().Kandidati[0].Prijmeni, "Zelená");
    EXPECT_EQ(w.Okrsek().Zaznamy().CiselnikChyb.NajdiChybu(14).ZkrText,
              "Součet hlasů kandidátů nesouhlasí s platnými hlasy");
}

// A special precinct with an empty name shows only the municipality code. The precinct label
// carries the precinct name, and the geometry checks pin where the labels sit. The
// without-diacritics command is enabled, and round 2 of precinct 83 gives the same days as the
// ElectionDays table.
TEST(TVX_menu, StatusLineOfSpecialPrecinct) {
    Okrsek o({.zvlastni = true, .kolo = "2", .nazev = "", .okrsek = 83});
    const auto& w = *o.okno;
    EXPECT_EQ(test::prvek<QLabel>(w, "StatusObec_Lbl")->text(), "Obec: 999997");
    EXPECT_EQ(test::prvek<QLabel>(w, "StatusObec_Lbl")->width(), 120);
    EXPECT_EQ(test::prvek<QLabel>(w, "StatusOkrsek_Lbl")->text(), "Okrsek: 83 - Lublaň");
    EXPECT_EQ(test::prvek<QLabel>(w, "StatusOkrsek_Lbl")->x(), 125);
    EXPECT_EQ(test::prvek<QLabel>(w, "StatusOkrsek_Lbl")->width(), 232);
    EXPECT_EQ(test::prvek<QLabel>(w, "StatusKolo_Lbl")->text(), "Kolo: 2");
    EXPECT_TRUE(test::prvek<QAction>(w, "BezHacku_MI")->isEnabled());
    EXPECT_EQ(w.Okrsek().DnyVoleb(), "26.01. - 27.01.2023");
}

// The error catalogue is removed before the window starts. FormCreate still succeeds, shows one
// message naming the file, and completes the status line.
TEST(TVX_menu, MissingCatalogueIsReportedAndWindowStays) {
    test::DocasnaSlozka d;
    TestovaciDialogy dialogy;
    PouzijDialogy pouzij(dialogy);
    const std::string arg = ukazka::vytvor(d.cesta(), kKlice);
    fs::remove(d / "CISCHYB.RCD");
    TOkrsek okrsek;
    TVX_menu okno(okrsek);
    ASSERT_TRUE(okno.FormCreate(d / "VUVidurE", {arg}));
    okno.show();
    test::prvek<QTimer>(okno, "Timer")->stop();
    ASSERT_EQ(dialogy.zobrazene().size(), 1u);
    EXPECT_NE(dialogy.zobrazene()[0].text.find("CISCHYB.RCD"), std::string::npos);
    EXPECT_TRUE(okno.isVisible());
    EXPECT_EQ(test::prvek<QLabel>(okno, "StatusOkrsek_Lbl")->text(), "Okrsek: 2");  // the rest of the start-up ran
}

TEST(TVX_menu, ChecksCommandMovesBetweenEAndO) {
    Okrsek o;
    o.vyplnKomisi();
    // Only an "E" file whose data now pass: it becomes an "O" file.
    o.ulozVysledek('E', true);
    // Checks on a passing "E" file move it to "O". The station is marked entered in memory and on
    // disk.
    o.okno->Kontroly_MIClick();
    EXPECT_FALSE(o.okno->Okrsek().Zaznamy().JsouChyby) << o.okno->Okrsek().Zaznamy().Vysledek.SeznamChyb;
    EXPECT_TRUE(o.existuje('O'));
    EXPECT_FALSE(o.existuje('E'));
    EXPECT_TRUE(o.okno->Okrsek().KontrolyOK());
    EXPECT_EQ(o.okno->Okrsek().Zaznamy().Stanice.Stav, StavStanice::Porizeno);
    EXPECT_EQ(NactiStanici(o.okno->Okrsek().Zaznamy().Adr).Stav, StavStanice::Porizeno);

    // An "O" file whose data now fail: it becomes an "E" file.
    o.ulozVysledek('O', false);
    // Checks on a failing "O" file move it to "E". KontrolyOK and ExportOK both turn false, and
    // the error list cites error 14.
    o.okno->Kontroly_MIClick();
    EXPECT_TRUE(o.okno->Okrsek().Zaznamy().JsouChyby);
    EXPECT_FALSE(o.okno->Okrsek().KontrolyOK());
    EXPECT_FALSE(o.okno->Okrsek().ExportOK());
    EXPECT_TRUE(o.existuje('E'));
    EXPECT_FALSE(o.existuje('O'));
    EXPECT_NE(o.okno->Okrsek().Zaznamy().Vysledek.SeznamChyb.find("14"), std::string::npos);
    // Reads the saved "E" file back to confirm it carries the fixed clock date and random number.
    TVysledek ulozeny;
    NactiVysledek(o.okno->Okrsek().Zaznamy().Adr, o.okno->Okrsek().Zaznamy().Stanice,
                  identOkrsku(o.okno->Okrsek().Zaznamy().Stanice), 'E', ulozeny);
    EXPECT_EQ(ulozeny.DatumVypoctu, "20230114");
    EXPECT_EQ(ulozeny.NahodneCislo, 4242);
    // Neither check run shows a dialog, whether it passes or fails.
    EXPECT_TRUE(o.dialogy.zobrazene().empty());
}

TEST(TVX_menu, ChecksWithoutDataSaySo) {
    Okrsek o;
    // No result file exists yet, so the command only warns and records no state.
    o.okno->Kontroly_MIClick();
    ASSERT_EQ(o.dialogy.zobrazene().size(), 1u);
    EXPECT_EQ(o.dialogy.zobrazene()[0], (Zprava{"Data nejsou pořízena!", "Kontrola dat", Ikona::Varovani}));
    EXPECT_FALSE(o.okno->Okrsek().DataOK());
    EXPECT_EQ(NactiStanici(o.okno->Okrsek().Zaznamy().Adr).Stav, StavStanice::Zadny);  // nothing recorded
}

TEST(TVX_menu, DamagedResultFileIsReportedNotCrashing) {
    Okrsek o;
    // Two garbage bytes and a line end stand in for the "O" result file.
    test::zapisBajty(o.okno->Okrsek().SouborVysledku('O'), {'x', 'y', '\r', '\n'});
    o.okno->Kontroly_MIClick();
    ASSERT_EQ(o.dialogy.zobrazene().size(), 1u);
    EXPECT_EQ(o.dialogy.zobrazene()[0].titulek, "Kontrola dat");
    EXPECT_EQ(o.dialogy.zobrazene()[0].ikona, Ikona::Chyba);
    EXPECT_NE(o.dialogy.zobrazene()[0].text.find(o.okno->Okrsek().SouborVysledku('O').filename().string()),
              std::string::npos);
    // The command shows an error naming the damaged file but does not delete it.
    EXPECT_TRUE(fs::exists(o.okno->Okrsek().SouborVysledku('O')));  // the file stays for a later look
}

TEST(TVX_menu, ExportedPrecinctAsksBeforeReopening) {
    Okrsek o;
    o.vyplnKomisi();
    o.ulozVysledek('O', true);
    ZapisStav(o.okno->Okrsek().Zaznamy().Adr, o.okno->Okrsek().Zaznamy().Stanice, StavStanice::Exportovano);

    // Once the precinct is marked exported, the checks ask first. "Ne" leaves the state alone,
    // while "Ano" runs the checks and sets it back to entered.
    o.dialogy.dalsiOdpoved(Odpoved::Ne);
    o.okno->Kontroly_MIClick();
    ASSERT_EQ(o.dialogy.zobrazene().size(), 1u);
    EXPECT_EQ(o.dialogy.zobrazene()[0].text,
              "Data okrsku byla již vyexportována.\rV případě opakovaných kontrol budete muset zopakovat export dat i "
              "tisk zápisu.\rChcete opravdu znovu zkontrolovat data?");
    EXPECT_EQ(o.dialogy.zobrazene()[0].titulek, "Vstup dat za okrsek");
    EXPECT_EQ(o.dialogy.zobrazene()[0].tlacitka, Tlacitka::AnoNe);
    EXPECT_EQ(NactiStanici(o.okno->Okrsek().Zaznamy().Adr).Stav, StavStanice::Exportovano);  // No: nothing happened

    o.dialogy.vycisti();
    o.dialogy.dalsiOdpoved(Odpoved::Ano);
    o.okno->Kontroly_MIClick();
    EXPECT_EQ(NactiStanici(o.okno->Okrsek().Zaznamy().Adr).Stav, StavStanice::Porizeno);

    // the entry command asks its own question
    ZapisStav(o.okno->Okrsek().Zaznamy().Adr, o.okno->Okrsek().Zaznamy().Stanice, StavStanice::Exportovano);
    o.dialogy.vycisti();
    int otevreno = 0;
    // Counts how often the entry window would open. It opens only after "Ano", and both answers
    // still leave their question on record.
    o.okno->ZapojPorizeniDat([&] { ++otevreno; });
    o.dialogy.dalsiOdpoved(Odpoved::Ne);
    o.okno->PorizeniDat_MIClick();
    o.dialogy.dalsiOdpoved(Odpoved::Ano);
    o.okno->PorizeniDat_MIClick();
    ASSERT_EQ(o.dialogy.zobrazene().size(), 2u);
    EXPECT_NE(o.dialogy.zobrazene()[0].text.find("Chcete opravdu znovu upravovat data?"), std::string::npos);
    EXPECT_EQ(otevreno, 1);
}

TEST(TVX_menu, DeletingEnteredData) {
    Okrsek o;
    // With nothing entered, the command only informs.
    o.okno->ZrusitData_MIClick();
    ASSERT_EQ(o.dialogy.zobrazene().size(), 1u);
    EXPECT_EQ(o.dialogy.zobrazene()[0], (Zprava{"Data nejsou pořízena!", "Rušení dat", Ikona::Informace}));

    o.vyplnKomisi();
    o.ulozVysledek('O', true);
    o.ulozVysledek('E', true);  // both files: the "O" file goes first
    ZapisStav(o.okno->Okrsek().Zaznamy().Adr, o.okno->Okrsek().Zaznamy().Stanice, StavStanice::Exportovano);
    o.dialogy.vycisti();
    // The first call is refused with "Ne". The second is answered "Ano" and removes only the "O"
    // file, so the "E" file stays. After vycisti the record holds the two questions and the final
    // notice.
    o.dialogy.dalsiOdpoved(Odpoved::Ne);
    o.okno->ZrusitData_MIClick();
    EXPECT_TRUE(o.existuje('O'));
    o.dialogy.dalsiOdpoved(Odpoved::Ano);
    o.okno->ZrusitData_MIClick();
    EXPECT_FALSE(o.existuje('O'));
    EXPECT_TRUE(o.existuje('E'));
    ASSERT_EQ(o.dialogy.zobrazene().size(), 3u);
    EXPECT_EQ(o.dialogy.zobrazene()[1].text, "Opravdu chcete zrušit pořízená data?");
    EXPECT_EQ(o.dialogy.zobrazene()[2], (Zprava{"Data jsou zrušena.", "Rušení dat", Ikona::Informace}));
    // the voting record, the member list and the state stay
    EXPECT_TRUE(fs::exists(o.slozka() / "HLASO.RCD"));
    EXPECT_TRUE(fs::exists(o.slozka() / "KOMISE.RCD"));
    // Deleting data does not reset the exported state.
    EXPECT_EQ(NactiStanici(o.okno->Okrsek().Zaznamy().Adr).Stav, StavStanice::Exportovano);
}

TEST(TVX_menu, WithoutDiacriticsTogglesAndCloseAsks) {
    Okrsek o({.zvlastni = true, .kolo = "1", .nazev = "", .okrsek = 2});
    // Toggling by handler and by menu trigger both flip SHacky and the check mark.
    o.okno->BezHacku_MIClick();
    EXPECT_FALSE(o.okno->SHacky());
    EXPECT_TRUE(test::prvek<QAction>(*o.okno, "BezHacku_MI")->isChecked());
    test::prvek<QAction>(*o.okno, "BezHacku_MI")->trigger();  // through the menu as a user would
    EXPECT_TRUE(o.okno->SHacky());
    EXPECT_FALSE(test::prvek<QAction>(*o.okno, "BezHacku_MI")->isChecked());

    // Closing asks first: "Ne" keeps the window shown, and "Ano" hides it.
    o.dialogy.dalsiOdpoved(Odpoved::Ne);
    o.okno->Konec_MIClick();
    EXPECT_TRUE(o.okno->isVisible());
    ASSERT_EQ(o.dialogy.zobrazene().size(), 1u);
    EXPECT_EQ(o.dialogy.zobrazene()[0],
              (Zprava{"Opravdu ukončit program?", "Ukončení programu", Ikona::Otazka, Tlacitka::AnoNe}));
    o.dialogy.dalsiOdpoved(Odpoved::Ano);
    o.okno->Konec_MIClick();
    EXPECT_FALSE(o.okno->isVisible());
}

TEST(TVX_menu, CommandsWithoutTheirWindowAreDisabled) {
    Okrsek o;
    // The entry and export commands stay disabled until a handler is connected. Connecting export
    // enables its command.
    EXPECT_FALSE(test::prvek<QAction>(*o.okno, "PorizeniDat_MI")->isEnabled());
    EXPECT_FALSE(test::prvek<QAction>(*o.okno, "ExportTisk_MI")->isEnabled());
    o.okno->ZapojExportTisk([](DuvodExportu) {});
    EXPECT_TRUE(test::prvek<QAction>(*o.okno, "ExportTisk_MI")->isEnabled());
    EXPECT_EQ(test::prvek<QAction>(*o.okno, "Kontroly_MI")->shortcut(), QKeySequence(Qt::Key_F3));
    // The data values on the actions are compared as they stand.
    EXPECT_EQ(test::prvek<QAction>(*o.okno, "Kontroly_MI")->data().toInt(), 60);
    EXPECT_EQ(test::prvek<QAction>(*o.okno, "ExportTisk_MI")->data().toInt(), 80);
}

// Made as small as the window manager lets it: every text and the button stay whole inside.
TEST(TZ_Info_F, ShrinksNoFurtherThanItsContent) {
    TZ_Info_F d;
    // A fixed clock keeps the label texts, and so the minimum size, the same on every run.
    d.Hodiny = [] { return QDateTime(QDate(2023, 1, 13), QTime(23, 59)); };
    d.show();
    // A size far below the content is asked for. The window manager holds it at 542×221, and at
    // that size each child must still fit and each label's text must fit its width.
    d.resize(100, 50);
    QApplication::processEvents();
    EXPECT_EQ(d.size(), QSize(542, 221));
    for (QWidget* w : d.findChildren<QWidget*>()) {
        EXPECT_TRUE(d.rect().contains(w->geometry())) << w->metaObject()->className();
        if (auto* l = qobject_cast<QLabel*>(w)) {
            EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), l->width()) << l->text().toStdString();
        }
    }
    // Growing is not limited, so the size is applied exactly.
    d.resize(700, 300);  // larger is allowed
    EXPECT_EQ(d.size(), QSize(700, 300));
    d.close();
}

TEST(TZ_Info_F, FollowsTheClockPastMidnight) {
    TZ_Info_F d;
    QDateTime t(QDate(2023, 1, 13), QTime(23, 59, 59));
    // The clock reads t by reference, so moving t changes what the dialog sees next.
    d.Hodiny = [&] { return t; };
    d.show();
    EXPECT_EQ(d.Datum_LBL->text(), "13.01.2023");
    EXPECT_EQ(d.Cas_LBL->text(), "23:59");
    EXPECT_TRUE(d.datumCasTimer->isActive());
    t = t.addSecs(1);
    // Calling the timer slot directly, one second after 23:59:59, rolls both the date and the time
    // over to 14.01.2023 00:00.
    d.datumCasTimerTimer();
    EXPECT_EQ(d.Datum_LBL->text(), "14.01.2023");
    EXPECT_EQ(d.Cas_LBL->text(), "00:00");
    d.close();  // the title-bar button
    // Closing the dialog stops its timer.
    EXPECT_FALSE(d.datumCasTimer->isActive());
}
