// The export copy of the sealed "O" file onto the medium — written under a temporary name,
// flushed, renamed, the folder flushed, read back from the medium and compared — against what
// the plainest durable copy costs on the same medium: `cp` of the file and `sync` of the copy
// (the bytes written over the old copy and flushed, nothing checked). The medium is a folder
// on the hard disk, and a FAT image mounted through FUSE as a USB stick is (skipped where
// FUSE is missing). The ratio of the two medians is the price of the verification. A third
// copy does only what makes a replacement safe from a power cut — a temporary file flushed,
// renamed, the folder flushed — and reads nothing back: what is left between it and the
// export is the reading back and the checks of the medium.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "commission/export/export.h"
#include "common/nastaveni.h"
#include "common/soubory.h"
#include "common/tests/fat.h"
#include "common/tests/pomocne_testu.h"
#include "common/vysledek.h"
#include "bench/vzorovy_vysledek.h"

namespace {

namespace fs = std::filesystem;

// A precinct's data folder with its sealed "O" file, and the two media.
struct Export {
    vx::test::DocasnaSlozka d;
    vx::Adresare adr;
    vx::TStanice st;
    std::unique_ptr<vx::test::ObrazFat> fat;

    Export() {
        adr.program = d / "Davor";
        adr.data = adr.stanice = adr.program / "data" / "00999.";
        fs::create_directories(adr.data);
        st.Obec = "999999";
        st.Okrsek = 999;
        st.Kolo = vx::KoloVoleb::Prvni;
        const vx::TVysledek v = vx::bench::celyVysledek(999999, 999);
        const auto klic = vx::nactiKlic(fs::path(VX_SOURCE_DIR) / "data" / "KLICE.INI", vx::Klic::Vysledku);
        vx::UlozVysledek(adr, st, vx::identOkrsku(st), 'O', v, klic);
        // A stick of 32 MiB; the export copies a file of a few hundred bytes.
        fat = std::make_unique<vx::test::ObrazFat>(d.cesta(), 32 * 1024);
    }

    // The target: the "Export" folder beside the program, or the root of the mounted image.
    vx::CilExportu cil(bool naFat) const {
        if (!naFat) return {adr.program / std::string(vx::kSlozkaExportu), 0, true};
        struct stat s {};
        ::stat(fat->bod().c_str(), &s);
        return {fat->bod(), static_cast<std::uint64_t>(s.st_dev), false};
    }
    fs::path zdroj() const { return vx::cestaVysledku(adr, st, vx::identOkrsku(st), 'O'); }
};

Export& sdilene() {
    static Export e;
    return e;
}

bool pripraveno(benchmark::State& state, bool naFat) {
    if (naFat && !sdilene().fat->chybi().empty()) {
        state.SkipWithError(sdilene().fat->chybi().c_str());
        return false;
    }
    return true;
}

void OveritelnyExport(benchmark::State& state, bool naFat) {
    if (!pripraveno(state, naFat)) return;
    const Export& e = sdilene();
    const vx::CilExportu cil = e.cil(naFat);
    for (auto _ : state) {
        const auto r = vx::ExportujVysledek(cil, e.adr, e.st);
        benchmark::DoNotOptimize(r.bajtu);
    }
}

// `cp` and `sync FILE`.
void ProstaKopieASync(benchmark::State& state, bool naFat) {
    if (!pripraveno(state, naFat)) return;
    const Export& e = sdilene();
    const vx::CilExportu cil = e.cil(naFat);
    fs::create_directories(cil.slozka);
    // A name of its own: fusefat loops for ever in a rename over a file that was rewritten in
    // place, and the export renames over its file.
    const fs::path cilovy = cil.slozka / ("KOPIE-" + vx::nazevExportu(e.st));
    std::vector<char> buf(65536);
    for (auto _ : state) {
        const int z = ::open(e.zdroj().c_str(), O_RDONLY | O_CLOEXEC);
        const int c = ::open(cilovy.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (z < 0 || c < 0) {
            state.SkipWithError("kopii nelze otevřít");
            break;
        }
        bool ok = true;
        for (ssize_t n; ok && (n = ::read(z, buf.data(), buf.size())) > 0;) ok = ::write(c, buf.data(), n) == n;
        ok = ::fsync(c) == 0 && ok;
        ::close(z);
        ok = ::close(c) == 0 && ok;
        if (!ok) {
            state.SkipWithError("kopie se nezdařila");
            break;
        }
    }
}

// The temporary file, its flush, the rename and the folder's flush.
void BezpecnaKopie(benchmark::State& state, bool naFat) {
    if (!pripraveno(state, naFat)) return;
    const Export& e = sdilene();
    const vx::CilExportu cil = e.cil(naFat);
    fs::create_directories(cil.slozka);
    const fs::path cilovy = cil.slozka / ("BEZPECNA-" + vx::nazevExportu(e.st));
    const std::vector<std::uint8_t> obsah = vx::nactiSoubor(e.zdroj());
    for (auto _ : state) {
        std::string vzor = cilovy.string() + ".novy-XXXXXX";
        const int c = ::mkstemp(vzor.data());
        bool ok = c >= 0 && ::write(c, obsah.data(), obsah.size()) == static_cast<ssize_t>(obsah.size());
        ok = c >= 0 && ::fsync(c) == 0 && ok;
        ok = c >= 0 && ::close(c) == 0 && ok;
        ok = ok && ::rename(vzor.c_str(), cilovy.c_str()) == 0;
        const int d = ::open(cil.slozka.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ok = ok && d >= 0;
        if (d >= 0) {
            ::fsync(d);  // a FAT folder cannot be flushed on its own (EINVAL), as the export allows
            ::close(d);
        }
        if (!ok) {
            state.SkipWithError("bezpečná kopie se nezdařila");
            break;
        }
    }
}

BENCHMARK_CAPTURE(OveritelnyExport, disk, false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(ProstaKopieASync, disk, false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BezpecnaKopie, disk, false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(OveritelnyExport, fat, true)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(ProstaKopieASync, fat, true)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BezpecnaKopie, fat, true)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
