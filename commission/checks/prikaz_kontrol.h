#pragma once
// The core of the main window's check run and of its "&Kontroly" command, without the
// windows: loading the saved data, running the checks, recording the state and storing the
// result as the "O" or the "E" file. Questions, messages and the printed protocol belong to
// the main window.
#include "common/nastaveni.h"
#include "commission/checks/kontroly.h"
#include "commission/checks/prepocet.h"

namespace vx {

// The check run of the main window: empties the result record, loads the "O" file when it
// exists, otherwise the "E" file (a missing one leaves the record empty), loads the voting
// record and the commission list, runs all checks and records the state "N" in the station
// record. Returns true exactly when no blocking error was found. Nothing is saved. File
// failures end it with ChybaIO.
bool Kontroly(TZaznamyOkrsku& k, DuvodKontrol duvod, const KlicBlowfish& klic);

enum class VysledekPrikazuKontrol {
    DataNejsouPorizena,  // neither result file exists: "Data nejsou pořízena!"
    BezChyb,             // stored as the "O" file
    SChybami,            // stored as the "E" file
};

// The "&Kontroly" command after its question about exported data: with a result file,
// Kontroly for DuvodKontrol::Kontroly, the recompute of the derived fields, and the record stored as "O"
// (no blocking error) or "E" in place of the other file of the precinct (UlozJedinyVysledek):
// whenever it stops, the precinct has exactly one result file.
// `poKontrolach` runs right after the check run (the main window prints its protocol there).
VysledekPrikazuKontrol PrikazKontrol(TZaznamyOkrsku& k, const KlicBlowfish& klic, const ZdrojCasu& hodiny,
                                     const ZdrojNahody& nahoda, const std::function<void()>& poKontrolach = {});

inline constexpr std::string_view kZpravaDataNejsouPorizena = "Data nejsou pořízena!";
inline constexpr std::string_view kTitulekKontrolaDat = "Kontrola dat";

}  // namespace vx
