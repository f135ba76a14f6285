/*
 * The installer's window, which also serves as the uninstaller's window when the program runs
 * under the uninstaller's name. All controls are built once, at fixed positions, on panels that
 * share one place below the title; one panel is shown at a time as `krok_` moves on. The
 * installer's steps are disk and directory, round, then precinct or take-over point, and in log
 * mode a test panel after the installation. Every handler runs through `obsluz`, which drops
 * nested calls and does nothing once the window has ended. The checks and the installing itself
 * are left to `prubeh_`, and removing to `odinstalace_`. A message whose consequence is to end the
 * program stops the run with exit code 1 through `ukonci`.
 */
#include "installer/okno/form1.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

#include "common/okna/dialogy.h"
#include "common/okna/okna.h"
#include "common/soubory.h"
#include "installer/pravidla.h"
#include "installer/vyhledani.h"

namespace vx::ui {

namespace ins = vx::instalator;

namespace {

// Fixed client size of the window; the panels below the title are 606 pixels wide inside it.
constexpr int kSirka = 622;
constexpr int kVyska = 330;
// Width of the window in log mode: the log then takes the strip right of the normal width, 1000 −
// 622 − 12 = 366 pixels wide.
constexpr int kSirkaLogu = 1000;

// Converts with an explicit length, so a string_view need not end with a zero. `s` goes back
// through `toStdString`, which gives UTF-8.
QString q(std::string_view t) { return QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size())); }
std::string s(const QString& t) { return t.toStdString(); }

// Help text of the disk and directory panel, shown in red in `MDiskAdresar`.
const char* const kTextDiskAdresar =
    "Změna cílového disku: zadáním písmene označujícího \n"
    "příslušný disk v řádce instalovat na disk.\n"
    "\n"
    "Program provede instalaci do adresáře uvedeného v řádce \n"
    "Adresář.\n"
    "\n"
    "Volbou Změnit adresář můžete změnit cílový adresář, kam \n"
    "bude aplikace nainstalována.";

// Note shown in `MDemoverze` only when the settings say the kit is a demo.
const char* const kTextDemoverze = "Demoverze programu:\nZadejte obec = 999999, okrsek = 999";

// Message kind to message-box icon: an information shows no icon.
Ikona ikonaHlaseni(ins::DruhHlaseni d) {
    switch (d) {
    case ins::DruhHlaseni::Informace: return Ikona::Zadna;
    case ins::DruhHlaseni::Varovani: return Ikona::Varovani;
    case ins::DruhHlaseni::Chyba: return Ikona::Chyba;
    }
    // Reached only by a value outside the three enumerators.
    return Ikona::Zadna;
}

// An upper-case field: whatever gets into it (typed or pasted) is shown and kept in upper case.
void velkymiPismeny(TSEdit* e) {
    // `textEdited` is emitted only for the user's edits, not for `setText`, so setting the
    // upper-cased text below does not call this handler again.
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& text) {
        const QString velke = q(ins::Velkymi(s(text)));
        // Already upper case: the text is left alone, so the cursor and the selection are not
        // disturbed.
        if (velke == text) return;
        // `setText` moves the cursor to the end, so the typing position is saved first and put
        // back afterwards.
        const int kurzor = e->cursorPosition();
        e->setText(velke);
        e->setCursorPosition(kurzor);
    });
}

}  // namespace

// ---- The folder dialog ----

bool VyberAdresar(QWidget* rodic, const fs::path& koren, std::string& adresar) {
    // A remembered folder that does not exist or lies outside `koren` is dropped, and the dialog
    // then opens at `koren` itself.
    std::error_code ec;
    if (adresar.empty() || !fs::is_directory(adresar, ec) || !ins::LeziVMiste(koren, adresar)) adresar.clear();
    const QString k = q(koren.string());
    QFileDialog d(rodic, QStringLiteral("Změnit adresář"));
    d.setFileMode(QFileDialog::Directory);
    // The non-native dialog has Qt child widgets, so the new-folder button can be found and
    // hidden. ReadOnly keeps the dialog from renaming or deleting anything.
    d.setOptions(QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog | QFileDialog::ReadOnly);
    d.setDirectory(adresar.empty() ? k : q(adresar));
    d.setSidebarUrls({QUrl::fromLocalFile(k)});
    // Only folders of the chosen place: the dialog does not leave it, and makes no new folders.
    if (auto* novy = d.findChild<QToolButton*>(QStringLiteral("newFolderButton"))) novy->hide();
    // Any navigation out of the place, including by typed path or the parent button, jumps
    // straight back to its root.
    QObject::connect(&d, &QFileDialog::directoryEntered, &d, [&](const QString& kam) {
        if (!ins::LeziVMiste(koren, s(kam))) d.setDirectory(k);
    });
    if (d.exec() != QDialog::Accepted) return false;
    const QStringList vybrane = d.selectedFiles();
    // The chosen folder is checked again, since a typed path can name a folder elsewhere.
    // `adresar` changes only when true is returned.
    if (vybrane.isEmpty() || !ins::LeziVMiste(koren, s(vybrane.first()))) return false;
    adresar = s(vybrane.first());
    return true;
}

// ---- The window ----

