// Lookups in the code lists at national scale: every lookup reads its file anew,
// as the checks do on election night.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/ciselniky.h"

namespace {

namespace fs = std::filesystem;

constexpr int kObci = 6300;
constexpr int kRadkuVolicu = 15000;
constexpr int kZvlastnich = 100;

template <typename Z, typename F>
void zapis(const fs::path& p, const std::vector<Z>& zaznamy, F zakoduj) {
    std::ofstream f(p, std::ios::binary);
    for (const auto& z : zaznamy) {
        const auto r = zakoduj(z);
        f.write(reinterpret_cast<const char*>(r.data()), static_cast<std::streamsize>(r.size()));
    }
}

std::string kodObce(int i) { return std::to_string(500000 + i * 7); }

// National-scale lists in a temporary folder, made once for all benchmarks.
struct Celostatni {
    fs::path slozka;
    vx::Adresare adr;

    Celostatni() {
        std::string vzor = (fs::temp_directory_path() / "vx-bench-XXXXXX").string();
        if (!::mkdtemp(vzor.data())) std::abort();
        slozka = vzor;
        adr = {slozka, slozka, slozka};
        std::vector<vx::TObec> obce;
        std::vector<vx::TVolici> volici;
        int radek = 0;
        for (int i = 0; i < kObci; ++i) {
            const int okrsku = i < kRadkuVolicu - kObci * 2 ? 3 : 2;
            obce.push_back({kodObce(i), "Obec číslo " + std::to_string(i), "1", std::to_string(okrsku),
                            "CZ" + std::to_string(10 + i % 77), "Okres " + std::to_string(i % 77)});
            for (int o = 1; o <= okrsku && radek < kRadkuVolicu; ++o, ++radek)
                volici.push_back({kodObce(i), o, 300 + (i * 31 + o) % 2000});
        }
        std::vector<vx::TZvlOkrsek> zvlastni;
        for (int i = 1; i <= kZvlastnich; ++i)
            zvlastni.push_back({"999997", i, "Město " + std::to_string(i), "Země " + std::to_string(i)});
        std::vector<vx::TKandidat> kandidati;
        for (int i = 1; i <= 20; ++i)
            kandidati.push_back({(i < 10 ? " " : "") + std::to_string(i), "Jméno", "Příjmení"});
        zapis(slozka / "OKRSKY.RCD", obce, vx::zakodujObec);
        zapis(slozka / "VXRVOK.RCD", volici, vx::zakodujVolice);
        zapis(slozka / "RZVO.RCD", zvlastni, vx::zakodujZvlOkrsek);
        zapis(slozka / "KANDIDAT.RCD", kandidati, vx::zakodujKandidata);
    }
    ~Celostatni() {
        std::error_code ec;
        fs::remove_all(slozka, ec);
    }
};

const Celostatni& data() {
    static const Celostatni c;
    return c;
}

// The lookups of one check run of an ordinary precinct, for the last municipality of the list
// (every file is read to its end).
void BM_BehKontrolObycejnyOkrsek(benchmark::State& st) {
    const auto& adr = data().adr;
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
    const auto& adr = data().adr;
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
    const auto& adr = data().adr;
    const std::string obec = kodObce(kObci - 1);
    for (auto _ : st) benchmark::DoNotOptimize(vx::JeObec(adr, obec));
}
BENCHMARK(BM_JeObec)->Unit(benchmark::kMicrosecond);

void BM_PocetVolicu(benchmark::State& st) {
    const auto& adr = data().adr;
    const std::string obec = kodObce(kObci - 1);
    for (auto _ : st) benchmark::DoNotOptimize(vx::PocetVolicu(adr, obec, 2));
}
BENCHMARK(BM_PocetVolicu)->Unit(benchmark::kMicrosecond);

void BM_NactiKandidaty(benchmark::State& st) {
    const auto& adr = data().adr;
    vx::TKandidati t;
    for (auto _ : st) {
        vx::NactiKandidaty(adr, t);
        benchmark::DoNotOptimize(t);
    }
}
BENCHMARK(BM_NactiKandidaty)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
