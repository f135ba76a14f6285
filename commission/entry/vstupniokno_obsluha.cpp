// The entry window's handlers: opening and closing, navigation between the pages, the field
// exits that apply the rules, the deferred message dialog, and saving.
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

#include "commission/okrsek/nacteni.h"
#include "commission/okrsek/ulozeni.h"
#include "common/okna/dialogy.h"
#include "common/okna/sedit.h"
#include "commission/entry/hlaska.h"
#include "commission/entry/mrizka.h"
#include "commission/entry/vstupniokno.h"

namespace vx::ui {

using namespace vx;

namespace {

// Title passed to every bezpecne call and to the close and save questions in this window.
const char* const kTitulek = "Vstup dat za okrsek";
// The window's private message that shows a raised error message.
constexpr QEvent::Type kUdalostHlasky = static_cast<QEvent::Type>(QEvent::User + 100);

// Converts through QString::fromStdString, which reads the bytes as UTF-8.
QString q(const std::string& s) { return QString::fromStdString(s); }

// Recolours a label's text through its palette; the vote rows use it to show a candidate's number
// and name in blue while the row's field has the focus, and in black again after it is left.
void barvaPopisku(QLabel* l, const QColor& c) {
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, c);
    l->setPalette(p);
}

// The background of a vote field: the window colour when it can be typed into, the button
// face when the candidate does not stand.
void pozadiPole(TSEdit* e, bool povoleno) {
    // The colour is taken from the application palette and written into all three colour groups,
    // so a disabled field keeps the button-face colour instead of the style's own disabled look.
    QPalette p = e->palette();
    const QColor c = QApplication::palette().color(QPalette::Active, povoleno ? QPalette::Base : QPalette::Button);
    for (const auto g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) p.setColor(g, QPalette::Base, c);
    e->setPalette(p);
}

// Sets a flag for the lifetime of the object.
class Nastaveno {
public:
    // The destructor sets the flag to false, not to its earlier value, and it does so also when an
    // exception leaves the scope.
    explicit Nastaveno(bool& b) : b_(b) { b_ = true; }
    ~Nastaveno() { b_ = false; }
    // Copying is deleted because two copies would each reset the same flag.
    Nastaveno(const Nastaveno&) = delete;
    Nastaveno& operator=(const Nastaveno&) = delete;

private:
    bool& b_;
};

}  // namespace

// Every handler wired in zapojObsluhy runs its body through bezpecne, with this window's title and
// this window.
void TR_Vstupni_Form::proved(const std::function<void()>& telo) { bezpecne(kTitulek, this, telo); }