TForm1::TForm1(fs::path programCesta, ins::Prostredi prostredi, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      program_(std::move(programCesta)),
      prubeh_(program_, prostredi, obsluha_) {
    // Default hooks: the places come from the fixed disks that have room for the installation, and
    // ending the program exits Qt's event loop with the code.
    Mista = [] { return ins::PevneDiskySMistem(ins::kMistaProInstalaci); };
    KonecProgramu = [](int kod) { QCoreApplication::exit(kod); };
    setFont(pismo("Tahoma", 11));
    setFixedSize(kSirka, kVyska);
    vytvorOvladace();
}

// `ObsluhaOkna` is how `prubeh_` talks to this window: messages, yes/no questions, the status line
// and the log.
void TForm1::ObsluhaOkna::Zprava(std::string_view text) { okno_.zprava(std::string(text)); }

bool TForm1::ObsluhaOkna::Otazka(std::string_view otazka) {
    return vx::ui::otazka(std::string(otazka), "", Ikona::Zadna, &okno_);
}

// An empty status clears the line instead of showing nothing.
void TForm1::ObsluhaOkna::Stav(std::string_view text) {
    if (text.empty()) {
        okno_.LInstaluji->clear();
        return;
    }
    okno_.LInstaluji->setText(q(text));
    // Drawn at once, since long work may go on without returning to the event loop before the next
    // status.
    okno_.LInstaluji->repaint();
}

void TForm1::ObsluhaOkna::Logovano(std::string_view radek) { okno_.MLog->appendPlainText(q(radek)); }

void TForm1::vytvorOvladace() {
    auto stitek = [](QWidget* rodic, int x, int y, const QString& text) {
        auto* l = new QLabel(text, rodic);
        l->move(x, y);
        l->adjustSize();
        return l;
    };
    // A length of 0 keeps Qt's default maximum length.
    auto pole = [](QWidget* rodic, int x, int y, int sirka, int delka, TValueType typ) {
        auto* e = new TSEdit(rodic);
        e->setGeometry(x, y, sirka, 22);
        if (delka > 0) e->setMaxLength(delka);
        e->setValueType(typ);
        return e;
    };
    auto tlacitko = [](QWidget* rodic, int x, int y, const QString& text) {
        auto* b = new QPushButton(text, rodic);
        b->setGeometry(x, y, 150, 28);
        // Enter then presses the focused button; Enter in a field is left to the field's own
        // handling.
        b->setAutoDefault(true);  // Enter presses the focused button
        return b;
    };
    auto memo = [](QWidget* rodic, int x, int y, int sirka, int vyska) {
        auto* m = new QPlainTextEdit(rodic);
        m->setGeometry(x, y, sirka, vyska);
        m->setReadOnly(true);
        m->setFocusPolicy(Qt::NoFocus);
        return m;
    };
    // Every panel gets the same rectangle and starts hidden; `inicializace` and the steps show
    // exactly the one in use.
    auto panel = [this] {
        auto* p = new QFrame(this);
        p->setGeometry(8, 66, 606, 256);
        p->hide();
        return p;
    };
    auto heslo = [](TSEdit* e) {
        e->setEchoMode(QLineEdit::Password);
        e->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));  // "*"
    };

    LInstaluji = new QLabel(this);
    LInstaluji->setGeometry(8, 4, 606, 20);
    LInstaluji->setFont(pismo("Tahoma", 11, true));
    LInstaluji->setAlignment(Qt::AlignCenter);
    barvaTextu(LInstaluji, palette().color(QPalette::Highlight));

    Panel1 = new QLabel(this);
    Panel1->setGeometry(8, 26, 606, 34);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setLineWidth(1);
    Panel1->setAlignment(Qt::AlignCenter);
    Panel1->setFont(pismo("Tahoma", 13, true));

    // Lies beyond the normal width, so it is out of view until log mode widens the window and
    // shows it: x 626, 366 × 322.
    MLog = memo(this, kSirka + 4, 4, kSirkaLogu - kSirka - 12, kVyska - 8);
    MLog->hide();

    // Disk and directory.
    PDiskAdresar = panel();
    LInstalovatNaDisk = stitek(PDiskAdresar, 16, 15, QStringLiteral("Instalovat na disk"));
    EInstalovatNaDisk = pole(PDiskAdresar, 140, 12, 28, 1, TValueType::vtString);
    velkymiPismeny(EInstalovatNaDisk);
    // Empty until `NabidniDisky` puts the offered drive letters here.
    LDisky = stitek(PDiskAdresar, 180, 15, QString());
    MMista = memo(PDiskAdresar, 140, 40, 450, 48);
    MMista->setLineWrapMode(QPlainTextEdit::NoWrap);
    LAdresar = stitek(PDiskAdresar, 16, 99, QStringLiteral("Adresář"));
    // two lines: a long folder is shown whole while it is not being edited
    EAdresar = pole(PDiskAdresar, 140, 96, 450, 0, TValueType::vtString);
    EAdresar->setFixedHeight(36);
    EAdresar->setZalamovat(true);
    MDiskAdresar = memo(PDiskAdresar, 16, 138, 400, 116);
    MDiskAdresar->setFont(pismo("Tahoma", 11, true));
    MDiskAdresar->setPlainText(QString::fromUtf8(kTextDiskAdresar));
    {
        QPalette p = MDiskAdresar->palette();
        p.setColor(QPalette::Text, QColor(255, 0, 0));
        MDiskAdresar->setPalette(p);
    }
    BZmenitAdresar = tlacitko(PDiskAdresar, 440, 150, QStringLiteral("Změnit adresář"));
    BPokracovat = tlacitko(PDiskAdresar, 440, 210, QStringLiteral("Pokračovat"));
    // Both buttons stay disabled until `NabidniDisky` has filled in an offer.
    BZmenitAdresar->setEnabled(false);
    BPokracovat->setEnabled(false);

    // Round.
    PKolo = panel();
    LKolo = stitek(PKolo, 16, 19, QStringLiteral("Kolo"));
    EKolo = pole(PKolo, 140, 16, 28, 1, TValueType::vtString);
    // The proposed round is only confirmed, either by leaving the field or by Enter (see
    // `OnKeyPress` below).
    EKolo->setReadOnly(true);

    // Precinct.
    POkrsek = panel();
    LCisloObce = stitek(POkrsek, 16, 19, QStringLiteral("Číslo obce"));
    ECisloObce = pole(POkrsek, 140, 16, 70, 6, TValueType::vtNumber);
    LNazevObce = new QLabel(POkrsek);
    LNazevObce->setGeometry(222, 19, 376, 18);
    LCisloOkrsku = stitek(POkrsek, 16, 55, QStringLiteral("Číslo okrsku"));
    ECisloOkrsku = pole(POkrsek, 140, 52, 60, 5, TValueType::vtNumber);
    BInstalovaOkrsek = tlacitko(POkrsek, 440, 210, QStringLiteral("Instalovat"));
    // Shown only once `ECisloOkrskuExit` has accepted a precinct.
    BInstalovaOkrsek->hide();
    MDemoverze = memo(POkrsek, 16, 110, 320, 44);
    MDemoverze->setPlainText(QString::fromUtf8(kTextDemoverze));
    MDemoverze->hide();

    // Take-over point.
    PPrebiraciMisto = panel();
    LStanice = stitek(PPrebiraciMisto, 16, 15, QStringLiteral("Stanice"));
    EStanice = pole(PPrebiraciMisto, 140, 12, 34, 2, TValueType::vtNumber);
    LCisloPM = stitek(PPrebiraciMisto, 16, 45, QStringLiteral("Číslo PM"));
    // Filled in from the station lookup or from the previous take-over point; never typed.
    ECisloPM = pole(PPrebiraciMisto, 140, 42, 50, 0, TValueType::vtString);
    ECisloPM->setReadOnly(true);
    ECisloPM->setFocusPolicy(Qt::NoFocus);
    LNazevPM = new QLabel(PPrebiraciMisto);
    LNazevPM->setGeometry(200, 45, 398, 18);
    CheckBox1 = new QCheckBox(QStringLiteral("Částečná instalace"), PPrebiraciMisto);
    CheckBox1->move(140, 74);
    CheckBox1->adjustSize();
    // Shown when a previous take-over point was found, or after a character key is pressed on it
    // (`CastecnaInstalace`).
    CheckBox1->hide();
    LHesloProUzivatele = stitek(PPrebiraciMisto, 16, 107, QStringLiteral("Heslo pro uživatele"));
    // The label in front reads only "SPRAVCE", so the password field also gets a full accessible
    // name below.
    LSPRAVCE = stitek(PPrebiraciMisto, 140, 107, QStringLiteral("SPRAVCE"));
    // wide enough for the 15 characters these fields take
    EHesloSpravce = pole(PPrebiraciMisto, 220, 104, 180, ins::kMaxDelkaPole, TValueType::vtString);
    LOpakovaniHesla = stitek(PPrebiraciMisto, 16, 137, QStringLiteral("Opakování hesla"));
    EOpakovaniHesla = pole(PPrebiraciMisto, 220, 134, 180, ins::kMaxDelkaPole, TValueType::vtString);
    LInstaluje = stitek(PPrebiraciMisto, 16, 167, QStringLiteral("Instaluje"));
    EInstaluje = pole(PPrebiraciMisto, 220, 164, 180, ins::kMaxDelkaPole, TValueType::vtString);
    // The two password fields show asterisks and keep upper case, so the comparison in
    // `ShodneOpakovaniHesla` works on upper-cased text.
    for (TSEdit* e : {EHesloSpravce, EOpakovaniHesla}) {
        heslo(e);
        velkymiPismeny(e);
    }
    BInstalovatPM = tlacitko(PPrebiraciMisto, 440, 210, QStringLiteral("Instalovat"));
    // Shown only once `EInstalujeExit` has accepted the installer's name.
    BInstalovatPM->hide();

    // Uninstaller.
    POdinstalace = panel();
    LOdebrat = stitek(POdinstalace, 16, 6, QStringLiteral("Odebrat"));
    CheckListBox1 = new QListWidget(POdinstalace);
    CheckListBox1->setGeometry(16, 26, 410, 224);
    CheckBox2 = new QCheckBox(QStringLiteral("Vše"), POdinstalace);
    CheckBox2->move(440, 28);
    CheckBox2->adjustSize();
    BOdebrat = tlacitko(POdinstalace, 440, 210, QStringLiteral("Odebrat"));

    // Test panel of the log mode.
    PTest = panel();
    ETCase = pole(PTest, 16, 12, 40, 0, TValueType::vtString);
    ETP1 = pole(PTest, 16, 48, 300, 0, TValueType::vtString);
    ETP2 = pole(PTest, 16, 78, 300, 0, TValueType::vtString);
    ETP3 = pole(PTest, 16, 108, 300, 0, TValueType::vtString);
    ETP4 = pole(PTest, 16, 138, 300, 0, TValueType::vtString);
    BTest = tlacitko(PTest, 440, 10, QStringLiteral("Test"));
    MTest = memo(PTest, 340, 48, 250, 118);
    MTest->setPlainText(QStringLiteral("Případ 3: texty čtyř řádků vlevo se zapíší do protokolu instalace."));

    // What a screen reader says for each field: the label beside it, tied to it, or a name of its own.
    for (const auto& [popisek, pole] :
         std::initializer_list<std::pair<QLabel*, QWidget*>>{{LInstalovatNaDisk, EInstalovatNaDisk},
                                                             {LAdresar, EAdresar},
                                                             {LKolo, EKolo},
                                                             {LCisloObce, ECisloObce},
                                                             {LCisloOkrsku, ECisloOkrsku},
                                                             {LStanice, EStanice},
                                                             {LCisloPM, ECisloPM},
                                                             {LSPRAVCE, EHesloSpravce},
                                                             {LOpakovaniHesla, EOpakovaniHesla},
                                                             {LInstaluje, EInstaluje},
                                                             {LOdebrat, CheckListBox1}})
        popisek->setBuddy(pole);
    // Controls whose label would not say enough, or that have no label, get a name of their own.
    EHesloSpravce->setAccessibleName(QStringLiteral("Heslo pro uživatele SPRAVCE"));
    CheckListBox1->setAccessibleName(QStringLiteral("Instalované okrsky k odebrání"));
    MMista->setAccessibleName(QStringLiteral("Místa pro instalaci"));
    MDiskAdresar->setAccessibleName(QStringLiteral("Nápověda k disku a adresáři"));
    ETCase->setAccessibleName(QStringLiteral("Číslo zkušebního případu"));
    // `i` starts at 0 and `++i` numbers the four fields 1 to 4 in the text.
    for (int i = 0; TSEdit * e : {ETP1, ETP2, ETP3, ETP4})
        e->setAccessibleName(QStringLiteral("Text %1. řádku do protokolu").arg(++i));

    // Every control by its name, as the handlers and the tests know it.
    const std::pair<QObject*, const char*> nazvy[] = {{LInstaluji, "LInstaluji"},
                                                      {Panel1, "Panel1"},
                                                      {MLog, "MLog"},
                                                      {PDiskAdresar, "PDiskAdresar"},
                                                      {LInstalovatNaDisk, "LInstalovatNaDisk"},
                                                      {LDisky, "LDisky"},
                                                      {MMista, "MMista"},
                                                      {EInstalovatNaDisk, "EInstalovatNaDisk"},
                                                      {LAdresar, "LAdresar"},
                                                      {EAdresar, "EAdresar"},
                                                      {MDiskAdresar, "MDiskAdresar"},
                                                      {BZmenitAdresar, "BZmenitAdresar"},
                                                      {BPokracovat, "BPokracovat"},
                                                      {PKolo, "PKolo"},
                                                      {LKolo, "LKolo"},
                                                      {EKolo, "EKolo"},
                                                      {POkrsek, "POkrsek"},
                                                      {LCisloObce, "LCisloObce"},
                                                      {ECisloObce, "ECisloObce"},
                                                      {LNazevObce, "LNazevObce"},
                                                      {LCisloOkrsku, "LCisloOkrsku"},
                                                      {ECisloOkrsku, "ECisloOkrsku"},
                                                      {BInstalovaOkrsek, "BInstalovaOkrsek"},
                                                      {MDemoverze, "MDemoverze"},
                                                      {PPrebiraciMisto, "PPrebiraciMisto"},
                                                      {LStanice, "LStanice"},
                                                      {EStanice, "EStanice"},
                                                      {LCisloPM, "LCisloPM"},
                                                      {ECisloPM, "ECisloPM"},
                                                      {LNazevPM, "LNazevPM"},
                                                      {CheckBox1, "CheckBox1"},
                                                      {LHesloProUzivatele, "LHesloProUzivatele"},
                                                      {LSPRAVCE, "LSPRAVCE"},
                                                      {EHesloSpravce, "EHesloSpravce"},
                                                      {LOpakovaniHesla, "LOpakovaniHesla"},
                                                      {EOpakovaniHesla, "EOpakovaniHesla"},
                                                      {LInstaluje, "LInstaluje"},
                                                      {EInstaluje, "EInstaluje"},
                                                      {BInstalovatPM, "BInstalovatPM"},
                                                      {POdinstalace, "POdinstalace"},
                                                      {LOdebrat, "LOdebrat"},
                                                      {CheckListBox1, "CheckListBox1"},
                                                      {CheckBox2, "CheckBox2"},
                                                      {BOdebrat, "BOdebrat"},
                                                      {PTest, "PTest"},
                                                      {ETCase, "ETCase"},
                                                      {ETP1, "ETP1"},
                                                      {ETP2, "ETP2"},
                                                      {ETP3, "ETP3"},
                                                      {ETP4, "ETP4"},
                                                      {BTest, "BTest"},
                                                      {MTest, "MTest"}};
    // Every name is ASCII, so Latin-1 conversion is enough.
    for (const auto& [ovladac, nazev] : nazvy) ovladac->setObjectName(QString::fromLatin1(nazev));

    // Handlers.
    EInstalovatNaDisk->installEventFilter(this);
    // The filter catches mouse presses on the disk field and key presses on `CheckBox1` (see
    // `eventFilter`).
    CheckBox1->installEventFilter(this);
    // Each field's check runs when the field loses focus, under the title used by `obsluz`.
    priOpusteni(EInstalovatNaDisk, "Instalovat na disk", &TForm1::EInstalovatNaDiskExit);
    priOpusteni(EKolo, "Kolo", &TForm1::Kolo);
    priOpusteni(ECisloObce, "Číslo obce", &TForm1::ECisloObceExit);
    priOpusteni(ECisloOkrsku, "Číslo okrsku", &TForm1::ECisloOkrskuExit);
    priOpusteni(EStanice, "Stanice", &TForm1::EStaniceExit);
    priOpusteni(EHesloSpravce, "Heslo pro uživatele", &TForm1::EHesloSpravceExit);
    priOpusteni(EOpakovaniHesla, "Opakování hesla", &TForm1::EOpakovaniHeslaExit);
    priOpusteni(EInstaluje, "Instaluje", &TForm1::EInstalujeExit);
    // The round field is the only control of its panel: Enter there leaves it all the same.
    EKolo->OnKeyPress = [this](TSEdit&, QChar& znak) {
        if (znak != QChar(13)) return;
        QTimer::singleShot(0, this, [this] {
            if (krok_ == Krok::Kolo && EKolo->hasFocus()) obsluz("Kolo", [this] { Kolo(); });
        });
    };
    // Every button runs through `obsluz`, so a click during another handler or after the end is
    // ignored.
    connect(BZmenitAdresar, &QPushButton::clicked, this,
            [this] { obsluz("Změnit adresář", [this] { ZmenitAdresar(); }); });
    connect(BPokracovat, &QPushButton::clicked, this, [this] { obsluz("Pokračovat", [this] { Pokracovat(); }); });
    connect(BInstalovaOkrsek, &QPushButton::clicked, this, [this] { obsluz("Instalovat", [this] { BInstalovat(); }); });
    connect(BInstalovatPM, &QPushButton::clicked, this, [this] { obsluz("Instalovat", [this] { BInstalovat(); }); });
    connect(BOdebrat, &QPushButton::clicked, this, [this] { obsluz("Odebrat", [this] { BOdebratClick(); }); });
    // Fires on a click after the check box has already toggled, so `OdebratVse` reads the new
    // state.
    connect(CheckBox2, &QCheckBox::clicked, this, [this] { obsluz("Vše", [this] { OdebratVse(); }); });
    connect(BTest, &QPushButton::clicked, this, [this] { obsluz("Test", [this] { Test(); }); });
}

