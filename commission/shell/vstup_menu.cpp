#include "vstup_menu.h"

namespace vx::ui {

TR_Vstupni_Form* ZapojVstup(TVX_menu& okno) {
    VazbaVstupu v;
    v.K = &okno.K;
    v.hlavniOkno = &okno;
    v.DnyVoleb = [&okno] { return okno.DnyVoleb; };
    v.Kontroly = [&okno] {
        okno.Kontroly();
        return okno.KontrolyOK;
    };
    v.ExportTisk = [&okno] { okno.ExportTisk_MIClick(); };
    // The main window's clock and random source, also when a test replaces them later.
    v.Hodiny = [&okno] { return okno.Hodiny(); };
    v.Nahoda = [&okno](std::int32_t mez) { return okno.Nahoda(mez); };
    v.Napoveda = [&okno](int kontext) { okno.Napoveda(kontext); };
    auto* vstup = new TR_Vstupni_Form(std::move(v), &okno);
    okno.PorizeniDat = [vstup](TVX_menu&) { vstup->Ukaz(); };
    okno.ZapojPrikazy();
    return vstup;
}

}  // namespace vx::ui