// Wires the window's handlers. In order: each text field's exit, both radio buttons of each flag,
// the five numeric fields of the first results page, vote rows 1 to kPocetRadku, the
// last-candidate field, the members grid, the buttons, the menu items and the tab widget.
void TR_Vstupni_Form::zapojObsluhy() {
    for (std::size_t i = 0; i < kPocetTextu; ++i) {
        const auto t = static_cast<TextT1>(i);
        // The field for the number of members present gets its own exit, which also resizes the
        // names grid to that number.
        textovePole(t)->OnExit = [this, t](TSEdit&) {
            proved([&] {
                if (t == TextT1::ClenuOVKP)
                    R_SEdClenuOVKPExit();
                else
                    TextExit(t);
            });
        };
    }
    for (std::size_t i = 0; i < kPocetPriznaku; ++i) {
        const auto p = static_cast<Priznak>(i);
        for (const bool b : {false, true}) {
            QRadioButton* r = tlacitkoPriznaku(p, b);
            // In an exclusive pair, toggled fires for the button turning off as well as for the
            // one turning on. Only the one turning on records the flag, so each click is stored
            // once, with the value of the chosen button.
            connect(r, &QRadioButton::toggled, this, [this, p, b](bool zapnuto) {
                if (zapnuto) proved([&] { PriznakClick(p, b); });
            });
            // Lets eventFilter below see this button's key presses.
            r->installEventFilter(this);
        }
    }
    // pole({p, 0}) resolves each of these five kinds to its single field; the candidate number
    // only matters for vote fields.
    for (const auto p : {PoleT1::Kolo, PoleT1::ZapsOsoby, PoleT1::VydObalky, PoleT1::OdevzdObalky, PoleT1::PlatneHlasy})
        pole({p, 0})->OnExit = [this, p](TSEdit&) { proved([&] { PoleT1Exit(p); }); };
    for (int k = 1; k <= kPocetRadku; ++k) {
        TSEdit* e = R_EdHlasy[static_cast<std::size_t>(k)];
        // Entering a row highlights its labels; leaving it applies the vote rule and refreshes the
        // page.
        e->OnEnter = [this](TSEdit& pole) { proved([&] { R_PanVstupT1_2Enter(pole); }); };
        e->OnExit = [this](TSEdit& pole) { proved([&] { R_PanVstupT1_2Exit(pole); }); };
    }
    // Enter and KeyPress only keep the flag that tells R_EdT1PoslKandExit whether the field was
    // left with the Enter key.
    R_EdT1PoslKand->OnEnter = [this](TSEdit&) { R_EdT1PoslKandEnter(); };
    R_EdT1PoslKand->OnKeyPress = [this](TSEdit&, QChar& k) { R_EdT1PoslKandKeyPress(k); };
    R_EdT1PoslKand->OnExit = [this](TSEdit&) { proved([&] { R_EdT1PoslKandExit(); }); };
    R_JmenaKomise_SG->OnEnter = [this] { R_JmenaKomise_SGEnter(); };

    // ulozitBtn and UlozitOkrBtn share the same save handler.
    const auto tlac = [this](QPushButton* b, void (TR_Vstupni_Form::*obsluha)()) {
        connect(b, &QPushButton::clicked, this, [this, obsluha] { proved([&] { (this->*obsluha)(); }); });
    };
    tlac(Dalsi_Btn, &TR_Vstupni_Form::Dalsi_BtnClick);
    tlac(Dalsi2_Btn, &TR_Vstupni_Form::Dalsi2_BtnClick);
    tlac(zrusitBtn, &TR_Vstupni_Form::zrusitBtnClick);
    tlac(ulozitBtn, &TR_Vstupni_Form::ulozitBtnClick);
    tlac(UlozitOkrBtn, &TR_Vstupni_Form::ulozitBtnClick);
    const auto menu = [this](QAction* a, void (TR_Vstupni_Form::*obsluha)()) {
        connect(a, &QAction::triggered, this, [this, obsluha] { proved([&] { (this->*obsluha)(); }); });
    };
    menu(PageDownMI, &TR_Vstupni_Form::PageDownMIClick);
    menu(PageUpMI, &TR_Vstupni_Form::PageUpMIClick);
    menu(KCisloMI1, &TR_Vstupni_Form::KCisloMI1Click);
    menu(UlozitMI, &TR_Vstupni_Form::UlozitMIClick);

    // Every page change, including those made from code, reaches R_TN_T1Change, which saves the
    // page unless bezUlozeni_ or ZaviraSe is set.
    connect(R_TN_T1, &QTabWidget::currentChanged, this, [this](int) { R_TN_T1Change(); });
    // A click on another tab: once the page has changed, its first field takes the focus.
    connect(R_TN_T1, &QTabWidget::tabBarClicked, this, [this](int index) {
        // Index -1 is a click outside any tab, and a click on the current tab changes nothing. The
        // zero-delay timer lets the tab widget switch the page first, and only then is the first
        // field chosen.
        if (index >= 0 && index != R_TN_T1->currentIndex())
            QTimer::singleShot(0, this, [this] { proved([&] { R_TN_T1Click(); }); });
    });
}

// ---- Opening and closing ----

