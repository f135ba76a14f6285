/*
 * Implements the main window: a fixed-size area with two drawn images, a sunken status panel of
 * three labels, and the Okrsek and Nápověda menus, whose actions run inside bezpecne. Commands
 * that live elsewhere are plugged in through the Zapoj… setters, and four menu items are enabled
 * only while their command is set. Start-up runs in stages: the first showEvent calls FormShow,
 * which loads the station, the error list and the candidates, fills the status line and starts a
 * one-second single-shot timer that opens the info dialog. The first paint queues the creation of
 * the dialogs and the work set by PoVykresleni. F1 opens help by context, from the window or from
 * an open menu.
 */
#include "commission/shell/hlavniokno.h"

#include <QAction>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <algorithm>
#include <charconv>

#include "commission/checks/prikaz_kontrol.h"
#include "common/chyby_io.h"
#include "common/soubory.h"
#include "common/text1250.h"
#include "commission/shell/info.h"
#include "commission/shell/napoveda.h"
#include "commission/shell/obrazky.h"
#include "commission/shell/oprogramu.h"
#include "common/okna/dialogy.h"
#include "common/okna/okna.h"

namespace vx::ui {

namespace fs = std::filesystem;

namespace {

constexpr int kSirka = 712;
constexpr int kVyska = 554;

const char* const kTitulekVstup = "Vstup dat za okrsek";
const char* const kDataNejsou = "Data nejsou pořízena!";

// Widens each label of the status line whose text does not fit and moves the labels after it
// by as much, so that the longest municipality name, the precinct and the round all show
// whole; labels whose texts fit keep their places. Should the line still be longer than the
// panel (a name of 40 wide letters), the widest label is set in a smaller font.
void rozvrhniStav(std::initializer_list<QLabel*> stitky, int konecPanelu) {
    struct Misto {
        QLabel* stitek;
        int x, sirka;
    };
    std::vector<Misto> mista;
    // The original position and width of each label are taken once, so each pass lays the labels
    // out again from the first layout, and only the font changes between passes.
    for (QLabel* l : stitky) mista.push_back({l, l->x(), l->width()});
    for (;;) {
        int posun = 0;
        for (const Misto& m : mista) {
            // Two pixels to spare: the text is laid out again at the screen's pixel ratio.
            const int sirka = std::max(m.sirka, m.stitek->fontMetrics().horizontalAdvance(m.stitek->text()) + 2);
            m.stitek->move(m.x + posun, m.stitek->y());
            m.stitek->setFixedWidth(sirka);
            // The shift adds up the growth of every earlier label. If the first label's text needs
            // 300 + 2, its width grows from 273 to 302, and every later label moves 29 pixels to
            // the right.
            posun += sirka - m.sirka;
        }
        // Finished when the right edge of the last label lies left of konecPanelu.
        if (mista.back().stitek->geometry().right() < konecPanelu) return;
        QLabel* nejsirsi = std::max_element(mista.begin(), mista.end(), [](const Misto& a, const Misto& b) {
                               return a.stitek->width() < b.stitek->width();
                           })->stitek;
        QFont f = nejsirsi->font();
        // A font in pixels shrinks by 1 px, but not below 8. A font in points shrinks by 0.5 pt,
        // but not below 6. At that floor the loop ends and leaves the line as it is.
        if (f.pixelSize() > 0) {
            if (f.pixelSize() <= 8) return;
            f.setPixelSize(f.pixelSize() - 1);
        } else {
            if (f.pointSizeF() <= 6) return;
            f.setPointSizeF(f.pointSizeF() - 0.5);
        }
        nejsirsi->setFont(f);
    }
}

QLabel* stitekStavu(QWidget* rodic, int vlevo, int sirka, bool tucne) {
    auto* l = new QLabel(rodic);
    // The label is 16 pixels high, at y 2 inside the 20-pixel panel.
    l->setGeometry(vlevo, 2, sirka, 16);
    QFont f = l->font();
    f.setBold(tucne);
    l->setFont(f);
    barvaTextu(l, Qt::black);
    return l;
}

}  // namespace

TVX_menu::TVX_menu(TOkrsek& okrsek, QWidget* parent) : QMainWindow(parent), okrsek_(okrsek) {
    // The window registers with the precinct here, and the destructor clears the registration.
    okrsek_.Sleduj(this);
    setWindowTitle(QStringLiteral("Volba prezidenta republiky - pořízení dat okrskovými volebními komisemi"));
    // There is no maximize button; together with the fixed-size layout below, the window keeps the
    // size of its area.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    auto* plocha = new QWidget(this);
    plocha->setFixedSize(kSirka, kVyska);
    setCentralWidget(plocha);
    vytvorObrazky(plocha);

    auto* panel = new QFrame(plocha);
    panel->setGeometry(0, kVyska - 20, kSirka, 20);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    // The labels start at 8–281, 284–365 and 368–417. FormShow and rozvrhniStav may later move and
    // widen them.
    StatusObec_Lbl = stitekStavu(panel, 8, 273, false);
    StatusOkrsek_Lbl = stitekStavu(panel, 284, 81, false);
    StatusKolo_Lbl = stitekStavu(panel, 368, 49, true);
    StatusObec_Lbl->setObjectName(QStringLiteral("StatusObec_Lbl"));
    StatusOkrsek_Lbl->setObjectName(QStringLiteral("StatusOkrsek_Lbl"));
    StatusKolo_Lbl->setObjectName(QStringLiteral("StatusKolo_Lbl"));

    vytvorMenu();
    // The window follows the fixed size of the central widget.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    Timer = new QTimer(this);
    Timer->setObjectName(QStringLiteral("Timer"));
    Timer->setInterval(1000);
    Timer->setSingleShot(true);
    // The timer is started only by FormShow. Its timeout runs TimerTimer inside bezpecne.
    connect(Timer, &QTimer::timeout, this, [this] { bezpecne("Spuštění aplikace", this, [this] { TimerTimer(); }); });
}

TVX_menu::~TVX_menu() { okrsek_.Sleduj(nullptr); }

void TVX_menu::vytvorObrazky(QWidget* plocha) {
    // Drawn when painted, at the screen's device pixel ratio.
    auto* velky = new TObrazek(plocha, kresliUrnu);
    velky->setObjectName(QStringLiteral("Urna_Img"));
    velky->setGeometry(195, 104, 322, 240);
    auto* maly = new TObrazek(plocha, kresliZnacku);
    maly->setObjectName(QStringLiteral("Znacka_Img"));
    maly->setGeometry(554, 8, 150, 36);
}

void TVX_menu::vytvorMenu() {
    auto pridej = [this](QMenu* m, const QString& titulek, QKeySequence zkratka, int kontext,
                         void (TVX_menu::*obsluha)()) {
        QAction* a = m->addAction(titulek);
        if (!zkratka.isEmpty()) a->setShortcut(zkratka);
        // The help context is stored in the action's data; eventFilter uses it for F1 when it is
        // above 0, and falls back to the main-window help otherwise.
        a->setData(kontext);
        // Each command runs inside the error boundary: whatever fails is told, never thrown on.
        QString popis = titulek;
        // The label passed to bezpecne is the title without its '&' marks and trimmed: "&Pořízení
        // a oprava dat" becomes "Pořízení a oprava dat".
        popis.remove(QLatin1Char('&'));
        connect(a, &QAction::triggered, this, [this, obsluha, popis = popis.trimmed().toStdString()] {
            bezpecne(popis, this, [&] { (this->*obsluha)(); });
        });
        return a;
    };
    Okrsek_MI = menuBar()->addMenu(QStringLiteral("Okrsek     "));
    PorizeniDat_MI = pridej(Okrsek_MI, QStringLiteral("&Pořízení a oprava dat"), QKeySequence(Qt::Key_F2), 0,
                            &TVX_menu::PorizeniDat_MIClick);
    Kontroly_MI = pridej(Okrsek_MI, QStringLiteral("&Kontroly"), QKeySequence(Qt::Key_F3), kNapovedaKontroly,
                         &TVX_menu::Kontroly_MIClick);
    ExportTisk_MI = pridej(Okrsek_MI, QStringLiteral("&Export dat a tisk zápisu"), QKeySequence(Qt::Key_F4),
                           kNapovedaExport, &TVX_menu::ExportTisk_MIClick);
    Okrsek_MI->addSeparator();
    ZrusitData_MI = pridej(Okrsek_MI, QStringLiteral("Zrušení pořízených dat"), {}, 0, &TVX_menu::ZrusitData_MIClick);
    Okrsek_MI->addSeparator();
    VyberTiskarny_MI = pridej(Okrsek_MI, QStringLiteral("Výběr tiskárny"), {}, 0, &TVX_menu::VyberTiskarny_MIClick);
    NastaveniFontu_MI = Okrsek_MI->addMenu(QStringLiteral("Nastavení fontu"));
    BezHacku_MI = pridej(NastaveniFontu_MI, QStringLiteral("bez háčků"), {}, 0, &TVX_menu::BezHacku_MIClick);
    BezHacku_MI->setCheckable(true);
    BezHacku_MI->setChecked(false);
    // The handler toggles the mark itself.
    disconnect(BezHacku_MI, &QAction::triggered, this, nullptr);
    connect(BezHacku_MI, &QAction::triggered, this, [this] {
        // Qt has already flipped the check mark before triggered is emitted. Setting it back means
        // BezHacku_MIClick sees the state from before the click and flips it once.
        BezHacku_MI->setChecked(!BezHacku_MI->isChecked());  // undo Qt's own toggle
        bezpecne("bez háčků", this, [this] { BezHacku_MIClick(); });
    });
    Okrsek_MI->addSeparator();
    Konec_MI = pridej(Okrsek_MI, QStringLiteral("K&onec"), {}, 0, &TVX_menu::Konec_MIClick);

    NapovedaH_MI = menuBar()->addMenu(QStringLiteral("Nápověda"));
    Napoveda_MI = pridej(NapovedaH_MI, QStringLiteral("&Nápověda"), {}, 0, &TVX_menu::Napoveda_MIClick);
    NapovedaH_MI->addSeparator();
    OProgramu_MI = pridej(NapovedaH_MI, QStringLiteral("&O programu"), {}, 0, &TVX_menu::OProgramu_MIClick);
    NapovedaH_MI->addSeparator();
    ZkusebniTisk_MI = pridej(NapovedaH_MI, QStringLiteral("Zkušební tisk"), {}, 0, &TVX_menu::ZkusebniTisk_MIClick);

    // The three menus pass their key presses to eventFilter, so F1 works while a menu is open.
    for (QMenu* m : {Okrsek_MI, NapovedaH_MI, NastaveniFontu_MI}) m->installEventFilter(this);
    const std::pair<QObject*, const char*> jmena[] = {
        {Okrsek_MI, "Okrsek_MI"},
        {PorizeniDat_MI, "PorizeniDat_MI"},
        {Kontroly_MI, "Kontroly_MI"},
        {ExportTisk_MI, "ExportTisk_MI"},
        {ZrusitData_MI, "ZrusitData_MI"},
        {VyberTiskarny_MI, "VyberTiskarny_MI"},
        {NastaveniFontu_MI, "NastaveniFontu_MI"},
        {BezHacku_MI, "BezHacku_MI"},
        {Konec_MI, "Konec_MI"},
        {NapovedaH_MI, "NapovedaH_MI"},
        {Napoveda_MI, "Napoveda_MI"},
        {OProgramu_MI, "OProgramu_MI"},
        {ZkusebniTisk_MI, "ZkusebniTisk_MI"},
    };
    for (const auto& [o, jmeno] : jmena) o->setObjectName(QString::fromLatin1(jmeno));
    zapojPrikazy();
}

void TVX_menu::zapojPrikazy() {
    // An item is enabled only while its std::function holds a command. Kontroly, Zrušení
    // pořízených dat, Konec and the help items are not gated here.
    PorizeniDat_MI->setEnabled(static_cast<bool>(porizeniDat_));
    ExportTisk_MI->setEnabled(static_cast<bool>(exportTisk_));
    ZkusebniTisk_MI->setEnabled(static_cast<bool>(zkusebniTisk_));
    VyberTiskarny_MI->setEnabled(static_cast<bool>(vyberTiskarny_));
}

void TVX_menu::ZapojPorizeniDat(std::function<void()> prikaz) {
    porizeniDat_ = std::move(prikaz);
    zapojPrikazy();
}

void TVX_menu::ZapojExportTisk(std::function<void(DuvodExportu)> prikaz) {
    exportTisk_ = std::move(prikaz);
    zapojPrikazy();
}

// This command has no menu item, so the enabled states are not refreshed.
void TVX_menu::ZapojTiskProtokolu(std::function<void()> prikaz) { tiskProtokolu_ = std::move(prikaz); }

void TVX_menu::ZapojZkusebniTisk(std::function<void()> prikaz) {
    zkusebniTisk_ = std::move(prikaz);
    zapojPrikazy();
}

void TVX_menu::ZapojVyberTiskarny(std::function<void()> prikaz) {
    vyberTiskarny_ = std::move(prikaz);
    zapojPrikazy();
}

void TVX_menu::PoVykresleni(std::function<void()> prace) { poVykresleni_ = std::move(prace); }

// Returns what bezpecne returns.
bool TVX_menu::proved(const char* titulek, const std::function<void()>& telo) { return bezpecne(titulek, this, telo); }

bool TVX_menu::FormCreate(const fs::path& programovySoubor, const std::vector<std::string>& argumenty) {
    const VolbaAdresaru v = ZvolAdresare(programovySoubor, argumenty);
    // The directories are set on the precinct and the help folder is looked up even when the
    // choice failed; in that case a warning is shown and false is returned.
    okrsek_.NastavAdresare(v.adresare);
    SlozkaNapovedy = najdi(v.adresare.program, "napoveda");
    if (!v.ok) {
        zprava(v.zprava, v.titulek, Ikona::Varovani, this);
        return false;
    }
    return true;
}

void TVX_menu::FormShow() {
    centruj(this);
    // Each load runs in its own proved, so a failure is reported and the next load still runs.
    // Zacni is not wrapped, so anything it throws ends FormShow inside the bezpecne of showEvent.
    // sHacky_ is set to true before the error list is loaded.
    proved("Spuštění aplikace", [this] { okrsek_.NactiStanici(); });
    sHacky_ = true;
    proved("Spuštění aplikace", [this] { okrsek_.NactiCiselnikChyb(); });
    okrsek_.Zacni();
    proved("Spuštění aplikace", [this] { okrsek_.NactiKandidaty(); });

    const TStanice& st = okrsek_.Stanice();
    const QString obec = QString::fromStdString(st.Obec);
    // A municipality equal to "999997" selects the other layout: a 120-pixel municipality label, a
    // precinct label moved to 125 and widened to 232 that also holds the name, and a visible
    // font-setting menu. Every other station hides that menu.
    if (st.Obec != "999997") {
        StatusKolo_Lbl->setText(QStringLiteral("Kolo: ") + QString::fromStdString(std::string(textKola(st.Kolo))));
        StatusObec_Lbl->setText(
            (QStringLiteral("Obec: ") + obec + QStringLiteral("  ") + QString::fromStdString(st.Nazev)).left(54));
        StatusOkrsek_Lbl->setText(QStringLiteral("Okrsek: %1").arg(st.Okrsek));
        NastaveniFontu_MI->menuAction()->setVisible(false);
        BezHacku_MI->setEnabled(false);
    } else {
        StatusObec_Lbl->setFixedWidth(120);
        StatusObec_Lbl->setText(QStringLiteral("Obec: ") + obec);
        StatusOkrsek_Lbl->setGeometry(125, StatusOkrsek_Lbl->y(), 232, StatusOkrsek_Lbl->height());
        StatusOkrsek_Lbl->setText(QStringLiteral("Okrsek: %1 - ").arg(st.Okrsek) + QString::fromStdString(st.Nazev));
        StatusKolo_Lbl->setText(QStringLiteral("Kolo: ") + QString::fromStdString(std::string(textKola(st.Kolo))));
        NastaveniFontu_MI->menuAction()->setVisible(true);
        BezHacku_MI->setEnabled(true);
    }
    rozvrhniStav({StatusObec_Lbl, StatusOkrsek_Lbl, StatusKolo_Lbl},
                 StatusObec_Lbl->parentWidget()->contentsRect().right() + 1);
    // The timer starts only after the status line has been laid out.
    Timer->start();
}

void TVX_menu::vytvorDialogy() {
    // Each dialog is created on first use only; the timer, the About command and the queued
    // start-up work all call this.
    if (!Z_Info_F) Z_Info_F = new TZ_Info_F(this);
    if (!Z_OProgramu_F) Z_OProgramu_F = new TZ_OProgramu_F(this);
}

void TVX_menu::TimerTimer() {
    Timer->stop();
    vytvorDialogy();
    Z_Info_F->exec();
}

bool TVX_menu::FormCloseQuery() { return otazka("Opravdu ukončit program?", "Ukončení programu", Ikona::Otazka, this); }

void TVX_menu::Zkontrolovano(DuvodKontrol duvod) {
    // The protocol is printed only after checks run for the Kontroly reason, and only when a print
    // command is set.
    if (duvod == DuvodKontrol::Kontroly && tiskProtokolu_) tiskProtokolu_();
}

void TVX_menu::overStanici() const { okrsek_.Umisteni(); }

void TVX_menu::PorizeniDat_MIClick() {
    overStanici();
    // After an export, the data are reopened only once the user confirms, because the export and
    // the printing must then be repeated. "\r" breaks the lines of the question.
    if (okrsek_.JeExportovano() &&
        !otazka("Data okrsku byla již vyexportována.\rV případě znovuotevření dat budete muset zopakovat export dat i "
                "tisk zápisu.\rChcete opravdu znovu upravovat data?",
                kTitulekVstup, Ikona::Otazka, this))
        return;
    // The command runs in a second proved inside the menu's bezpecne, so its failure is reported
    // under the entry title.
    if (porizeniDat_) proved(kTitulekVstup, [this] { porizeniDat_(); });
}

void TVX_menu::Kontroly_MIClick() {
    overStanici();
    if (okrsek_.JeExportovano() &&
        !otazka("Data okrsku byla již vyexportována.\rV případě opakovaných kontrol budete muset zopakovat export dat "
                "i tisk zápisu.\rChcete opravdu znovu zkontrolovat data?",
                kTitulekVstup, Ikona::Otazka, this))
        return;
    proved("Kontrola dat", [&] {
        // The warning is shown only for this result of the checks; every other result is left to
        // PrikazKontrol.
        if (okrsek_.PrikazKontrol() == VysledekPrikazuKontrol::DataNejsouPorizena) {
            zprava(std::string(kZpravaDataNejsouPorizena), std::string(kTitulekKontrolaDat), Ikona::Varovani, this);
        }
    });
}

void TVX_menu::ExportTisk_MIClick() { ExportTisk(DuvodExportu::Prikaz); }

// Used by F4 with DuvodExportu::Prikaz, and by any caller that passes another reason.
void TVX_menu::ExportTisk(DuvodExportu duvod) {
    overStanici();
    if (exportTisk_) proved("Export dat", [this, duvod] { exportTisk_(duvod); });
}

void TVX_menu::ZrusitData_MIClick() {
    overStanici();
    const fs::path soubor = okrsek_.SouborKeZruseni();
    // An empty path means there is nothing to delete; the user is told and no question is asked.
    if (soubor.empty()) {
        zprava(kDataNejsou, "Rušení dat", Ikona::Informace, this);
        return;
    }
    if (!otazka("Opravdu chcete zrušit pořízená data?", "Rušení dat", Ikona::Otazka, this)) return;
    const bool smazano = smazPokudJe(soubor);
    // The result of smazPokudJe chooses between the success and the failure message.
    zprava(smazano ? "Data jsou zrušena." : "Data se nepovedlo zrušit!", "Rušení dat", Ikona::Informace, this);
}

void TVX_menu::VyberTiskarny_MIClick() {
    if (vyberTiskarny_) vyberTiskarny_();
}

void TVX_menu::BezHacku_MIClick() {
    // The mark and sHacky_ always move together: a checked "bez háčků" means sHacky_ is false.
    if (BezHacku_MI->isChecked()) {
        BezHacku_MI->setChecked(false);
        sHacky_ = true;
    } else {
        BezHacku_MI->setChecked(true);
        sHacky_ = false;
    }
}

// close() goes through closeEvent and so through the confirmation.
void TVX_menu::Konec_MIClick() { close(); }

void TVX_menu::Napoveda_MIClick() { Napoveda(0); }

void TVX_menu::Napoveda(int kontext) {
    // The help window is created on first use with the folder found by FormCreate. When Ukaz
    // fails, the warning names that folder.
    if (!napoveda_) napoveda_ = new TNapovedaF(SlozkaNapovedy, this);
    if (!napoveda_->Ukaz(kontext))
        zprava("Nápověda nebyla nalezena (složka „" + SlozkaNapovedy.string() + "“).", "Nápověda", Ikona::Varovani,
               this);
}

void TVX_menu::OProgramu_MIClick() {
    vytvorDialogy();
    Z_OProgramu_F->exec();
}

void TVX_menu::ZkusebniTisk_MIClick() {
    if (zkusebniTisk_) proved("Zkušební tisk", [this] { zkusebniTisk_(); });
}

void TVX_menu::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    // FormShow runs only on the first show, not when the window is shown again, for example after
    // being restored.
    if (!zobrazeno_) {
        zobrazeno_ = true;
        bezpecne("Spuštění aplikace", this, [this] { FormShow(); });
    }
}

