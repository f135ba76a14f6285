#pragma once
// A sample precinct for looking at the printed documents without an installation: the
// protocol tests, the page-rendering tool and the printing benchmark use it.
#include "commission/checks/kontroly.h"

namespace vx::tisk {

// The station record of the sample precinct: municipality 529303 "Praha-Libuš", precinct 2,
// round 1.
void naplnStaniciUkazky(TStanice& s);

// Fills a precinct (municipality 529303, precinct 2, round 1) with a small error catalogue and
// a protocol of `chyb` errors; with `dlouha` the first error carries a message of about 150
// characters.
void naplnUkazku(TZaznamyOkrsku& k, int chyb, bool dlouha);

inline constexpr const char* kUkazkaDnyVoleb = "13.01. - 14.01.2023";

}  // namespace vx::tisk