void TR_Vstupni_Form::FormShow() {
    // Resets what a previous opening may have left behind: the closing flag, the no-question
    // close, the queued messages and pamet_.
    ZaviraSe = false;
    bezOtazky_ = false;
    fronta_.clear();
    pamet_ = {};
    zvlastniTexty();
    {
        // Switched without saving, so the page left open last time is not stored again through
        // R_TN_T1Change.
        Nastaveno bez(bezUlozeni_);
        R_TN_T1->setCurrentIndex(0);
    }
    // The save menu item stays off until the window is filled, and is turned on again at the end.
    UlozitMI->setEnabled(false);
    if (vazba_.hlavniOkno) move(vazba_.hlavniOkno->pos());
    R_EdObec->clear();
    R_EdOkrsek->clear();
    // These identification fields only display values; ProcNatahniT1 fills them.
    for (TSEdit* e : {R_EdObec, R_EdOkrsek, R_EdT1KC_1, R_EdObec_Z, R_EdOkrsek_Z, R_EdT1KC_1_Z}) e->setEnabled(false);

    // Runs before the grid and fields below are filled from K.
    okrsek_.NactiVstup();
    HlaskaF->NastavCiselnik(&K.CiselnikChyb);
    const ObsahMrizky m = mrizkaZeZaznamu(K);
    R_JmenaKomise_SG->setRowCount(m.radku);
    // Row 0 is the header; data row r takes name r-1. For example, radku 4 fills rows 1 to 3 with
    // names 0 to 2. The order label appears only when at least two members are present.
    for (int r = 1; r < m.radku; ++r) {
        R_JmenaKomise_SG->setCells(0, r, PritomnychClenu(K.Hlasovani) >= 2 ? q(poradiClena(r)) : QString());
        R_JmenaKomise_SG->setCells(1, r, q(m.jmena[static_cast<std::size_t>(r - 1)]));
    }
    R_JmenaKomise_SG->setRow(1);
    R_LabNazevObce->setText(q(K.Stanice.Nazev));
    R_LabNazevObce_Z->setText(q(K.Stanice.Nazev));
    obnovKC();

    zvlastniTexty();
    for (QWidget* w : std::initializer_list<QWidget*>{R_EdT1KC_1, R_EdKolo, R_EdZapsOsoby, R_EdOdevzdObalky,
                                                      R_EdVydObalky, R_EdPlatneHlasy, R_EdT1KC_2, R_LabNazevObce})
        w->setVisible(true);
    ProcNatahniT1();
    ProcNatahniHlasovani();
    {
        Nastaveno bez(bezUlozeni_);
        R_TN_T1->setCurrentIndex(0);
    }
    R_SEdZahajeno1->setFocus(Qt::OtherFocusReason);
    UlozitMI->setEnabled(true);
}

// Non-blocking opening; Ukaz below opens the window modally.
void TR_Vstupni_Form::Otevri() {
    FormShow();
    show();
    raise();
    activateWindow();
}

void TR_Vstupni_Form::Ukaz() {
    FormShow();
    exec();
    // After the save's export and printing, the preview and this window close one right after
    // the other; a window manager can then leave no window active, and the keyboard reaches
    // nothing until a click. The main window takes the keyboard back, as the owner of a closed
    // modal window does.
    if (QWidget* hlavni = parentWidget()) hlavni->activateWindow();
}

bool TR_Vstupni_Form::FormCloseQuery() {
    const Zprava z{"Opravdu ukončit pořizování bez uložení změn na aktuální záložce?", kTitulek, Ikona::Otazka,
                   Tlacitka::AnoNe, Odpoved::Ne};
    if (dialogy().zobraz(z, this) != Odpoved::Ano) return false;
    ZaviraSe = true;
    R_TN_T1->setCurrentIndex(0);
    return true;
}

