#pragma once
// The record of the vote, form T/1 (T/1a for an ordinary precinct, T/1b for a special one):
// the print job with its copies and preview, the first page (title, identification, section I
// and the totals of section II), the second page (candidate table, control numbers,
// section III and signatures) with its continuation page, and the footer of every page.
#include <string>

#include "commission/checks/chyby.h"
#include "common/ciselniky.h"
#include "common/hlasovani.h"
#include "common/stanice.h"
#include "common/vysledek.h"
#include "common/tisk/vxtisk.h"

namespace vx {
struct TZaznamyOkrsku;
}

namespace vx::tisk {

inline constexpr const char* kTitulekUlohyZapisu = "ZAPIS";

// Options of one print job of the record.
struct ParametryZapisu {
    bool Nahled = false;         // only build into the preview and show it
    bool NahledPoTisku = false;  // after the direct copies, one more copy into the preview
    int Kopie = 1;               // copies printed directly; below 2 means one
    bool SHacky = true;          // print with diacritics
    bool Zvlastni = false;       // special precinct: form T/1b
};

// What the record prints. Nothing here is changed.
struct VstupZapisu {
    const TVysledek& Vysledek;      // totals, votes, control numbers, seal
    const THlasovani& Hlasovani;    // section I and section III
    const TStanice& Stanice;        // Nazev, NazevOkresu, PriponaFontu
    const TKandidati& Kandidati;    // names of the candidates in slots 1 .. 20
    int PocetKandidatu;             // entries of the candidate list file
    const TKomise& Komise;          // the other commission members, in list order
    const TChybProt& ProtokolChyb;  // error numbers for the footer of page 1
    std::string DnyVoleb;           // e.g. "13.01. - 14.01.2023"
};

// The record's input from the program-wide records of a check context.
VstupZapisu vstupZapisu(const TZaznamyOkrsku& k, int PocetKandidatu, const std::string& DnyVoleb);

// Form T/1b for a precinct abroad.
bool zvlastniZapis(const TStanice& stanice);

// The print target of the record: the preview window, which can also send the pages of a
// document straight to the printer, and show itself.
class CilZapisu : public CilTisku {
public:
    virtual void NastavPrimyTisk(bool primy) = 0;
    virtual void ZobrazNahled() = 0;
};

// The print job: PripravTisk, the stamp of the job, the title "ZAPIS"; with Nahled one copy
// into the preview, which is shown; otherwise Kopie copies each printed directly as a job of
// its own, then, with NahledPoTisku, one more copy into the preview, which is shown. After a
// direct copy that the printer did not take (the user has been told) no further direct copy
// is tried. False when a direct copy failed.
bool TiskZapisu(VXTisk& t, CilZapisu& cil, const VstupZapisu& vstup, const ParametryZapisu& par);

// Total number of pages of a copy, printed in every footer: page 1, page 2 and the pages the
// signature lines of the other members really continue on (the layout is counted first).
int PocetListuZapisu(VXTisk& t, const VstupZapisu& vstup, const ParametryZapisu& par);

// One complete copy as one document of the print target. False when the print target did
// not take the document (a direct print job that failed; the user has been told).
bool SestavZapis(VXTisk& t, const VstupZapisu& vstup, const ParametryZapisu& par);
// Page 1 onto the current canvas.
void ZapisPrvniStrana(VXTisk& t, const VstupZapisu& vstup, const ParametryZapisu& par);
// Page 2 onto the current (fresh) canvas and, when the signatures do not fit, page 3; the
// last page stays open for its footer.
void ZapisDruhaStrana(VXTisk& t, const VstupZapisu& vstup, const ParametryZapisu& par);
// The three heading lines of the candidate table.
void HlavickaTabulky(VXTisk& t);
// The grid of the candidate table with n + 1 body rows, its top edge at `horni`.
void MrizkaTabulky(VXTisk& t, int n, int horni);
// Finishes the current page (footer) and opens the next one.
void DalsiListZapisu(VXTisk& t, const VstupZapisu& vstup);
// The footer of the page being finished: page number and total, the seal code, the
// precinct, the stamp of the job and, on page 1 only, the numbers of passable errors and
// warnings.
void PaticeZapisu(VXTisk& t, const VstupZapisu& vstup);

// The seal of the footer: characters 3-4, 5-8 and 9-12 of the seal right-aligned in 12.
std::string KodPeceti(double Pecet);

}  // namespace vx::tisk
