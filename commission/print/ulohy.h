#pragma once
// The print jobs the main menu starts: the protocol of checks and the test page. Each builds
// its document into the preview window and shows the window modally.
#include <string>

#include "common/stanice.h"
#include "commission/checks/kontroly.h"
#include "common/tisk/previewf.h"
#include "common/tisk/vxtisk.h"
#include "commission/print/zkusebni.h"

namespace vx::tisk {

// The protocol of checks of the last check run (k.ProtokolChyb, k.Vysledek, k.Stanice).
// SHacky: print with diacritics (the "bez háčků" option not ticked).
void TiskProtokolu(TpreviewF& okno, const TZaznamyOkrsku& k, bool SHacky,
                   const HodinyTisku& hodiny = systemoveHodinyTisku());
// The same without showing the window.
void SestavProtokolDoNahledu(TpreviewF& okno, const TZaznamyOkrsku& k, bool SHacky,
                             const HodinyTisku& hodiny = systemoveHodinyTisku());

// The test page ("Zkušební tisk"). DnyVoleb is the text of the election days; the support
// address is read from the program directory's settings.
void TiskZkusebniStrany(TpreviewF& okno, const TStanice& stanice, const std::string& DnyVoleb, const Adresare& adr,
                        bool SHacky, const HodinyTisku& hodiny = systemoveHodinyTisku());
// What the test page shows on this machine, for this window and station.
VstupZkusebniStrany vstupZkusebniStrany(const TpreviewF& okno, const TStanice& stanice, const std::string& DnyVoleb,
                                        const Adresare& adr);
// The same without showing the window.
void SestavZkusebniStranuDoNahledu(TpreviewF& okno, const VstupZkusebniStrany& vstup, bool SHacky,
                                   const HodinyTisku& hodiny = systemoveHodinyTisku());

}  // namespace vx::tisk