void TR_Vstupni_Form::closeEvent(QCloseEvent* e) {
    // Set by the save after it has finished, so a close that follows is accepted without the
    // question.
    if (bezOtazky_) {
        e->accept();
        return;
    }
    // zavrit starts false, so the window closes only when FormCloseQuery returned true. Queued
    // messages are dropped so that none appears after the close.
    bool zavrit = false;
    bezpecne(kTitulek, this, [&] { zavrit = FormCloseQuery(); });
    if (zavrit) {
        fronta_.clear();
        e->accept();
    } else {
        e->ignore();
    }
}

// Escape goes through close(), so closeEvent asks the same question instead of the dialog simply
// hiding.
void TR_Vstupni_Form::reject() { close(); }

void TR_Vstupni_Form::keyPressEvent(QKeyEvent* e) {
    // F1 is consumed even when no help callback is set.
    if (e->key() == Qt::Key_F1) {
        if (vazba_.Napoveda) proved([&] { vazba_.Napoveda(HelpContext); });
        return;
    }
    QDialog::keyPressEvent(e);
}

bool TR_Vstupni_Form::eventFilter(QObject* o, QEvent* e) {
    // Radio buttons: Enter moves on like Tab; other characters do not change them.
    if (e->type() == QEvent::KeyPress && qobject_cast<QRadioButton*>(o)) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            if (!(k->modifiers() & Qt::ControlModifier)) {
                focusNextPrevChild(true);
                return true;
            }
            return false;
        }
        const QString t = k->text();
        // Codes up to 32 pass, so the space bar still checks the button. Keys with Ctrl or Alt
        // pass too, so shortcuts keep working; any other printable character is swallowed.
        if (t.size() == 1 && t[0].unicode() > 32 && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return true;
    }
    return QDialog::eventFilter(o, e);
}

// ---- Pages ----

void TR_Vstupni_Form::zmenStranku(int index) {
    // Choosing the current page is a no-op, and no page save takes place. Otherwise the tab bar
    // takes the focus first, so the focused field is left before the page switches.
    if (R_TN_T1->currentIndex() == index) return;
    R_TN_T1->tabBar()->setFocus(Qt::OtherFocusReason);
    R_TN_T1->setCurrentIndex(index);
}

void TR_Vstupni_Form::R_TN_T1Change() {
    if (bezUlozeni_ || ZaviraSe) return;
    // Stores the page together with the names currently in the members grid.
    proved([&] { okrsek_.UlozPriZmeneStranky(jmenaKomise(), &pamet_); });
}

void TR_Vstupni_Form::R_TN_T1Click() {
    switch (R_TN_T1->currentIndex()) {
    case 0: R_SEdZahajeno1->setFocus(Qt::OtherFocusReason); break;
    case 1: R_EdZapsOsoby->setFocus(Qt::OtherFocusReason); break;
    case 2: {
        // On the votes page this is the row of the lowest candidate number, clamped to the grid's
        // rows. If that row is disabled, the focus stays where it is.
        TSEdit* prvni = R_EdHlasy[static_cast<std::size_t>(std::clamp(minCKAND, 1, kPocetRadku))];
        if (prvni->isEnabled()) prvni->setFocus(Qt::OtherFocusReason);
        break;
    }
    case 3: R_SEdClenuOVKC->setFocus(Qt::OtherFocusReason); break;
    default: break;
    }
}

void TR_Vstupni_Form::PageDownMIClick() {
    // Wraps around. With four pages, going down from 3 gives 0, and going up from 0 gives (0 + 4 -
    // 1) % 4 = 3.
    zmenStranku((R_TN_T1->currentIndex() + 1) % R_TN_T1->count());
    R_TN_T1Click();
}

void TR_Vstupni_Form::PageUpMIClick() {
    zmenStranku((R_TN_T1->currentIndex() + R_TN_T1->count() - 1) % R_TN_T1->count());
    R_TN_T1Click();
}

void TR_Vstupni_Form::KCisloMI1Click() {
    if (R_TN_T1->currentIndex() == 2) R_EdT1PoslKand->setFocus(Qt::OtherFocusReason);
}

