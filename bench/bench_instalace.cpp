// A whole precinct installation from an installation kit with the national code lists, as
// the unattended installer runs it on a district office's computer: the working folder
// (archive check, copies, unpacking, the sealed packages opened), the program directory,
// the conversion of the code lists into the record files, the station record, the launchers
// and the uninstaller. Every iteration installs into an empty install directory and empty
// desktop and applications folders.
//
// Two runs: "disk" as an installation runs, "bez_cekani" with every flush returning at once,
// which leaves the installation's own work (its CPU time is the figure with a target). Both
// count the flushes (fsync and fdatasync calls) of one installation: "zapisy_na_disk".
#include <benchmark/benchmark.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "installer/sada.h"
#include "installer/syntetika.h"
#include "installer/zodozav/nehlidana.h"

// The flushes of the whole program pass here first: counted, and done or skipped.
namespace {
std::atomic<long> g_zapisyNaDisk{0};
std::atomic<bool> g_bezCekani{false};
}  // namespace

extern "C" int fsync(int fd) {
    ++g_zapisyNaDisk;
    return g_bezCekani ? 0 : static_cast<int>(::syscall(SYS_fsync, fd));
}

extern "C" int fdatasync(int fd) {
    ++g_zapisyNaDisk;
    return g_bezCekani ? 0 : static_cast<int>(::syscall(SYS_fdatasync, fd));
}

namespace {

namespace fs = std::filesystem;
using namespace vx::instalator;

// The program in the archive stands for VUVidurE: 4 MiB that compress about as poorly as a
// program does.
void zapisProgram(const fs::path& p) {
    std::mt19937 r(2023);
    std::string b(4u << 20, '\0');
    for (std::size_t i = 0; i < b.size(); ++i) b[i] = static_cast<char>(i % 3 == 0 ? 0 : r() & 0xff);
    std::ofstream(p, std::ios::binary) << b;
    fs::permissions(p, fs::perms::owner_exec, fs::perm_options::add);
}

// The kit, built once: national code lists, the installer (this program's file stands for it).
struct Sada {
    fs::path koren;
    fs::path sada;
    fs::path domov;

    Sada() {
        std::string vzor = (fs::temp_directory_path() / "vx-bench-instalace-XXXXXX").string();
        if (!::mkdtemp(vzor.data())) std::abort();
        koren = vzor;
        const fs::path ciselniky = koren / "ciselniky";
        vx::instalator::Generuj(ciselniky, vx::instalator::CelostatniSada());
        zapisProgram(koren / "VUVidurE");
        std::ofstream(koren / "vxpecet", std::ios::binary) << std::string(200000, 'x');
        VolbySady v;
        v.cil = koren / "sada";
        v.instalator = fs::read_symlink("/proc/self/exe");
        v.programy = {koren / "VUVidurE", koren / "vxpecet"};
        v.klice = fs::path(VX_SOURCE_DIR) / "data" / "KLICE.INI";
        v.ciselniky = ciselniky;
        SestavSadu(v);
        sada = v.cil;
        domov = koren / "domov";
        ::setenv("HOME", domov.c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (domov / ".config").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (domov / ".local/share").c_str(), 1);
        ::setenv("XDG_DESKTOP_DIR", (domov / "Plocha").c_str(), 1);
    }
    ~Sada() {
        std::error_code ec;
        fs::remove_all(koren, ec);
    }
    void vycisti() {
        std::error_code ec;
        fs::remove_all(domov, ec);
        fs::remove_all(koren / "Davor", ec);
        fs::create_directories(domov / "Plocha");
    }
};

void BM_InstalaceOkrsku(benchmark::State& state, bool bezCekani) {
    static Sada s;
    Prostredi p;
    p.jeTiskarna = [] { return true; };
    p.pevnaSirka = [](std::string_view) { return true; };
    const std::vector<std::string> argumenty = {
        "--adresar", (s.koren / "Davor").string(), "--obec", "500011", "--okrsek", "1", "--kolo", "1"};
    long zapisy = 0;
    for (auto _ : state) {
        state.PauseTiming();
        s.vycisti();
        std::ostringstream vystup, chyby;
        g_bezCekani = bezCekani;
        const long predtim = g_zapisyNaDisk;
        state.ResumeTiming();
        const int kod = HlavniInstalace(s.sada / std::string(kSouborInstalatoru), argumenty, vystup, chyby, p);
        state.PauseTiming();
        zapisy += g_zapisyNaDisk - predtim;
        g_bezCekani = false;
        state.ResumeTiming();
        if (kod != 0) {
            state.SkipWithError(("instalace skončila kódem " + std::to_string(kod) + ": " + chyby.str()).c_str());
            break;
        }
    }
    // The installation really happened: the station record of the precinct is there.
    bool stanice = false;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(s.koren / "Davor", ec), konec; !ec && it != konec; it.increment(ec))
        stanice = stanice || it->path().filename() == "STANICE.RCD";
    if (!stanice) state.SkipWithError("instalace nezapsala STANICE.RCD");
    state.counters["zapisy_na_disk"] = benchmark::Counter(static_cast<double>(zapisy),
                                                          benchmark::Counter::kAvgIterations);
}
BENCHMARK_CAPTURE(BM_InstalaceOkrsku, disk, false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_InstalaceOkrsku, bez_cekani, true)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
