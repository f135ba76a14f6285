// The entry window's controls: the four pages laid out like the paper form T/1, the 22
// candidate rows, the hidden menu of shortcuts and the tab order. Positions are device
// independent pixels; Qt scales them on high-density screens.
#include "commission/entry/vstupniokno.h"

#include <QAction>
#include <QButtonGroup>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>

#include "commission/okrsek/nacteni.h"
#include "common/okna/okna.h"
#include "common/okna/sedit.h"
#include "commission/entry/hlaska.h"
#include "commission/entry/mrizka.h"

namespace vx::ui {

using vx::Priznak;
using vx::TextT1;

namespace {

// The dialog's fixed size. The notebook is given the same rectangle, so the four pages fill the
// whole window.
constexpr int kSirka = 714;
constexpr int kVyska = 564;
// The height of one row. Text fields, number fields and radio buttons all use it, and so does the
// centring of row labels, so changing it moves every row label together with its field.
constexpr int kVyskaPole = 22;
// A field of 200 characters: its text shown wrapped over two lines while it is not edited.
constexpr int kVyskaDlouhehoPole = 36;
constexpr int kSirkaStranky = 706;  // the width of a page inside the notebook's frame

// Creates a plain-text Arial 12 label at (x, y), bold on request. adjustSize runs before any
// caller reads the size, so the width and height follow the text; popisekRadku and zaSebou rely on
// this. The object name is set only when a name is passed. PlainText stops characters such as '<'
// in the form's sentences from being read as markup.
QLabel* popisek(QWidget* rodic, const QString& text, int x, int y, const char* jmeno = nullptr, bool tucne = false) {
    auto* l = new QLabel(rodic);
    l->setTextFormat(Qt::PlainText);
    l->setFont(pismo("Arial", 12, tucne));
    l->setText(text);
    l->adjustSize();
    l->move(x, y);
    if (jmeno) l->setObjectName(QString::fromLatin1(jmeno));
    return l;
}

// A label on the row of a field whose top is `y`: vertically centred on the field.
QLabel* popisekRadku(QWidget* rodic, const QString& text, int x, int y, const char* jmeno = nullptr,
                     bool tucne = false) {
    // Centring example: a label 16 pixels high on a field at y = 84 ends up at 84 + (22 - 16) / 2
    // = 87. A label taller than the field gets a negative offset and sits above the field's top.
    QLabel* l = popisek(rodic, text, x, y, jmeno, tucne);
    l->move(x, y + (kVyskaPole - l->height()) / 2);
    return l;
}

// Places controls one after another on their row, from x on, with a gap between them.
int zaSebou(int x, std::initializer_list<QWidget*> ovladace, int mezera = 6) {
    // Only x changes; each control keeps its y. Example with x = 8, widths 100 and 26 and the
    // default gap of 6: the first control goes to 8, the second to 114, and 146 is returned as the
    // x after the last gap.
    for (QWidget* w : ovladace) {
        w->move(x, w->y());
        x += w->width() + mezera;
    }
    return x;
}

// Resizes the label to its new text. Any code that places controls by this label's width must
// therefore run after the call.
void nastavText(QLabel* l, const QString& text) {
    l->setText(text);
    l->adjustSize();
}

// A text field of pages 0 and 3: borderless, left-aligned, Arial of 12 pixels.
TSEdit* textove(QWidget* rodic, const char* jmeno, int x, int y, int w, int maxDelka, const QString& pristupne,
                TValueType typ = TValueType::vtString) {
    // maxDelka caps the number of characters that can be typed. The height is the common row
    // height, and the value type defaults to a string.
    auto* e = new TSEdit(rodic);
    e->setObjectName(QString::fromLatin1(jmeno));
    e->setFont(pismo("Arial", 12));
    e->setFrame(false);
    e->setMaxLength(maxDelka);
    e->setValueType(typ);
    e->setGeometry(x, y, w, kVyskaPole);
    e->setAccessibleName(pristupne);
    return e;
}

// A number field of pages 1 and 2: right-aligned, Courier.
TSEdit* ciselne(QWidget* rodic, const char* jmeno, int x, int y, int w, int maxDelka, int pixely,
                const QString& pristupne) {
    // Unlike textove, the frame is kept. pixely sets the font size: 13 for the identification and
    // page 1 fields, 12 for the check numbers and the last candidate's number on page 2.
    auto* e = new TSEdit(rodic);
    e->setObjectName(QString::fromLatin1(jmeno));
    e->setFont(pismo("Courier New", pixely));
    e->setMaxLength(maxDelka);
    e->setValueType(TValueType::vtNumber);
    e->setAlignment(TAlignment::taRightJustify);
    e->setGeometry(x, y, w, kVyskaPole);
    e->setAccessibleName(pristupne);
    return e;
}

// A text field of 200 characters: two lines high, its text wrapped while it is not edited.
TSEdit* dlouhe(QWidget* rodic, const char* jmeno, int x, int y, int w, const QString& pristupne) {
    // The fixed height of 36 replaces the row height set by textove. The field then spans about
    // two rows while its top stays at y.
    TSEdit* e = textove(rodic, jmeno, x, y, w, 200, pristupne);
    e->setFixedHeight(kVyskaDlouhehoPole);
    e->setZalamovat(true);
    return e;
}

// The button is created at its natural width and then given the row height. The accessible name
// joins question and answer, for example "Doba hlasování: nebyla prodloužena", so the pairs can be
// told apart. Callers pass x = 0 and move the button once the column widths are known.
QRadioButton* prepinac(QWidget* rodic, const char* jmeno, const QString& text, int x, int y, const QString& otazka) {
    auto* r = new QRadioButton(text, rodic);
    r->setObjectName(QString::fromLatin1(jmeno));
    r->setFont(pismo("Arial", 12));
    r->adjustSize();
    r->setGeometry(x, y, r->width(), kVyskaPole);
    r->setAccessibleName(otazka + QStringLiteral(" ") + text);
    return r;
}

// Every button is 120 by 32 pixels, bold, with a standard icon taken from the parent's style.
// autoDefault makes a button the dialog's default while it has focus.
QPushButton* tlacitko(QWidget* rodic, const char* jmeno, const QString& text, QStyle::StandardPixmap obrazek, int x,
                      int y) {
    auto* b = new QPushButton(text, rodic);
    b->setObjectName(QString::fromLatin1(jmeno));
    b->setFont(pismo("Arial", 13, true));
    b->setIcon(rodic->style()->standardIcon(obrazek));
    b->setGeometry(x, y, 120, 32);
    b->setAutoDefault(true);
    return b;
}

// Builds an accessible name from label texts. The parts are joined by spaces, runs of whitespace
// collapse, and trailing colons and full stops are cut one at a time. Example: "Kontrolní číslo 2:
// " becomes "Kontrolní číslo 2:" and then "Kontrolní číslo 2".
QString sloz(const QStringList& casti) {
    QString t = casti.join(QLatin1Char(' ')).simplified();
    while (t.endsWith(QLatin1Char(':')) || t.endsWith(QLatin1Char('.'))) t.chop(1);
    // The final trim removes a space left in front of a cut character: "text :" becomes "text "
    // and then "text". An empty list gives an empty string.
    return t.trimmed();
}

// The identification row of pages 0 and 1: heads, the three display fields and the name.
struct Identifikace {
    // obec, okrsek and kc1 are the disabled fields under the heads Obec, Okrsek and KČ1. nazev is
    // the name label, and hlavaNazvu is its heading, which zvlastniTexty rewrites.
    TSEdit* obec;
    TSEdit* okrsek;
    TSEdit* kc1;
    QLabel* nazev;
    QLabel* hlavaNazvu;
};

// Lays out a page's identification block. Heads go at y = 4, and fields and name at y = 20 in the
// columns 150, 216, 272 and 312. A sunken line at y = 47 spans the page. Pages 0 and 1 call this
// with different object names, so each page owns its own copy of the fields.
Identifikace identifikace(QWidget* str, const char* obec, const char* okrsek, const char* kc1, const char* nazev,
                          const char* hlavaNazvu) {
    Identifikace i{};
    popisek(str, QStringLiteral("Obec"), 150, 4);
    popisek(str, QStringLiteral("Okrsek"), 216, 4);
    popisek(str, QStringLiteral("KČ1"), 272, 4);
    i.hlavaNazvu = popisek(str, QStringLiteral("Název obce"), 312, 4, hlavaNazvu);
    popisekRadku(str, QStringLiteral("Identifikace okrsku:"), 8, 20, nullptr, true);
    i.obec = ciselne(str, obec, 150, 20, 60, 6, 13, QStringLiteral("Obec"));
    i.okrsek = ciselne(str, okrsek, 216, 20, 50, 5, 13, QStringLiteral("Okrsek"));
    i.kc1 = ciselne(str, kc1, 272, 20, 30, 1, 13, QStringLiteral("Kontrolní číslo 1"));
    // The name label starts empty. Its fixed width of 390 keeps it between 312 and 702, inside the
    // page width of 706, whatever text is put in later.
    i.nazev = popisekRadku(str, QString(), 312, 20, nazev, true);
    i.nazev->setFixedWidth(390);
    // The three fields take no typing; they only display values.
    for (TSEdit* e : {i.obec, i.okrsek, i.kc1}) e->setEnabled(false);
    auto* cara = new QFrame(str);
    cara->setFrameShape(QFrame::HLine);
    cara->setFrameShadow(QFrame::Sunken);
    cara->setGeometry(8, 47, 692, 2);
    return i;
}

}  // namespace

// K is read by zvlastniTexty, so it must hold the precinct's record before that call further down.
// The body builds all four pages first, because the later steps reach into controls on every page.
TR_Vstupni_Form::TR_Vstupni_Form(TOkrsek& okrsek, VazbaVstupu vazba, QWidget* rodic)
    : QDialog(rodic), okrsek_(okrsek), vazba_(std::move(vazba)), K(okrsek.Zaznamy()) {
    setObjectName(QStringLiteral("TR_Vstupni_Form"));
    // These hints give a title bar with system menu, minimise and close buttons but no maximise
    // button. Together with setFixedSize, the window cannot be resized.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(QStringLiteral("Vstup dat za okrsek"));
    setFixedSize(kSirka, kVyska);
    setFont(pismo("Arial", 12));

    R_TN_T1 = new QTabWidget(this);
    R_TN_T1->setObjectName(QStringLiteral("R_TN_T1"));
    R_TN_T1->setGeometry(0, 0, kSirka, kVyska);
    // StrongFocus lets the tab bar take focus by Tab as well as by click. It is the first stop of
    // the tab chain set in nastavPoradi.
    R_TN_T1->tabBar()->setFocusPolicy(Qt::StrongFocus);
    const char* const nazvy[] = {"T/1 - odd. I", "T/1 - odd. II", "T/1 - odd. II pokračování", "T/1 - odd. III"};
    for (int i = 0; i < 4; ++i) {
        // Pages are created without a parent. addTab makes the notebook their parent, so Qt
        // deletes them with the dialog.
        Stranky[static_cast<std::size_t>(i)] = new QWidget;
        Stranky[static_cast<std::size_t>(i)]->setObjectName(QStringLiteral("Stranka%1").arg(i));
        R_TN_T1->addTab(Stranky[static_cast<std::size_t>(i)], QString::fromUtf8(nazvy[i]));
    }
    // Each builder fills the page widget created above. Page 2 must exist before
    // vytvorRadkyKandidatu, which puts the candidate rows into its panel R_PanVstupT1_2.
    vytvorStranku0();
    vytvorStranku1();
    vytvorStranku2();
    vytvorStranku3();

    HlaskaF = new THlaskaF(this);
    // The default for the callable that shows the message dialog. It calls UkazHlasku on the given
    // dialog and passes the result on.
    ZobrazHlasku = [](THlaskaF& d) { return d.UkazHlasku(); };

    // FormCreate: the special-precinct captions, page 0 without saving, the caption, the
    // shortcuts, the check-number fields, the candidate rows, the grid.
    zvlastniTexty();
    // The flag is set only for the switch to page 0 and is cleared right after, so it is false for
    // everything that follows.
    bezUlozeni_ = true;
    R_TN_T1->setCurrentIndex(0);
    bezUlozeni_ = false;
    // When a main window is given, its title is appended after a dash. Without one, the plain
    // title set above stays.
    if (vazba_.hlavniOkno) setWindowTitle(QStringLiteral("Vstup dat za okrsek - ") + vazba_.hlavniOkno->windowTitle());
    vytvorMenu();
    // The four check-number fields are disabled, so they take neither focus nor typing. The two
    // fields below stay enabled but read-only: they can be focused and read but not edited.
    for (TSEdit* e : {R_EdT1KC_1, R_EdT1KC_2, R_EdT1KC_3, R_EdT1KC_4}) e->setEnabled(false);
    R_EdT1PoslKand->setEnabled(true);
    R_EdT1PoslKand->setReadOnly(true);
    R_EdKolo->setEnabled(true);
    R_EdKolo->setReadOnly(true);
    // The save button on page 1 is hidden. It keeps its place in the tab chain, and Tab passes
    // over it while it is hidden.
    ulozitBtn->setVisible(false);
    // Enter presses the focused button only; no button looks chosen while the keyboard is elsewhere.
    bezVychozihoTlacitka(this);
    // The rows come after the pages because they are placed into page 2's panel. They come before
    // nastavPoradi and pojmenujPrvky, which walk the row arrays.
    vytvorRadkyKandidatu();
    nastavPoradi();
    // pojmenujPrvky reads the name of every control and action it lists, so it must run after
    // vytvorMenu and all the page builders have created them.
    pojmenujPrvky();
    zapojObsluhy();
}

// Every widget and action above has a parent inside the dialog, so Qt deletes them together with
// it.
TR_Vstupni_Form::~TR_Vstupni_Form() = default;

void TR_Vstupni_Form::vytvorStranku0() {
    QWidget* str = Stranky[0];
    // The _Z names mark page 0's copy of the identification fields; page 1 gets its own set below.
    const Identifikace id = identifikace(str, "R_EdObec_Z", "R_EdOkrsek_Z", "R_EdT1KC_1_Z", "R_LabNazevObce_Z",
                                         "R_Label5");
    R_EdObec_Z = id.obec;
    R_EdOkrsek_Z = id.okrsek;
    R_EdT1KC_1_Z = id.kc1;
    R_LabNazevObce_Z = id.nazev;
    R_Label5 = id.hlavaNazvu;

    const QString zapis = QStringLiteral(
        "Zápis o průběhu a výsledku hlasování ve volbě prezidenta republiky, která proběhla ve dnech");
    popisekRadku(str, zapis, 8, 56);
    // The election days are longer than the record's 10 characters; the field is display only.
    R_SEdDatumVoleb = textove(str, "R_SEdDatumVoleb", 512, 56, 150, 32, QStringLiteral("Dny voleb"));
    R_SEdDatumVoleb->setEnabled(false);

    // Builds one row per time. The sentence sits at x = 8, a 5-character field at 300, and
    // "hodin." at 362, 6 pixels after the 56-pixel field. The label is the field's buddy. The
    // accessible name is the sentence plus "hodin", for example "Předseda komise zahájil hlasování
    // první den volby v hodin".
    const auto hodiny = [&](const char* jmeno, const char* text, int y) {
        const QString pred = QString::fromUtf8(text);
        QLabel* l = popisekRadku(str, pred, 8, y);
        TSEdit* e = textove(str, jmeno, 300, y, 56, 5, sloz({pred, QStringLiteral("hodin")}));
        l->setBuddy(e);
        popisekRadku(str, QStringLiteral("hodin."), 362, y);
        return e;
    };
    // The four rows step down by 24 pixels: the row height of 22 plus 2.
    R_SEdZahajeno1 = hodiny("R_SEdZahajeno1", "Předseda komise zahájil hlasování první den volby v", 84);
    R_SEdUkonceno1 = hodiny("R_SEdUkonceno1", "Předseda komise ukončil hlasování první den volby v", 108);
    R_SEdZahajeno2 = hodiny("R_SEdZahajeno2", "Předseda komise zahájil hlasování druhý den volby v", 132);
    R_SEdUkonceno2 = hodiny("R_SEdUkonceno2", "Předseda komise ukončil hlasování druhý den volby v", 156);

    // The three yes/no questions: their radio buttons in common columns, then the details.
    const auto dvojice = [&](const char* n, const char* b, const QString& otazka, const char* textN, const char* textB,
                             int y, QRadioButton*& rn, QRadioButton*& rb) {
        // Both buttons of a pair join their own QButtonGroup. Without it, all radio buttons with
        // the same parent form one auto-exclusive set, and choosing an answer to one question
        // would clear the others.
        QLabel* l = popisekRadku(str, otazka, 8, y);
        rn = prepinac(str, n, QString::fromUtf8(textN), 0, y, otazka);
        rb = prepinac(str, b, QString::fromUtf8(textB), 0, y, otazka);
        auto* skupina = new QButtonGroup(str);
        skupina->addButton(rn);
        skupina->addButton(rb);
        return l;
    };
    // Each reason takes two lines, so each block is 14 pixels taller than one line of it.
    constexpr int yOdroc = 188, yProdl = 258, yPrerus = 328;
    // The three question labels are kept only to find the widest one, which sets the column of
    // answers.
    const QLabel* otazky[] = {
        dvojice("R_OdrocNRB", "R_OdrocBRB", QStringLiteral("Zahájení hlasování:"), "nebylo odročeno",
                "bylo odročeno dne", yOdroc, R_OdrocNRB, R_OdrocBRB),
        dvojice("R_ProdlNRB", "R_ProdlBRB", QStringLiteral("Doba hlasování:"), "nebyla prodloužena",
                "byla prodloužena dne", yProdl, R_ProdlNRB, R_ProdlBRB),
        dvojice("R_PrerusNRB", "R_PrerusBRB", QStringLiteral("Hlasování "), "nebylo přerušeno", "bylo přerušeno dne",
                yPrerus, R_PrerusNRB, R_PrerusBRB),
    };
    // Three columns are shared by all three questions. xN starts 8 pixels after the widest
    // question, xB 6 pixels after the widest "no" button, and xD 4 pixels after the widest "yes"
    // button. Example: a widest question ending at 140 and buttons of 120 and 140 pixels give xN =
    // 148, xB = 274 and xD = 418.
    int xN = 0, xB = 0, xD = 0;
    for (const QLabel* l : otazky) xN = std::max(xN, l->x() + l->width() + 8);
    for (const QRadioButton* r : {R_OdrocNRB, R_ProdlNRB, R_PrerusNRB}) xB = std::max(xB, xN + r->width() + 6);
    for (const QRadioButton* r : {R_OdrocBRB, R_ProdlBRB, R_PrerusBRB}) xD = std::max(xD, xB + r->width() + 4);
    // Only now are the buttons moved from x = 0 into their columns. The date fields and the rows
    // placed with xN and xD below depend on these values.
    for (QRadioButton* r : {R_OdrocNRB, R_ProdlNRB, R_PrerusNRB}) r->move(xN, r->y());
    for (QRadioButton* r : {R_OdrocBRB, R_ProdlBRB, R_PrerusBRB}) r->move(xB, r->y());
    // wide enough for a date written out in words ("v pátek 13. ledna 2023.")
    constexpr int wD = 140;
    // The reason under its question, from the left edge of the page to the right one.
    const auto duvod = [&](const char* jmeno, int y, const QString& co) {
        // The field starts 6 pixels after "z důvodu" and ends 8 pixels before the page's right
        // edge. With the label ending at 60, x = 66 and the width is 706 - 8 - 66 = 632.
        QLabel* l = popisekRadku(str, QStringLiteral("z důvodu"), 8, y);
        const int x = l->x() + l->width() + 6;
        TSEdit* e = dlouhe(str, jmeno, x, y, kSirkaStranky - 8 - x, co + QStringLiteral(" z důvodu"));
        l->setBuddy(e);
        return e;
    };
    // hour and minute after the date: "o [hh] hodin [mm] minut"
    const auto cas = [&](const char* hodiny, const char* minuty, int y, const QString& co, TSEdit*& h, TSEdit*& m) {
        // Fields and labels are created at x = 0, then zaSebou lines them up starting 6 pixels
        // past the date field's right edge, xD + wD. Each label is the buddy of the field after
        // it: "o" of the hour, "hodin" of the minute. Both fields take two characters as a number.
        h = textove(str, hodiny, 0, y, 26, 2, co + QStringLiteral(" o hodin"), TValueType::vtNumber);
        m = textove(str, minuty, 0, y, 26, 2, co + QStringLiteral(" o minut"), TValueType::vtNumber);
        QLabel* o = popisekRadku(str, QStringLiteral("o"), 0, y);
        QLabel* hodin = popisekRadku(str, QStringLiteral("hodin"), 0, y);
        o->setBuddy(h);
        hodin->setBuddy(m);
        zaSebou(xD + wD + 6, {o, h, hodin, m, popisekRadku(str, QStringLiteral("minut"), 0, y)});
    };

    // postponed start
    R_SEDOdrocenoD = textove(str, "R_SEDOdrocenoD", xD, yOdroc, wD, 23,
                             QStringLiteral("Zahájení hlasování bylo odročeno dne"));
    // Block layout: the question and date sit on the row at y, and the reason one row lower at y +
    // 24. The 36-pixel reason field ends at y + 60, before the next block 70 pixels further down.
    cas("R_SEdOdrocenoH", "R_SEdOdrocenoM", yOdroc, QStringLiteral("Odročeno"), R_SEdOdrocenoH, R_SEdOdrocenoM);
    R_SEdDuvodOdroc = duvod("R_SEdDuvodOdroc", yOdroc + 24, QStringLiteral("Zahájení hlasování bylo odročeno"));

    // extended voting time
    R_SEdProdlouzD = textove(str, "R_SEdProdlouzD", xD, yProdl, wD, 23,
                             QStringLiteral("Doba hlasování byla prodloužena dne"));
    cas("R_SEdProdlouzH", "R_SEdProdlouzM", yProdl, QStringLiteral("Prodlouženo"), R_SEdProdlouzH, R_SEdProdlouzM);
    R_SEdDuvodProdl = duvod("R_SEdDuvodProdl", yProdl + 24, QStringLiteral("Doba hlasování byla prodloužena"));

    // interruption: the time span continues on the next line, the reason below it
    R_SEdPrerusD = textove(str, "R_SEdPrerusD", xD, yPrerus, wD, 23, QStringLiteral("Hlasování bylo přerušeno dne"));
    // The time-span row starts in the column of the "no" buttons, at xN, one row below the
    // question. Each of its two fields takes 5 characters.
    R_SEdPrerusOd = textove(str, "R_SEdPrerusOd", 0, yPrerus + 24, 46, 5, QStringLiteral("Přerušeno na dobu od"));
    R_SEdPrerusDo = textove(str, "R_SEdPrerusDo", 0, yPrerus + 24, 46, 5, QStringLiteral("Přerušeno do hodin"));
    QLabel* odLabel = popisekRadku(str, QStringLiteral("na dobu od"), 0, yPrerus + 24);
    QLabel* doLabel = popisekRadku(str, QStringLiteral("do"), 0, yPrerus + 24);
    odLabel->setBuddy(R_SEdPrerusOd);
    doLabel->setBuddy(R_SEdPrerusDo);
    zaSebou(xN, {odLabel, R_SEdPrerusOd, doLabel, R_SEdPrerusDo,
                 popisekRadku(str, QStringLiteral("hodin"), 0, yPrerus + 24)});
    // Here the reason is two rows below the question, so its field ends at 328 + 48 + 36 = 412,
    // above the complaints at 422.
    R_SEdDuvodPrer = duvod("R_SEdDuvodPrer", yPrerus + 48, QStringLiteral("Hlasování bylo přerušeno"));

    // complaints
    int y = 422;
    const QString stiznosti = QStringLiteral("Při hlasování a zjišťování výsledků hlasování ");
    R_StiznNRB = prepinac(str, "R_StiznNRB", QStringLiteral("nebyly"), 0, y, stiznosti.trimmed());
    R_StiznBRB = prepinac(str, "R_StiznBRB", QStringLiteral("byly"), 0, y, stiznosti.trimmed());
    auto* skupina = new QButtonGroup(str);
    skupina->addButton(R_StiznNRB);
    skupina->addButton(R_StiznBRB);
    // R_Label32 is the last control on its row, so zvlastniTexty can change its text later without
    // moving anything placed after it.
    R_Label32 = popisekRadku(str, QStringLiteral("okrskové volební komisi podány stížnosti nebo "), 0, y, "R_Label32");
    zaSebou(8, {popisekRadku(str, stiznosti, 0, y), R_StiznNRB, R_StiznBRB, R_Label32});
    const QString priloha = QStringLiteral(
        "oznámení. Jejich stručný obsah, přijatá usnesení a jejich stručné zdůvodnění jsou uvedeny v příloze na");
    R_SEdStizListu = textove(str, "R_SEdStizListu", 0, y + 24, 26, 2,
                             QStringLiteral("Počet listů přílohy se stížnostmi a oznámeními"), TValueType::vtNumber);
    QLabel* prilohaLabel = popisekRadku(str, priloha, 0, y + 24);
    prilohaLabel->setBuddy(R_SEdStizListu);
    zaSebou(8, {prilohaLabel, R_SEdStizListu, popisekRadku(str, QStringLiteral("listech."), 0, y + 24)});

    // the portable ballot box
    y = 476;
    R_Label35 = popisekRadku(str, QStringLiteral("Ve volebním okrsku"), 8, y, "R_Label35");
    R_SchrankaNRB = prepinac(str, "R_SchrankaNRB", QStringLiteral("nebyla"), 0, y,
                             QStringLiteral("Přenosná volební schránka"));
    R_SchrankaBRB = prepinac(str, "R_SchrankaBRB", QStringLiteral("byla"), 0, y,
                             QStringLiteral("Přenosná volební schránka"));
    skupina = new QButtonGroup(str);
    skupina->addButton(R_SchrankaNRB);
    skupina->addButton(R_SchrankaBRB);
    R_Label36 = popisekRadku(str, QStringLiteral("použita přenosná volební schránka."), 0, y, "R_Label36");
    zaSebou(xN, {R_SchrankaNRB, R_SchrankaBRB, R_Label36});

    // The button's right edge is 580 + 120 = 700, and it shares y = 476 with the box row.
    Dalsi_Btn = tlacitko(str, "Dalsi_Btn", QStringLiteral("Pokračovat"), QStyle::SP_ArrowRight, 580, 476);
}

void TR_Vstupni_Form::vytvorStranku1() {
    QWidget* str = Stranky[1];
    const Identifikace id = identifikace(str, "R_EdObec", "R_EdOkrsek", "R_EdT1KC_1", "R_LabNazevObce", "R_Label55");
    R_EdObec = id.obec;
    R_EdOkrsek = id.okrsek;
    R_EdT1KC_1 = id.kc1;
    R_LabNazevObce = id.nazev;
    R_Label55 = id.hlavaNazvu;

    // Every number field on page 1 sits in one column, from x = 470 to 540.
    constexpr int xPole = 470, wPole = 70;
    QLabel* kolo = popisekRadku(str, QStringLiteral("Kolo volby:"), 8, 64, nullptr, true);
    R_EdKolo = ciselne(str, "R_EdKolo", 96, 64, 28, 1, 13, QStringLiteral("Kolo volby"));
    kolo->setBuddy(R_EdKolo);

    // The first line of this caption is a plain label at y = 100. The field goes on the second
    // line, at y = 120, after R_Label57. Its accessible name stays empty here and is built from
    // both lines in zvlastniTexty.
    R_Label59 = popisek(str, QStringLiteral("Počet osob zapsaných do výpisů ze stálého"), 8, 100, "R_Label59");
    R_Label57 = popisekRadku(str, QStringLiteral("a zvláštního seznamu voličů celkem: "), 100, 120, "R_Label57");
    R_EdZapsOsoby = ciselne(str, "R_EdZapsOsoby", xPole, 120, wPole, 5, 13, QString());
    R_Label57->setBuddy(R_EdZapsOsoby);

    // Adds a label at x = 8 and a 4-digit number field in the common column. It links them as
    // buddies and returns both, so a caller can keep the label when it needs it.
    const auto radek = [&](const char* jmeno, const QString& text, int y, const char* jmenoPopisku = nullptr) {
        QLabel* l = popisekRadku(str, text, 8, y, jmenoPopisku);
        TSEdit* e = ciselne(str, jmeno, xPole, y, wPole, 4, 13, sloz({text}));
        l->setBuddy(e);
        return std::pair{l, e};
    };
    R_EdVydObalky =
        radek("R_EdVydObalky", QStringLiteral("Počet voličů, kterým byly vydány úřední obálky: "), 156).second;
    R_EdOdevzdObalky = radek("R_EdOdevzdObalky", QStringLiteral("Počet odevzdaných úředních obálek: "), 188).second;
    const auto platne = radek("R_EdPlatneHlasy", QStringLiteral("Počet platných hlasů ve volebním okrsku celkem: "),
                              220, "R_Label61");
    R_Label61 = platne.first;
    R_EdPlatneHlasy = platne.second;
    auto* cara = new QFrame(str);
    cara->setFrameShape(QFrame::HLine);
    cara->setFrameShadow(QFrame::Sunken);
    cara->setGeometry(8, 254, 692, 2);
    // The check number sits below the line at y = 254, which separates it from the entered counts.
    R_EdT1KC_2 = radek("R_EdT1KC_2", QStringLiteral("Kontrolní číslo 2: "), 266).second;
    // Only the program writes it, and the sum of the totals can reach six digits (99999 persons
    // and three times 9999): a shorter limit would cut the number it shows.
    R_EdT1KC_2->setMaxLength(6);
    // The four entered counts get "0" as their default value.
    for (TSEdit* e : {R_EdZapsOsoby, R_EdVydObalky, R_EdOdevzdObalky, R_EdPlatneHlasy})
        e->setDefaultValue(QStringLiteral("0"));

    // Buttons at 300, 440 and 580 leave 20 pixels between their 120-pixel widths.
    ulozitBtn = tlacitko(str, "ulozitBtn", QStringLiteral("Uložit"), QStyle::SP_DialogSaveButton, 300, 470);
    Dalsi2_Btn = tlacitko(str, "Dalsi2_Btn", QStringLiteral("Pokračovat"), QStyle::SP_ArrowRight, 440, 470);
    zrusitBtn = tlacitko(str, "zrusitBtn", QStringLiteral("Zrušit"), QStyle::SP_DialogCancelButton, 580, 470);

    // Shown when the window is shown.
    for (QWidget* w : std::initializer_list<QWidget*>{R_EdT1KC_1, R_EdKolo, R_EdZapsOsoby, R_EdOdevzdObalky,
                                                      R_EdVydObalky, R_EdPlatneHlasy, R_EdT1KC_2, R_LabNazevObce})
        w->setVisible(false);
}

void TR_Vstupni_Form::vytvorStranku2() {
    QWidget* str = Stranky[2];
    popisek(
        str,
        QStringLiteral("Počet platných hlasů odevzdaných pro jednotlivé kandidáty v pořadí podle vylosovaného čísla:"),
        8, 6, nullptr, true);
    // The panel holds two blocks side by side, 356 pixels apart. Their headings sit at y = 10, and
    // the vertical line at x = 350 separates the blocks.
    R_PanVstupT1_2 = new QWidget(str);
    R_PanVstupT1_2->setObjectName(QStringLiteral("R_PanVstupT1_2"));
    R_PanVstupT1_2->setGeometry(2, 26, 704, 346);
    for (int blok = 0; blok < 2; ++blok) {
        const int x0 = 356 * blok;
        popisek(R_PanVstupT1_2, QStringLiteral("číslo a jméno kandidáta"), x0 + 5, 10);
        popisek(R_PanVstupT1_2, QStringLiteral("počet hlasů"), x0 + 236, 10);
    }
    R_Oddelovac = new QFrame(R_PanVstupT1_2);
    R_Oddelovac->setObjectName(QStringLiteral("R_Oddelovac"));
    R_Oddelovac->setFrameShape(QFrame::VLine);
    R_Oddelovac->setFrameShadow(QFrame::Sunken);
    R_Oddelovac->setGeometry(350, 6, 3, 336);

    popisekRadku(str, QStringLiteral("Kontrolní číslo 3:"), 8, 384);
    // The check numbers take up to 8 digits in a 90-pixel field; the last candidate's number takes
    // two.
    R_EdT1KC_3 = ciselne(str, "R_EdT1KC_3", 160, 384, 90, 8, 12, QStringLiteral("Kontrolní číslo 3"));
    popisekRadku(str, QStringLiteral("Kontrolní číslo 4:"), 8, 412);
    R_EdT1KC_4 = ciselne(str, "R_EdT1KC_4", 160, 412, 90, 8, 12, QStringLiteral("Kontrolní číslo 4"));
    const QString posledni = QStringLiteral("Poslední číslo kandidáta, který získal platné hlasy:");
    QLabel* posledniLabel = popisekRadku(str, posledni, 8, 448);
    R_EdT1PoslKand = ciselne(str, "R_EdT1PoslKand", 282, 448, 32, 2, 12, sloz({posledni}));
    posledniLabel->setBuddy(R_EdT1PoslKand);
}

// Builds the candidate rows into page 2's panel. Rows 1 to 11 fill the left block and later rows
// the right one. Row k sits at top 35 + 28 * ((k - 1) % 11) and x0 = 356 * ((k - 1) / 11).
// Example: k = 11 gives top 315 and x0 0, and k = 12 gives top 35 and x0 356. The lowest field
// ends at 315 + 23 = 338, inside the panel's 346.
void TR_Vstupni_Form::vytvorRadkyKandidatu() {
    QFont tucny = pismo("Courier New", 12, true);
    QFont obycejny = pismo("Courier New", 12);
    for (int k = 1; k <= kPocetRadku; ++k) {
        // The arrays are indexed by candidate number, from 1 to kPocetRadku; slot 0 is not filled
        // here.
        const auto i = static_cast<std::size_t>(k);
        const int top = 35 + 28 * ((k - 1) % 11);
        const int x0 = 356 * ((k - 1) / 11);

        // The number is padded to two places, so " 1." and "12." line up.
        auto* cislo = new QLabel(QStringLiteral("%1.").arg(k, 2), R_PanVstupT1_2);
        cislo->setFont(tucny);
        cislo->setGeometry(x0 + 5, top + 4, 23, 16);  // on the baseline of the name
        R_LabCislo[i] = cislo;

        auto* jmeno = new QLabel(
            QString::fromUtf8(vx::kCarkyJmena.data(), static_cast<qsizetype>(vx::kCarkyJmena.size())), R_PanVstupT1_2);
        jmeno->setTextFormat(Qt::PlainText);
        jmeno->setFont(tucny);
        jmeno->setGeometry(x0 + 28, top + 4, 218, 16);
        R_LabJmeno[i] = jmeno;

        // Each vote field starts at "0", takes four digits and starts disabled. The dynamic
        // property "Tag" holds the candidate number k, the same number as in its object name.
        auto* hlasy = new TSEdit(R_PanVstupT1_2);
        hlasy->setObjectName(QStringLiteral("R_EdHlasy%1").arg(k));
        hlasy->setGeometry(x0 + 250, top, 40, 23);
        hlasy->setFont(obycejny);
        hlasy->setText(QStringLiteral("0"));
        hlasy->setMaxLength(4);
        hlasy->setEnabled(false);
        hlasy->setAlignment(TAlignment::taRightJustify);
        hlasy->setValueType(TValueType::vtNumber);
        hlasy->setProperty("Tag", k);
        hlasy->setAccessibleName(QStringLiteral("Počet hlasů kandidáta č. %1").arg(k));
        R_EdHlasy[i] = hlasy;

        // The product label's right edge is at x0 + 346. In the left block that is left of the
        // separator at 350; in the right block it is 702, inside the panel's 704.
        auto* soucin = new QLabel(
            QString::fromLatin1(vx::kCarkySoucinu.data(), static_cast<qsizetype>(vx::kCarkySoucinu.size())),
            R_PanVstupT1_2);
        soucin->setFont(obycejny);
        // wide enough for six digits (9,999 votes of candidate 20)
        soucin->setGeometry(x0 + 300, top + 4, 46, 16);
        soucin->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        R_LabSoucin[i] = soucin;
    }
}

void TR_Vstupni_Form::vytvorStranku3() {
    QWidget* str = Stranky[3];
    popisek(str, QStringLiteral("III."), 8, 8, nullptr, true);
    QLabel* celkem = popisekRadku(str, QStringLiteral("Z celkového počtu"), 8, 30);
    R_SEdClenuOVKC = textove(str, "R_SEdClenuOVKC", 110, 30, 26, 2,
                             QStringLiteral("Celkový počet členů okrskové volební komise"), TValueType::vtNumber);
    celkem->setBuddy(R_SEdClenuOVKC);
    R_Label83 = popisekRadku(str, QStringLiteral("členů okrskové volební komise je v době vyhotovení zápisu přítomno"),
                             142, 30, "R_Label83");
    // The accessible name is empty here. zvlastniTexty builds it from R_Label83 and places this
    // field and R_LabVetsina.
    R_SEdClenuOVKP = textove(str, "R_SEdClenuOVKP", 512, 30, 26, 2, QString(), TValueType::vtNumber);
    R_Label83->setBuddy(R_SEdClenuOVKP);
    // 544 is 512 + 26 + 6, the same place zvlastniTexty computes for an ordinary precinct.
    R_LabVetsina = popisekRadku(str, QStringLiteral("tj. nadpoloviční většina."), 544, 30, "R_LabVetsina");

    const QString zapisovatel = QStringLiteral("Jméno a příjmení zapisovatele:");
    QLabel* zapisovatelLabel = popisek(str, zapisovatel, 8, 84);
    // "1." is centred in a 64-pixel box left of the recorder's field, which starts at 75 and takes
    // 35 characters.
    auto* jedna = new QLabel(QStringLiteral("1."), str);
    jedna->setFont(pismo("Arial", 12));
    jedna->setAlignment(Qt::AlignCenter);
    jedna->setGeometry(9, 102, 64, kVyskaPole);
    R_SEdZapisovat = textove(str, "R_SEdZapisovat", 75, 102, 300, 35, sloz({zapisovatel}));
    zapisovatelLabel->setBuddy(R_SEdZapisovat);

    R_Label87 = popisek(str,
                        QStringLiteral("Jména a příjmení ostatních členů okrskové volební komise (přítomných při "
                                       "zpracování zápisu):"),
                        8, 134, "R_Label87");
    R_JmenaKomise_SG = new TJmenaGrid(str);
    R_JmenaKomise_SG->setObjectName(QStringLiteral("R_JmenaKomise_SG"));
    R_JmenaKomise_SG->setGeometry(8, 152, 575, 156);
    R_Label87->setBuddy(R_JmenaKomise_SG);

    R_Label88 = popisek(str,
                        QStringLiteral("Člen okrskové volební komise (z výše uvedených) pověřený předáním zápisu KVAZU "
                                       "na územně příslušném pracovišti"),
                        8, 316, "R_Label88");
    R_Label89 = popisek(str, QStringLiteral(" a k opravám případných chyb v zápisu na místě (jméno a příjmení):"), 8,
                        334, "R_Label89");
    // The accessible name joins both lines of the caption as they read at this point;
    // zvlastniTexty does not rewrite these two labels.
    R_SEdPoverPred = dlouhe(str, "R_SEdPoverPred", 8, 352, 690, sloz({R_Label88->text(), R_Label89->text()}));
    R_Label89->setBuddy(R_SEdPoverPred);
    const QString ostatni = QStringLiteral("Kromě členů komise dále byli v době vyhotovení zápisu přítomni:");
    QLabel* ostatniLabel = popisek(str, ostatni, 8, 394);
    R_SEdOstatni = dlouhe(str, "R_SEdOstatni", 8, 412, 690, sloz({ostatni}));
    ostatniLabel->setBuddy(R_SEdOstatni);

    // The button sits below the last long field, which ends at 412 + 36 = 448.
    UlozitOkrBtn = tlacitko(str, "UlozitOkrBtn", QStringLiteral("Uložit"), QStyle::SP_DialogSaveButton, 580, 470);
}

// Rewrites the captions that differ for a special precinct, as decided by jeZvlastniOkrsek on
// K.Stanice. It then moves the controls whose place depends on the new widths. Accessible names
// come last because they are built from the label texts just set.
void TR_Vstupni_Form::zvlastniTexty() {
    const bool zvlastni = jeZvlastniOkrsek(K.Stanice);
    const QString nazev = zvlastni ? QStringLiteral("Název okrsku") : QStringLiteral("Název obce");
    nastavText(R_Label5, nazev);
    nastavText(R_Label55, nazev);
    nastavText(R_Label32, zvlastni ? QStringLiteral("zvláštní okrskové volební komisi podány stížnosti nebo")
                                   : QStringLiteral("okrskové volební komisi podány stížnosti nebo "));
    nastavText(R_Label59, zvlastni ? QStringLiteral("Počet osob zapsaných do výpisu")
                                   : QStringLiteral("Počet osob zapsaných do výpisů ze stálého"));
    nastavText(R_Label57, zvlastni ? QStringLiteral("ze zvláštního seznamu vedeného zastupitelským úřadem:")
                                   : QStringLiteral("a zvláštního seznamu voličů celkem: "));
    // The special caption is longer, so it starts at 46 instead of 100.
    R_Label57->move(zvlastni ? 46 : 100, R_Label57->y());
    nastavText(R_Label61, zvlastni ? QStringLiteral("Počet platných hlasů ve zvláštním volebním okrsku celkem:")
                                   : QStringLiteral("Počet platných hlasů ve volebním okrsku celkem: "));
    nastavText(R_Label83,
               zvlastni ? QStringLiteral("členů zvláštní okrskové volební komise je v době vyhotovení zápisu přítomno")
                        : QStringLiteral("členů okrskové volební komise je v době vyhotovení zápisu přítomno"));
    // Example: for an ordinary precinct the field stays at 512, and R_LabVetsina goes to 512 + 26
    // + 6 = 544 on the same row. For a special one the field moves to 590 and the label to x = 8,
    // y = 30 + 22 + 2 = 54.
    R_SEdClenuOVKP->move(zvlastni ? 590 : 512, R_SEdClenuOVKP->y());
    // After the moved field there is no room left on its row: the rest of the sentence
    // continues on the next one.
    if (zvlastni)
        R_LabVetsina->move(8, R_SEdClenuOVKP->y() + kVyskaPole + 2);
    else
        R_LabVetsina->move(R_SEdClenuOVKP->x() + R_SEdClenuOVKP->width() + 6,
                           R_SEdClenuOVKP->y() + (kVyskaPole - R_LabVetsina->height()) / 2);
    nastavText(R_Label87, zvlastni ? QStringLiteral("Jména a příjmení ostatních členů zvláštní okrskové volební komise "
                                                    "(přítomných při zpracování zápisu):")
                                   : QStringLiteral("Jména a příjmení ostatních členů okrskové volební komise "
                                                    "(přítomných při zpracování zápisu):"));
    // These names are built after every nastavText above; built earlier, they would keep the old
    // captions.
    R_EdZapsOsoby->setAccessibleName(sloz({R_Label59->text(), R_Label57->text()}));
    R_EdPlatneHlasy->setAccessibleName(sloz({R_Label61->text()}));
    R_SEdClenuOVKP->setAccessibleName(sloz({R_Label83->text()}));
    R_JmenaKomise_SG->setAccessibleName(sloz({R_Label87->text()}));

    // Abroad there is no portable ballot box and nobody delivers the record in person.
    const bool zahranici = K.Stanice.Obec == "999997";
    // setVisible is called in both directions, so the result depends only on the current station,
    // not on what was visible before.
    for (QWidget* w : std::initializer_list<QWidget*>{R_Label35, R_Label36, R_SchrankaBRB, R_SchrankaNRB, R_Label88,
                                                      R_Label89, R_SEdPoverPred})
        w->setVisible(!zahranici);
}

// Gives an object name to each listed control and action that has none yet. The helpers have
// already named most of them, and existing names are kept.
void TR_Vstupni_Form::pojmenujPrvky() {
    const std::pair<QObject*, const char*> prvky[] = {
        {R_TN_T1, "R_TN_T1"},
        {PageDownMI, "PageDownMI"},
        {PageUpMI, "PageUpMI"},
        {KCisloMI1, "KCisloMI1"},
        {UlozitMI, "UlozitMI"},
        {R_EdObec_Z, "R_EdObec_Z"},
        {R_EdOkrsek_Z, "R_EdOkrsek_Z"},
        {R_EdT1KC_1_Z, "R_EdT1KC_1_Z"},
        {R_LabNazevObce_Z, "R_LabNazevObce_Z"},
        {R_Label5, "R_Label5"},
        {R_SEdDatumVoleb, "R_SEdDatumVoleb"},
        {R_SEdZahajeno1, "R_SEdZahajeno1"},
        {R_SEdUkonceno1, "R_SEdUkonceno1"},
        {R_SEdZahajeno2, "R_SEdZahajeno2"},
        {R_SEdUkonceno2, "R_SEdUkonceno2"},
        {R_OdrocNRB, "R_OdrocNRB"},
        {R_OdrocBRB, "R_OdrocBRB"},
        {R_SEDOdrocenoD, "R_SEDOdrocenoD"},
        {R_SEdOdrocenoH, "R_SEdOdrocenoH"},
        {R_SEdOdrocenoM, "R_SEdOdrocenoM"},
        {R_SEdDuvodOdroc, "R_SEdDuvodOdroc"},
        {R_ProdlNRB, "R_ProdlNRB"},
        {R_ProdlBRB, "R_ProdlBRB"},
        {R_SEdProdlouzD, "R_SEdProdlouzD"},
        {R_SEdProdlouzH, "R_SEdProdlouzH"},
        {R_SEdProdlouzM, "R_SEdProdlouzM"},
        {R_SEdDuvodProdl, "R_SEdDuvodProdl"},
        {R_PrerusNRB, "R_PrerusNRB"},
        {R_PrerusBRB, "R_PrerusBRB"},
        {R_SEdPrerusD, "R_SEdPrerusD"},
        {R_SEdPrerusOd, "R_SEdPrerusOd"},
        {R_SEdPrerusDo, "R_SEdPrerusDo"},
        {R_SEdDuvodPrer, "R_SEdDuvodPrer"},
        {R_StiznNRB, "R_StiznNRB"},
        {R_StiznBRB, "R_StiznBRB"},
        {R_Label32, "R_Label32"},
        {R_SEdStizListu, "R_SEdStizListu"},
        {R_Label35, "R_Label35"},
        {R_SchrankaNRB, "R_SchrankaNRB"},
        {R_SchrankaBRB, "R_SchrankaBRB"},
        {R_Label36, "R_Label36"},
        {Dalsi_Btn, "Dalsi_Btn"},
        {R_EdObec, "R_EdObec"},
        {R_EdOkrsek, "R_EdOkrsek"},
        {R_EdT1KC_1, "R_EdT1KC_1"},
        {R_LabNazevObce, "R_LabNazevObce"},
        {R_Label55, "R_Label55"},
        {R_EdKolo, "R_EdKolo"},
        {R_Label59, "R_Label59"},
        {R_Label57, "R_Label57"},
        {R_EdZapsOsoby, "R_EdZapsOsoby"},
        {R_EdVydObalky, "R_EdVydObalky"},
        {R_EdOdevzdObalky, "R_EdOdevzdObalky"},
        {R_Label61, "R_Label61"},
        {R_EdPlatneHlasy, "R_EdPlatneHlasy"},
        {R_EdT1KC_2, "R_EdT1KC_2"},
        {Dalsi2_Btn, "Dalsi2_Btn"},
        {zrusitBtn, "zrusitBtn"},
        {ulozitBtn, "ulozitBtn"},
        {R_PanVstupT1_2, "R_PanVstupT1_2"},
        {R_Oddelovac, "R_Oddelovac"},
        {R_EdT1KC_3, "R_EdT1KC_3"},
        {R_EdT1KC_4, "R_EdT1KC_4"},
        {R_EdT1PoslKand, "R_EdT1PoslKand"},
        {R_SEdClenuOVKC, "R_SEdClenuOVKC"},
        {R_Label83, "R_Label83"},
        {R_SEdClenuOVKP, "R_SEdClenuOVKP"},
        {R_LabVetsina, "R_LabVetsina"},
        {R_SEdZapisovat, "R_SEdZapisovat"},
        {R_Label87, "R_Label87"},
        {R_JmenaKomise_SG, "R_JmenaKomise_SG"},
        {R_Label88, "R_Label88"},
        {R_Label89, "R_Label89"},
        {R_SEdPoverPred, "R_SEdPoverPred"},
        {R_SEdOstatni, "R_SEdOstatni"},
        {UlozitOkrBtn, "UlozitOkrBtn"},
        {HlaskaF, "HlaskaF"},
    };
    // Every pointer in the list is dereferenced, so each one must already exist when this runs.
    for (const auto& [prvek, jmeno] : prvky)
        if (prvek->objectName().isEmpty()) prvek->setObjectName(QString::fromLatin1(jmeno));
    // Row labels are named by candidate number, for example R_LabCislo7, overwriting any earlier
    // name. The vote fields were named when they were created.
    for (int k = 1; k <= kPocetRadku; ++k) {
        const auto i = static_cast<std::size_t>(k);
        R_LabCislo[i]->setObjectName(QStringLiteral("R_LabCislo%1").arg(k));
        R_LabJmeno[i]->setObjectName(QStringLiteral("R_LabJmeno%1").arg(k));
        R_LabSoucin[i]->setObjectName(QStringLiteral("R_LabSoucin%1").arg(k));
    }
}

// The actions form a menu that is never shown. Each is added to the dialog with a window-wide
// shortcut, so its keys work while any control in the window has focus.
void TR_Vstupni_Form::vytvorMenu() {
    const auto akce = [this](const char* jmeno, const QString& text, const QList<QKeySequence>& klavesy) {
        auto* a = new QAction(text, this);
        a->setObjectName(QString::fromLatin1(jmeno));
        a->setShortcuts(klavesy);
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
        return a;
    };
    PageDownMI = akce("PageDownMI", QStringLiteral("Další stránka"), {QKeySequence(Qt::Key_PageDown)});
    PageUpMI = akce("PageUpMI", QStringLiteral("Předchozí stránka"), {QKeySequence(Qt::Key_PageUp)});
    // Both sequences are listed so the shortcut works with the main keyboard's Return and the
    // keypad's Enter.
    KCisloMI1 = akce("KCisloMI1", QStringLiteral("Jdi na kontrolní číslo"),
                     {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)});
    UlozitMI = akce("UlozitMI", QStringLiteral("Ulozit"), {QKeySequence(Qt::Key_F2)});
}

