#pragma once
// TForm1: the installer's window. A wizard of one panel at a time — disk and directory, round,
// precinct or take-over point, and in log mode the test panel — or, started under the
// uninstaller's name, the list of installed precincts to remove. The handlers only call the
// installer's rules, the installation and the uninstallation; every message goes through the
// dialog service and every handler runs inside the error boundary.
#include <QWidget>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "installer/instalace.h"
#include "installer/odinstalace.h"
#include "installer/pruvodce.h"
#include "installer/prubeh.h"
#include "common/okna/sedit.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace vx::ui {

namespace fs = std::filesystem;

// The folder dialog: rooted at `koren`, preselecting `adresar` when it exists; on OK the
// chosen folder goes into `adresar` and the result is true.
using VolbaAdresare = std::function<bool(QWidget* rodic, const fs::path& koren, std::string& adresar)>;
bool VyberAdresar(QWidget* rodic, const fs::path& koren, std::string& adresar);

class TForm1 : public QWidget {
    Q_OBJECT
public:
    // `programCesta` is the program's own file: its name makes it the uninstaller, its folder
    // holds the installation kit.
    TForm1(fs::path programCesta, instalator::Prostredi prostredi, QWidget* parent = nullptr);

    // What the window asks outside itself; tests replace these before Inicializace.
    std::function<std::vector<instalator::MistoInstalace>()> Mista;  // places with room for an installation
    VolbaAdresare DialogAdresare = VyberAdresar;
    std::function<void(int)> KonecProgramu;  // ends the program with a status

    // ---- Start and handlers ----
    void Inicializace();
    void EInstalovatNaDiskClick();
    void EInstalovatNaDiskExit();
    void ZmenitAdresar();
    void Pokracovat();
    void Kolo();
    void ECisloObceExit();
    void ECisloOkrskuExit();
    void EStaniceExit();
    void EHesloSpravceExit();
    void EOpakovaniHeslaExit();
    void EInstalujeExit();
    void CastecnaInstalace(int klavesa);
    void BInstalovat();
    void BOdebratClick();
    void OdebratVse();
    void Test();

    void Loguj(const std::string& radek);
    void NabidniDisky();
    void ZobrazKolo();
    void ZobrazOkrsek();
    void ZobrazPM();
    void SeznamOdkazu();

    // Whether the program was told to end, and with which status.
    bool Ukonceno() const { return ukonceno_; }
    int KodUkonceni() const { return kodUkonceni_; }
    const instalator::Instalace& StavInstalace() const { return prubeh_.Stav(); }

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // ---- Controls (the tests find them by their object names) ----
    QLabel* LInstaluji;
    QLabel* Panel1;
    QPlainTextEdit* MLog;

    QWidget* PDiskAdresar;
    QLabel* LInstalovatNaDisk;
    QLabel* LDisky;
    QPlainTextEdit* MMista;  // the places the letters stand for
    TSEdit* EInstalovatNaDisk;
    QLabel* LAdresar;
    TSEdit* EAdresar;
    QPlainTextEdit* MDiskAdresar;
    QPushButton* BZmenitAdresar;
    QPushButton* BPokracovat;

    QWidget* PKolo;
    QLabel* LKolo;
    TSEdit* EKolo;

    QWidget* POkrsek;
    QLabel* LCisloObce;
    TSEdit* ECisloObce;
    QLabel* LNazevObce;
    QLabel* LCisloOkrsku;
    TSEdit* ECisloOkrsku;
    QPushButton* BInstalovaOkrsek;
    QPlainTextEdit* MDemoverze;

    QWidget* PPrebiraciMisto;
    QLabel* LStanice;
    TSEdit* EStanice;
    QLabel* LCisloPM;
    TSEdit* ECisloPM;
    QLabel* LNazevPM;
    QCheckBox* CheckBox1;
    QLabel* LHesloProUzivatele;
    QLabel* LSPRAVCE;
    TSEdit* EHesloSpravce;
    QLabel* LOpakovaniHesla;
    TSEdit* EOpakovaniHesla;
    QLabel* LInstaluje;
    TSEdit* EInstaluje;
    QPushButton* BInstalovatPM;

    QWidget* POdinstalace;
    QLabel* LOdebrat;
    QListWidget* CheckListBox1;
    QCheckBox* CheckBox2;
    QPushButton* BOdebrat;

    QWidget* PTest;
    TSEdit* ETCase;
    TSEdit* ETP1;
    TSEdit* ETP2;
    TSEdit* ETP3;
    TSEdit* ETP4;
    QPushButton* BTest;
    QPlainTextEdit* MTest;

    enum class Krok { Zadny, Disk, Kolo, Okrsek, PrebiraciMisto, Test, Odinstalace };

    void vytvorOvladace();
    void inicializace();
    // Runs a handler inside the error boundary; other fields' exits while it runs (the focus
    // moving back and forth) are not the user leaving them.
    void obsluz(const char* titulek, const std::function<void()>& telo);
    void priOpusteni(TSEdit* pole, const char* titulek, void (TForm1::*obsluha)());
    void zprava(const std::string& text);
    // A value the rule refused: the field is emptied and gets the focus back, and the panel's
    // "Instalovat" waits until the field is right again.
    void vratPole(TSEdit* pole, QPushButton* instalovat);
    // What a code-list lookup refused: its message, then the end of the program or the field
    // back for correction.
    void vyrid(const instalator::Hlaseni& h, TSEdit* pole, QPushButton* instalovat);
    void ukonci(int kod);
    void konecInstalace();
    void skryjPanely();
    void instalujOkrsek();
    void instalujPM();
    void obnovSeznam();

    // The wizard's side of the installation: dialogs, the progress label and the log beside
    // the panels.
    class ObsluhaOkna : public instalator::Obsluha {
    public:
        explicit ObsluhaOkna(TForm1& okno) : okno_(okno) {}
        void Zprava(std::string_view text) override;
        bool Otazka(std::string_view otazka) override;
        void Stav(std::string_view text) override;
        void Logovano(std::string_view radek) override;

    private:
        TForm1& okno_;
    };

    fs::path program_;
    ObsluhaOkna obsluha_{*this};
    instalator::PrubehInstalace prubeh_;
    instalator::Instalace& ins_ = prubeh_.Stav();
    instalator::NabidkaMist nabidka_;
    std::optional<instalator::Odinstalace> odinstalace_;
    Krok krok_ = Krok::Zadny;
    std::string navrhKola_;  // the round today's date proposes
    bool vObsluze_ = false;
    bool ukonceno_ = false;
    int kodUkonceni_ = 0;

    // The precinct panel: the coco list of the municipality (looked up, or of an earlier
    // installation) and the municipality it belongs to.
    instalator::SeznamHodnot coco_;
    std::string obecCoco_;
    // The take-over point panel: what the lookup or an earlier installation found.
    std::string obecPM_, okresPM_;
    bool predchoziPM_ = false;
};

}  // namespace vx::ui
