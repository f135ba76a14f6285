// The entry window offscreen: its controls, the navigation between pages, the field rules
// with their deferred messages, the saves and the close question.
#include <gtest/gtest.h>

#include <QAction>
#include <QRadioButton>
#include <QTabBar>

#include "common/okna/tests/prvek.h"
#include "commission/entry/tests/okno.h"

using namespace vx;
using namespace vx::ui;
using vx::test::OknoVstupu;
namespace fs = std::filesystem;

namespace {

// Turns a field name into a gtest parameter name, which may hold only letters, digits and
// underscores. Every other byte becomes '_', and each byte of a multibyte UTF-8 letter is replaced
// separately. The cast to unsigned char keeps isalnum defined for bytes above 127.
std::string jmenoPripadu(std::string s) {
    for (char& c : s)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return s;
}

// ---- The controls ----

struct PripadPole {
    // Object name looked up with findChild; a name with no match fails the case.
    const char* jmeno;
    // Page index 0 to 3, as strankaPole reports it.
    int stranka;
    int maxDelka;
    bool cislo;  // digits only
    // Expected isEnabled right after opening.
    bool povoleno;
    // Read-only yet enabled, as R_EdKolo and R_EdT1PoslKand are.
    bool jenCteni;
};

// Lets gtest print a parameter by its field name instead of its raw bytes.
void PrintTo(const PripadPole& p, std::ostream* os) { *os << p.jmeno; }

// Names ending in _Z are page-0 copies of the page-1 header fields with the same stem, and both
// copies are disabled. The lengths are maxLength values: 5 for times, 23 for day fields, 35 for
// the recorder and 200 for reasons and other members.
const PripadPole kPole[] = {
    {"R_EdObec_Z", 0, 6, true, false, false},        {"R_EdOkrsek_Z", 0, 5, true, false, false},
    {"R_EdT1KC_1_Z", 0, 1, true, false, false},      {"R_SEdZahajeno1", 0, 5, false, true, false},
    {"R_SEdUkonceno1", 0, 5, false, true, false},    {"R_SEdZahajeno2", 0, 5, false, true, false},
    {"R_SEdUkonceno2", 0, 5, false, true, false},    {"R_SEDOdrocenoD", 0, 23, false, true, false},
    {"R_SEdOdrocenoH", 0, 2, true, true, false},     {"R_SEdOdrocenoM", 0, 2, true, true, false},
    {"R_SEdDuvodOdroc", 0, 200, false, true, false}, {"R_SEdProdlouzD", 0, 23, false, true, false},
    {"R_SEdProdlouzH", 0, 2, true, true, false},     {"R_SEdProdlouzM", 0, 2, true, true, false},
    {"R_SEdDuvodProdl", 0, 200, false, true, false}, {"R_SEdPrerusD", 0, 23, false, true, false},
    {"R_SEdPrerusOd", 0, 5, false, true, false},     {"R_SEdPrerusDo", 0, 5, false, true, false},
    {"R_SEdDuvodPrer", 0, 200, false, true, false},  {"R_SEdStizListu", 0, 2, true, true, false},
    {"R_EdObec", 1, 6, true, false, false},          {"R_EdOkrsek", 1, 5, true, false, false},
    {"R_EdT1KC_1", 1, 1, true, false, false},        {"R_EdKolo", 1, 1, true, true, true},
    {"R_EdZapsOsoby", 1, 5, true, true, false},      {"R_EdVydObalky", 1, 4, true, true, false},
    {"R_EdOdevzdObalky", 1, 4, true, true, false},   {"R_EdPlatneHlasy", 1, 4, true, true, false},
    {"R_EdT1KC_2", 1, 6, true, false, false},        {"R_EdT1KC_3", 2, 8, true, false, false},
    {"R_EdT1KC_4", 2, 8, true, false, false},        {"R_EdT1PoslKand", 2, 2, true, true, true},
    {"R_SEdClenuOVKC", 3, 2, true, true, false},     {"R_SEdClenuOVKP", 3, 2, true, true, false},
    {"R_SEdZapisovat", 3, 35, false, true, false},   {"R_SEdPoverPred", 3, 200, false, true, false},
    {"R_SEdOstatni", 3, 200, false, true, false},
};

class Pole : public ::testing::TestWithParam<PripadPole> {};

TEST_P(Pole, KindLengthAndState) {
    const auto& p = GetParam();
    OknoVstupu o;
    o.otevri();
    auto* e = o.okno->findChild<TSEdit*>(QString::fromLatin1(p.jmeno));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(o.okno->strankaPole(e), p.stranka);
    EXPECT_EQ(e->maxLength(), p.maxDelka);
    EXPECT_EQ(e->ValueType(), p.cislo ? TValueType::vtNumber : TValueType::vtString);
    EXPECT_EQ(e->isEnabled(), p.povoleno);
    EXPECT_EQ(e->isReadOnly(), p.jenCteni);
    EXPECT_FALSE(e->isHidden());
    EXPECT_FALSE(e->accessibleName().isEmpty());
    // the text fields of pages 0 and 3 are borderless Arial, the number fields right-aligned Courier
    const bool textove = p.stranka == 0 || p.stranka == 3;
    // The _Z copies sit on page 0 but are drawn like number fields, so the substring test sends
    // them to the right-aligned branch. No other name in kPole contains _Z.
    if (textove && std::string(p.jmeno).find("_Z") == std::string::npos) {
        EXPECT_FALSE(e->hasFrame());
        EXPECT_EQ(e->Alignment(), TAlignment::taLeftJustify);
        EXPECT_EQ(e->font().family(), "Arial");
        EXPECT_EQ(e->font().pixelSize(), 12);
    } else {
        EXPECT_EQ(e->Alignment(), TAlignment::taRightJustify);
        EXPECT_EQ(e->font().family(), "Courier New");
    }
}

// Case names come from jmenoPripadu, so R_EdT1KC_1_Z appears unchanged.
INSTANTIATE_TEST_SUITE_P(Okno, Pole, ::testing::ValuesIn(kPole),
                         [](const auto& i) { return jmenoPripadu(i.param.jmeno); });

TEST(TR_Vstupni_Form, WindowPagesAndMenu) {
    OknoVstupu o;
    o.otevri();
    auto& w = *o.okno;
    EXPECT_EQ(w.windowTitle(),
              "Vstup dat za okrsek - Volba prezidenta republiky - pořízení dat okrskovými volebními komisemi");
    // Fixed size in pixels of the offscreen window. HelpContext 40 is also what F1 reports in the
    // next test.
    EXPECT_EQ(w.size(), QSize(714, 564));
    EXPECT_EQ(w.HelpContext, 40);
    ASSERT_EQ(test::prvek<QTabWidget>(w, "R_TN_T1")->count(), 4);
    EXPECT_EQ(test::prvek<QTabWidget>(w, "R_TN_T1")->tabText(0), "T/1 - odd. I");
    EXPECT_EQ(test::prvek<QTabWidget>(w, "R_TN_T1")->tabText(1), "T/1 - odd. II");
    EXPECT_EQ(test::prvek<QTabWidget>(w, "R_TN_T1")->tabText(2), "T/1 - odd. II pokračování");
    EXPECT_EQ(test::prvek<QTabWidget>(w, "R_TN_T1")->tabText(3), "T/1 - odd. III");
    EXPECT_EQ(test::prvek<QAction>(w, "PageDownMI")->shortcut(), QKeySequence(Qt::Key_PageDown));
    EXPECT_EQ(test::prvek<QAction>(w, "PageUpMI")->shortcut(), QKeySequence(Qt::Key_PageUp));
    EXPECT_EQ(test::prvek<QAction>(w, "KCisloMI1")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Return));
    EXPECT_EQ(test::prvek<QAction>(w, "UlozitMI")->shortcut(), QKeySequence(Qt::Key_F2));
    EXPECT_TRUE(test::prvek<QAction>(w, "UlozitMI")->isEnabled());
    EXPECT_EQ(test::prvek<QPushButton>(w, "Dalsi_Btn")->text(), "Pokračovat");
    EXPECT_EQ(test::prvek<QPushButton>(w, "Dalsi2_Btn")->text(), "Pokračovat");
    EXPECT_EQ(test::prvek<QPushButton>(w, "zrusitBtn")->text(), "Zrušit");
    EXPECT_EQ(test::prvek<QPushButton>(w, "UlozitOkrBtn")->text(), "Uložit");
    // Of the two save buttons, only UlozitOkrBtn is shown.
    EXPECT_TRUE(test::prvek<QPushButton>(w, "ulozitBtn")->isHidden());
    // Opening shows page 0 with the focus on its first time field.
    EXPECT_EQ(o.stranka(), 0);
    EXPECT_EQ(o.jmenoFokusu(), "R_SEdZahajeno1");
    // what was loaded
    EXPECT_EQ(test::prvek<TSEdit>(w, "R_EdObec")->text(), "529303");
    EXPECT_EQ(test::prvek<TSEdit>(w, "R_EdOkrsek_Z")->text(), "2");
    EXPECT_EQ(test::prvek<TSEdit>(w, "R_EdKolo")->text(), "1");
    // The first check number is computed from the loaded result, so the test derives it with
    // SpoctiT1KC1 instead of fixing a number.
    EXPECT_EQ(test::prvek<TSEdit>(w, "R_EdT1KC_1")->text(), QString::number(SpoctiT1KC1(o.o.k.Vysledek)));
    EXPECT_EQ(test::prvek<QLabel>(w, "R_LabNazevObce")->text(), "Dolní Lhota");
    EXPECT_EQ(test::prvek<QLabel>(w, "R_LabNazevObce_Z")->text(), "Dolní Lhota");
    EXPECT_EQ(test::prvek<TSEdit>(w, "R_SEdDatumVoleb")->text(), "13.01. - 14.01.2023");
    EXPECT_TRUE(test::prvek<QRadioButton>(w, "R_OdrocNRB")->isChecked());
    EXPECT_TRUE(test::prvek<QRadioButton>(w, "R_SchrankaNRB")->isChecked());
    // Row 0 of the member grid is the header, and one empty row follows it when no members are
    // loaded.
    EXPECT_EQ(test::prvek<TJmenaGrid>(w, "R_JmenaKomise_SG")->RowCount(), 2);
    EXPECT_EQ(test::prvek<TJmenaGrid>(w, "R_JmenaKomise_SG")->Cells(0, 0), "Poř.");
    EXPECT_EQ(test::prvek<TJmenaGrid>(w, "R_JmenaKomise_SG")->Cells(1, 0), "Jméno a příjmení");
}

