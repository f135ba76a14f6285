#pragma once
// The data-entry command of the main window ("&Pořízení a oprava dat", F2): the entry window
// of form T/1, created once, shown modally over the main window's records.
#include "hlavniokno.h"
#include "vstupniokno.h"

namespace vx::ui {

// Creates the entry window (it lives as long as the main window) and sets the main window's
// data-entry command. Its save runs the main window's check run with the protocol of checks
// and may start the export command.
TR_Vstupni_Form* ZapojVstup(TVX_menu& okno);

}  // namespace vx::ui
