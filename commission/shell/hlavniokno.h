#pragma once
// TVX_menu: the main window of the commission program, its start-up work and its menu.
#include <QMainWindow>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "commission/checks/kontroly.h"
#include "commission/checks/prepocet.h"
#include "common/nastaveni.h"

class QAction;
class QLabel;
class QMenu;
class QTimer;

namespace vx::ui {

class TZ_Info_F;
class TZ_OProgramu_F;
class TNapovedaF;

// Election days of the precinct for the entry window and the printed record.
std::string dnyVoleb(const TStanice& s);

class TVX_menu : public QMainWindow {
    Q_OBJECT
public:
    explicit TVX_menu(QWidget* parent = nullptr);
    ~TVX_menu() override;

    // Program-wide values of the run: station record, result, voting record, members,
    // candidates, error catalogue and protocol, the flags of the last check run, Vybrano.
    TKontext K;
    bool KontrolyOK = false;
    bool ExportOK = false;
    bool DataOK = false;
    std::string DnyVoleb;
    bool SHacky = true;

    // Sources of the recompute; tests fix them.
    ZdrojCasu Hodiny = systemoveHodiny();
    ZdrojNahody Nahoda = systemovaNahoda();

    // Commands that other windows provide once they exist; a menu item without its command
    // stays disabled. TiskProtokolu prints the protocol of checks after a check run.
    std::function<void(TVX_menu&)> PorizeniDat;
    std::function<void(TVX_menu&)> ExportTisk;
    std::function<void(TVX_menu&)> TiskProtokolu;
    std::function<void(TVX_menu&)> ZkusebniTisk;
    std::function<void(TVX_menu&)> VyberTiskarny;
    void ZapojPrikazy();  // call after setting the commands above

    // Start-up. FormCreate returns false when the program must end (its message was shown).
    bool FormCreate(const std::filesystem::path& programovySoubor, const std::vector<std::string>& argumenty);
    void FormShow();
    void TimerTimer();
    bool FormCloseQuery();

    // The check run shared by the checks command, the export and the entry window's save.
    void Kontroly();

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

    // Paths of the precinct's result files.
    std::filesystem::path SouborE() const;
    std::filesystem::path SouborO() const;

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
    // Runs once, right after the window has been painted for the first time: the program
    // builds its other windows there, while the commission already sees the main window.
    std::function<void()> PoVykresleni;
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
    // The flags and the protocol print that follow every check run.
    void poKontrolach();
    // The commands that work with the precinct's files need a station record that names the
    // precinct; a damaged one stops the command with a ChybaIO naming STANICE.RCD.
    void overStanici() const;
    // The result-file key of the installation's settings.
    KlicBlowfish klicVysledku() const;
    void vytvorObrazky(QWidget* plocha);
    // Runs a command body; a failing file operation shows its Czech message with the caption.
    bool proved(const char* titulek, const std::function<void()>& telo);
    // Builds the dialogs not built yet.
    void vytvorDialogy();

    bool zobrazeno_ = false;
    bool vykresleno_ = false;
    bool konciSe_ = false;
    TNapovedaF* napoveda_ = nullptr;
};

}  // namespace vx::ui
