/*
 * Connects the main window's three print commands to the tisk jobs through one preview created as
 * the window's child; each job reads the precinct data, the diacritics switch and a copy of the
 * window's clock only when the command runs.
 */
#include "commission/shell/tisk_menu.h"

#include "commission/print/ulohy.h"

namespace vx::ui {

tisk::HodinyTisku hodinyOkna(const TVX_menu& m) {
    // The clock function is copied when the job starts; seconds carry over, and the last field of
    // Okamzik is always 0.
    return [hodiny = m.Okrsek().Hodiny] {
        const DatumCas c = hodiny();
        return tisk::Okamzik{c.rok, c.mesic, c.den, c.hodina, c.minuta, c.sekunda, 0};
    };
}

tisk::TpreviewF* ZapojTisk(TVX_menu& okno, const tisk::DialogTiskarny& dialog) {
    auto* nahled = new tisk::TpreviewF(&okno);
    nahled->PrintDialog = dialog;
    okno.ZapojTiskProtokolu(
        [nahled, &okno] { tisk::TiskProtokolu(*nahled, okno.Okrsek().Zaznamy(), okno.SHacky(), hodinyOkna(okno)); });
    okno.ZapojZkusebniTisk([nahled, &okno] {
        const TOkrsek& o = okno.Okrsek();
        tisk::TiskZkusebniStrany(*nahled, o.Stanice(), o.DnyVoleb(), o.Adr(), okno.SHacky(), hodinyOkna(okno));
    });
    okno.ZapojVyberTiskarny([dialog, &okno] { tisk::VyberTiskarny(&okno, dialog); });
    return nahled;
}

}  // namespace vx::ui
