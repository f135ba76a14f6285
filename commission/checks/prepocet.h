#pragma once
// The derived fields of the result record: check numbers 1 and 2 (after every field of the
// totals page) and the full recompute with check numbers 3 and 4, the last candidate, the
// control sum, the date and time, the random number and the seal.
#include <cstdint>
#include <functional>

#include "common/stanice.h"
#include "common/vysledek.h"

namespace vx {

struct DatumCas {
    int rok = 0, mesic = 0, den = 0;
    int hodina = 0, minuta = 0, sekunda = 0;
};

// The clock of the recompute: local date and time.
using ZdrojCasu = std::function<DatumCas()>;
// The random source: a whole number from 0 up to, but not including, `mez`.
using ZdrojNahody = std::function<std::int32_t(std::int32_t mez)>;

ZdrojCasu systemoveHodiny();
ZdrojNahody systemovaNahoda();  // seeded once from the system's entropy source

inline constexpr std::int32_t kMezNahodnehoCisla = 999999;

// Check number 1 := (Obec * 100000 + Okrsek) mod 7 (floating point, truncated);
// check number 2 := Kolo + ZapsOsoby + VydObalky + OdevzdObalky + PlatneHlasy.
void PrepocitejKC(TVysledek& v);

// Recomputes check numbers 3 and 4, PoslKand, KontrolniSoucet, DatumVypoctu, CasVypoctu,
// NahodneCislo, Puvod, KodSystemu and Pecet, and empties the reserved fields. Check numbers
// 1 and 2 stay as they are.
void ProcDopoctiT1(TVysledek& v, const TStanice& stanice, const ZdrojCasu& hodiny, const ZdrojNahody& nahoda);

}  // namespace vx