TEST(TR_Vstupni_Form, F1OpensTheHelpOfTheEntryWindow) {
    OknoVstupu o;
    o.otevri();
    // F1 on page 1 still reports the window's help context 40 and leaves the page as it is.
    o.klavesa(Qt::Key_PageDown);
    o.klavesa(Qt::Key_F1);
    EXPECT_EQ(o.napoveda, 40);
    EXPECT_EQ(o.stranka(), 1);
}

TEST(TR_Vstupni_Form, CandidateRowsAtTheirPlaces) {
    OknoVstupu o;
    o.otevri();
    auto& w = *o.okno;
    // Rows 1 to 22 fill two columns of 11, spaced 28 pixels apart from top 35, with the second
    // column 356 pixels to the right. Row 12: (12-1)%11 = 0 gives top 35 and (12-1)/11 = 1 gives
    // x0 356, so its vote field sits at 606,35 with size 40x23. Row 11 has top 35+280 = 315 in the
    // first column.
    for (int k = 1; k <= 22; ++k) {
        const auto i = static_cast<std::size_t>(k);
        const int top = 35 + 28 * ((k - 1) % 11);
        const int x0 = 356 * ((k - 1) / 11);
        EXPECT_EQ(test::prvek<QLabel>(w, QStringLiteral("R_LabCislo%1").arg(i))->pos(), QPoint(x0 + 5, top + 4)) << k;
        EXPECT_EQ(test::prvek<QLabel>(w, QStringLiteral("R_LabJmeno%1").arg(i))->pos(), QPoint(x0 + 28, top + 4)) << k;
        EXPECT_EQ(test::prvek<TSEdit>(w, QStringLiteral("R_EdHlasy%1").arg(i))->geometry(),
                  QRect(x0 + 250, top, 40, 23))
            << k;
        EXPECT_EQ(test::prvek<QLabel>(w, QStringLiteral("R_LabSoucin%1").arg(i))->pos(), QPoint(x0 + 300, top + 4))
            << k;
        // arg(k, 2) pads to two characters, so row 1 reads ' 1.' and row 10 reads '10.'.
        EXPECT_EQ(test::prvek<QLabel>(w, QStringLiteral("R_LabCislo%1").arg(i))->text(),
                  QStringLiteral("%1.").arg(k, 2));
        EXPECT_EQ(test::prvek<TSEdit>(w, QStringLiteral("R_EdHlasy%1").arg(i))->maxLength(), 4);
        // The Tag property carries the row number.
        EXPECT_EQ(test::prvek<TSEdit>(w, QStringLiteral("R_EdHlasy%1").arg(i))->property("Tag").toInt(), k);
        EXPECT_EQ(test::prvek<TSEdit>(w, QStringLiteral("R_EdHlasy%1").arg(i))->parentWidget(),
                  test::prvek<QWidget>(w, "R_PanVstupT1_2"));
        EXPECT_EQ(test::prvek<TSEdit>(w, QStringLiteral("R_EdHlasy%1").arg(i))->isEnabled(), k <= 9)
            << k;  // the made-up list has 9 candidates
    }
    EXPECT_EQ(test::prvek<QLabel>(w, QStringLiteral("R_LabJmeno%1").arg(1))->text(), "A.Zelená");
    // Rows after the ninth candidate show dashes in place of the name and the product.
    EXPECT_EQ(test::prvek<QLabel>(w, QStringLiteral("R_LabJmeno%1").arg(10))->text(), "---------------------------");
    EXPECT_EQ(test::prvek<QLabel>(w, QStringLiteral("R_LabSoucin%1").arg(10))->text(), "-----");
    // A product starts as 0, right-aligned in five characters.
    EXPECT_EQ(test::prvek<QLabel>(w, QStringLiteral("R_LabSoucin%1").arg(1))->text(), "    0");
    EXPECT_EQ(test::prvek<QLabel>(w, QStringLiteral("R_LabJmeno%1").arg(21))->text(), "---------------------------");
    // minCKAND and maxCKAND bound the rows that have a standing candidate.
    EXPECT_EQ(w.minCKAND, 1);
    EXPECT_EQ(w.maxCKAND, 9);
    // tab order: the vote fields in candidate order, then the last candidate number
    EXPECT_EQ(test::prvek<TSEdit>(w, QStringLiteral("R_EdHlasy%1").arg(1))->nextInFocusChain(),
              test::prvek<TSEdit>(w, QStringLiteral("R_EdHlasy%1").arg(2)));
    // After the last vote field the chain goes to R_EdT1KC_3, even though rows 10 to 22 are
    // disabled.
    EXPECT_EQ(test::prvek<TSEdit>(w, QStringLiteral("R_EdHlasy%1").arg(22))->nextInFocusChain(),
              test::prvek<TSEdit>(w, "R_EdT1KC_3"));
    EXPECT_EQ(test::prvek<TSEdit>(w, "R_EdT1KC_4")->nextInFocusChain(), test::prvek<TSEdit>(w, "R_EdT1PoslKand"));
}

