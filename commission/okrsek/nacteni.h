#pragma once
// Loading the entry window of form T/1 from the stored files, and what its pages show: the
// totals and the candidate rows filled from the result record and the candidate table
// (ProcNatahniT1), and the member grid filled from the commission list.
#include <array>
#include <string>
#include <vector>

#include "commission/checks/kontroly.h"
#include "common/nastaveni.h"

namespace vx {

// Whether the precinct's result file of state `stav` ("E" or "O") exists.
bool jeVysledek(const TZaznamyOkrsku& k, char stav);

// Loading, in this order: the result record emptied and loaded from the precinct's "O" file
// when it exists, otherwise from the "E" file (none leaves it empty); the voting record from
// HLASO.RCD; with two or more members present, the names of the other members from
// KOMISE.RCD (a missing or empty file gives no names). Then Verze 1 and the municipality,
// precinct and round of the station record override what the file held, and check numbers 1
// and 2 are recomputed. A file that cannot be read throws (ChybaIO, ChybaPeceti).
void NactiVstup(TZaznamyOkrsku& k, const KlicBlowfish& klic);

// The member grid: its rows (the heading row and the name rows) and the names of the name
// rows, one per name row.
struct ObsahMrizky {
    int radku = 2;
    std::vector<std::string> jmena;
    bool operator==(const ObsahMrizky&) const = default;
};
// The grid of the loaded entry: one row per member present (at least two rows), the names
// of the commission list in order, a name the list lacks empty.
ObsahMrizky mrizkaZeZaznamu(const TZaznamyOkrsku& k);

inline constexpr std::string_view kCarkyJmena = "---------------------------";  // 27 dashes
inline constexpr std::string_view kCarkySoucinu = "-----";

// One candidate row of page 2.
struct RadekKandidata {
    bool kandiduje = false;  // the vote field is enabled
    std::string jmeno;       // first letter of the given name, ".", surname; dashes if not standing
    std::string hlasy;       // the vote field's text
    std::string soucin;      // votes times the candidate number, padded to 5 characters
    bool operator==(const RadekKandidata&) const = default;
};

struct ObsahT1 {
    std::string Obec, Okrsek, T1KC_1, Kolo, ZapsOsoby, VydObalky, OdevzdObalky, PlatneHlasy, T1KC_2;
    std::array<RadekKandidata, kPocetKandidatu> radky;  // radky[0] is candidate 1
    int minCKAND = 1;                                   // first standing candidate, 1 when none stands
    int maxCKAND = 0;                                   // last standing candidate, 0 when none stands
    std::string T1KC_3, T1KC_4, PoslKand;
};
// What pages 1 and 2 show for the context's result record and candidate table.
ObsahT1 NatahniT1(const TZaznamyOkrsku& k);

// The name label of a standing candidate: first letter of the given name, "." and the surname.
std::string jmenoKandidata(const TKandidat& k);
// The product label: votes times the candidate number, blanks in front up to 5 characters.
std::string soucinHlasu(std::int32_t hlasy, int kand);

}  // namespace vx
