// A whole check run on national-scale code lists. The lookups read their files on every
// call, as they do on election night.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/celostatni.h"
#include "common/ciselniky.h"
#include "commission/checks/kontroly.h"
#include "commission/checks/prepocet.h"
#include "bench/vzorovy_vysledek.h"

namespace {

using vx::bench::kObci;
using vx::bench::kodObce;
using vx::bench::kZvlastnich;

// A complete precinct: the last municipality of the list before the one of the precincts
// abroad (the files are read to their end or nearly), or the last precinct abroad.
void priprav(vx::TZaznamyOkrsku& k, bool zahranici) {
    k.Adr = vx::bench::celostatni().adr();
    vx::NactiKandidaty(k.Adr, k.Kandidati);
    k.Stanice.Obec = zahranici ? "999997" : kodObce(kObci - 1);
    k.Stanice.Okrsek = zahranici ? kZvlastnich : 2;
    k.Stanice.Kolo = vx::KoloVoleb::Prvni;
    k.Hlasovani.ClenuOVKC = "9";
    k.Hlasovani.ClenuOVKP = "7";
    k.Hlasovani.Zapisovat = "Zapisovatel";
    k.Hlasovani.PoverPred = "Pověřený";
    k.Komise = {"a", "b", "c", "d", "e", "f"};
    k.Vysledek = vx::bench::celyVysledek(std::stoi(k.Stanice.Obec), k.Stanice.Okrsek);
    auto& v = k.Vysledek;
    vx::PrepocitejKC(v);
    vx::ProcDopoctiT1(
        v, k.Stanice, [] { return vx::DatumCas{2023, 1, 14, 14, 5, 9}; }, [](std::int32_t) { return 123456; });
}

void BM_ProvedKontroly(benchmark::State& st, bool zahranici, bool sChybami) {
    vx::TZaznamyOkrsku k;
    priprav(k, zahranici);
    if (sChybami) {  // many checks fail: a long protocol and list of codes
        k.Stanice.Kolo = vx::KoloVoleb::Druhe;
        k.Vysledek.Hlasy[0] = 700;
        k.Vysledek.Pecet += 1;
        k.Hlasovani = {};
    }
    for (auto _ : st) {
        vx::ProvedKontroly(k, vx::DuvodKontrol::Kontroly);
        benchmark::DoNotOptimize(k.Vysledek.SeznamChyb.data());
    }
    if (k.JsouChyby != sChybami) st.SkipWithError("neočekávaný výsledek kontrol");
}

BENCHMARK_CAPTURE(BM_ProvedKontroly, obycejny_okrsek, false, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ProvedKontroly, zahranicni_okrsek, true, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ProvedKontroly, mnoho_chyb, false, true)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
