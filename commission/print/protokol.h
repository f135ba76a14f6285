#pragma once
// The protocol of checks: every error of the last check run on one numbered line with its
// message, headed by the identification of the precinct, in Courier New of size 26 with
// lines of at most 80 characters, continued on further pages as needed.
#include <string>

#include "commission/checks/chyby.h"
#include "common/stanice.h"
#include "common/vysledek.h"
#include "common/tisk/vxtisk.h"

namespace vx::tisk {

inline constexpr int kSirkaRadkuProtokolu = 80;  // characters
inline constexpr const char* kTitulekUlohyProtokolu = "VYPIS";

// What the protocol prints.
struct VstupProtokolu {
    const TVysledek& vysledek;  // Obec, Okrsek, T1KC_1, Kolo
    const TStanice& stanice;    // Nazev, PriponaFontu
    const TChybProt& protokol;  // the errors of the last check run
};

// The footer text: Obec + " - " + Okrsek + " " + Predpona + " " + Kolo + ". kolo".
std::string TextPatickyProtokolu(const VXTisk& t, const TVysledek& v);

// Builds the whole protocol as one document of the print target (after PripravTisk and
// with TextPaticky set). SHacky: print with diacritics.
void SestavProtokol(VXTisk& t, const VstupProtokolu& vstup, bool SHacky);

// The steps of the document, usable on their own.
void ZahlaviProtokolu(VXTisk& t, const VstupProtokolu& vstup);
void KontrolaListu(VXTisk& t, const VstupProtokolu& vstup);
void RadkyChyb(VXTisk& t, const VstupProtokolu& vstup);
void ZaverProtokolu(VXTisk& t, const VstupProtokolu& vstup);

// The whole job without showing anything: PripravTisk, the footer text, the document, and
// the measuring canvas freed. The caller shows the preview.
void PripravProtokol(VXTisk& t, const VstupProtokolu& vstup, bool SHacky);

}  // namespace vx::tisk
