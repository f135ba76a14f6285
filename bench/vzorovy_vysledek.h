#pragma once
// The result the benchmarks store and check: 950 registered voters, 610 envelopes issued, 600
// returned, 590 valid votes shared by ten of the twenty candidates (59 each); it passes every
// blocking check. The derived fields are left to the caller.
#include <cstdint>

#include "common/vysledek.h"

namespace vx::bench {

inline TVysledek celyVysledek(std::int32_t obec, std::int32_t okrsek) {
    TVysledek v;
    v.Verze = 1;
    v.Obec = obec;
    v.Okrsek = okrsek;
    v.Kolo = 1;
    v.ZapsOsoby = 950;
    v.VydObalky = 610;
    v.OdevzdObalky = 600;
    v.PlatneHlasy = 590;
    for (std::size_t i = 0; i < 10; ++i) v.Hlasy[i] = 59;
    return v;
}

}  // namespace vx::bench