// Moves to page IV, which also saves the page being left, then presses the save button as a user
// would. The focus moves first, so the button's own focus handling runs as it does for a real
// click.
void TR_Vstupni_Form::UlozitMIClick() {
    zmenStranku(3);
    UlozitOkrBtn->setFocus(Qt::OtherFocusReason);
    UlozitOkrBtn->click();
}

void TR_Vstupni_Form::Dalsi_BtnClick() {
    zmenStranku(1);
    R_TN_T1Click();
}

void TR_Vstupni_Form::Dalsi2_BtnClick() {
    zmenStranku(2);
    R_TN_T1Click();
}

void TR_Vstupni_Form::zrusitBtnClick() { close(); }

// ---- Field rules ----

void TR_Vstupni_Form::TextExit(TextT1 p) { UlozText(K.Hlasovani, p, textovePole(p)->text().toStdString()); }

void TR_Vstupni_Form::R_SEdClenuOVKPExit() {
    TextExit(TextT1::ClenuOVKP);
    nastavMrizku(PritomnychClenu(K.Hlasovani));
}

// With n of 2 or more, the grid gets n rows: the header and n-1 members, each with its order
// label. The names already there are kept. For example, n = 5 gives rows 1 to 4. Below 2, a single
// blank data row remains.
void TR_Vstupni_Form::nastavMrizku(int n) {
    if (n >= 2) {
        R_JmenaKomise_SG->setRowCount(n);
        for (int r = 1; r < n; ++r) R_JmenaKomise_SG->setCells(0, r, q(poradiClena(r)));
        return;
    }
    R_JmenaKomise_SG->setRowCount(2);
    R_JmenaKomise_SG->setCells(0, 1, QString());
    R_JmenaKomise_SG->setCells(1, 1, QString());
}

void TR_Vstupni_Form::PriznakClick(Priznak p, bool b) { NastavPriznak(K.Hlasovani, p, b); }

// The first total is shown on two pages, so both copies are set.
void TR_Vstupni_Form::obnovKC() {
    const QString kc1 = QString::number(K.Vysledek.T1KC_1);
    R_EdT1KC_1->setText(kc1);
    R_EdT1KC_1_Z->setText(kc1);
    R_EdT1KC_2->setText(QString::number(K.Vysledek.T1KC_2));
}

void TR_Vstupni_Form::PoleT1Exit(PoleT1 p) {
    TSEdit* e = pole({p, 0});
    // The rule returns the text to display and any messages. The text is written back before the
    // messages are queued.
    const PoOpusteni po = OpustPoleT1(K, p, e->text().toStdString());
    e->setText(q(po.text));
    obnovKC();
    hlasky(po);
}

void TR_Vstupni_Form::R_PanVstupT1_2Enter(TSEdit& e) {
    // The field's "Tag" property holds its candidate number, which indexes the label arrays.
    const auto k = static_cast<std::size_t>(e.property("Tag").toInt());
    barvaPopisku(R_LabCislo.at(k), Qt::blue);
    barvaPopisku(R_LabJmeno.at(k), Qt::blue);
}

void TR_Vstupni_Form::R_PanVstupT1_2Exit(TSEdit& e) {
    const int k = e.property("Tag").toInt();
    const auto i = static_cast<std::size_t>(k);
    barvaPopisku(R_LabCislo.at(i), Qt::black);
    barvaPopisku(R_LabJmeno.at(i), Qt::black);
    const PoOpusteni po = OpustHlasy(K, k, e.text().toStdString(), minCKAND, maxCKAND, okrsek_.Hodiny, okrsek_.Nahoda);
    e.setText(q(po.text));
    // Rows are numbered from 1 and the vote list from 0, hence i - 1.
    R_LabSoucin.at(i)->setText(q(soucinHlasu(K.Vysledek.Hlasy.at(i - 1), k)));
    // The whole page is reloaded, because a vote also changes the totals shown there.
    ProcNatahniT1();
    hlasky(po);
}

