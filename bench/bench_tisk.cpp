// Building printed documents into the preview window: the protocol of checks with 25 errors
// (one of them a long message broken over lines) and the test page. Measures the layout, the
// measuring of texts with the font engine and the recording of the pages.
#include <benchmark/benchmark.h>

#include "bench/qt_hlavni.h"

#include <QApplication>

#include "common/tisk/previewf.h"
#include "tests/podpora/protokol_ukazky.h"
#include "commission/print/ulohy.h"

namespace {

using namespace vx;

void Protokol25Chyb(benchmark::State& stav) {
    TZaznamyOkrsku k;
    tisk::naplnUkazku(k, 25, true);
    tisk::TpreviewF okno;
    for (auto _ : stav) {
        tisk::SestavProtokolDoNahledu(okno, k, true);
        benchmark::DoNotOptimize(okno.PrintPreview->TotalPages());
    }
}
BENCHMARK(Protokol25Chyb)->Unit(benchmark::kMillisecond)->Repetitions(9)->DisplayAggregatesOnly(true);

void ZkusebniStrana(benchmark::State& stav) {
    TZaznamyOkrsku k;
    tisk::naplnUkazku(k, 0, false);
    tisk::TpreviewF okno;
    const Adresare adr{".", ".", "."};
    for (auto _ : stav) {
        // What the page shows (system name, fonts, printer) is looked up on every request too.
        tisk::SestavZkusebniStranuDoNahledu(
            okno, tisk::vstupZkusebniStrany(okno, k.Stanice, tisk::kUkazkaDnyVoleb, adr), true);
        benchmark::DoNotOptimize(okno.PrintPreview->TotalPages());
    }
}
BENCHMARK(ZkusebniStrana)->Unit(benchmark::kMillisecond)->Repetitions(9)->DisplayAggregatesOnly(true);

}  // namespace

VX_BENCHMARK_QT_MAIN()
