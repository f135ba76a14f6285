/*
 * Builds the windows of the export-and-print command and runs it. ZapojExport creates the
 * information, export and copies dialogs once, with the main window as parent. It registers a
 * command that captures the OknaExportu by value and calls PrikazExportu. The command refuses
 * according to the preparation result, reports the findings, shows the information and export
 * dialogs, and only after a successful export marks the precinct exported and prints the record in
 * the chosen number of copies.
 */
#include "commission/shell/export_menu.h"

#include "commission/export/prikaz_exportu.h"
#include "commission/print/zapisnahled.h"
#include "common/ciselniky.h"
#include "common/okna/dialogy.h"
#include "commission/shell/tisk_menu.h"

namespace vx::ui {

OknaExportu ZapojExport(TVX_menu& okno, tisk::TpreviewF& nahled, Jednotky& jednotky) {
    OknaExportu o;
    o.info = new TZ_infoE_F(jednotky, &okno);
    o.dialog = new TZ_ExportDat_F(jednotky, *o.info, &okno);
    o.dialog->Napoveda = [&okno](int kontext) { okno.Napoveda(kontext); };
    o.kopie = new tisk::TZ_PocetKopii_F(&okno);
    o.nahled = &nahled;
    okno.ZapojExportTisk([&okno, o](DuvodExportu duvod) { PrikazExportu(okno, o, duvod); });
    return o;
}

void PrikazExportu(TVX_menu& m, const OknaExportu& o, DuvodExportu duvod) {
    const std::string titulek(kTitulekExportTisk);
    TOkrsek& okrsek = m.Okrsek();
    const TZaznamyOkrsku& k = okrsek.Zaznamy();
    const PripravaExportu priprava = okrsek.PripravExport(duvod);
    // ExportProveden is cleared for every outcome except the two data refusals, which leave the
    // flag from an earlier export as it was.
    if (priprava != PripravaExportu::ChybyVDatech && priprava != PripravaExportu::DataNejsouPorizena)
        o.dialog->ExportProveden = false;
    switch (priprava) {
    case PripravaExportu::ChybyVDatech:
        zprava(std::string(kZpravaChybyVDatech), std::string(kTitulekExportDat), Ikona::Varovani, &m);
        return;
    case PripravaExportu::DataNejsouPorizena:
        zprava("Data nejsou pořízena!", std::string(kTitulekExportDat), Ikona::Varovani, &m);
        return;
    case PripravaExportu::BezKontrol: return;
    case PripravaExportu::NelzeExportovat:
        o.info->TitulekInfo = std::string(kZpravaNelzeExportovat);
        zprava(o.info->TitulekInfo, titulek, Ikona::Varovani, &m);
        return;
    case PripravaExportu::Povolen: break;
    }
    // A precinct abroad: its own wording of the findings, and form T/1b.
    const bool zahranici = tisk::zvlastniZapis(k.Stanice);
    const std::string nalezy = textNalezu(k.JsouPropustitelne, k.JsouUpozorneni, zahranici);
    if (!nalezy.empty()) zprava(nalezy, titulek, Ikona::Informace, &m);

    o.info->TitulekInfo = std::string(kTitulekExportPovolen);
    o.info->TextInfo = std::string(kTextVlozteNosic);
    o.info->OtiskInfo.clear();
    o.info->setWindowTitle(QString::fromStdString(titulek));
    o.info->exec();

    o.dialog->Adr = k.Adr;
    o.dialog->Stanice = k.Stanice;
    o.dialog->exec();
    // The record is printed only when the export dialog reports that the export was done.
    if (!o.dialog->ExportProveden) return;

    okrsek.ZapisExportovano();
    o.kopie->exec();
    tisk::ParametryZapisu par;
    par.Nahled = false;
    // Nahled is false and NahledPoTisku is true, so the copies go straight to the printer and the
    // preview gets one more copy afterwards.
    par.NahledPoTisku = true;
    par.Kopie = o.kopie->KopieZapisu();
    par.SHacky = m.SHacky();
    par.Zvlastni = zahranici;
    tisk::TiskZapisu(*o.nahled, tisk::vstupZapisu(k, PocetKandidatu(k.Adr), okrsek.DnyVoleb()), par, hodinyOkna(m));
}

}  // namespace vx::ui
