#pragma once
// The record of the vote printed through the preview window: the window is the print target,
// direct printing sends each copy to the printer as a job of its own, and the window shows the
// copy built for the preview.
#include "common/tisk/previewf.h"
#include "commission/print/zapis.h"

namespace vx::tisk {

class CilZapisuNahled : public CilZapisu {
public:
    explicit CilZapisuNahled(TpreviewF& okno) : okno_(&okno) {}
    void ZacatekTisku() override { okno_->ZacatekTisku(); }
    TPlatno& VratCanvas() override { return okno_->VratCanvas(); }
    bool KonecTisku() override { return okno_->KonecTisku(); }
    void NastavTitulekUlohy(const std::string& titulek) override { okno_->NastavTitulekUlohy(titulek); }
    bool PrimyTisk() const override { return okno_->PrimyTisk(); }
    void NastavPrimyTisk(bool primy) override { okno_->PrintPreview->setDirectPrint(primy); }
    void ZobrazNahled() override;

    // Instead of showing the window modally (tools and tests that only build the preview).
    bool nezobrazovat = false;

private:
    TpreviewF* okno_;
};

// "Export dat a tisk zápisu": the record with the options of the job. False when a direct
// copy did not reach the printer (the user has been told).
bool TiskZapisu(TpreviewF& okno, const VstupZapisu& vstup, const ParametryZapisu& par,
                const HodinyTisku& hodiny = systemoveHodinyTisku());
// One copy built into the preview window without showing it (tools, benchmark).
void SestavZapisDoNahledu(TpreviewF& okno, const VstupZapisu& vstup, bool SHacky,
                          const HodinyTisku& hodiny = systemoveHodinyTisku());

}  // namespace vx::tisk
