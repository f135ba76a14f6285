// The whole conversion of the national code lists as a take-over point serving every
// municipality installs it: OKRSKY, KANDIDAT, VXRVOK and RZVO (PrevedCiselniky) and the error
// catalogue (PrevedChyby). The candidate and voter lists that the conversion consumes are put
// back outside the timed part.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "installer/prevod.h"
#include "common/stanice.h"
#include "installer/syntetika.h"

namespace fs = std::filesystem;

namespace {

struct Sada {
    fs::path zdroj, prog;
    Sada() {
        std::string vzor = (fs::temp_directory_path() / "vx-bench-import-XXXXXX").string();
        if (!::mkdtemp(vzor.data())) std::abort();
        zdroj = fs::path(vzor) / "zdroj";
        prog = fs::path(vzor) / "prog";
        vx::instalator::Nastaveni n = vx::instalator::CelostatniSada();
        n.jedinePM = true;
        vx::instalator::Generuj(zdroj, n);
        fs::create_directories(prog);
        for (const auto& e : fs::directory_iterator(zdroj)) fs::copy_file(e.path(), prog / e.path().filename());
    }
    ~Sada() {
        std::error_code ec;
        fs::remove_all(zdroj.parent_path(), ec);
    }
    void vratSpotrebovane() const {
        for (const char* s : {"VXRK1.XML", "VXRVOK1.XML"})
            fs::copy_file(zdroj / s, prog / s, fs::copy_options::overwrite_existing);
    }
};

void BM_PrevodCelostatnichCiselniku(benchmark::State& state) {
    static const Sada sada;
    std::size_t obci = 0;
    for (auto _ : state) {
        state.PauseTiming();
        sada.vratSpotrebovane();
        vx::TStanice st;
        st.CisloPM = "001";
        st.Kolo = vx::KoloVoleb::Prvni;
        state.ResumeTiming();

        vx::instalator::PrevedCiselniky(sada.prog, st);
        vx::instalator::PrevedChyby(sada.prog);

        state.PauseTiming();
        obci = fs::file_size(sada.prog / "OKRSKY.RCD") / 91;
        state.ResumeTiming();
    }
    state.counters["obci"] = static_cast<double>(obci);
}
BENCHMARK(BM_PrevodCelostatnichCiselniku)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