TEST(TR_Vstupni_Form, ALongSurnameIsShortenedOnScreenAndKeptInTheTip) {
    OknoVstupu o;
    // Kandidati[1] is the candidate of row 2.
    o.o.k.Kandidati[1].Prijmeni = "Novotná-Wittelsbachová z Dlouhé Vsi";
    o.otevri();
    QLabel* l = test::prvek<QLabel>(*o.okno, QStringLiteral("R_LabJmeno%1").arg(2));
    EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), l->width());
    // The name is shortened with a trailing ellipsis, U+2026, to fit the label's width. The
    // tooltip and the vote field's accessible name keep the full text.
    EXPECT_TRUE(l->text().endsWith(QChar(0x2026)));
    EXPECT_EQ(l->toolTip(), "B.Novotná-Wittelsbachová z Dlouhé Vsi");
    EXPECT_TRUE(test::prvek<TSEdit>(*o.okno, QStringLiteral("R_EdHlasy%1").arg(2))
                    ->accessibleName()
                    .endsWith("B.Novotná-Wittelsbachová z Dlouhé Vsi"));
}

TEST(TR_Vstupni_Form, NoStandingCandidateLeavesPageTwoWithoutFocus) {
    OknoVstupu o;
    // With every candidate's name set to dashes, all 22 rows show dashes and every vote field is
    // disabled.
    for (auto& k : o.o.k.Kandidati) k.Jmeno = "---------------";
    o.otevri();
    o.klavesa(Qt::Key_PageDown);
    o.klavesa(Qt::Key_PageDown);
    ASSERT_EQ(o.stranka(), 2);
    for (int k = 1; k <= 22; ++k) {
        EXPECT_EQ(test::prvek<QLabel>(*o.okno, QStringLiteral("R_LabJmeno%1").arg(static_cast<std::size_t>(k)))->text(),
                  "---------------------------");
        EXPECT_FALSE(
            test::prvek<TSEdit>(*o.okno, QStringLiteral("R_EdHlasy%1").arg(static_cast<std::size_t>(k)))->isEnabled());
    }
    EXPECT_EQ(o.okno->minCKAND, 1);
    // With no enabled field on page 2, the focus stays on the tab bar, and minCKAND still reads 1.
    EXPECT_EQ(o.fokus(), test::prvek<QTabWidget>(*o.okno, "R_TN_T1")->tabBar());
}

// ---- Special precincts ----

struct PripadZvlastni {
    // nazev names the case in the output, zahranici opens an abroad precinct, and cisloPM 999
    // gives the take-over point.
    std::string nazev;
    bool zahranici;
    std::string cisloPM;
};

void PrintTo(const PripadZvlastni& p, std::ostream* os) { *os << p.nazev; }

class Zvlastni : public ::testing::TestWithParam<PripadZvlastni> {};

TEST_P(Zvlastni, CaptionsAndHiddenControls) {
    const auto& p = GetParam();
    OknoVstupu o({.zvlastni = p.zahranici, .kolo = "1", .nazev = "", .okrsek = 2});
    o.o.k.Stanice.CisloPM = p.cisloPM;
    o.otevri();
    auto& w = *o.okno;
    // Captions change for abroad precincts and for CisloPM 999 alike, but only the abroad variant
    // hides controls.
    const bool zvlastni = p.zahranici || p.cisloPM == "999";
    EXPECT_EQ(test::prvek<QLabel>(w, "R_Label5")->text(), zvlastni ? "Název okrsku" : "Název obce");
    EXPECT_EQ(test::prvek<QLabel>(w, "R_Label55")->text(), zvlastni ? "Název okrsku" : "Název obce");
    EXPECT_EQ(test::prvek<QLabel>(w, "R_Label32")->text(),
              zvlastni ? "zvláštní okrskové volební komisi podány stížnosti nebo"
                       : "okrskové volební komisi podány stížnosti nebo ");
    EXPECT_EQ(test::prvek<QLabel>(w, "R_Label59")->text(),
              zvlastni ? "Počet osob zapsaných do výpisu" : "Počet osob zapsaných do výpisů ze stálého");
    EXPECT_EQ(test::prvek<QLabel>(w, "R_Label57")->text(), zvlastni
                                                               ? "ze zvláštního seznamu vedeného zastupitelským úřadem:"
                                                               : "a zvláštního seznamu voličů celkem: ");
    EXPECT_EQ(test::prvek<QLabel>(w, "R_Label61")->text(),
              zvlastni ? "Počet platných hlasů ve zvláštním volebním okrsku celkem:"
                       : "Počet platných hlasů ve volebním okrsku celkem: ");
    EXPECT_EQ(test::prvek<QLabel>(w, "R_Label83")->text(),
              zvlastni ? "členů zvláštní okrskové volební komise je v době vyhotovení zápisu přítomno"
                       : "členů okrskové volební komise je v době vyhotovení zápisu přítomno");
    EXPECT_EQ(test::prvek<QLabel>(w, "R_Label87")->text(),
              zvlastni
                  ? "Jména a příjmení ostatních členů zvláštní okrskové volební komise (přítomných při zpracování "
                    "zápisu):"
                  : "Jména a příjmení ostatních členů okrskové volební komise (přítomných při zpracování zápisu):");
    if (zvlastni) {
        EXPECT_EQ(test::prvek<QLabel>(w, "R_Label57")->x(), 46);
        EXPECT_EQ(test::prvek<TSEdit>(w, "R_SEdClenuOVKP")->x(), 590);
    }
    // the ballot-box sentence keeps its own caption; abroad it is hidden with the delivering member
    EXPECT_EQ(test::prvek<QLabel>(w, "R_Label36")->text(), "použita přenosná volební schránka.");
    // isHidden tests each control's own flag, which does not depend on which page is in front.
    for (QWidget* c : std::initializer_list<QWidget*>{
             test::prvek<QLabel>(w, "R_Label35"), test::prvek<QLabel>(w, "R_Label36"),
             test::prvek<QRadioButton>(w, "R_SchrankaBRB"), test::prvek<QRadioButton>(w, "R_SchrankaNRB"),
             test::prvek<QLabel>(w, "R_Label88"), test::prvek<QLabel>(w, "R_Label89"),
             test::prvek<TSEdit>(w, "R_SEdPoverPred")})
        EXPECT_EQ(c->isHidden(), p.zahranici) << c->objectName().toStdString();
    // The accessible name joins the two caption lines R_Label59 and R_Label57 without their
    // trailing spaces, so it follows the variant.
    EXPECT_EQ(test::prvek<TSEdit>(w, "R_EdZapsOsoby")->accessibleName().toStdString(),
              zvlastni ? "Počet osob zapsaných do výpisu ze zvláštního seznamu vedeného zastupitelským úřadem"
                       : "Počet osob zapsaných do výpisů ze stálého a zvláštního seznamu voličů celkem");
}

