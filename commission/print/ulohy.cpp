/*
 * Runs the two print jobs against the preview window. Each job wraps the window in a VXTisk with
 * the shared measurer and the given clock, then lays its document out through PripravProtokol or
 * PripravZkusebniStranu. The Tisk variants then show the window modally. The test page's input is
 * gathered from the machine and the window before the layout begins.
 */
#include "commission/print/ulohy.h"

#include "common/tisk/pisma.h"
#include "commission/print/protokol.h"
#include "common/tisk/tiskarna.h"

namespace vx::tisk {

void SestavProtokolDoNahledu(TpreviewF& okno, const TZaznamyOkrsku& k, bool SHacky, const HodinyTisku& hodiny) {
    VXTisk t(okno, meridlo(), hodiny);
    PripravProtokol(t, VstupProtokolu{k.Vysledek, k.Stanice, k.ProtokolChyb}, SHacky);
}

void TiskProtokolu(TpreviewF& okno, const TZaznamyOkrsku& k, bool SHacky, const HodinyTisku& hodiny) {
    SestavProtokolDoNahledu(okno, k, SHacky, hodiny);
    okno.ZobrazModalne();
}

VstupZkusebniStrany vstupZkusebniStrany(const TpreviewF& okno, const TStanice& stanice, const std::string& DnyVoleb,
                                        const Adresare& adr) {
    VstupZkusebniStrany v;
    v.DnyVoleb = DnyVoleb;
    v.KodSystemu = stanice.KodSystemu;
    v.PriponaFontu = stanice.PriponaFontu;
    v.nazevSystemu = NazevSystemu();
    v.verze = verzeSystemu();
    v.tiskarna = vybranaTiskarna();
    // Each requested name is reported as found or not, together with the family actually used to
    // draw it.
    v.seznamFontu = SeznamFontu([](const std::string& nazev) {
        return NalezenePismo{pismoDostupne(nazev), skutecnaRodina(nazev).toStdString()};
    });
    // Only the first three characters of the station's font suffix are appended when resolving the
    // two families drawn on the page.
    const std::string pripona = prvniZnaky(stanice.PriponaFontu, 3);
    v.rodinaArial = skutecnaRodina("Arial" + pripona).toStdString();
    v.rodinaCourier = skutecnaRodina("Courier New" + pripona).toStdString();
    v.bodyNaPalecOkna = okno.logicalDpiX();
    v.sirkaOkna = okno.width();
    v.vyskaOkna = okno.height();
    v.emailPodpory = EmailPodpory(adr.program);
    return v;
}

void SestavZkusebniStranuDoNahledu(TpreviewF& okno, const VstupZkusebniStrany& vstup, bool SHacky,
                                   const HodinyTisku& hodiny) {
    VXTisk t(okno, meridlo(), hodiny);
    PripravZkusebniStranu(t, vstup, SHacky);
}

void TiskZkusebniStrany(TpreviewF& okno, const TStanice& stanice, const std::string& DnyVoleb, const Adresare& adr,
                        bool SHacky, const HodinyTisku& hodiny) {
    SestavZkusebniStranuDoNahledu(okno, vstupZkusebniStrany(okno, stanice, DnyVoleb, adr), SHacky, hodiny);
    okno.ZobrazModalne();
}

}  // namespace vx::tisk
