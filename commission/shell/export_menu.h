#pragma once
// "Export dat a tisk zápisu" (F4) in the main window: the refusals, the check run, the
// information before the device dialog, the export, the state "A", the copies dialog and the
// record of the vote printed directly in the chosen number of copies and once more into the
// preview.
#include "common/jednotky.h"
#include "common/tisk/pocetkopii.h"
#include "common/tisk/previewf.h"
#include "commission/export/okna/exportdat.h"
#include "commission/export/okna/infoe.h"
#include "commission/shell/hlavniokno.h"

namespace vx::ui {

// The windows of the command; they live as long as the main window.
struct OknaExportu {
    TZ_infoE_F* info = nullptr;
    TZ_ExportDat_F* dialog = nullptr;
    tisk::TZ_PocetKopii_F* kopie = nullptr;
    tisk::TpreviewF* nahled = nullptr;
};

// Creates the windows and sets the main window's export command. `nahled` is the preview
// window of ZapojTisk; `jednotky` lists and removes the removable media.
OknaExportu ZapojExport(TVX_menu& okno, tisk::TpreviewF& nahled, Jednotky& jednotky);

// The command itself: what F4 runs (DuvodExportu::Prikaz), and what the entry window runs
// right after its final save (DuvodExportu::PoUlozeni).
void PrikazExportu(TVX_menu& m, const OknaExportu& o, DuvodExportu duvod);

}  // namespace vx::ui