// Ordinary, abroad and take-over point 999 variants, each named by nazev in the test output.
INSTANTIATE_TEST_SUITE_P(Okno, Zvlastni,
                         ::testing::Values(PripadZvlastni{"ordinary", false, "000"},
                                           PripadZvlastni{"abroad_999997", true, "000"},
                                           PripadZvlastni{"take_over_point_999", false, "999"}),
                         [](const auto& i) { return i.param.nazev; });

// ---- Navigation ----

TEST(Navigace, PageDownAndUpWrapAround) {
    OknoVstupu o;
    o.otevri();
    const char* prvni[] = {"R_SEdZahajeno1", "R_EdZapsOsoby", "R_EdHlasy1", "R_SEdClenuOVKC"};
    // Four presses from page 0 visit pages 1, 2, 3 and then 0 again, as i % 4 gives. prvni is
    // indexed by page, so the focus is checked on each page's first field.
    for (int i = 1; i <= 4; ++i) {
        o.klavesa(Qt::Key_PageDown);
        EXPECT_EQ(o.stranka(), i % 4);
        EXPECT_EQ(o.jmenoFokusu(), prvni[i % 4]);
    }
    o.klavesa(Qt::Key_PageUp);  // Page Up on page 0 goes to page 3
    EXPECT_EQ(o.stranka(), 3);
    EXPECT_EQ(o.jmenoFokusu(), "R_SEdClenuOVKC");
    o.klavesa(Qt::Key_PageUp);
    EXPECT_EQ(o.stranka(), 2);
    // leaving page 1 left its first field with 0 registered persons
    EXPECT_EQ(o.cislaHlasek(), std::vector<int>{5});
}

TEST(Navigace, CtrlEnterOnlyOnPageTwo) {
    OknoVstupu o;
    o.otevri();
    // On every page Ctrl+Enter keeps the page as it is. Only on page 2 does it move the focus, to
    // the last candidate number.
    for (int stranka = 0; stranka < 4; ++stranka) {
        if (stranka > 0) o.klavesa(Qt::Key_PageDown);
        const QString pred = o.jmenoFokusu();
        o.klavesa(Qt::Key_Return, Qt::ControlModifier);
        EXPECT_EQ(o.stranka(), stranka);
        EXPECT_EQ(o.jmenoFokusu(), stranka == 2 ? QString("R_EdT1PoslKand") : pred) << stranka;
    }
}

TEST(Navigace, ContinueButtonsAndEnterOnTheLastCandidateNumber) {
    OknoVstupu o;
    o.otevri();
    // Each continue button lands on the first field of the next page, just as Page Down does.
    test::prvek<QPushButton>(*o.okno, "Dalsi_Btn")->click();
    OknoVstupu::cekej();
    EXPECT_EQ(o.stranka(), 1);
    EXPECT_EQ(o.jmenoFokusu(), "R_EdZapsOsoby");
    test::prvek<QPushButton>(*o.okno, "Dalsi2_Btn")->click();
    OknoVstupu::cekej();
    EXPECT_EQ(o.stranka(), 2);
    EXPECT_EQ(o.jmenoFokusu(), "R_EdHlasy1");
    // Ctrl+Enter first puts the focus into R_EdT1PoslKand.
    o.klavesa(Qt::Key_Return, Qt::ControlModifier);
    o.klavesa(Qt::Key_Return);  // Enter in the last candidate number goes on to page 3
    EXPECT_EQ(o.stranka(), 3);
    EXPECT_EQ(o.jmenoFokusu(), "R_SEdClenuOVKC");
}

TEST(Navigace, TabClickGoesToTheFirstFieldOfThePage) {
    OknoVstupu o;
    o.otevri();
    QTabBar* lista = test::prvek<QTabWidget>(*o.okno, "R_TN_T1")->tabBar();
    // A mouse click on the centre of the fourth tab.
    QTest::mouseClick(lista, Qt::LeftButton, {}, lista->tabRect(3).center());
    OknoVstupu::cekej();
    EXPECT_EQ(o.stranka(), 3);
    EXPECT_EQ(o.jmenoFokusu(), "R_SEdClenuOVKC");
    EXPECT_TRUE(o.o.existuje('E'));  // the change saved
}

TEST(Navigace, RadioButtonsTakeEnterAsTabAndIgnoreLetters) {
    OknoVstupu o;
    o.otevri();
    o.klikni(test::prvek<QRadioButton>(*o.okno, "R_OdrocNRB"));
    // A letter typed on a radio button changes nothing.
    o.pis("b");
    EXPECT_TRUE(test::prvek<QRadioButton>(*o.okno, "R_OdrocNRB")->isChecked());
    o.klavesa(Qt::Key_Right);  // arrow keys choose
    EXPECT_TRUE(test::prvek<QRadioButton>(*o.okno, "R_OdrocBRB")->isChecked());
    // The choice is written to the data at once, as the letter B.
    EXPECT_EQ(o.o.k.Hlasovani.Odroceno, "B");
    o.klavesa(Qt::Key_Return);
    // Enter acts as Tab and moves on to the next field.
    EXPECT_EQ(o.jmenoFokusu(), "R_SEDOdrocenoD");
    o.klikni(test::prvek<QRadioButton>(*o.okno, "R_SchrankaNRB"));
    // Space on the other pair's second button selects it and stores B in Schranka.
    QTest::keyClick(test::prvek<QRadioButton>(*o.okno, "R_SchrankaBRB"), Qt::Key_Space);
    EXPECT_EQ(o.o.k.Hlasovani.Schranka, "B");
}

// ---- Saving at page changes; closing ----

