#include "tisk_menu.h"

#include "commission/print/ulohy.h"

namespace vx::ui {

tisk::HodinyTisku hodinyOkna(const TVX_menu& m) {
    return [hodiny = m.Hodiny] {
        const DatumCas c = hodiny();
        return tisk::Okamzik{c.rok, c.mesic, c.den, c.hodina, c.minuta, c.sekunda, 0};
    };
}

tisk::TpreviewF* ZapojTisk(TVX_menu& okno, const tisk::DialogTiskarny& dialog) {
    auto* nahled = new tisk::TpreviewF(&okno);
    nahled->PrintDialog = dialog;
    okno.TiskProtokolu = [nahled](TVX_menu& m) { tisk::TiskProtokolu(*nahled, m.K, m.SHacky, hodinyOkna(m)); };
    okno.ZkusebniTisk = [nahled](TVX_menu& m) {
        tisk::TiskZkusebniStrany(*nahled, m.K.Stanice, m.DnyVoleb, m.K.Adr, m.SHacky, hodinyOkna(m));
    };
    okno.VyberTiskarny = [dialog](TVX_menu& m) { tisk::VyberTiskarny(&m, dialog); };
    okno.ZapojPrikazy();
    return nahled;
}

}  // namespace vx::ui
