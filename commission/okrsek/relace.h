#pragma once
// TOkrsek: the precinct session of the commission program. It owns the precinct's records
// (folders, station record, result, voting record, members, candidates, the error catalogue
// and protocol), the outcome of the last check run, and the clock and random source of the
// recompute. The windows show it and forward the user's actions to it; every load, check run
// and save of the precinct goes through here.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "commission/checks/kontroly.h"
#include "commission/checks/prepocet.h"
#include "commission/checks/prikaz_kontrol.h"
#include "commission/okrsek/ulozeni.h"
#include "common/nastaveni.h"

namespace vx {

// Election days of the precinct, for the entry window and the printed documents.
std::string dnyVoleb(const TStanice& s);

// Why the export is being prepared.
enum class DuvodExportu {
    Prikaz,     // the "Export dat a tisk zápisu" command: the checks run first
    PoUlozeni,  // right after the entry window's final save, whose check run stands
};

// What the preparation of the export found.
enum class PripravaExportu {
    ChybyVDatech,        // the precinct has an "E" file
    DataNejsouPorizena,  // it has no result file
    BezKontrol,          // no check run since the program started: the export stops silently
    NelzeExportovat,     // the checks found a blocking error
    Povolen,             // the export may go on
};

// Where the precinct's result files live: the folders, the station record and its identity.
struct UmisteniOkrsku {
    const Adresare& Adr;
    const TStanice& Stanice;
    IdentOkrsku Id;
};

class TOkrsek {
public:
    // Told after every check run, before anything else of the command that ran it happens
    // (the main window prints the protocol of checks there).
    class Posluchac {
    public:
        virtual ~Posluchac() = default;
        virtual void Zkontrolovano(DuvodKontrol duvod) = 0;
    };

    TOkrsek() = default;
    TOkrsek(const TOkrsek&) = delete;
    TOkrsek& operator=(const TOkrsek&) = delete;

    // The records the checks, the field rules and the printed documents read.
    TZaznamyOkrsku& Zaznamy() { return k_; }
    const TZaznamyOkrsku& Zaznamy() const { return k_; }
    const Adresare& Adr() const { return k_.Adr; }
    const TStanice& Stanice() const { return k_.Stanice; }

    // The one who hears of the check runs (none: nobody).
    void Sleduj(Posluchac* p) { posluchac_ = p; }

    // Sources of the recompute; tests fix them.
    ZdrojCasu Hodiny = systemoveHodiny();
    ZdrojNahody Nahoda = systemovaNahoda();

    // ---- Start-up ----
    void NastavAdresare(const Adresare& adr) { k_.Adr = adr; }
    // Each throws when its file cannot be read (the main window tells it and goes on).
    void NactiStanici();
    void NactiCiselnikChyb();
    void NactiKandidaty();
    // A new run of the program: no check run yet, the protocol empty.
    void Zacni();

    // ---- Identity and files ----
    // The folders, the station record and the precinct's identity, for the result files.
    // ChybaIO naming STANICE.RCD when the station record does not name a precinct.
    UmisteniOkrsku Umisteni() const;
    // The precinct's result file of state 'E' or 'O', and whether it exists.
    std::filesystem::path SouborVysledku(char stav) const;
    bool JeVysledek(char stav) const;
    // The result-file key of the installation's settings.
    KlicBlowfish KlicVysledku() const;
    std::string DnyVoleb() const { return dnyVoleb(k_.Stanice); }
    // The state the station record holds: exported ("A").
    bool JeExportovano() const { return k_.Stanice.Stav == StavStanice::Exportovano; }

    // ---- The outcome of the last check run ----
    bool DataOK() const { return dataOK_; }
    bool KontrolyOK() const { return kontrolyOK_; }
    bool ExportOK() const { return exportOK_; }

    // ---- Check runs ----
    // The check run of the main window: loads the saved result ("O", else "E"), the voting
    // record and the members, runs every check, records the state "N" and tells the
    // listener. Returns KontrolyOK.
    bool Zkontroluj(DuvodKontrol duvod);
    // The "&Kontroly" command after its question: the check run, the recompute and the result
    // stored as the one "O" or "E" file (PrikazKontrol).
    VysledekPrikazuKontrol PrikazKontrol();

    // ---- The entry window ----
    // Loads what the entry window shows (vx::NactiVstup) with the result-file key,
    // which the entry's saves then use.
    void NactiVstup();
    // The save at a page change.
    void UlozPriZmeneStranky(const std::vector<std::string>& jmena, vx::PametUlozeni* pamet);
    // What the window does during the final save.
    struct KrokyUlozeni {
        std::function<void()> prvniStranka;               // select page 0 (saves when it changes)
        std::function<std::vector<std::string>()> jmena;  // names of the member grid
    };
    // The final save: the record recomputed, page 0, the entry written, this session's check
    // run (DuvodKontrol::Kontroly), the recompute, the state "N", and the result stored as the
    // "O" file (no blocking error) or the "E" file. Returns whether "O" was stored.
    bool UlozZaverecne(const KrokyUlozeni& kroky, vx::PametUlozeni* pamet);

    // ---- The export ----
    // What the export command decides before its windows: the result files, the check run
    // of DuvodExportu::Prikaz, and whether the outcome lets the export go on.
    PripravaExportu PripravExport(DuvodExportu duvod);
    // The export was made: the station record gets the state "A".
    void ZapisExportovano();

    // ---- Cancelling the data ----
    // The result file that "Zrušení pořízených dat" removes: "O", else "E"; empty for none.
    std::filesystem::path SouborKeZruseni() const;

private:
    void poKontrolach(DuvodKontrol duvod);
    KlicBlowfish klicVstupu() const;

    TZaznamyOkrsku k_;
    Posluchac* posluchac_ = nullptr;
    // The key the entry's saves use: read when the entry was loaded (else when saving).
    std::optional<KlicBlowfish> klicVstupu_;
    bool dataOK_ = false;
    bool kontrolyOK_ = false;
    bool exportOK_ = false;
};

}  // namespace vx