TEST(Ukladani, APageChangeSavesWhatWasTypedIncludingTheFieldBeingLeft) {
    OknoVstupu o;
    // The filled result is saved as the O file before the window opens.
    test::vyplnSpravnyVysledek(o.o.k);
    UlozVysledek(o.o.k.Adr, o.o.k.Stanice, identOkrsku(o.o.k.Stanice), 'O', o.o.k.Vysledek, o.o.klic);
    o.otevri();
    // zadej types into the focused field and moves on, while pis only types. So 19:00 is still in
    // its field when Page Down leaves it.
    o.zadej("7:00");
    o.pis("19:00");
    o.klavesa(Qt::Key_PageDown);
    o.pis("812");
    o.klavesa(Qt::Key_PageDown);
    // After an edit, the window writes the E file and removes the O file, and the station's state
    // becomes Porizeno.
    EXPECT_TRUE(o.o.existuje('E'));
    EXPECT_FALSE(o.o.existuje('O'));
    // 812 was typed into the first field of page 1 and saved by the second Page Down.
    EXPECT_EQ(o.o.nactiUlozeny('E').ZapsOsoby, 812);
    const THlasovani h = NactiHlasovani(o.o.k.Adr);
    EXPECT_EQ(h.Zahajeno1, "7:00");
    EXPECT_EQ(h.Ukonceno1, "19:00");
    EXPECT_EQ(h.Odroceno, "N");
    EXPECT_EQ(NactiStanici(o.o.k.Adr).Stav, StavStanice::Porizeno);
}

TEST(Ukladani, HoursAndMinutesTypedAsZero) {
    OknoVstupu o;
    o.otevri();
    // The hours and minutes of two events, each typed and then left with zadej.
    o.klikni(test::prvek<TSEdit>(*o.okno, "R_SEdOdrocenoH"));
    o.zadej("0");
    o.zadej("00");
    o.klikni(test::prvek<TSEdit>(*o.okno, "R_SEdProdlouzH"));
    o.zadej("07");
    o.zadej("0");
    // A lone 0 is stored as empty, while 00 and 07 are stored as typed.
    EXPECT_EQ(o.o.k.Hlasovani.OdrocenoH, "");
    EXPECT_EQ(o.o.k.Hlasovani.OdrocenoM, "00");
    EXPECT_EQ(o.o.k.Hlasovani.ProdlouzH, "07");
    EXPECT_EQ(o.o.k.Hlasovani.ProdlouzM, "");
    EXPECT_EQ(test::prvek<TSEdit>(*o.okno, "R_SEdOdrocenoH")->text(), "0");  // the field keeps what was typed
}

TEST(Ukladani, LongestTextsAreKeptWhole) {
    OknoVstupu o;
    o.otevri();
    // 195 copies of ř plus 'konec' make 200 characters, the field's maxLength, so the 'navíc'
    // typed after them is dropped. In UTF-8 the stored std::string holds 195*2+5 = 395 bytes.
    const QString duvod = QString(195, QChar(u'ř')) + QStringLiteral("konec");
    o.klikni(test::prvek<TSEdit>(*o.okno, "R_SEdDuvodPrer"));
    o.pis(duvod + QStringLiteral("navíc"));
    o.klavesa(Qt::Key_Return);
    EXPECT_EQ(test::prvek<TSEdit>(*o.okno, "R_SEdDuvodPrer")->text(), duvod);
    EXPECT_EQ(QString::fromStdString(o.o.k.Hlasovani.DuvodPrer), duvod);
    o.klavesa(Qt::Key_PageDown);
    // Page Down saves the text, and reading the file back returns it whole.
    EXPECT_EQ(QString::fromStdString(NactiHlasovani(o.o.k.Adr).DuvodPrer), duvod);
}

TEST(Ukladani, AFlagOtherThanNOrBIsShownAndSavedAsN) {
    OknoVstupu o;
    THlasovani h;
    // X is neither N nor B.
    h.Odroceno = "X";
    h.Preruseno = "B";
    UlozHlasovani(o.o.k.Adr, h);
    o.otevri();
    EXPECT_TRUE(test::prvek<QRadioButton>(*o.okno, "R_OdrocNRB")->isChecked());
    EXPECT_TRUE(test::prvek<QRadioButton>(*o.okno, "R_PrerusBRB")->isChecked());
    o.klavesa(Qt::Key_PageDown);
    const THlasovani ulozene = NactiHlasovani(o.o.k.Adr);
    EXPECT_EQ(ulozene.Odroceno, "N");
    EXPECT_EQ(ulozene.Preruseno, "B");
    // Stiznosti, which is not set above, is also saved as N.
    EXPECT_EQ(ulozene.Stiznosti, "N");
}

TEST(Zavreni, CloseBoxAsksAndNoKeepsTheWindowOpen) {
    OknoVstupu o;
    o.otevri();
    o.klavesa(Qt::Key_PageDown);
    o.pis("500");
    // dalsiOdpoved queues the answer to the next question, and the recorded Zprava includes that
    // answer.
    o.dialogy.dalsiOdpoved(Odpoved::Ne);
    o.okno->close();
    OknoVstupu::cekej();
    EXPECT_TRUE(o.okno->isVisible());
    ASSERT_EQ(o.dialogy.zobrazene().size(), 1u);
    EXPECT_EQ(o.dialogy.zobrazene()[0], (Zprava{"Opravdu ukončit pořizování bez uložení změn na aktuální záložce?",
                                                "Vstup dat za okrsek", Ikona::Otazka, Tlacitka::AnoNe, Odpoved::Ne}));
    // After No, the page, the focus and the typed 500 stay as they were.
    EXPECT_EQ(o.stranka(), 1);
    EXPECT_EQ(o.jmenoFokusu(), "R_EdZapsOsoby");
    EXPECT_EQ(test::prvek<TSEdit>(*o.okno, "R_EdZapsOsoby")->text(), "500");

    // Yes: the window closes and what was typed on this page is not saved
    fs::remove(o.o.soubor('E'));
    o.dialogy.dalsiOdpoved(Odpoved::Ano);
    o.okno->close();
    OknoVstupu::cekej();
    // The E file was removed just before this close, so its absence shows that closing with Yes
    // did not save the page.
    EXPECT_FALSE(o.okno->isVisible());
    EXPECT_TRUE(o.okno->ZaviraSe);
    // The closed window reports page 0.
    EXPECT_EQ(o.stranka(), 0);
    EXPECT_FALSE(o.o.existuje('E'));
    EXPECT_TRUE(o.hlasky.empty());
}

TEST(Zavreni, CancelButtonAndEscAskTooAndRaiseNoMessage) {
    OknoVstupu o;
    o.otevri();
    o.klavesa(Qt::Key_PageDown);
    o.pis("0");  // would raise the passable error 5
    o.dialogy.dalsiOdpoved(Odpoved::Ne);
    o.klikni(test::prvek<QPushButton>(*o.okno, "zrusitBtn"));  // leaving towards "Zrušit"
    test::prvek<QPushButton>(*o.okno, "zrusitBtn")->click();
    OknoVstupu::cekej();
    // Leaving the field towards the cancel button does not raise the field's message.
    EXPECT_TRUE(o.hlasky.empty());
    EXPECT_EQ(o.dialogy.zobrazene().size(), 1u);
    EXPECT_TRUE(o.okno->isVisible());
    o.dialogy.dalsiOdpoved(Odpoved::Ano);
    // Esc asks the same question, and Yes closes the window without any message.
    o.klavesa(Qt::Key_Escape);
    EXPECT_EQ(o.dialogy.zobrazene().size(), 2u);
    EXPECT_FALSE(o.okno->isVisible());
    EXPECT_TRUE(o.hlasky.empty());
}

// ---- Messages ----

