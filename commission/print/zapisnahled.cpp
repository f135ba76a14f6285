/*
 * Connects the generic printing of the record of the vote to the preview window: CilZapisuNahled
 * passes each target call on to the window, and both entry points build a VXTisk over that target
 * before the shared TiskZapisu runs.
 */
#include "commission/print/zapisnahled.h"

#include "common/tisk/pisma.h"

namespace vx::tisk {

void CilZapisuNahled::ZobrazNahled() {
    if (!nezobrazovat) okno_->ZobrazModalne();
}

bool TiskZapisu(TpreviewF& okno, const VstupZapisu& vstup, const ParametryZapisu& par, const HodinyTisku& hodiny) {
    CilZapisuNahled cil(okno);
    VXTisk t(cil, meridlo(), hodiny);
    return TiskZapisu(t, cil, vstup, par);
}

void SestavZapisDoNahledu(TpreviewF& okno, const VstupZapisu& vstup, bool SHacky, const HodinyTisku& hodiny) {
    CilZapisuNahled cil(okno);
    // Set before printing so that ZobrazNahled returns without showing the window, and the built
    // copy stays in it.
    cil.nezobrazovat = true;
    VXTisk t(cil, meridlo(), hodiny);
    ParametryZapisu par;
    par.Nahled = true;
    par.SHacky = SHacky;
    par.Zvlastni = zvlastniZapis(vstup.Stanice);
    TiskZapisu(t, cil, vstup, par);
}

}  // namespace vx::tisk
