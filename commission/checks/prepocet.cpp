/*
 * Supplies the local clock and a seeded random source, and fills the derived fields of the result
 * record. PrepocitejKC sets only check numbers 1 and 2. ProcDopoctiT1 leaves those two alone and
 * recomputes the rest. It empties the reserved fields before it computes Pecet, and Pecet is
 * computed last, after every other field it sets.
 */
#include "commission/checks/prepocet.h"

#include <cstdio>
#include <ctime>
#include <memory>
#include <random>

namespace vx {

ZdrojCasu systemoveHodiny() {
    return [] {
        const std::time_t t = std::time(nullptr);
        std::tm tm{};
        // tm_year counts from 1900 and tm_mon from 0, hence the offsets below; January gives
        // tm_mon 0 and so mesic 1.
        localtime_r(&t, &tm);
        return DatumCas{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
    };
}

ZdrojNahody systemovaNahoda() {
    // Copies of the returned std::function share this one generator, so the sequence goes on
    // across copies instead of restarting.
    auto generator = std::make_shared<std::mt19937>(std::random_device{}());
    return [generator](std::int32_t mez) {
        // For a bound of 0 or less, uniform_int_distribution(0, mez - 1) would get an empty range,
        // so 0 is returned without a draw; a bound of 1 also gives 0.
        if (mez <= 1) return std::int32_t{0};
        return std::uniform_int_distribution<std::int32_t>(0, mez - 1)(*generator);
    };
}

void PrepocitejKC(TVysledek& v) {
    v.T1KC_1 = SpoctiT1KC1(v);
    v.T1KC_2 = static_cast<std::int32_t>(SpoctiT1KC2(v));
}

void ProcDopoctiT1(TVysledek& v, const TStanice& stanice, const ZdrojCasu& hodiny, const ZdrojNahody& nahoda) {
    v.T1KC_3 = SpoctiT1KC3(v);
    v.T1KC_4 = SpoctiT1KC4(v);
    v.PoslKand = SpoctiPoslKand(v);
    v.KontrolniSoucet = SpoctiKontrolniSoucet(v);

    const DatumCas t = hodiny();
    char datum[32], cas[32];
    // For 14 January 2023 at 14:05:09 the date is "20230114" and the time "140509".
    std::snprintf(datum, sizeof datum, "%04d%02d%02d", t.rok, t.mesic, t.den);
    std::snprintf(cas, sizeof cas, "%02d%02d%02d", t.hodina, t.minuta, t.sekunda);
    v.DatumVypoctu = datum;
    v.CasVypoctu = cas;

    v.Rezerva210 = 0;
    v.NahodneCislo = nahoda(kMezNahodnehoCisla);
    v.Puvod = 1;
    v.KodSystemu = static_cast<std::int32_t>(cisloNebo0(stanice.KodSystemu));
    VymazRezervy(v);
    v.Pecet = SpoctiPecet(v);
}

}  // namespace vx
