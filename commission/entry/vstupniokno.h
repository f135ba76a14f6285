#pragma once
// TR_Vstupni_Form: the window in which the commission types the record of its vote count,
// laid out like the paper form T/1 on four pages: section I (course of the voting), section
// II (identification, round, the four totals), its continuation (votes per candidate) and
// section III (the commission). Every field is checked when it is left and a broken rule
// shows the message dialog afterwards; every page change saves; "Uložit" runs the checks and
// stores the result as the "O" or the "E" file. The rules, loading and saving are plain C++
// (commission/okrsek, the precinct session); this window shows their values and messages.
#include <QDialog>
#include <array>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "commission/okrsek/pravidla_poli.h"
#include "commission/okrsek/relace.h"
#include "commission/okrsek/ulozeni.h"

class QAction;
class QButtonGroup;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace vx::ui {

class THlaskaF;
class TJmenaGrid;
class TSEdit;

// What the entry window uses of the main window.
struct VazbaVstupu {
    QWidget* hlavniOkno = nullptr;  // its caption and position
    // The menu command "&Export dat a tisk zápisu" (the window starts it right after its
    // final save, with DuvodExportu::PoUlozeni).
    std::function<void(DuvodExportu)> ExportTisk;
    std::function<void(int)> Napoveda;  // help at a context number
};

class TR_Vstupni_Form : public QDialog {
    Q_OBJECT
public:
    // Shows the precinct session `okrsek`, which must outlive the window.
    TR_Vstupni_Form(TOkrsek& okrsek, VazbaVstupu vazba, QWidget* rodic = nullptr);
    ~TR_Vstupni_Form() override;

    static constexpr int HelpContext = 40;
    static constexpr int kPocetRadku = 22;  // candidate rows, two blocks of 11

    // The menu command: loads the entry and shows the window modally. A file that cannot be
    // read throws before the window shows, so nothing can overwrite what is stored.
    void Ukaz();
    // Loads the entry and shows the window without waiting for it (Ukaz does the same and
    // then waits).
    void Otevri();

    // How a prepared message is shown; returns true for "&Opravit". Tests answer here.
    std::function<bool(THlaskaF&)> ZobrazHlasku;

    // ---- State ----
    int minCKAND = 1;
    int maxCKAND = 0;
    bool R_T1PoslKandjeEnter = false;
    bool ZaviraSe = false;

    // ---- Handlers ----
    void FormShow();
    bool FormCloseQuery();
    void R_TN_T1Click();
    void R_TN_T1Change();
    void PageDownMIClick();
    void PageUpMIClick();
    void KCisloMI1Click();
    void UlozitMIClick();
    void Dalsi_BtnClick();
    void Dalsi2_BtnClick();
    void zrusitBtnClick();
    void ulozitBtnClick();
    void R_EdT1PoslKandEnter();
    void R_EdT1PoslKandKeyPress(QChar& klavesa);
    void R_JmenaKomise_SGEnter();
    void R_PanVstupT1_2Enter(TSEdit& pole);
    void R_PanVstupT1_2Exit(TSEdit& pole);
    // Leaving a number field of page 1, the last candidate number, a text field; a radio click.
    void PoleT1Exit(vx::PoleT1 pole);
    void R_EdT1PoslKandExit();
    void TextExit(vx::TextT1 pole);
    void R_SEdClenuOVKPExit();
    void PriznakClick(vx::Priznak p, bool b);

    void ProcNatahniT1();
    void ProcNatahniHlasovani();

    // Raises the message iChyba about the field oprEdit; it is shown once the exit handler
    // and the focus change that caused it have finished. Nothing is raised while the user is
    // on his way to "Zrušit".
    void Hlaska(std::int32_t iChyba, const std::string& iParam, TSEdit* oprEdit, bool iInfo, bool iPropust);
    // Messages raised and not yet shown.
    std::size_t CekajiciHlasky() const { return fronta_.size(); }

    // The field a message is about, and the page a control lies on.
    TSEdit* pole(const vx::CilHlaseni& cil) const;
    int strankaPole(const QWidget* w) const;
    // The names in the member grid.
    std::vector<std::string> jmenaKomise() const;
    // The special-precinct captions and the controls of the municipality "999997".
    void zvlastniTexty();

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

public slots:
    void reject() override;

private:
    // ---- Controls: each carries its member name as object name (array members the name
    // and the index: "R_EdHlasy5", "Stranka2") ----
    QTabWidget* R_TN_T1;
    std::array<QWidget*, 4> Stranky{};
    QAction* PageDownMI;
    QAction* PageUpMI;
    QAction* KCisloMI1;
    QAction* UlozitMI;