// Sets one Tab sequence across all pages: the tab bar, page 0, page 1, the vote fields, the check
// numbers, then page 3. Each chain starts with the control that ended the previous one, so the
// pieces join into a single sequence.
void TR_Vstupni_Form::nastavPoradi() {
    // setTabOrder(a, b) places b right after a, so chaining each pair of neighbours fixes the
    // order of the whole list.
    const auto retez = [](std::initializer_list<QWidget*> w) {
        QWidget* predchozi = nullptr;
        for (QWidget* x : w) {
            if (predchozi) setTabOrder(predchozi, x);
            predchozi = x;
        }
    };
    retez({R_TN_T1->tabBar(), R_SEdZahajeno1, R_SEdUkonceno1, R_SEdZahajeno2, R_SEdUkonceno2,  R_OdrocNRB,
           R_OdrocBRB,        R_SEDOdrocenoD, R_SEdOdrocenoH, R_SEdOdrocenoM, R_SEdDuvodOdroc, R_ProdlNRB,
           R_ProdlBRB,        R_SEdProdlouzD, R_SEdProdlouzH, R_SEdProdlouzM, R_SEdDuvodProdl, R_PrerusNRB,
           R_PrerusBRB,       R_SEdPrerusD,   R_SEdPrerusOd,  R_SEdPrerusDo,  R_SEdDuvodPrer,  R_StiznNRB,
           R_StiznBRB,        R_SEdStizListu, R_SchrankaNRB,  R_SchrankaBRB,  Dalsi_Btn});
    // Disabled or hidden controls stay in the chain, such as the hidden save button or the
    // disabled check numbers. Tab passes over them while they cannot take focus.
    retez({Dalsi_Btn, R_EdKolo, R_EdZapsOsoby, R_EdVydObalky, R_EdOdevzdObalky, R_EdPlatneHlasy, Dalsi2_Btn, zrusitBtn,
           ulozitBtn});
    QWidget* predchozi = ulozitBtn;
    // The vote fields follow in candidate order: the left block first, then the right one.
    for (int k = 1; k <= kPocetRadku; ++k) {
        setTabOrder(predchozi, R_EdHlasy[static_cast<std::size_t>(k)]);
        predchozi = R_EdHlasy[static_cast<std::size_t>(k)];
    }
    retez({predchozi, R_EdT1KC_3, R_EdT1KC_4, R_EdT1PoslKand, R_SEdClenuOVKC, R_SEdClenuOVKP, R_SEdZapisovat,
           R_JmenaKomise_SG, R_SEdPoverPred, R_SEdOstatni, UlozitOkrBtn});
}

}  // namespace vx::ui