void TR_Vstupni_Form::R_EdT1PoslKandEnter() { R_T1PoslKandjeEnter = false; }

// Character 13 is Enter. Any other key clears the flag, so a later Tab does not jump to page IV.
void TR_Vstupni_Form::R_EdT1PoslKandKeyPress(QChar& klavesa) { R_T1PoslKandjeEnter = klavesa == QChar(13); }

void TR_Vstupni_Form::R_EdT1PoslKandExit() {
    const PoOpusteni po = OpustPoslKand(K, R_EdT1PoslKand->text().toStdString());
    R_EdT1PoslKand->setText(q(po.text));
    if (R_T1PoslKandjeEnter) {
        R_T1PoslKandjeEnter = false;
        // Page III once the focus change that left this field is over.
        QTimer::singleShot(0, this, [this] {
            proved([&] {
                zmenStranku(3);
                R_TN_T1Click();
            });
        });
    }
    hlasky(po);
}

void TR_Vstupni_Form::R_JmenaKomise_SGEnter() {
    // The grid's Enter moves to R_SEdOstatni for the compared Obec code, and to R_SEdPoverPred for
    // every other code.
    R_JmenaKomise_SG->FocusPoEnter = K.Stanice.Obec == "999997" ? R_SEdOstatni : R_SEdPoverPred;
}

void TR_Vstupni_Form::hlasky(const PoOpusteni& po) {
    for (const Hlaseni& h : po.hlaseni) Hlaska(h.chyba, h.param, pole(h.cil), h.iInfo(), h.iPropust());
}

// ---- What the pages show ----

void TR_Vstupni_Form::ProcNatahniT1() {
    const ObsahT1 o = NatahniT1(K);
    R_EdObec->setText(q(o.Obec));
    R_EdOkrsek->setText(q(o.Okrsek));
    R_EdT1KC_1->setText(q(o.T1KC_1));
    R_EdObec_Z->setText(q(o.Obec));
    R_EdOkrsek_Z->setText(q(o.Okrsek));
    R_EdT1KC_1_Z->setText(q(o.T1KC_1));
    R_EdKolo->setText(q(o.Kolo));
    R_EdZapsOsoby->setText(q(o.ZapsOsoby));
    R_EdVydObalky->setText(q(o.VydObalky));
    R_EdOdevzdObalky->setText(q(o.OdevzdObalky));
    R_EdPlatneHlasy->setText(q(o.PlatneHlasy));
    R_EdT1KC_2->setText(q(o.T1KC_2));
    // These bounds feed the vote rule and the first-field choice on the votes page.
    minCKAND = o.minCKAND;
    maxCKAND = o.maxCKAND;
    for (int k = 1; k <= kPocetKandidatu; ++k) {
        const auto i = static_cast<std::size_t>(k);
        const RadekKandidata& r = o.radky[i - 1];
        QLabel* jmeno = R_LabJmeno[i];
        const QString cele = q(r.jmeno);
        // A surname too long for the row is shortened on screen; the full name stays in the tip.
        const QString zobrazene = jmeno->fontMetrics().elidedText(cele, Qt::ElideRight, jmeno->width());
        jmeno->setText(zobrazene);
        // The tip is set only when the shown name is shortened.
        jmeno->setToolTip(zobrazene == cele ? QString() : cele);
        TSEdit* hlasy = R_EdHlasy[i];
        hlasy->setText(q(r.hlasy));
        // A candidate who does not stand gets a disabled, greyed field, and an accessible name
        // without the candidate's name.
        hlasy->setEnabled(r.kandiduje);
        pozadiPole(hlasy, r.kandiduje);
        hlasy->setAccessibleName(r.kandiduje ? QStringLiteral("Počet hlasů kandidáta č. %1 %2").arg(k).arg(cele)
                                             : QStringLiteral("Počet hlasů kandidáta č. %1").arg(k));
        R_LabSoucin[i]->setText(q(r.soucin));
    }
    R_EdT1KC_3->setText(q(o.T1KC_3));
    R_EdT1KC_4->setText(q(o.T1KC_4));
    R_EdT1PoslKand->setText(q(o.PoslKand));
}