    // page 0
    TSEdit* R_EdObec_Z;
    TSEdit* R_EdOkrsek_Z;
    TSEdit* R_EdT1KC_1_Z;
    QLabel* R_LabNazevObce_Z;
    QLabel* R_Label5;
    TSEdit* R_SEdDatumVoleb;
    TSEdit* R_SEdZahajeno1;
    TSEdit* R_SEdUkonceno1;
    TSEdit* R_SEdZahajeno2;
    TSEdit* R_SEdUkonceno2;
    QRadioButton* R_OdrocNRB;
    QRadioButton* R_OdrocBRB;
    TSEdit* R_SEDOdrocenoD;
    TSEdit* R_SEdOdrocenoH;
    TSEdit* R_SEdOdrocenoM;
    TSEdit* R_SEdDuvodOdroc;
    QRadioButton* R_ProdlNRB;
    QRadioButton* R_ProdlBRB;
    TSEdit* R_SEdProdlouzD;
    TSEdit* R_SEdProdlouzH;
    TSEdit* R_SEdProdlouzM;
    TSEdit* R_SEdDuvodProdl;
    QRadioButton* R_PrerusNRB;
    QRadioButton* R_PrerusBRB;
    TSEdit* R_SEdPrerusD;
    TSEdit* R_SEdPrerusOd;
    TSEdit* R_SEdPrerusDo;
    TSEdit* R_SEdDuvodPrer;
    QRadioButton* R_StiznNRB;
    QRadioButton* R_StiznBRB;
    QLabel* R_Label32;
    TSEdit* R_SEdStizListu;
    QLabel* R_Label35;
    QRadioButton* R_SchrankaNRB;
    QRadioButton* R_SchrankaBRB;
    QLabel* R_Label36;
    QPushButton* Dalsi_Btn;

    // page 1
    TSEdit* R_EdObec;
    TSEdit* R_EdOkrsek;
    TSEdit* R_EdT1KC_1;
    QLabel* R_LabNazevObce;
    QLabel* R_Label55;
    TSEdit* R_EdKolo;
    QLabel* R_Label59;
    QLabel* R_Label57;
    TSEdit* R_EdZapsOsoby;
    TSEdit* R_EdVydObalky;
    TSEdit* R_EdOdevzdObalky;
    QLabel* R_Label61;
    TSEdit* R_EdPlatneHlasy;
    TSEdit* R_EdT1KC_2;
    QPushButton* Dalsi2_Btn;
    QPushButton* zrusitBtn;
    QPushButton* ulozitBtn;

    // page 2
    QWidget* R_PanVstupT1_2;
    QFrame* R_Oddelovac;
    // The candidate rows, indexed by candidate number 1 .. 22 (index 0 unused).
    std::array<QLabel*, kPocetRadku + 1> R_LabCislo{};
    std::array<QLabel*, kPocetRadku + 1> R_LabJmeno{};
    std::array<TSEdit*, kPocetRadku + 1> R_EdHlasy{};
    std::array<QLabel*, kPocetRadku + 1> R_LabSoucin{};
    TSEdit* R_EdT1KC_3;
    TSEdit* R_EdT1KC_4;
    TSEdit* R_EdT1PoslKand;

    // page 3
    TSEdit* R_SEdClenuOVKC;
    QLabel* R_Label83;
    TSEdit* R_SEdClenuOVKP;
    QLabel* R_LabVetsina;
    TSEdit* R_SEdZapisovat;
    QLabel* R_Label87;
    TJmenaGrid* R_JmenaKomise_SG;
    QLabel* R_Label88;
    QLabel* R_Label89;
    TSEdit* R_SEdPoverPred;
    TSEdit* R_SEdOstatni;
    QPushButton* UlozitOkrBtn;

    THlaskaF* HlaskaF;

    struct CekajiciHlaska {
        std::int32_t chyba;
        std::string param;
        bool info;
        bool propust;
        TSEdit* pole;
    };

    void vytvorStranku0();
    void vytvorStranku1();
    void vytvorStranku2();
    void vytvorStranku3();
    void vytvorRadkyKandidatu();
    void vytvorMenu();
    // Gives the controls without an object name their member names.
    void pojmenujPrvky();
    void zapojObsluhy();
    void nastavPoradi();
    // Changes the page as every navigation does: the notebook takes the focus first, so the
    // field being left stores its value, then the page changes, which saves.
    void zmenStranku(int index);
    void ukazHlasku();
    void hlasky(const vx::PoOpusteni& po);
    void obnovKC();
    void nastavMrizku(int radku);
    void proved(const std::function<void()>& telo);
    TSEdit* textovePole(vx::TextT1 pole) const;
    QRadioButton* tlacitkoPriznaku(vx::Priznak p, bool b) const;

    TOkrsek& okrsek_;
    VazbaVstupu vazba_;
    TZaznamyOkrsku& K;
    std::deque<CekajiciHlaska> fronta_;
    vx::PametUlozeni pamet_;
    bool bezOtazky_ = false;
    bool ulozeniBezi_ = false;
    bool bezUlozeni_ = false;  // a page change that must not save (opening the window)
    bool hlaskaBezi_ = false;  // a message is being shown
};

}  // namespace vx::ui