TEST(Hlasky, PageOneFieldRaisesItsMessageAfterTheFocusMoved) {
    OknoVstupu o;
    o.otevri();
    o.klavesa(Qt::Key_PageDown);
    // zadej leaves 0 in R_EdZapsOsoby and moves on.
    o.zadej("0");
    ASSERT_EQ(o.hlasky.size(), 1u);
    EXPECT_EQ(o.hlasky[0].nadpis, "Chyba č. 5");
    // The text is the catalogue's short text for number 5, with no parameter appended.
    EXPECT_EQ(o.hlasky[0].text.toStdString(), o.o.k.CiselnikChyb.NajdiChybu(5).ZkrText);
    EXPECT_EQ(o.hlasky[0].barva, QColor(255, 0, 0));
    EXPECT_EQ(o.hlasky[0].tlacitko, "&Potvrdit");
    EXPECT_EQ(o.hlasky[0].pole, "R_EdVydObalky");  // shown once the focus had moved on
    EXPECT_EQ(o.jmenoFokusu(), "R_EdVydObalky");   // "Potvrdit" lets the user go on
    // The second check number already shows a value for the new entry.
    EXPECT_EQ(test::prvek<TSEdit>(*o.okno, "R_EdT1KC_2")->text(), "1");
}

TEST(Hlasky, WarningWithTheReferenceCount) {
    OknoVstupu o;
    // nastavReferencni sets the count that warning 96 shows as its parameter.
    o.o.nastavReferencni(1000);
    o.otevri();
    o.klavesa(Qt::Key_PageDown);
    o.zadej("1206");
    ASSERT_EQ(o.hlasky.size(), 1u);
    EXPECT_EQ(o.hlasky[0].nadpis, "Upozornění (č. 96)");
    // Warning 96 puts a space and then the parameter after its text, as TextHlasky does for number
    // 96.
    EXPECT_EQ(o.hlasky[0].text.toStdString(), o.o.k.CiselnikChyb.NajdiChybu(96).ZkrText + " 1000");
    EXPECT_EQ(o.hlasky[0].barva, QColor(0, 0, 255));
}

TEST(Hlasky, VoteFieldRaisesFourteenAndThirteenEachWithItsOwnTextAndField) {
    OknoVstupu o;
    o.otevri();
    // naStranu1 reaches page 1 and enters 640 registered persons, 420 issued envelopes and 418
    // returned envelopes. The 100 typed next goes into the valid votes.
    o.naStranu1({"640", "420", "418"});
    o.pis("100");
    o.klavesa(Qt::Key_PageDown);
    ASSERT_EQ(o.jmenoFokusu(), "R_EdHlasy1");
    ASSERT_EQ(o.cislaHlasek(), std::vector<int>{95});  // 318 invalid votes
    o.hlasky.clear();
    // The focus is put on row 9 directly, as a click would put it.
    test::prvek<TSEdit>(*o.okno, QStringLiteral("R_EdHlasy%1").arg(9))->setFocus(Qt::MouseFocusReason);
    OknoVstupu::cekej();
    // One queued answer for each of the two expected messages.
    o.odpovedi = {true, true};  // "Opravit" to both
    o.zadej("150");
    // 150 votes for row 9 raise 14 first and then 13.
    ASSERT_EQ(o.cislaHlasek(), (std::vector<int>{14, 13}));
    EXPECT_EQ(o.hlasky[0].text.toStdString(), o.o.k.CiselnikChyb.NajdiChybu(14).ZkrText);
    EXPECT_EQ(o.hlasky[1].text.toStdString(), o.o.k.CiselnikChyb.NajdiChybu(13).ZkrText);
    EXPECT_EQ(o.hlasky[0].tlacitko, "&Ignorovat");
    // 14 sent the user to the first candidate's field, 13 then to this one
    EXPECT_EQ(o.hlasky[1].pole, "R_EdHlasy1");
    EXPECT_EQ(o.jmenoFokusu(), "R_EdHlasy9");
    // Row 9 times 150 votes gives 1350, right-aligned in five characters. Since these are the only
    // votes entered, 1350 also equals the third check number, and 9 is the last candidate number.
    EXPECT_EQ(test::prvek<QLabel>(*o.okno, QStringLiteral("R_LabSoucin%1").arg(9))->text(), " 1350");
    EXPECT_EQ(test::prvek<TSEdit>(*o.okno, "R_EdT1PoslKand")->text(), "9");
    EXPECT_EQ(test::prvek<TSEdit>(*o.okno, "R_EdT1KC_3")->text(), "1350");
    OknoVstupu::cekej();
    EXPECT_EQ(o.hlasky.size(), 2u);  // leaving the first field on the way back raised nothing
}

TEST(Hlasky, IgnoringAfterContinueClicksContinueAgain) {
    OknoVstupu o;
    o.otevri();
    o.naStranu1({"640", "420", "418"});
    // 300 valid votes out of 418 returned envelopes leave 118 invalid votes, which raises 95.
    o.pis("300");            // 95: many invalid votes
    o.klavesa(Qt::Key_Tab);  // towards "Pokračovat"
    ASSERT_EQ(o.cislaHlasek(), std::vector<int>{95});
    // The message is shown once the focus is on Dalsi2_Btn.
    EXPECT_EQ(o.hlasky[0].pole, "Dalsi2_Btn");
    EXPECT_EQ(o.stranka(), 2);  // "Potvrdit" went on as the button would
    EXPECT_EQ(o.jmenoFokusu(), "R_EdHlasy1");
}

TEST(Hlasky, CorrectingAfterContinueReturnsToTheFieldWithoutRaisingAgain) {
    OknoVstupu o;
    o.otevri();
    o.naStranu1({"640", "420", "418"});
    test::prvek<QPushButton>(*o.okno, "Dalsi2_Btn")
        ->setFocus(Qt::MouseFocusReason);  // away from the last field by a click
    // The focus returns to the valid votes by a click, so leaving that field by Tab is what raises
    // the message.
    test::prvek<TSEdit>(*o.okno, "R_EdPlatneHlasy")->setFocus(Qt::MouseFocusReason);
    OknoVstupu::cekej();
    o.hlasky.clear();
    o.pis("300");
    // The single answer corrects, which returns the focus to the valid votes.
    o.odpovedi = {true};
    o.klavesa(Qt::Key_Tab);
    ASSERT_EQ(o.cislaHlasek(), std::vector<int>{95});
    EXPECT_EQ(o.stranka(), 1);
    EXPECT_EQ(o.jmenoFokusu(), "R_EdPlatneHlasy");
    OknoVstupu::cekej();
    EXPECT_EQ(o.hlasky.size(), 1u);  // nothing raised again on the way back
}

TEST(Hlasky, CorrectingAFieldOfAnotherPageBringsItsPageToTheFront) {
    OknoVstupu o;
    o.otevri();
    o.naStranu1({"640", "420", "418"});
    o.pis("300");
    o.odpovedi = {true};
    o.klavesa(Qt::Key_PageDown);  // the page changes first, the message follows
    ASSERT_EQ(o.cislaHlasek(), std::vector<int>{95});
    // The message records page 2 and R_EdHlasy1 as the place the focus had when the message was
    // shown.
    EXPECT_EQ(o.hlasky[0].stranka, 2);
    EXPECT_EQ(o.hlasky[0].pole, "R_EdHlasy1");
    // Correcting brings page 1 back and puts the focus into the field.
    EXPECT_EQ(o.stranka(), 1);
    EXPECT_EQ(o.jmenoFokusu(), "R_EdPlatneHlasy");
    EXPECT_EQ(o.o.nactiUlozeny('E').PlatneHlasy, 300);  // the change of page saved it
    OknoVstupu::cekej();
    EXPECT_EQ(o.hlasky.size(), 1u);
}

