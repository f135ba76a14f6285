/*
 * Fills the sample precinct used for printed documents. naplnStaniciUkazky sets the station
 * record, and naplnUkazku reuses it, sets the result's identifiers and check number, installs a
 * ten-entry error catalogue and builds an error protocol of the requested size.
 */
#include "tests/podpora/protokol_ukazky.h"

#include "commission/checks/prepocet.h"

namespace vx::tisk {

void naplnStaniciUkazky(TStanice& s) {
    s.Stanice = "00";
    s.CisloPM = "000";
    s.Nazev = "Praha-Libuš";
    s.Obec = "529303";
    s.Okrsek = 2;
    s.Okres = "CZ01";
    s.NazevOkresu = "Hlavní město Praha";
    s.Kolo = KoloVoleb::Prvni;
    s.KodSystemu = "18";
}

void naplnUkazku(TZaznamyOkrsku& k, int chyb, bool dlouha) {
    naplnStaniciUkazky(k.Stanice);

    k.Vysledek.Obec = 529303;
    k.Vysledek.Okrsek = 2;
    k.Vysledek.Kolo = 1;
    PrepocitejKC(k.Vysledek);  // check number 1 of the precinct

    k.CiselnikChyb = TCisChyb({
        {5, "P", "Počet zapsaných osob je nulový"},
        {6, "P", "Nebyly vydány žádné úřední obálky"},
        {7, "P", "Vydáno více obálek, než je zapsaných osob"},
        {12, "C", "Chybné kontrolní číslo 2"},
        {13, "C", "Kandidát má více hlasů, než je platných hlasů"},
        {14, "C", "Součet hlasů kandidátů se liší od počtu platných hlasů"},
        {20, "C", "Hlasy pro kandidáta, který nekandiduje"},
        {39, "C", "Neúplné údaje o členech okrskové volební komise"},
        {91, "U", "Neobvykle vysoká volební účast"},
        {96, "U", "Počet zapsaných osob se výrazně liší od počtu voličů"},
    });
    k.ProtokolChyb.Clear();
    // With dlouha the long error 39 uses up one of the chyb slots, so the protocol still holds
    // chyb errors in total.
    if (dlouha && chyb > 0) {
        k.ProtokolChyb.PridejChybu(39,
                                   std::string(kUvodProblemuKomise) +
                                       "chybí jméno zapisovatele, předseda komise není uveden mezi přítomnými členy, "
                                       "počet podpisů neodpovídá počtu přítomných členů komise");
        --chyb;
    }
    // The remaining errors cycle through these codes: chyb 12 gives 5, 6, 7, 12, 13, 14, 20, 91,
    // 96, 5, 6, 7. Codes 13 and 20 get candidate i % 9 + 1 as parameter, which is candidates 5 and
    // 7 here.
    static const int cisla[] = {5, 6, 7, 12, 13, 14, 20, 91, 96};
    for (int i = 0; i < chyb; ++i) {
        const int c = cisla[i % std::size(cisla)];
        std::string param;
        if (c == 13 || c == 20) param = parametrKandidata(i % 9 + 1);
        k.ProtokolChyb.PridejChybu(c, param);
    }
}

}  // namespace vx::tisk
