// Building one copy of the record of the vote (all pages, with the count of its pages) into
// the preview window, as the export command does after the direct copies: the sample
// precincts and the longest values of every field.
#include <benchmark/benchmark.h>

#include "bench/qt_hlavni.h"

#include <QApplication>

#include "commission/print/zapisnahled.h"
#include "tests/podpora/zapis_ukazky.h"

namespace {

void ZapisDoNahledu(benchmark::State& state, bool zvlastni, bool maximum) {
    const auto u = maximum    ? vx::tisk::ukazkaZapisuMaximum(zvlastni)
                   : zvlastni ? vx::tisk::ukazkaZapisuZvlastni()
                              : vx::tisk::ukazkaZapisuOkrsku();
    vx::tisk::TpreviewF okno;
    for (auto _ : state) {
        vx::tisk::SestavZapisDoNahledu(okno, u->vstup(), true);
        benchmark::DoNotOptimize(okno.PrintPreview->Pages().data());
    }
    state.counters["stran"] = static_cast<double>(okno.PrintPreview->TotalPages());
}

BENCHMARK_CAPTURE(ZapisDoNahledu, T1a, false, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ZapisDoNahledu, T1b, true, false)->Unit(benchmark::kMillisecond);
// The longest value of every field: long texts on more lines, 40 members on three pages.
BENCHMARK_CAPTURE(ZapisDoNahledu, T1a_maximum, false, true)->Unit(benchmark::kMillisecond);

}  // namespace

VX_BENCHMARK_QT_MAIN()