// A handler that opens a message box or moves the focus makes some field lose focus, and that
// would start another handler inside it. `vObsluze_` drops such nested calls, and `ukonceno_`
// drops everything after `ukonci`.
void TForm1::obsluz(const char* titulek, const std::function<void()>& telo) {
    if (vObsluze_ || ukonceno_) return;
    vObsluze_ = true;
    bezpecne(titulek, this, telo);
    vObsluze_ = false;
}

// `titulek` is kept as a pointer; every caller passes a string literal, which lives as long as the
// program.
void TForm1::priOpusteni(TSEdit* pole, const char* titulek, void (TForm1::*obsluha)()) {
    pole->OnExit = [this, titulek, obsluha](TSEdit&) {
        // Another window taking the focus (a message, another program) is not leaving the field.
        if (QApplication::activeWindow() != this) return;
        // The member function pointer is called on this window, e.g. `&TForm1::Kolo` runs
        // `Kolo()`.
        obsluz(titulek, [this, obsluha] { (this->*obsluha)(); });
    };
}

void TForm1::zprava(const std::string& text) { vx::ui::zprava(text, "", Ikona::Zadna, this); }

// An ordinary failure shows its message, clears the field, hides the install button and gives the
// field the focus again. A failure whose consequence is to end the program instead stops `prubeh_`
// with the message and ends with exit code 1.
void TForm1::vyrid(const ins::Hlaseni& h, TSEdit* pole, QPushButton* instalovat) {
    if (h.dusledek != ins::Dusledek::UkoncitProgram) {
        zprava(h.zprava);
        vratPole(pole, instalovat);
        return;
    }
    prubeh_.Zastav(h.zprava);  // what the round prepared goes with the program
    ukonci(1);
}