bool TVX_menu::event(QEvent* e) {
    // Queued: the first paint is finished and on the screen before the rest is built.
    if (e->type() == QEvent::Paint && !vykresleno_) {
        // The flag makes the queued work run after the first paint only.
        vykresleno_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                bezpecne("Spuštění aplikace", this, [this] {
                    vytvorDialogy();
                    if (poVykresleni_) poVykresleni_();
                });
            },
            Qt::QueuedConnection);
    }
    return QMainWindow::event(e);
}

void TVX_menu::closeEvent(QCloseEvent* e) {
    bool zavrit = false;
    // If FormCloseQuery throws, zavrit stays false and the window stays open.
    bezpecne("Ukončení programu", this, [&] { zavrit = FormCloseQuery(); });
    if (zavrit) {
        e->accept();
    } else {
        e->ignore();
    }
}

void TVX_menu::keyPressEvent(QKeyEvent* e) {
    // F1 opens the main-window help; any other key goes to QMainWindow.
    if (e->key() == Qt::Key_F1) {
        bezpecne("Nápověda", this, [this] { Napoveda(kNapovedaHlavniOkno); });
        return;
    }
    QMainWindow::keyPressEvent(e);
}

bool TVX_menu::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F1) {
        if (auto* m = qobject_cast<QMenu*>(o)) {
            const QAction* a = m->activeAction();
            // The context of the highlighted action is used only when it is above 0; no
            // highlighted action, or a context of 0, gives the main-window help.
            const int kontext = a && a->data().toInt() > 0 ? a->data().toInt() : kNapovedaHlavniOkno;
            // The menu is closed before help opens, and returning true keeps the key from reaching
            // the menu.
            m->close();
            bezpecne("Nápověda", this, [this, kontext] { Napoveda(kontext); });
            return true;
        }
    }
    return QMainWindow::eventFilter(o, e);
}

}  // namespace vx::ui
