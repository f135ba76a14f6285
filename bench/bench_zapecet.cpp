// Sealing and unsealing one result line, and the crash-safe save of the result file
// (intermediates, seal, flush to disk, rename), as the entry window does at every page change.
#include <benchmark/benchmark.h>

#include <string>

#include "common/tests/pomocne_testu.h"
#include "common/vysledek.h"
#include "common/zapecet.h"

namespace {

vx::KlicBlowfish klic() {
    const std::string_view t = "Tq7!Hz2Lc+Wn9&Bx";
    vx::KlicBlowfish k{};
    for (std::size_t i = 0; i < k.size(); ++i) k[i] = static_cast<std::uint8_t>(t[i]);
    return k;
}

vx::TVysledek vzor() {
    vx::TVysledek v;
    v.Verze = 1;
    v.Obec = 529303;
    v.Okrsek = 2;
    v.Kolo = 1;
    v.ZapsOsoby = 1234;
    v.VydObalky = 800;
    v.OdevzdObalky = 798;
    v.PlatneHlasy = 790;
    for (std::size_t k = 0; k < 9; ++k) v.Hlasy[k] = static_cast<std::int32_t>(30 + 11 * k);
    v.T1KC_1 = vx::SpoctiT1KC1(v);
    v.T1KC_2 = static_cast<std::int32_t>(vx::SpoctiT1KC2(v));
    v.T1KC_3 = vx::SpoctiT1KC3(v);
    v.T1KC_4 = vx::SpoctiT1KC4(v);
    v.PoslKand = vx::SpoctiPoslKand(v);
    v.KontrolniSoucet = vx::SpoctiKontrolniSoucet(v);
    v.DatumVypoctu = "20230114";
    v.CasVypoctu = "093015";
    v.Puvod = 1;
    v.NahodneCislo = 123456;
    v.Pecet = vx::SpoctiPecet(v);
    return v;
}

// In memory: line -> pack -> encipher -> Base64 and back.
void BM_ZapecetAOtevriRadek(benchmark::State& state) {
    const vx::KlicBlowfish k = klic();
    const std::string radek = vx::radekVysledku(vzor());
    for (auto _ : state) {
        const std::string t = vx::zapecet(std::span(reinterpret_cast<const std::uint8_t*>(radek.data()), radek.size()),
                                          k);
        auto zpet = vx::otevri(t, k);
        benchmark::DoNotOptimize(zpet);
    }
}
BENCHMARK(BM_ZapecetAOtevriRadek)->Repetitions(5)->ReportAggregatesOnly(true);

// The whole record: line, seal, parse back.
void BM_ZaznamTamAZpet(benchmark::State& state) {
    const vx::KlicBlowfish k = klic();
    const vx::TVysledek v = vzor();
    for (auto _ : state) {
        const std::string radek = vx::radekVysledku(v);
        const std::string t = vx::zapecet(std::span(reinterpret_cast<const std::uint8_t*>(radek.data()), radek.size()),
                                          k);
        auto zpet = vx::ctiRadekVysledku(vx::prvniRadek(vx::otevri(t, k)));
        benchmark::DoNotOptimize(zpet);
    }
}
BENCHMARK(BM_ZaznamTamAZpet)->Repetitions(5)->ReportAggregatesOnly(true);

// UlozVysledek: data.temp, data.comp, sealed under a temporary name, flushed, renamed, the
// intermediates deleted. Wall-clock time: the flush waits for the disk.
void BM_UlozVysledek(benchmark::State& state) {
    const vx::test::DocasnaSlozka s;
    const vx::Adresare adr{s.cesta(), s.cesta(), s.cesta()};
    vx::TStanice st;
    st.Obec = "529303";
    st.Okrsek = 2;
    st.Kolo = vx::KoloVoleb::Prvni;
    const vx::KlicBlowfish k = klic();
    const vx::TVysledek v = vzor();
    for (auto _ : state) vx::UlozVysledek(adr, st, vx::identOkrsku(st), 'O', v, k);
}
BENCHMARK(BM_UlozVysledek)->UseRealTime()->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// NactiVysledek: unseal through data.comp and data.temp, parse, delete the intermediates.
void BM_NactiVysledek(benchmark::State& state) {
    const vx::test::DocasnaSlozka s;
    const vx::Adresare adr{s.cesta(), s.cesta(), s.cesta()};
    vx::TStanice st;
    st.Obec = "529303";
    st.Okrsek = 2;
    st.Kolo = vx::KoloVoleb::Prvni;
    const vx::KlicBlowfish k = klic();
    vx::UlozVysledek(adr, st, vx::identOkrsku(st), 'O', vzor(), k);
    vx::TVysledek v;
    for (auto _ : state) vx::NactiVysledek(adr, st, vx::identOkrsku(st), 'O', v, k);
}
BENCHMARK(BM_NactiVysledek)->UseRealTime()->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
