/*
 * Builds the entry window with callbacks into the main window for export and help, and makes the
 * data-entry command show it.
 */
#include "commission/shell/vstup_menu.h"

namespace vx::ui {

TR_Vstupni_Form* ZapojVstup(TVX_menu& okno) {
    VazbaVstupu v;
    v.hlavniOkno = &okno;
    v.ExportTisk = [&okno](DuvodExportu duvod) { okno.ExportTisk(duvod); };
    v.Napoveda = [&okno](int kontext) { okno.Napoveda(kontext); };
    auto* vstup = new TR_Vstupni_Form(okno.Okrsek(), std::move(v), &okno);
    okno.ZapojPorizeniDat([vstup] { vstup->Ukaz(); });
    return vstup;
}

}  // namespace vx::ui
