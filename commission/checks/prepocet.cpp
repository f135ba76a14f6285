#include "prepocet.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <memory>
#include <random>

#include "kontroly.h"

namespace vx {

ZdrojCasu systemoveHodiny() {
    return [] {
        const std::time_t t = std::time(nullptr);
        std::tm tm{};
        localtime_r(&t, &tm);
        return DatumCas{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
    };
}

ZdrojNahody systemovaNahoda() {
    auto generator = std::make_shared<std::mt19937>(std::random_device{}());
    return [generator](std::int32_t mez) {
        if (mez <= 1) return std::int32_t{0};
        return std::uniform_int_distribution<std::int32_t>(0, mez - 1)(*generator);
    };
}

std::int32_t kontrolniCislo1(std::int32_t obec, std::int32_t okrsek) {
    const long double x = static_cast<long double>(obec) * 100000.0L + okrsek;
    return static_cast<std::int32_t>(std::trunc(std::fmod(x, 7.0L)));
}

void PrepocitejKC(TVysledek& v) {
    v.T1KC_1 = kontrolniCislo1(v.Obec, v.Okrsek);
    v.T1KC_2 = static_cast<std::int32_t>(std::int64_t{v.Kolo} + v.ZapsOsoby + v.VydObalky + v.OdevzdObalky + v.PlatneHlasy);
}

void ProcDopoctiT1(TVysledek& v, const TStanice& stanice, const ZdrojCasu& hodiny, const ZdrojNahody& nahoda) {
    std::int64_t kc3 = 0;
    for (int k = 1; k <= 20; ++k) kc3 += std::int64_t{k} * v.Hlasy[static_cast<std::size_t>(k - 1)];
    v.T1KC_3 = kc3;
    v.T1KC_4 = v.T1KC_2 + v.T1KC_3;
    v.PoslKand = 0;
    for (int k = 20; k >= 1; --k)
        if (v.Hlasy[static_cast<std::size_t>(k - 1)] > 0) {
            v.PoslKand = k;
            break;
        }

    // The control sum is a 32-bit integer: the sum wraps like one.
    const std::uint64_t soucet = static_cast<std::uint64_t>(v.Verze) + static_cast<std::uint64_t>(v.Oprava) +
                                 static_cast<std::uint64_t>(v.ChybaZjistena) + static_cast<std::uint64_t>(v.Obec) +
                                 static_cast<std::uint64_t>(v.Okrsek) + static_cast<std::uint64_t>(v.T1KC_1) +
                                 static_cast<std::uint64_t>(v.T1KC_2) + static_cast<std::uint64_t>(v.T1KC_3) +
                                 static_cast<std::uint64_t>(v.T1KC_4) + static_cast<std::uint64_t>(v.PoslKand);
    v.KontrolniSoucet = static_cast<std::int32_t>(static_cast<std::uint32_t>(soucet));

    const DatumCas t = hodiny();
    char datum[32], cas[32];
    std::snprintf(datum, sizeof datum, "%04d%02d%02d", t.rok, t.mesic, t.den);
    std::snprintf(cas, sizeof cas, "%02d%02d%02d", t.hodina, t.minuta, t.sekunda);
    v.DatumVypoctu = datum;
    v.CasVypoctu = cas;

    v.NahodneCislo = nahoda(kMezNahodnehoCisla);
    v.Puvod = 1;
    v.KodSystemu = static_cast<std::int32_t>(cisloNebo(stanice.KodSystemu, 0));

    v.Pecet = static_cast<double>(static_cast<long double>(cisloNebo(v.DatumVypoctu, 0)) + v.KontrolniSoucet +
                                  cisloNebo(v.CasVypoctu, 0) + v.NahodneCislo);
}

}  // namespace vx
