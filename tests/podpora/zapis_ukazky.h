#pragma once
// Sample precincts for the record of the vote: an ordinary precinct in round 1 (form T/1a)
// and a special precinct abroad in round 2 (form T/1b). The page-rendering tool, the tests
// and the benchmark use them.
#include <memory>
#include <string>
#include <string_view>

#include "commission/checks/kontroly.h"
#include "commission/print/zapis.h"

namespace vx::tisk {

struct UkazkaZapisu {
    TZaznamyOkrsku k;
    int PocetKandidatu = 0;
    std::string DnyVoleb;

    VstupZapisu vstup() const { return vstupZapisu(k, PocetKandidatu, DnyVoleb); }
    // Options of the job of the export command for this precinct.
    ParametryZapisu parametry() const;
};

// Municipality 529303, precinct 2, round 1: 9 candidates (candidate 4 with 137 votes, one
// name too long for its column), start postponed and voting interrupted with reasons,
// complaints on 2 sheets, the portable ballot box used, 6 other members, passable error 06
// and warning 91 noted.
std::unique_ptr<UkazkaZapisu> ukazkaZapisuOkrsku();
// Municipality "999997" (abroad), precinct 7, round 2: of 9 candidates only 2 and 6 advance
// (the others are dash entries), no complaints, 12 other members.
std::unique_ptr<UkazkaZapisu> ukazkaZapisuZvlastni();

// The longest values every field allows, for looking at the pages and testing that nothing
// is cut: a municipality (or, for T/1b, embassy) name of 40 characters, a district (country)
// of 25, dates of 23, all three events with reasons of 200 characters, 200 characters of
// others present and of the member handing the record over, a recorder of 35, 20 candidates
// with given names and surnames of 40 characters and five-digit votes, 40 other members with
// names of 50 characters, every passable error and warning noted.
std::unique_ptr<UkazkaZapisu> ukazkaZapisuMaximum(bool zvlastni);

// The text repeated and cut to exactly n characters, without a blank at its end.
std::string naDelku(std::string_view text, std::size_t n);

// Recomputes check numbers, the last candidate and the seal from the totals and votes (fixed
// date, time and random number).
void prepocitejUkazku(UkazkaZapisu& u);

}  // namespace vx::tisk
