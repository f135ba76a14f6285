#pragma once
// The data-entry command of the main window ("&Pořízení a oprava dat", F2): the entry window
// of form T/1, created once, shown modally over the main window's precinct session.
#include "commission/shell/hlavniokno.h"
#include "commission/entry/vstupniokno.h"

namespace vx::ui {

// Creates the entry window (it lives as long as the main window) and sets the main window's
// data-entry command. Its final save runs the session's check run (the main window prints
// the protocol of checks) and may start the export command.
TR_Vstupni_Form* ZapojVstup(TVX_menu& okno);

}  // namespace vx::ui
