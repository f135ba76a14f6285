#pragma once
// The records a sample precinct is filled with when a test needs a complete one: section I
// with the members present, and a result of 640 registered persons whose totals and votes
// pass every check (9 candidates of round 1).
#include <cstdint>

#include "common/hlasovani.h"
#include "common/vysledek.h"

namespace vx::ukazka {

// Section I as check 39 asks for it: 5 members, 3 present, the recorder and the member
// handing the record over named; the other fields stay as they are.
void vyplnSekciI(THlasovani& h);
// The names of the two other members present.
TKomise komise();

// The result's totals and votes: 640 registered, 420 envelopes given, 418 handed in, 410
// valid votes, candidates 1..9 with 100, 80, 70, 50, 40, 30, 20, 12 and 8 votes. The check
// numbers are not computed (the caller may change the totals first).
TVysledek spravnyVysledek(std::int32_t obec, std::int32_t okrsek, std::int32_t kolo);

}  // namespace vx::ukazka
