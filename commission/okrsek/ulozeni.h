#pragma once
// Saving the entry window of form T/1: at every page change, and the pieces of the final save
// (TOkrsek::UlozZaverecne) that keeps the result as the "O" file (no blocking error) or the
// "E" file.
// A new result file is always written completely before the other one is removed, so a
// failure never leaves the precinct without its last saved result.
#include <optional>
#include <string>
#include <vector>

#include "commission/checks/kontroly.h"
#include "commission/checks/prepocet.h"
#include "common/nastaveni.h"

namespace vx {

// What the entry window wrote since it opened. Every crash-safe write waits for the disk
// (about 10 ms), and a page change usually changes one file at most: a file whose content
// this window has already written, and which is still there, is not written again.
struct PametUlozeni {
    std::string radekE;                             // the line last written as the "E" file
    std::optional<THlasovani> hlasovani;            // the voting record last written
    std::optional<std::vector<std::string>> jmena;  // the names last written to KOMISE.RCD
    bool stavN = false;                             // the state "N" was written
};

// Writes the entry: the result record as the "E" file (then an "O" file is removed), the
// voting record to HLASO.RCD and, with two or more members present, the first ClenuOVKP - 1
// names of `jmena` to KOMISE.RCD (cut to 50 characters). Every file is tried even when an
// earlier one failed, so that a result that cannot be written does not lose section I; the
// first failure is thrown afterwards. With `pamet`, files written before with the same
// content are left as they are.
void UlozZaznam(TZaznamyOkrsku& k, const KlicBlowfish& klic, const std::vector<std::string>& jmena,
                PametUlozeni* pamet = nullptr);

// The save at a page change: UlozZaznam, then the station state "N".
void UlozPriZmeneStranky(TZaznamyOkrsku& k, const KlicBlowfish& klic, const std::vector<std::string>& jmena,
                         PametUlozeni* pamet = nullptr);

// Stores the result record as the precinct's one result file, of state `stav` ("E" or "O"),
// in place of the other one (UlozJedinyVysledek: never both files, never none).
void UlozVysledekJako(TZaznamyOkrsku& k, const KlicBlowfish& klic, char stav);

}  // namespace vx
