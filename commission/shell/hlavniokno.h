#pragma once
// TVX_menu: the main window of the commission program, its start-up work and its menu.
#include <QMainWindow>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "commission/okrsek/relace.h"

class QAction;
class QLabel;
class QMenu;
class QTimer;

namespace vx::ui {

class TZ_Info_F;
class TZ_OProgramu_F;
class TNapovedaF;

using vx::dnyVoleb;

// The main window shows the precinct session it is given (which must outlive it) and
// forwards the menu's commands to it and to the other windows.
class TVX_menu : public QMainWindow, private TOkrsek::Posluchac {
    Q_OBJECT
public:
    explicit TVX_menu(TOkrsek& okrsek, QWidget* parent = nullptr);
    ~TVX_menu() override;

    // The precinct session shown.
    TOkrsek& Okrsek() { return okrsek_; }
    const TOkrsek& Okrsek() const { return okrsek_; }
    // Print with diacritics (the "bez háčků" option not ticked).
    bool SHacky() const { return sHacky_; }

    // Commands that other windows provide once they exist; a menu item without its command
    // stays disabled. The protocol of checks is printed after the check runs of the
    // "&Kontroly" command and of the entry window's final save.
    void ZapojPorizeniDat(std::function<void()> prikaz);
    void ZapojExportTisk(std::function<void(DuvodExportu)> prikaz);
    void ZapojTiskProtokolu(std::function<void()> prikaz);
    void ZapojZkusebniTisk(std::function<void()> prikaz);
    void ZapojVyberTiskarny(std::function<void()> prikaz);
    // Runs once, right after the window has been painted for the first time: the program
    // builds its other windows there, while the commission already sees the main window.
    void PoVykresleni(std::function<void()> prace);
    // The export command, also as the entry window starts it after its final save.
    void ExportTisk(DuvodExportu duvod);

    // Start-up. FormCreate returns false when the program must end (its message was shown).
    bool FormCreate(const std::filesystem::path& programovySoubor, const std::vector<std::string>& argumenty);
    void FormShow();
    void TimerTimer();
    bool FormCloseQuery();

    void PorizeniDat_MIClick();
    void Kontroly_MIClick();
    void ExportTisk_MIClick();
    void ZrusitData_MIClick();
    void VyberTiskarny_MIClick();
    void BezHacku_MIClick();
    void Konec_MIClick();
    void Napoveda_MIClick();
    void Napoveda(int kontext);
    void OProgramu_MIClick();
    void ZkusebniTisk_MIClick();

    // The help folder (default: "napoveda" beside the program).
    std::filesystem::path SlozkaNapovedy;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    bool event(QEvent* e) override;

private:
    void vytvorMenu();
    // Enables the menu items whose commands are there.
    void zapojPrikazy();
    // The protocol print that follows the check runs that show it.
    void Zkontrolovano(DuvodKontrol duvod) override;
    // The commands that work with the precinct's files need a station record that names the
    // precinct; a damaged one stops the command with a ChybaIO naming STANICE.RCD.
    void overStanici() const;
    void vytvorObrazky(QWidget* plocha);
    // Runs a command body; a failing file operation shows its Czech message with the caption.
    bool proved(const char* titulek, const std::function<void()>& telo);
    // Builds the dialogs not built yet.
    void vytvorDialogy();

    // The controls carry their member names as object names.
    QLabel* StatusObec_Lbl;
    QLabel* StatusOkrsek_Lbl;
    QLabel* StatusKolo_Lbl;
    QTimer* Timer;
    QMenu* Okrsek_MI;
    QAction* PorizeniDat_MI;
    QAction* Kontroly_MI;
    QAction* ExportTisk_MI;
    QAction* ZrusitData_MI;
    QAction* VyberTiskarny_MI;
    QMenu* NastaveniFontu_MI;
    QAction* BezHacku_MI;
    QAction* Konec_MI;
    QMenu* NapovedaH_MI;
    QAction* Napoveda_MI;
    QAction* OProgramu_MI;
    QAction* ZkusebniTisk_MI;

    // The date and time dialog and the About box: built right after the window's first paint
    // (or when first needed), so that the window appears without waiting for them.
    TZ_Info_F* Z_Info_F = nullptr;
    TZ_OProgramu_F* Z_OProgramu_F = nullptr;

    TOkrsek& okrsek_;
    bool sHacky_ = true;
    std::function<void()> porizeniDat_;
    std::function<void(DuvodExportu)> exportTisk_;
    std::function<void()> tiskProtokolu_;
    std::function<void()> zkusebniTisk_;
    std::function<void()> vyberTiskarny_;
    std::function<void()> poVykresleni_;
    bool zobrazeno_ = false;
    bool vykresleno_ = false;
    bool konciSe_ = false;
    TNapovedaF* napoveda_ = nullptr;
};

}  // namespace vx::ui
