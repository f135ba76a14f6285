/*
 * Prints the protocol of checks onto a VXTisk target: a header on each page, one line per error
 * broken at the 80-character width, and four closing lines followed by the footer. Page changes
 * are tracked with Strana and PredchoziStrana. KontrolaListu starts a new page with its header
 * only when the two differ. PripravProtokol wraps SestavProtokol and sets TextPaticky first,
 * because ZaverProtokolu prints it.
 */
#include "commission/print/protokol.h"

namespace vx::tisk {

namespace {

constexpr const char* kNadpis = "PROTOKOL O KONTROLÁCH ZA OKRSEK";
constexpr const char* kNadpisPokracovani = "PROTOKOL O KONTROLÁCH ZA OKRSEK - pokračování";
// The number of lines ZaverProtokolu prints, used to decide whether they still fit on the current
// page.
constexpr int kRadkuZaveru = 4;  // blank, rule, date, time

}  // namespace

// Obec 529303, Okrsek 2, Predpona "VX" and Kolo 1 give "529303 - 2 VX 1. kolo".
std::string TextPatickyProtokolu(const VXTisk& t, const TVysledek& v) {
    return std::to_string(v.Obec) + " - " + std::to_string(v.Okrsek) + " " + t.Predpona + " " + std::to_string(v.Kolo) +
           ". kolo";
}

void ZahlaviProtokolu(VXTisk& t, const VstupProtokolu& vstup) {
    const int L = t.Levy, R = t.Pravy;
    t.P().Font.velikost = PaticeVelikost;
    t.NastavFont("Courier New");
    t.RadekY = t.Horni + 200;
    t.TiskTextu(0, R - 400, 0, "List č.: " + CisloZprava(t.Strana, 2));

    t.P().Font.velikost = NadpisVelikost;
    t.NastavStyl("B");
    const std::string nadpis = t.Strana == 1 ? kNadpis : kNadpisPokracovani;
    const int w = t.P().TextWidth(nadpis);
    // Centres the title by taking half of its measured width from the midpoint between the left
    // and right margins.
    t.TiskTextu(2, L + (R - L) / 2 - w / 2, 0, nadpis);

    t.NastavStyl({});
    t.P().Font.velikost = PaticeVelikost;
    t.TiskTextu(2, L, 0, "                      Obec    Okrsek   KČ1  Název obce");
    const TVysledek& v = vstup.vysledek;
    t.TiskTextu(1, L, 0,
                "Identifikace okrsku:  " + std::to_string(v.Obec) + "  " + CisloZprava(v.Okrsek, 5) +
                    CisloZprava(v.T1KC_1, 5) + "    " + OrezZprava(vstup.stanice.Nazev));
    t.TiskTextu(1, L, 0, Opakuj("-", kSirkaRadkuProtokolu));
    t.TiskTextu(1, L, 0, "");
}

void KontrolaListu(VXTisk& t, const VstupProtokolu& vstup) {
    // Does nothing while the page is the one already headed, so it can be called after every
    // printed line.
    if (t.PredchoziStrana == t.Strana) return;
    t.NovaStrana();
    ZahlaviProtokolu(t, vstup);
    t.PredchoziStrana = t.Strana;
    t.SledovatKonec = true;
}

void RadkyChyb(VXTisk& t, const VstupProtokolu& vstup) {
    const int L = t.Levy, R = t.Pravy;
    const TChybProt& p = vstup.protokol;
    for (std::size_t i = 0; i < p.Count(); ++i) {
        std::string radek = CisloZprava(p.VratChybu(i).Chyba, 2) + " - " + p.VratHlaskuParam(i);
        // A line longer than 80 characters is broken where MistoZlomu says; the remainder is
        // trimmed and indented by five spaces. A break position of 0 stops the breaking, and the
        // rest is printed unbroken.
        while (pocetZnaku(radek) > static_cast<std::size_t>(kSirkaRadkuProtokolu)) {
            const int b = t.MistoZlomu(radek, L, R);
            if (b == 0) break;
            t.TiskTextu(1, L, 0, prvniZnaky(radek, static_cast<std::size_t>(b)));
            radek = "     " + orez(zbytekPo(radek, static_cast<std::size_t>(b)));
            KontrolaListu(t, vstup);
        }
        // A remainder of nothing but spaces is not printed.
        if (!orez(radek).empty()) t.TiskTextu(1, L, 0, radek);
        KontrolaListu(t, vstup);
    }
}

void ZaverProtokolu(VXTisk& t, const VstupProtokolu& vstup) {
    const int L = t.Levy, R = t.Pravy;
    t.P().Font.velikost = PaticeVelikost;
    t.NastavFont("Courier New");
    // The closing lines must stay above the footer of the last page: when they would run
    // past the end of the page, they go to a continuation page.
    if (t.SledovatKonec && t.RadekY + kRadkuZaveru * t.VyskaRadku > t.Horni + t.Dolni - t.OkrajPaticky) {
        // Holding PredchoziStrana at the old page while Strana advances makes KontrolaListu see a
        // change and start the continuation page with its header.
        t.PredchoziStrana = t.Strana;
        ++t.Strana;
        KontrolaListu(t, vstup);
        // The size and face are set again after the header so the closing lines look the same as
        // on a page without a break.
        t.P().Font.velikost = PaticeVelikost;
        t.NastavFont("Courier New");
    }
    t.TiskTextu(1, L, 0, "");
    t.TiskTextu(1, L, 0, Opakuj("-", kSirkaRadkuProtokolu));
    t.TiskTextu(1, L, 0, "Datum: " + t.DatumTisku);
    t.TiskTextu(1, L, 0, "Čas  : " + t.CasTisku);
    // The footer is right-aligned: its measured width is taken from the right margin, and it goes
    // at the bottom position Dolni.
    t.TiskTextu(0, R - t.P().TextWidth(t.TextPaticky), t.Dolni, t.TextPaticky);
}

void SestavProtokol(VXTisk& t, const VstupProtokolu& vstup, bool SHacky) {
    // SHacky true prints with diacritics; false tells the target to strip them.
    t.OdstranitHacky = !SHacky;
    t.PriponaFontu = vstup.stanice.PriponaFontu;
    t.ZacatekTisku();
    t.NovaStrana();
    ZahlaviProtokolu(t, vstup);
    t.SledovatKonec = true;
    t.NastavStyl({});
    if (vstup.protokol.Count() == 0)
        t.TiskTextu(1, t.Levy, 0, "Nebyly zjištěny žádné chyby");
    else
        RadkyChyb(t, vstup);
    ZaverProtokolu(t, vstup);
    t.TitulekUlohy(kTitulekUlohyProtokolu);
    t.KonecTisku();
}

void PripravProtokol(VXTisk& t, const VstupProtokolu& vstup, bool SHacky) {
    // PripravTisk comes first, and TextPaticky must be set before the document is built because
    // ZaverProtokolu prints it. The measuring canvas is freed only once the document is finished.
    t.PripravTisk();
    t.TextPaticky = TextPatickyProtokolu(t, vstup.vysledek);
    SestavProtokol(t, vstup, SHacky);
    t.UvolniMericiPlatno();
}

}  // namespace vx::tisk