void TR_Vstupni_Form::ProcNatahniHlasovani() {
    NormalizujPriznaky(K.Hlasovani);
    R_SEdDatumVoleb->setText(q(okrsek_.DnyVoleb()));
    for (std::size_t i = 0; i < kPocetTextu; ++i) {
        const auto t = static_cast<TextT1>(i);
        textovePole(t)->setText(q(textHlasovani(K.Hlasovani, t)));
    }
    for (std::size_t i = 0; i < kPocetPriznaku; ++i) {
        const auto p = static_cast<Priznak>(i);
        // When this changes a button's state, its toggled connection writes the same value back
        // through PriznakClick.
        tlacitkoPriznaku(p, jeB(K.Hlasovani, p))->setChecked(true);
    }
}

std::vector<std::string> TR_Vstupni_Form::jmenaKomise() const { return R_JmenaKomise_SG->jmena(); }

TSEdit* TR_Vstupni_Form::pole(const CilHlaseni& cil) const {
    switch (cil.pole) {
    case PoleT1::Kolo: return R_EdKolo;
    case PoleT1::ZapsOsoby: return R_EdZapsOsoby;
    case PoleT1::VydObalky: return R_EdVydObalky;
    case PoleT1::OdevzdObalky: return R_EdOdevzdObalky;
    case PoleT1::PlatneHlasy: return R_EdPlatneHlasy;
    // A candidate number outside 1 to kPocetRadku goes to the nearest edge row.
    case PoleT1::Hlasy: return R_EdHlasy.at(static_cast<std::size_t>(std::clamp(cil.kandidat, 1, kPocetRadku)));
    case PoleT1::PoslKand: return R_EdT1PoslKand;
    }
    // Reached only for a value outside the listed enumerators. A message then carries no field,
    // and ukazHlasku does not move the focus for it.
    return nullptr;
}

TSEdit* TR_Vstupni_Form::textovePole(TextT1 p) const {
    // The order must match the TextT1 enumerators; at() throws for an index past the end.
    const std::array<TSEdit*, kPocetTextu> pole = {
        R_SEdZahajeno1, R_SEdUkonceno1,  R_SEdZahajeno2, R_SEdUkonceno2, R_SEDOdrocenoD, R_SEdOdrocenoH,
        R_SEdOdrocenoM, R_SEdDuvodOdroc, R_SEdProdlouzD, R_SEdProdlouzH, R_SEdProdlouzM, R_SEdDuvodProdl,
        R_SEdPrerusD,   R_SEdPrerusOd,   R_SEdPrerusDo,  R_SEdDuvodPrer, R_SEdStizListu, R_SEdClenuOVKC,
        R_SEdClenuOVKP, R_SEdZapisovat,  R_SEdPoverPred, R_SEdOstatni,
    };
    return pole.at(static_cast<std::size_t>(p));
}

QRadioButton* TR_Vstupni_Form::tlacitkoPriznaku(Priznak p, bool b) const {
    switch (p) {
    case Priznak::Odroceno: return b ? R_OdrocBRB : R_OdrocNRB;
    case Priznak::Prodlouzeno: return b ? R_ProdlBRB : R_ProdlNRB;
    case Priznak::Preruseno: return b ? R_PrerusBRB : R_PrerusNRB;
    case Priznak::Stiznosti: return b ? R_StiznBRB : R_StiznNRB;
    case Priznak::Schranka: return b ? R_SchrankaBRB : R_SchrankaNRB;
    }
    return nullptr;
}

int TR_Vstupni_Form::strankaPole(const QWidget* w) const {
    for (int i = 0; i < R_TN_T1->count(); ++i)
        if (Stranky[static_cast<std::size_t>(i)]->isAncestorOf(w)) return i;
    // A widget on no page, null included, counts as being on the current page.
    return R_TN_T1->currentIndex();
}

