// Lookups in the code lists at national scale: every lookup reads its file anew,
// as the checks do on election night.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/celostatni.h"
#include "common/ciselniky.h"

namespace {

using vx::bench::kObci;
using vx::bench::kodObce;
using vx::bench::kZvlastnich;

vx::Adresare adresare() { return vx::bench::celostatni().adr(); }

// The lookups of one check run of an ordinary precinct, for the last municipality of the list
// (the files are read to their end or nearly).
void BM_BehKontrolObycejnyOkrsek(benchmark::State& st) {
    const vx::Adresare adr = adresare();
    const std::string obec = kodObce(kObci - 1);
    for (auto _ : st) {
        benchmark::DoNotOptimize(vx::JeObec(adr, obec));
        benchmark::DoNotOptimize(vx::JeOkrsek(adr, obec, 2));
        benchmark::DoNotOptimize(vx::PocetKandidatu(adr));
        benchmark::DoNotOptimize(vx::PocetKandidatu(adr));
        benchmark::DoNotOptimize(vx::PocetVolicu(adr, obec, 2));
    }
}
BENCHMARK(BM_BehKontrolObycejnyOkrsek)->Unit(benchmark::kMicrosecond);

void BM_BehKontrolZvlastniOkrsek(benchmark::State& st) {
    const vx::Adresare adr = adresare();
    for (auto _ : st) {
        vx::TObec o;
        benchmark::DoNotOptimize(vx::JeObec(adr, "999997"));
        benchmark::DoNotOptimize(vx::JeZvlastniOkrsek(adr, "999997", kZvlastnich, o));
        benchmark::DoNotOptimize(vx::PocetKandidatu(adr));
        benchmark::DoNotOptimize(vx::PocetKandidatu(adr));
        benchmark::DoNotOptimize(vx::PocetVolicu(adr, "999997", kZvlastnich));
    }
}
BENCHMARK(BM_BehKontrolZvlastniOkrsek)->Unit(benchmark::kMicrosecond);

void BM_JeObec(benchmark::State& st) {
    const vx::Adresare adr = adresare();
    const std::string obec = kodObce(kObci - 1);
    for (auto _ : st) benchmark::DoNotOptimize(vx::JeObec(adr, obec));
}
BENCHMARK(BM_JeObec)->Unit(benchmark::kMicrosecond);

void BM_PocetVolicu(benchmark::State& st) {
    const vx::Adresare adr = adresare();
    const std::string obec = kodObce(kObci - 1);
    for (auto _ : st) benchmark::DoNotOptimize(vx::PocetVolicu(adr, obec, 2));
}
BENCHMARK(BM_PocetVolicu)->Unit(benchmark::kMicrosecond);

void BM_NactiKandidaty(benchmark::State& st) {
    const vx::Adresare adr = adresare();
    vx::TKandidati t;
    for (auto _ : st) {
        vx::NactiKandidaty(adr, t);
        benchmark::DoNotOptimize(t);
    }
}
BENCHMARK(BM_NactiKandidaty)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