TEST(Hlasky, TheFieldLeftOnTheWayBackToCorrectRaisesNothing) {
    OknoVstupu o;
    // VydObalky of 5 is saved beforehand in the E file that the window opens.
    o.o.k.Vysledek.VydObalky = 5;
    UlozVysledek(o.o.k.Adr, o.o.k.Stanice, identOkrsku(o.o.k.Stanice), 'E', o.o.k.Vysledek, o.o.klic);
    o.otevri();
    o.klavesa(Qt::Key_PageDown);
    o.odpovedi = {true};
    o.zadej("0");  // 5 about this field; the focus is in the envelopes field, which would raise 7
    ASSERT_EQ(o.cislaHlasek(), std::vector<int>{5});
    EXPECT_EQ(o.hlasky[0].pole, "R_EdVydObalky");
    EXPECT_EQ(o.jmenoFokusu(), "R_EdZapsOsoby");
    OknoVstupu::cekej();
    // After the event queue is drained, there is still only the one message.
    EXPECT_EQ(o.cislaHlasek(), std::vector<int>{5});
    // leaving the envelopes field later does check it
    o.zadej("");
    // The two empty entries raise 5 once more and then 7 for the envelopes field.
    o.zadej("");
    EXPECT_EQ(o.cislaHlasek(), (std::vector<int>{5, 5, 7}));
}

TEST(Hlasky, AMessageAboutTheLastCandidateNumberDoesNotClickAgain) {
    OknoVstupu o;
    test::vyplnSpravnyVysledek(o.o.k);
    UlozVysledek(o.o.k.Adr, o.o.k.Stanice, identOkrsku(o.o.k.Stanice), 'E', o.o.k.Vysledek, o.o.klic);
    o.otevri();
    o.klavesa(Qt::Key_PageDown);
    test::prvek<QPushButton>(*o.okno, "Dalsi2_Btn")->setFocus(Qt::TabFocusReason);
    OknoVstupu::cekej();
    // Hlaska is called directly with the number, the parameter, the field and the two flags, while
    // the focus waits on Dalsi2_Btn.
    o.okno->Hlaska(18, "4", test::prvek<TSEdit>(*o.okno, "R_EdT1PoslKand"), false, false);
    OknoVstupu::cekej();
    ASSERT_EQ(o.hlasky.size(), 1u);
    EXPECT_EQ(o.hlasky[0].text.toStdString(), o.o.k.CiselnikChyb.NajdiChybu(18).ZkrText + " (4)");
    EXPECT_EQ(o.stranka(), 1);  // not clicked
    // A passable message about a field other than the last candidate number.
    o.okno->Hlaska(5, "", test::prvek<TSEdit>(*o.okno, "R_EdZapsOsoby"), false, true);
    OknoVstupu::cekej();
    EXPECT_EQ(o.stranka(), 2);  // another field: clicked again
}

// ---- Page 3 ----

TEST(Komise, GridFollowsTheMembersPresent) {
    OknoVstupu o;
    o.otevri();
    // Page Up from page 0 goes to page 3.
    o.klavesa(Qt::Key_PageUp);
    // The second value, in R_SEdClenuOVKP, sets the grid: 5 gives the header plus four rows
    // numbered 2. to 5.
    o.zadej("7");
    o.zadej("5");
    auto* g = test::prvek<TJmenaGrid>(*o.okno, "R_JmenaKomise_SG");
    ASSERT_EQ(g->RowCount(), 5);
    for (int r = 1; r <= 4; ++r) EXPECT_EQ(g->Cells(0, r), QStringLiteral("%1.").arg(r + 1));
    g->setCells(1, 1, "Petr Malý");
    o.klikni(test::prvek<TSEdit>(*o.okno, "R_SEdClenuOVKP"));
    o.zadej("1");
    // Lowering the count to 1 leaves one row, with its number and name cleared.
    EXPECT_EQ(g->RowCount(), 2);
    EXPECT_EQ(g->Cells(0, 1), "");
    EXPECT_EQ(g->Cells(1, 1), "");
}

TEST(Komise, EnterThroughTheGridAndOnToTheDeliveringMember) {
    for (const bool zahranici : {false, true}) {
        OknoVstupu o({.zvlastni = zahranici, .kolo = "1", .nazev = "", .okrsek = 2});
        o.otevri();
        o.klavesa(Qt::Key_PageUp);
        // 9 and 4 go into the two member counts and the name into R_SEdZapisovat. The focus then
        // enters the grid, which has three rows below its header.
        o.zadej("9");
        o.zadej("4");
        o.zadej("Karel Čermák");
        auto* g = test::prvek<TJmenaGrid>(*o.okno, "R_JmenaKomise_SG");
        ASSERT_EQ(o.fokus(), g);
        o.zadej("Petr Malý");
        // Enter after a name moves to the next row.
        EXPECT_EQ(g->Row(), 2);
        o.zadej(QString(55, QChar(u'Ž')));  // a name stops at 50 characters
        o.zadej("Eva Veselá");
        // After the last row the focus leaves the grid for R_SEdPoverPred, or for R_SEdOstatni
        // abroad, where R_SEdPoverPred is hidden. The grid is back on row 1.
        EXPECT_EQ(o.jmenoFokusu(), zahranici ? "R_SEdOstatni" : "R_SEdPoverPred");
        EXPECT_EQ(g->Row(), 1);
        const auto jmena = g->jmena();
        ASSERT_EQ(jmena.size(), 3u);
        EXPECT_EQ(jmena[0], "Petr Malý");
        EXPECT_EQ(QString::fromStdString(jmena[1]), QString(50, QChar(u'Ž')));
        EXPECT_EQ(jmena[2], "Eva Veselá");
    }
}

TEST(Komise, SavedNamesAreLoadedAgain) {
    OknoVstupu o;
    THlasovani h;
    h.ClenuOVKP = "4";
    UlozHlasovani(o.o.k.Adr, h);
    // Three names for four members present fill rows 1 to 3 below the header.
    UlozKomisi(o.o.k.Adr, {"Petr Malý", "Eva Veselá", std::string(50, 'J')});
    o.otevri();
    auto* g = test::prvek<TJmenaGrid>(*o.okno, "R_JmenaKomise_SG");
    ASSERT_EQ(g->RowCount(), 4);
    EXPECT_EQ(g->Cells(1, 2), "Eva Veselá");
    // Row 3 carries the number 4., because the numbering starts at 2.
    EXPECT_EQ(g->Cells(0, 3), "4.");
    g->setCells(1, 2, "Eva Nová");
    // The page change saves the edited cell.
    o.klavesa(Qt::Key_PageDown);
    TKomise komise;
    NactiKomisi(o.o.k.Adr, komise);
    EXPECT_EQ(komise, (TKomise{"Petr Malý", "Eva Nová", std::string(50, 'J')}));
}

