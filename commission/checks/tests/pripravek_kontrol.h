#pragma once
// A precinct for the check tests: code lists in a temporary folder, a station record, a
// complete voting record and a result record that passes every check.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/ciselniky.h"
#include "common/tests/pomocne_testu.h"
#include "commission/checks/kontroly.h"
#include "commission/checks/prepocet.h"

namespace vx::test {

inline DatumCas pevnyCas() { return {2023, 1, 14, 14, 5, 9}; }

// Municipality 529303 with precincts 1 .. 12, voter count of precinct 2 is 1000; a special
// precinct 999997/7; candidates 1 .. 9 of which 4 is struck off.
struct Okrsek {
    DocasnaSlozka slozka;
    TZaznamyOkrsku k;
    std::vector<TObec> obce{{"500011", "Žatec", "1", "5", "CZ0424", "Louny"},
                            {"529303", "Praha-Libuš", "1", "12", "CZ0100", "Praha"}};
    std::vector<TZvlOkrsek> zvlastni{{"999997", 3, "Vídeň", "Rakousko"}, {"999997", 7, "Berlín", "Německo"}};
    std::vector<TVolici> volici{{"529303", 1, 800}, {"529303", 2, 1000}, {"500011", 2, 50}};
    std::vector<TKandidat> kandidati;

    Okrsek() {
        for (int i = 1; i <= 9; ++i) {
            std::string c = (i < 10 ? " " : "") + std::to_string(i);
            if (i == 4)
                kandidati.push_back({c, std::string(15, '-'), std::string(20, '-')});
            else
                kandidati.push_back({c, "Jméno" + std::to_string(i), "Příjmení" + std::to_string(i)});
        }
        k.Adr = {slozka.cesta(), slozka.cesta(), slozka.cesta()};
        k.Stanice.Stanice = "00";
        k.Stanice.CisloPM = "000";
        k.Stanice.Obec = "529303";
        k.Stanice.Okrsek = 2;
        k.Stanice.Kolo = KoloVoleb::Prvni;
        k.Stanice.KodSystemu = "10";
        k.Hlasovani.ClenuOVKC = "7";
        k.Hlasovani.ClenuOVKP = "5";
        k.Hlasovani.Zapisovat = "Marie Nováková";
        k.Hlasovani.PoverPred = "Jan Novák";
        k.Komise = {"Petr Černý", "Eva Malá", "Josef Dvořák", "Alena Bílá"};
        zapisSeznamy();
        naplnVysledek();
    }

    void zapisSeznamy() {
        const auto& d = slozka.cesta();
        zapisZaznamy(d / "OKRSKY.RCD", obce, zakodujObec);
        zapisZaznamy(d / "RZVO.RCD", zvlastni, zakodujZvlOkrsek);
        zapisZaznamy(d / "VXRVOK.RCD", volici, zakodujVolice);
        zapisZaznamy(d / "KANDIDAT.RCD", kandidati, zakodujKandidata);
        NactiKandidaty(k.Adr, k.Kandidati);
    }

    // 1000 registered, 600 envelopes given, 590 handed in, 580 valid votes.
    void naplnVysledek() {
        auto& v = k.Vysledek;
        v = TVysledek{};
        v.Verze = 1;
        v.Obec = 529303;
        v.Okrsek = 2;
        v.Kolo = 1;
        v.ZapsOsoby = 1000;
        v.VydObalky = 600;
        v.OdevzdObalky = 590;
        v.PlatneHlasy = 580;
        v.Hlasy = {100, 200, 80, 0, 50, 50, 40, 30, 30};
        prepocitej();
    }

    // The derived fields as the entry window computes them.
    void prepocitej() {
        PrepocitejKC(k.Vysledek);
        ProcDopoctiT1(k.Vysledek, k.Stanice, pevnyCas, [](std::int32_t) { return 4711; });
    }
};

}  // namespace vx::test
