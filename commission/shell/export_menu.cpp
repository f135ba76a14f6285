#include "export_menu.h"

#include "commission/export/prikaz_exportu.h"
#include "commission/print/zapisnahled.h"
#include "common/ciselniky.h"
#include "common/okna/dialogy.h"
#include "tisk_menu.h"

namespace vx::ui {

OknaExportu ZapojExport(TVX_menu& okno, tisk::TpreviewF& nahled, Jednotky& jednotky) {
    OknaExportu o;
    o.info = new TZ_infoE_F(jednotky, &okno);
    o.dialog = new TZ_ExportDat_F(jednotky, *o.info, &okno);
    o.dialog->Napoveda = [&okno](int kontext) { okno.Napoveda(kontext); };
    o.kopie = new tisk::TZ_PocetKopii_F(&okno);
    o.nahled = &nahled;
    okno.ExportTisk = [o](TVX_menu& m) { PrikazExportu(m, o); };
    okno.ZapojPrikazy();
    return o;
}

void PrikazExportu(TVX_menu& m, const OknaExportu& o) {
    const std::string titulek(kTitulekExportTisk);
    std::error_code ec;
    if (fs::exists(m.SouborE(), ec)) {
        m.DataOK = false;
        zprava(std::string(kZpravaChybyVDatech), std::string(kTitulekExportDat), Ikona::Varovani, &m);
        return;
    }
    if (!fs::exists(m.SouborO(), ec)) {
        m.DataOK = false;
        zprava("Data nejsou pořízena!", std::string(kTitulekExportDat), Ikona::Varovani, &m);
        return;
    }

    o.dialog->ExportProveden = false;
    {
        VybranoZpet zpet(m.K);
        if (m.K.Vybrano != 4) {
            m.K.Vybrano = 3;
            m.Kontroly();
        }
    }
    if (!m.DataOK) return;
    if (!m.KontrolyOK && !m.ExportOK) {
        o.info->TitulekInfo = std::string(kZpravaNelzeExportovat);
        zprava(o.info->TitulekInfo, titulek, Ikona::Varovani, &m);
        return;
    }
    // A precinct abroad: its own wording of the findings, and form T/1b.
    const bool zahranici = tisk::zvlastniZapis(m.K.Stanice);
    const std::string nalezy = textNalezu(m.K.JsouPropustitelne, m.K.JsouUpozorneni, zahranici);
    if (!nalezy.empty()) zprava(nalezy, titulek, Ikona::Informace, &m);

    o.info->TitulekInfo = std::string(kTitulekExportPovolen);
    o.info->TextInfo = std::string(kTextVlozteNosic);
    o.info->OtiskInfo.clear();
    o.info->setWindowTitle(QString::fromStdString(titulek));
    o.info->exec();

    o.dialog->Adr = m.K.Adr;
    o.dialog->Stanice = m.K.Stanice;
    o.dialog->exec();
    if (!o.dialog->ExportProveden) return;

    ZapisStav(m.K.Adr, m.K.Stanice, "A");
    o.kopie->exec();
    tisk::ParametryZapisu par;
    par.Nahled = false;
    par.NahledPoTisku = true;
    par.Kopie = o.kopie->KopieZapisu();
    par.SHacky = m.SHacky;
    par.Zvlastni = zahranici;
    tisk::TiskZapisu(*o.nahled, tisk::vstupZapisu(m.K, PocetKandidatu(m.K.Adr), m.DnyVoleb), par, hodinyOkna(m));
}

}  // namespace vx::ui