// ---- The final save ----

TEST(Ulozeni, ABlockingErrorLeavesTheEFileAndAsksNothing) {
    OknoVstupu o;
    test::vyplnSpravnyVysledek(o.o.k);
    // Five extra votes for the first candidate make the saved result fail a blocking check.
    o.o.k.Vysledek.Hlasy[0] += 5;
    UlozHlasovani(o.o.k.Adr, o.o.k.Hlasovani);
    UlozKomisi(o.o.k.Adr, o.o.k.Komise);
    UlozVysledek(o.o.k.Adr, o.o.k.Stanice, identOkrsku(o.o.k.Stanice), 'O', o.o.k.Vysledek, o.o.klic);
    o.otevri();
    // F2 saves. The window closes even though the check failed, and the E file stays.
    o.klavesa(Qt::Key_F2);
    EXPECT_FALSE(o.okno->isVisible());
    EXPECT_EQ(o.kontrol, 1);
    EXPECT_TRUE(o.o.existuje('E'));
    EXPECT_FALSE(o.o.existuje('O'));
    EXPECT_TRUE(o.dialogy.zobrazene().empty());  // no close question, no export question
    EXPECT_EQ(o.exportu, 0);
    EXPECT_EQ(o.duvodKontrol, DuvodKontrol::Kontroly);
    EXPECT_EQ(NactiStanici(o.o.k.Adr).Stav, StavStanice::Porizeno);
}

TEST(Ulozeni, WarningsOnlyLeaveTheOFileAndYesStartsTheExport) {
    for (const bool ano : {false, true}) {
        OknoVstupu o;
        test::vyplnSpravnyVysledek(o.o.k);
        o.o.k.Vysledek.VydObalky = 640;  // every registered person voted: warning 91
        UlozHlasovani(o.o.k.Adr, o.o.k.Hlasovani);
        UlozKomisi(o.o.k.Adr, o.o.k.Komise);
        UlozVysledek(o.o.k.Adr, o.o.k.Stanice, identOkrsku(o.o.k.Stanice), 'E', o.o.k.Vysledek, o.o.klic);
        o.otevri();
        o.dialogy.dalsiOdpoved(ano ? Odpoved::Ano : Odpoved::Ne);
        // Page Down is triggered by its menu action before the save button is clicked.
        test::prvek<QAction>(*o.okno, "PageDownMI")->trigger();
        test::prvek<QPushButton>(*o.okno, "UlozitOkrBtn")->click();
        OknoVstupu::cekej();
        EXPECT_FALSE(o.okno->isVisible());
        EXPECT_TRUE(o.o.existuje('O'));
        EXPECT_FALSE(o.o.existuje('E'));
        ASSERT_EQ(o.dialogy.zobrazene().size(), 1u);
        EXPECT_EQ(o.dialogy.zobrazene()[0], (Zprava{"Chcete pokračovat exportem dat a tiskem zápisu?",
                                                    "Vstup dat za okrsek", Ikona::Otazka, Tlacitka::AnoNe}));
        EXPECT_EQ(o.exportu, ano ? 1 : 0);
        // Yes starts one export with the reason PoUlozeni, and No starts none.
        EXPECT_EQ(o.duvodExportu, ano ? std::optional(DuvodExportu::PoUlozeni) : std::nullopt);
        EXPECT_EQ(o.duvodKontrol, DuvodKontrol::Kontroly);
        // The saved O file lists warning 91.
        EXPECT_NE(o.o.nactiUlozeny('O').SeznamChyb.find("91"), std::string::npos);
    }
}

TEST(Ulozeni, AFailingCheckRunKeepsTheWindowOpen) {
    OknoVstupu o;
    o.otevri();
    // Without OKRSKY.RCD in the program folder, the check run cannot finish.
    fs::remove(o.o.k.Adr.program / "OKRSKY.RCD");
    test::prvek<QPushButton>(*o.okno, "UlozitOkrBtn")->click();
    OknoVstupu::cekej();
    EXPECT_TRUE(o.okno->isVisible());
    ASSERT_EQ(o.dialogy.zobrazene().size(), 1u);
    EXPECT_EQ(o.dialogy.zobrazene()[0].titulek, "Vstup dat za okrsek");
    // The one message names the removed file.
    EXPECT_NE(o.dialogy.zobrazene()[0].text.find("OKRSKY.RCD"), std::string::npos);
    EXPECT_EQ(o.kontrol, 0);  // no check run finished
}

TEST(Otevreni, ADamagedResultFileKeepsTheWindowClosedAndTheFile) {
    OknoVstupu o;
    // Two letters and a line end do not form a readable result, so Ukaz throws ChybaIO. The window
    // stays hidden, the O file is kept and no E file is written.
    test::zapisBajty(o.o.soubor('O'), {'x', 'y', '\r', '\n'});
    EXPECT_THROW(o.okno->Ukaz(), ChybaIO);
    EXPECT_FALSE(o.okno->isVisible());
    EXPECT_TRUE(o.o.existuje('O'));
    EXPECT_FALSE(o.o.existuje('E'));
}

// ---- Accessibility ----

TEST(Pristupnost, EveryControlThatTakesInputHasAName) {
    OknoVstupu o({.zvlastni = false, .kolo = "1", .nazev = "", .okrsek = 2});
    o.otevri();
    for (QWidget* w : o.okno->findChildren<QWidget*>()) {
        // Only controls that take input are checked: line edits, radio buttons and the member
        // grid.
        if (!qobject_cast<TSEdit*>(w) && !qobject_cast<QRadioButton*>(w) && !qobject_cast<TJmenaGrid*>(w)) continue;
        EXPECT_FALSE(w->accessibleName().trimmed().isEmpty()) << w->objectName().toStdString();
    }
    EXPECT_EQ(test::prvek<TSEdit>(*o.okno, "R_EdOdevzdObalky")->accessibleName(), "Počet odevzdaných úředních obálek");
    EXPECT_EQ(test::prvek<TSEdit>(*o.okno, "R_EdPlatneHlasy")->accessibleName(),
              "Počet platných hlasů ve volebním okrsku celkem");
    EXPECT_EQ(test::prvek<TSEdit>(*o.okno, "R_SEdZahajeno1")->accessibleName(),
              "Předseda komise zahájil hlasování první den volby v hodin");
    EXPECT_EQ(test::prvek<QRadioButton>(*o.okno, "R_OdrocBRB")->accessibleName(),
              "Zahájení hlasování: bylo odročeno dne");
    // A vote field's name joins the caption, the row number and the candidate's label text.
    EXPECT_EQ(test::prvek<TSEdit>(*o.okno, QStringLiteral("R_EdHlasy%1").arg(1))->accessibleName(),
              "Počet hlasů kandidáta č. 1 A.Zelená");
    EXPECT_EQ(test::prvek<TJmenaGrid>(*o.okno, "R_JmenaKomise_SG")->accessibleName(),
              "Jména a příjmení ostatních členů okrskové volební komise (přítomných při zpracování zápisu)");
}

}  // namespace
