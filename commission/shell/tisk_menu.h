#pragma once
// Printing in the main window: the preview window that every document is built into, the
// protocol of checks shown after each check run, the test page of "Zkušební tisk" and the
// printer chosen in "Výběr tiskárny" for the jobs that follow.
#include "common/tisk/previewf.h"
#include "commission/shell/hlavniokno.h"

namespace vx::ui {

// The main window's clock in the form the print layout keeps its date and time.
tisk::HodinyTisku hodinyOkna(const TVX_menu& m);

// Creates the preview window (it lives as long as the main window) and sets the main
// window's print commands. `dialog` is the printer dialog of "Výběr tiskárny" and of the
// preview's printer button; tests give their own. The dates printed come from the main
// window's clock.
tisk::TpreviewF* ZapojTisk(TVX_menu& okno, const tisk::DialogTiskarny& dialog = tisk::dialogTiskarnyQt);

}  // namespace vx::ui