// ---- Messages ----

void TR_Vstupni_Form::Hlaska(std::int32_t iChyba, const std::string& iParam, TSEdit* oprEdit, bool iInfo,
                             bool iPropust) {
    // Leaving a field by moving to Zrušit shows no message for it.
    if (focusWidget() == zrusitBtn) return;
    // The final save runs every check and shows them all in its protocol.
    if (ulozeniBezi_) return;
    fronta_.push_back({iChyba, iParam, iInfo, iPropust, oprEdit});
    // The message is posted rather than shown, so the dialog opens after the current focus change
    // has finished, not from inside a field's exit.
    QCoreApplication::postEvent(this, new QEvent(kUdalostHlasky));
}

bool TR_Vstupni_Form::event(QEvent* e) {
    if (e->type() == kUdalostHlasky) {
        ukazHlasku();
        return true;
    }
    return QDialog::event(e);
}

void TR_Vstupni_Form::ukazHlasku() {
    // One message at a time; the next one follows when this one is answered.
    if (hlaskaBezi_ || fronta_.empty()) return;
    const CekajiciHlaska h = fronta_.front();
    fronta_.pop_front();
    // A message dequeued while the window is hidden is dropped.
    if (!isVisible()) return;
    Nastaveno bezi(hlaskaBezi_);

    TSEdit* aktivniPole = qobject_cast<TSEdit*>(focusWidget());
    QPushButton* aktivniTlacitko = nullptr;
    for (QPushButton* b : {Dalsi_Btn, Dalsi2_Btn, UlozitOkrBtn})
        if (focusWidget() == b) aktivniTlacitko = b;

    HlaskaF->NastavHlasku(h.chyba, h.param, h.info, h.propust);
    bool opravit = true;
    proved([&] { opravit = ZobrazHlasku(*HlaskaF); });
    if (opravit) {
        if (h.pole) {
            // The field left a moment ago must not raise its message again on the way back.
            std::function<void(TSEdit&)> odpojeny;
            // The handler is swapped into a local and swapped back after the move, which restores
            // it.
            if (aktivniPole && aktivniPole != h.pole) std::swap(odpojeny, aktivniPole->OnExit);
            zmenStranku(strankaPole(h.pole));
            h.pole->setFocus(Qt::OtherFocusReason);
            if (aktivniPole && aktivniPole != h.pole) std::swap(odpojeny, aktivniPole->OnExit);
        }
    } else if (aktivniTlacitko && h.pole != R_EdT1PoslKand) {
        aktivniTlacitko->click();
    }
    // One posted event shows one message, so the next one is posted here.
    if (!fronta_.empty()) QCoreApplication::postEvent(this, new QEvent(kUdalostHlasky));
}

// ---- Saving ----

void TR_Vstupni_Form::ulozitBtnClick() {
    // ulozeniBezi_ also makes Hlaska drop messages while UlozZaverecne runs its checks.
    if (ulozeniBezi_) return;
    Nastaveno bezi(ulozeniBezi_);
    fronta_.clear();
    TOkrsek::KrokyUlozeni kroky;
    kroky.prvniStranka = [this] { zmenStranku(0); };
    kroky.jmena = [this] { return jmenaKomise(); };
    const bool ok = okrsek_.UlozZaverecne(kroky, &pamet_);
    // Export and printing are offered only after a successful save.
    if (ok && otazka("Chcete pokračovat exportem dat a tiskem zápisu?", kTitulek, Ikona::Otazka, this)) {
        if (vazba_.ExportTisk) vazba_.ExportTisk(DuvodExportu::PoUlozeni);
    }
    // The window closes as accepted whether or not UlozZaverecne succeeded.
    bezOtazky_ = true;
    fronta_.clear();
    done(QDialog::Accepted);
}

}  // namespace vx::ui
