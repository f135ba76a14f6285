#pragma once
// Saving the entry window of form T/1: at every page change, and the final save that runs
// the checks and keeps the result as the "O" file (no blocking error) or the "E" file.
// A new result file is always written completely before the other one is removed, so a
// failure never leaves the precinct without its last saved result.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "commission/checks/kontroly.h"
#include "commission/checks/prepocet.h"
#include "common/nastaveni.h"

namespace vx::porizeni {

// What the entry window wrote since it opened. Every crash-safe write waits for the disk
// (about 10 ms), and a page change usually changes one file at most: a file whose content
// this window has already written, and which is still there, is not written again.
struct PametUlozeni {
    std::string radekE;                              // the line last written as the "E" file
    std::optional<THlasovani> hlasovani;             // the voting record last written
    std::optional<std::vector<std::string>> jmena;   // the names last written to KOMISE.RCD
    bool stavN = false;                              // the state "N" was written
};

// Writes the entry: the result record as the "E" file (then an "O" file is removed), the
// voting record to HLASO.RCD and, with two or more members present, the first ClenuOVKP - 1
// names of `jmena` to KOMISE.RCD (cut to 50 characters). Every file is tried even when an
// earlier one failed, so that a result that cannot be written does not lose section I; the
// first failure is thrown afterwards. With `pamet`, files written before with the same
// content are left as they are.
void UlozZaznam(TKontext& k, const KlicBlowfish& klic, const std::vector<std::string>& jmena,
                PametUlozeni* pamet = nullptr);

// The save at a page change: UlozZaznam, then the station state "N".
void UlozPriZmeneStranky(TKontext& k, const KlicBlowfish& klic, const std::vector<std::string>& jmena,
                         PametUlozeni* pamet = nullptr);

// What the window does for the final save.
struct KrokyUlozeni {
    std::function<void()> prvniStranka;                 // select page 0 (saves when it changes)
    std::function<std::vector<std::string>()> jmena;    // names of the member grid
    std::function<bool()> kontroly;                     // the main window's check run; KontrolyOK
};

// The final save, in this order: the record recomputed; page 0; the entry written
// (UlozZaznam); Vybrano 5 and the main window's check run, which reloads what was written;
// the record recomputed again; the station state "N"; Vybrano 2; the result stored as the
// "O" file when the checks found no blocking error, otherwise as the "E" file, and the other
// file removed. Returns whether the "O" file was stored. A failure throws with Vybrano back
// at 2 and the files as they were at that moment. With `pamet`, the entry's files that the
// window has already written with the same content are left as they are.
bool UlozZaverecne(TKontext& k, const KlicBlowfish& klic, const ZdrojCasu& hodiny, const ZdrojNahody& nahoda,
                   const KrokyUlozeni& kroky, PametUlozeni* pamet = nullptr);

// Stores the result record as the precinct's one result file, of state `stav` ("E" or "O"),
// in place of the other one (UlozJedinyVysledek: never both files, never none).
void UlozVysledekJako(TKontext& k, const KlicBlowfish& klic, char stav);

}  // namespace vx::porizeni