void TForm1::vratPole(TSEdit* pole, QPushButton* instalovat) {
    pole->clear();
    instalovat->hide();
    pole->setFocus();
}

// Only the first call counts: its code is kept, and later calls, e.g. a second failure while
// ending, change nothing.
void TForm1::ukonci(int kod) {
    if (ukonceno_) return;
    ukonceno_ = true;
    kodUkonceni_ = kod;
    hide();
    if (KonecProgramu) KonecProgramu(kod);
}

void TForm1::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // Centred after the base handling, when the window's fixed size already applies.
    centruj(this);
}

bool TForm1::eventFilter(QObject* o, QEvent* e) {
    // A click on the drive letter during the disk step starts the choice over
    // (`EInstalovatNaDiskClick`). The event is not consumed, so the click still places the cursor.
    if (o == EInstalovatNaDisk && e->type() == QEvent::MouseButtonPress && krok_ == Krok::Disk &&
        EInstalovatNaDisk->isEnabled())
        obsluz("Instalovat na disk", [this] { EInstalovatNaDiskClick(); });
    if (o == CheckBox1 && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        // Character keys and Enter; Tab, arrows and lone modifiers behave as usual.
        if (enter || !k->text().isEmpty()) {
            // Tab and Backtab also produce text ("\t"), so they are let through here for moving
            // the focus.
            if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) return false;
            // The keypad's Enter is passed on as Return, so `CastecnaInstalace` sees one key for
            // both.
            const int klavesa = enter ? Qt::Key_Return : k->key();
            obsluz("Částečná instalace", [this, klavesa] { CastecnaInstalace(klavesa); });
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

// ---- Start ----

void TForm1::Inicializace() {
    // During start-up the flag is set directly, so field handlers set off by the focus changes and
    // message boxes of the start are dropped. A failed start ends with code 1.
    vObsluze_ = true;
    const bool ok = bezpecne("", this, [this] { inicializace(); });
    vObsluze_ = false;
    if (!ok) ukonci(1);
}

void TForm1::inicializace() {
    const std::string jmeno = program_.filename().string();

    // The program's own file name chooses the mode: under the uninstaller's name only the removal
    // list is built, and none of the installation steps run.
    if (ins::JeOdinstalator(jmeno)) {
        setWindowTitle(QStringLiteral("Davor"));
        Panel1->setText(QStringLiteral("Odebrání programu"));
        krok_ = Krok::Odinstalace;
        POdinstalace->show();
        // `odinstalace_` exists only in this mode. The removal handlers check for
        // `Krok::Odinstalace` before using it.
        odinstalace_.emplace(program_, ins::SlozkaPlochy(), ins::SlozkaProgramu());
        SeznamOdkazu();
        return;
    }

    // The order matters: the printer and the font come before the settings, and the kit check
    // comes before anything on the disk is touched.
    prubeh_.Zahajeni();
    if (!prubeh_.KontrolaTiskarny()) {
        ukonci(1);
        return;
    }
    if (!prubeh_.VolbaPisma()) return;  // no panel: the window can only be closed
    prubeh_.NactiNastaveni();
    // The kit is checked before anything is removed or created (an earlier demo installation,
    // the install folder): a kit that cannot install leaves the computer as it was.
    if (!prubeh_.KontrolaSady()) {
        ukonci(1);
        return;
    }
    // Log mode widens the window to the right so the log beside the panels is shown.
    if (ins_.nastaveni.logovani()) {
        setFixedSize(kSirkaLogu, kVyska);
        MLog->show();
    }
    if (ins_.nastaveni.jeDemo()) MDemoverze->show();
    // Done before the round is proposed and before the choice below, which depends on whether
    // `ins_` already holds an install directory.
    prubeh_.PredchoziInstalace();
    navrhKola_ = prubeh_.NavrhKola();

    setWindowTitle(q(ins::kTitulekOkna));
    std::string titulek(ins_.prebiraciMisto() ? ins::kTitulekPM : ins::kTitulekOkrsku);
    if (!ins_.prebiraciMisto() && ins_.nastaveni.jeDemo()) titulek += " - demoverze";
    Panel1->setText(q(titulek));
    // With an install directory already known, the disk step is skipped and the round is shown at
    // once.
    if (!ins_.instalacniAdresar.empty()) {
        ZobrazKolo();
    } else {
        krok_ = Krok::Disk;
        PDiskAdresar->show();
        NabidniDisky();
    }
}

void TForm1::Loguj(const std::string& radek) { prubeh_.Loguj(radek); }

void TForm1::skryjPanely() {
    for (QWidget* p : {PDiskAdresar, PKolo, POkrsek, PPrebiraciMisto, POdinstalace, PTest}) p->hide();
}

// ---- Disk and directory ----

void TForm1::NabidniDisky() {
    // A missing `Mista` hook gives an empty list. When `MaMisto` refuses the offer, the program
    // ends with code 1.
    nabidka_ = ins::NabidniMista(Mista ? Mista() : std::vector<ins::MistoInstalace>{});
    if (!prubeh_.MaMisto(nabidka_)) {
        ukonci(1);
        return;
    }
    // The code from here on takes the first place of the offer, so it needs `MaMisto` to have
    // refused an empty one.
    LDisky->setText(q(nabidka_.TextDisku()));
    LDisky->adjustSize();
    QStringList radky;
    for (std::size_t i = 0; i < nabidka_.mista.size(); ++i) radky << q(ins::PopisMista(nabidka_, i));
    MMista->setPlainText(radky.join(QLatin1Char('\n')));
    // The default is the first offered letter, with that place's folder in `EAdresar`.
    EInstalovatNaDisk->setText(q(nabidka_.Pismena().substr(0, 1)));
    EAdresar->setText(q(ins::AdresarNaMiste(nabidka_.mista.front().misto)));
    BZmenitAdresar->setEnabled(true);
    BPokracovat->setEnabled(true);
    BPokracovat->setFocus();
}

void TForm1::EInstalovatNaDiskClick() {
    // Clearing both fields makes leaving the letter field pick the place, and its folder, anew.
    EInstalovatNaDisk->clear();
    EAdresar->clear();
    EInstalovatNaDisk->setFocus();
}

void TForm1::EInstalovatNaDiskExit() {
    if (krok_ != Krok::Disk || nabidka_.prazdna()) return;
    // A letter `Index` maps to an offered place fills in that place's folder and moves on to
    // Continue.
    if (const auto i = nabidka_.Index(s(EInstalovatNaDisk->text()))) {
        EAdresar->setText(q(ins::AdresarNaMiste(nabidka_.mista[*i].misto)));
        BPokracovat->setFocus();
        return;
    }
    // A letter that stands for no place: the first place comes back, with its folder.
    EInstalovatNaDisk->setText(q(nabidka_.Pismena().substr(0, 1)));
    EAdresar->setText(q(ins::AdresarNaMiste(nabidka_.mista.front().misto)));
    EInstalovatNaDisk->setFocus();
}

void TForm1::ZmenitAdresar() {
    if (krok_ != Krok::Disk || nabidka_.prazdna()) return;
    // A letter that is not offered falls back to the first place, index 0.
    const fs::path koren = nabidka_.mista[nabidka_.Index(s(EInstalovatNaDisk->text())).value_or(0)].misto;
    const QString puvodni = EAdresar->text();
    EAdresar->clear();
    std::string vybrany;
    // With no `DialogAdresare` hook, or a cancelled dialog, or a folder outside the place, the old
    // text goes back. The field is cleared meanwhile, so it shows no stale folder while the dialog
    // is open.
    if (DialogAdresare && DialogAdresare(this, koren, vybrany) && ins::LeziVMiste(koren, vybrany))
        EAdresar->setText(q(ins::AdresarPoVyberu(vybrany)));
    else
        EAdresar->setText(puvodni);  // cancelled: the folder stays as it was
    BPokracovat->setFocus();
}

void TForm1::Pokracovat() {
    if (krok_ != Krok::Disk) return;
    const std::string adresar = s(EAdresar->text());
    // A folder that `OverAdresar` refuses keeps the user in the folder field; the disk panel stays
    // open.
    if (!prubeh_.OverAdresar(adresar)) {
        EAdresar->setFocus();
        return;
    }
    prubeh_.NastavAdresar(adresar);  // made with the working folder (PripravTemp)
    PDiskAdresar->hide();
    ZobrazKolo();
}

// ---- Round ----

void TForm1::ZobrazKolo() {
    // The field always starts with the proposed round (`navrhKola_`) that `NavrhKola` gave at
    // start-up.
    krok_ = Krok::Kolo;
    PKolo->show();
    EKolo->setText(q(navrhKola_));
    EKolo->setFocus();
}

void TForm1::Kolo() {
    if (krok_ != Krok::Kolo) return;
    const std::string kolo = s(EKolo->text());
    // A refused round puts the proposal back and keeps the focus there.
    if (!prubeh_.ZvolKolo(kolo)) {
        EKolo->setFocus();
        EKolo->setText(q(navrhKola_));
        return;
    }
    PKolo->hide();
    if (ins_.prebiraciMisto())
        ZobrazPM();
    else
        ZobrazOkrsek();
    // Showing the precinct or take-over-point panel can end the program through `vyrid`. The
    // working folder is prepared only when the program still runs, and a failure there ends it
    // with code 1.
    if (ukonceno_) return;
    if (!prubeh_.PripravPracovniSlozku()) ukonci(1);
}

// ---- Precinct ----

void TForm1::ZobrazOkrsek() {
    // The previous precinct, when found, fills in the municipality and its data (`coco_`, kept
    // with `obecCoco_`, the municipality it belongs to), and the focus goes straight to the
    // precinct number.
    krok_ = Krok::Okrsek;
    POkrsek->show();
    const ins::PredchoziOkrsek pred = prubeh_.NactiPredchoziOkrsek();
    if (!pred.hlaseni.ok()) {
        vyrid(pred.hlaseni, ECisloObce, BInstalovaOkrsek);
        return;
    }
    if (pred.nalezena) {
        ECisloObce->setText(q(pred.obec));
        LNazevObce->setText(q(pred.nazevObce));
        coco_ = pred.coco;
        obecCoco_ = pred.obec;
        ECisloOkrsku->setFocus();
    } else {
        ECisloObce->setFocus();
    }
}

void TForm1::ECisloObceExit() {
    if (krok_ != Krok::Okrsek) return;
    // Looks the municipality up through `prubeh_`.
    const std::string obec = s(ECisloObce->text());
    const ins::NalezenaObec o = prubeh_.Obec(obec);
    if (!o.hlaseni.ok()) {
        // A failed lookup forgets `coco_` and its municipality, so `instalujOkrsek` refuses to
        // install until a municipality is found again.
        LNazevObce->clear();
        coco_ = {};
        obecCoco_.clear();
        vyrid(o.hlaseni, ECisloObce, BInstalovaOkrsek);
        return;
    }
    // Another municipality: its precinct is checked again before anything is installed.
    if (obec != obecCoco_) BInstalovaOkrsek->hide();
    LNazevObce->setText(q(o.nazevObce));
    coco_ = o.coco;
    obecCoco_ = obec;
}

void TForm1::ECisloOkrskuExit() {
    if (krok_ != Krok::Okrsek) return;
    // The precinct is checked against the municipality's data. The accepted number, in the form
    // `Okrsek` gives, replaces what was typed.
    const ins::OverenyOkrsek ok = prubeh_.Okrsek(coco_, s(ECisloOkrsku->text()));
    if (!ok.hlaseni.ok()) {
        vyrid(ok.hlaseni, ECisloOkrsku, BInstalovaOkrsek);
        return;
    }
    ECisloOkrsku->setText(q(ok.okrsek));
    BInstalovaOkrsek->show();
    BInstalovaOkrsek->setFocus();
}

// ---- Take-over point ----

void TForm1::ZobrazPM() {
    // A previous take-over point locks its station and number (disabled fields) and shows the
    // partial-installation box, checked when that installation was `dokoncena`. `predchoziPM_`
    // records which case applies for `instalujPM`.
    krok_ = Krok::PrebiraciMisto;
    PPrebiraciMisto->show();
    const ins::PredchoziPM pred = prubeh_.NactiPredchoziPM();
    predchoziPM_ = pred.nalezena;
    if (pred.nalezena) {
        EStanice->setText(q(pred.stanice));
        ECisloPM->setText(q(pred.cisloPM));
        LNazevPM->setText(q(pred.nazevPM));
        obecPM_ = pred.obec;
        okresPM_ = pred.okres;
        EStanice->setEnabled(false);
        ECisloPM->setEnabled(false);
        CheckBox1->show();
        CheckBox1->setChecked(pred.dokoncena);
        CheckBox1->setFocus();
    } else {
        EStanice->setFocus();
    }
}

void TForm1::EStaniceExit() {
    // Nothing is checked while the station is locked to a previous take-over point.
    if (krok_ != Krok::PrebiraciMisto || !EStanice->isEnabled()) return;
    const auto stanice = ins::CisloStanice(s(EStanice->text()));
    // A station number that `CisloStanice` refuses only hides the install button and keeps the
    // focus there, without a message.
    if (!stanice) {
        BInstalovatPM->hide();
        EStanice->setFocus();
        return;
    }
    EStanice->setText(q(*stanice));
    const ins::NalezenePM n = prubeh_.PrebiraciMisto(*stanice);
    if (!n.hlaseni.ok()) {
        vyrid(n.hlaseni, EStanice, BInstalovatPM);
        return;
    }
    ECisloPM->setText(q(n.cisloPM));
    // When the point is not found, the name, municipality and district keep whatever they held
    // before; only the PM number is set.
    if (n.nalezeno) {
        LNazevPM->setText(q(n.nazevPM));
        obecPM_ = n.obecPM;
        okresPM_ = n.okres;
    }
    EHesloSpravce->setFocus();
}

// Each field of this panel is checked on leaving. A refused one is cleared, the install button is
// hidden, and the field keeps the focus.
void TForm1::EHesloSpravceExit() {
    if (krok_ != Krok::PrebiraciMisto) return;
    if (!ins::PlatneHeslo(s(EHesloSpravce->text()))) {
        vratPole(EHesloSpravce, BInstalovatPM);
        return;
    }
    EOpakovaniHesla->setFocus();
}

void TForm1::EOpakovaniHeslaExit() {
    if (krok_ != Krok::PrebiraciMisto) return;
    if (ins::ShodneOpakovaniHesla(s(EHesloSpravce->text()), s(EOpakovaniHesla->text()))) {
        EInstaluje->setFocus();
        return;
    }
    // A mismatch clears both password fields, and the password is typed again from the start.
    EOpakovaniHesla->clear();
    vratPole(EHesloSpravce, BInstalovatPM);
}

void TForm1::EInstalujeExit() {
    if (krok_ != Krok::PrebiraciMisto) return;
    if (!ins::PlatneJmenoInstalujiciho(s(EInstaluje->text()))) {
        vratPole(EInstaluje, BInstalovatPM);
        return;
    }
    BInstalovatPM->show();
    BInstalovatPM->setFocus();
}

// Enter moves on: past the password fields when the box is checked, to them when it is not. Any
// other character key shows and checks the box, and never unchecks it; a mouse click toggles it as
// usual.
void TForm1::CastecnaInstalace(int klavesa) {
    if (krok_ != Krok::PrebiraciMisto) return;
    if (klavesa == Qt::Key_Return || klavesa == Qt::Key_Enter) {
        // A partial installation keeps the administrator's password: it is not asked for.
        (CheckBox1->isChecked() ? EInstaluje : EHesloSpravce)->setFocus();
        return;
    }
    CheckBox1->show();
    CheckBox1->setChecked(true);
    CheckBox1->setFocus();
}

// ---- Installation ----

void TForm1::BInstalovat() {
    // A button hidden by the rule of the field just left is not pressed (the mouse press
    // that took the focus away still reaches it).
    if (krok_ == Krok::Okrsek && BInstalovaOkrsek->isVisible())
        instalujOkrsek();
    else if (krok_ == Krok::PrebiraciMisto && BInstalovatPM->isVisible())
        instalujPM();
}

void TForm1::instalujOkrsek() {
    // The button can be pressed with the mouse while a field is being corrected: everything
    // is installed only as it was checked.
    const std::string obec = s(ECisloObce->text());
    // The municipality in the field must be the one `coco_` was looked up for. For example,
    // "555555" typed after a lookup of "999999" hides the button and sends the user back.
    if (obec.empty() || obec != obecCoco_) {
        BInstalovaOkrsek->hide();
        ECisloObce->setFocus();
        return;
    }
    const ins::OverenyOkrsek ok = prubeh_.Okrsek(coco_, s(ECisloOkrsku->text()));
    if (!ok.hlaseni.ok()) {
        BInstalovaOkrsek->hide();
        ECisloOkrsku->setFocus();
        return;
    }
    // The municipality's name is taken from its label, which the lookup filled in.
    prubeh_.Instaluj(ins::UdajeOkrsku{obec, s(LNazevObce->text()), ok.okrsek});
    konecInstalace();
}

void TForm1::instalujPM() {
    ins::UdajePM u;
    // The box counts only with a previous take-over point. A box checked by a key press on a new
    // point still gets a full installation, with its password checked.
    u.castecna = predchoziPM_ && CheckBox1->isChecked();
    u.stanice = s(EStanice->text());
    u.cisloPM = s(ECisloPM->text());
    u.nazevPM = s(LNazevPM->text());
    u.obecPM = obecPM_;
    u.okres = okresPM_;
    u.instaluje = s(EInstaluje->text());
    // A new point needs a valid station and a PM number found for it; a previous one keeps its
    // locked values.
    if (!predchoziPM_ && (!ins::CisloStanice(u.stanice) || u.cisloPM.empty())) {
        BInstalovatPM->hide();
        EStanice->setFocus();
        return;
    }
    if (!u.castecna) {
        // A full installation writes the administrator's account: never without a good password.
        u.heslo = s(EHesloSpravce->text());
        if (!ins::PlatneHeslo(u.heslo) || !ins::ShodneOpakovaniHesla(u.heslo, s(EOpakovaniHesla->text()))) {
            EOpakovaniHesla->clear();
            vratPole(EHesloSpravce, BInstalovatPM);
            return;
        }
    }
    if (!ins::PlatneJmenoInstalujiciho(u.instaluje)) {
        BInstalovatPM->hide();
        EInstaluje->setFocus();
        return;
    }
    prubeh_.Instaluj(u);
    konecInstalace();
}

// Without logging, a finished installation ends the program with code 0. In log mode the window
// stays open with the test panel.
void TForm1::konecInstalace() {
    if (!ins_.nastaveni.logovani()) {
        ukonci(0);
        return;
    }
    skryjPanely();
    krok_ = Krok::Test;
    PTest->show();
    ETCase->setFocus();
}

void TForm1::Test() {
    if (krok_ != Krok::Test) return;
    // Only case "3" does anything: the four lines go to the installation log, empty ones too.
    if (ETCase->text() == QLatin1String("3"))
        for (TSEdit* e : {ETP1, ETP2, ETP3, ETP4}) Loguj(s(e->text()));
    ETCase->setFocus();
}

// ---- Uninstaller ----

void TForm1::SeznamOdkazu() {
    CheckListBox1->setFocus();
    // Reads the launchers again and rebuilds the visible list from them.
    odinstalace_->SeznamOdkazu();
    obnovSeznam();
}

// Row i of the widget is always item i of `Polozky()`; `BOdebratClick` copies the check states
// back by that index.
void TForm1::obnovSeznam() {
    CheckListBox1->clear();
    for (const auto& p : odinstalace_->Polozky()) {
        auto* polozka = new QListWidgetItem(q(p.nazev), CheckListBox1);
        polozka->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        polozka->setCheckState(p.zaskrtnuta ? Qt::Checked : Qt::Unchecked);
    }
    // The first row becomes current, so the keyboard works on the list at once.
    if (CheckListBox1->count() > 0) CheckListBox1->setCurrentRow(0);
}

void TForm1::OdebratVse() {
    if (krok_ != Krok::Odinstalace) return;
    // The model and every row get the same state, so the two stay in step without rebuilding the
    // list.
    odinstalace_->OdebratVse(CheckBox2->isChecked());
    for (int i = 0; i < CheckListBox1->count(); ++i)
        CheckListBox1->item(i)->setCheckState(CheckBox2->isChecked() ? Qt::Checked : Qt::Unchecked);
}

void TForm1::BOdebratClick() {
    if (krok_ != Krok::Odinstalace) return;
    // The user's checks are copied into `odinstalace_` by row before removing, since the widget
    // alone holds what was clicked.
    for (int i = 0; i < CheckListBox1->count(); ++i)
        odinstalace_->Zaskrtni(static_cast<std::size_t>(i), CheckListBox1->item(i)->checkState() == Qt::Checked);
    const ins::VysledekOdebrani v = odinstalace_->OdeberZaskrtnute(
        [this](ins::DruhHlaseni druh, const std::string& text) { vx::ui::zprava(text, "", ikonaHlaseni(druh), this); });
    // With something still listed, the window stays open with the new list. With nothing listed,
    // or everything removed, the program ends with code 0, after the messages `OdeberZaskrtnute`
    // showed through the callback.
    if (v.stav == ins::StavOdebrani::Zbyva) {
        CheckListBox1->setFocus();
        obnovSeznam();
        return;
    }
    ukonci(0);
}

}  // namespace vx::ui
