// Start-up of the commission program, from starting the process to its main window mapped on
// the X display, against an empty Qt Widgets window of the same size started the same way in
// the same run (bench/prazdne_okno.cpp), against the same window holding one line of text
// (the fonts that any window with text loads first), and against a minimal main window with
// one menu and one status label (the floor of a program with a main window). Each iteration
// starts the program, waits for the X server to report the mapping of a window of that process
// (_NET_WM_PID) and ends the process. Run them with random interleaving, so that the load of
// the machine falls on all alike; scripts/bench.sh does.
//
// Needs an X display (DISPLAY; the script starts Xvfb without a window manager, so the map is
// the program's own) and an installed precinct, given as the installer's launcher gives it:
//   VX_START_PROGRAM   the program file
//   VX_START_ARGUMENT  its argument (the precinct folder's name)
//   VX_START_SLOZKA    its working folder
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Spusteni {
    std::string program, argument, slozka;
};

// One connection to the display, watching the root window for windows being mapped.
class Displej {
public:
    Displej() {
        spojeni_ = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(spojeni_)) return;
        koren_ = xcb_setup_roots_iterator(xcb_get_setup(spojeni_)).data->root;
        const std::uint32_t maska = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(spojeni_, koren_, XCB_CW_EVENT_MASK, &maska);
        const char jmeno[] = "_NET_WM_PID";
        xcb_intern_atom_reply_t* a = xcb_intern_atom_reply(
            spojeni_, xcb_intern_atom(spojeni_, 0, sizeof jmeno - 1, jmeno), nullptr);
        if (a) pid_ = a->atom;
        std::free(a);
        xcb_flush(spojeni_);
        ok_ = pid_ != XCB_ATOM_NONE;
    }
    ~Displej() { xcb_disconnect(spojeni_); }
    bool ok() const { return ok_; }

    // Drops the events that came before.
    void vyprazdni() {
        while (xcb_generic_event_t* u = xcb_poll_for_event(spojeni_)) std::free(u);
    }

    // Waits until a window of the process is mapped; false when the process ended first or
    // nothing was mapped within the time limit.
    bool cekejNaOkno(pid_t proces, std::chrono::seconds limit) {
        const auto konec = std::chrono::steady_clock::now() + limit;
        for (;;) {
            while (xcb_generic_event_t* u = xcb_poll_for_event(spojeni_)) {
                const bool mapovano = (u->response_type & 0x7f) == XCB_MAP_NOTIFY &&
                                      patri(reinterpret_cast<xcb_map_notify_event_t*>(u)->window, proces);
                std::free(u);
                if (mapovano) return true;
            }
            if (xcb_connection_has_error(spojeni_) || ::waitpid(proces, nullptr, WNOHANG) != 0) return false;
            const auto zbyva = std::chrono::duration_cast<std::chrono::milliseconds>(konec -
                                                                                     std::chrono::steady_clock::now());
            if (zbyva.count() <= 0) return false;
            pollfd p{xcb_get_file_descriptor(spojeni_), POLLIN, 0};
            ::poll(&p, 1, static_cast<int>(std::min<long long>(zbyva.count(), 50)));
        }
    }

private:
    bool patri(xcb_window_t okno, pid_t proces) {
        xcb_get_property_reply_t* r = xcb_get_property_reply(
            spojeni_, xcb_get_property(spojeni_, 0, okno, pid_, XCB_ATOM_CARDINAL, 0, 1), nullptr);
        bool ano = false;
        if (r && xcb_get_property_value_length(r) == 4) {
            std::uint32_t hodnota;
            std::memcpy(&hodnota, xcb_get_property_value(r), 4);
            ano = hodnota == static_cast<std::uint32_t>(proces);
        }
        std::free(r);
        return ano;
    }

    xcb_connection_t* spojeni_ = nullptr;
    xcb_window_t koren_ = 0;
    xcb_atom_t pid_ = XCB_ATOM_NONE;
    bool ok_ = false;
};

pid_t spust(const Spusteni& s) {
    const pid_t p = ::fork();
    if (p != 0) return p;
    if (!s.slozka.empty() && ::chdir(s.slozka.c_str()) != 0) ::_exit(126);
    const int nic = ::open("/dev/null", O_RDWR);
    ::dup2(nic, 1);
    ::dup2(nic, 2);
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    std::vector<char*> argv{const_cast<char*>(s.program.c_str())};
    if (!s.argument.empty()) argv.push_back(const_cast<char*>(s.argument.c_str()));
    argv.push_back(nullptr);
    ::execv(s.program.c_str(), argv.data());
    ::_exit(127);
}

void Start(benchmark::State& state, const Spusteni& s) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("chybí displej (DISPLAY); spusťte scripts/bench.sh");
        return;
    }
    if (s.program.empty()) {
        state.SkipWithError("chybí nainstalovaný okrsek (VX_START_PROGRAM); spusťte scripts/bench.sh");
        return;
    }
    Displej d;
    if (!d.ok()) {
        state.SkipWithError("k displeji se nelze připojit");
        return;
    }
    for (auto _ : state) {
        d.vyprazdni();
        const auto od = std::chrono::steady_clock::now();
        const pid_t p = spust(s);
        const bool okno = p > 0 && d.cekejNaOkno(p, std::chrono::seconds(30));
        const auto doba = std::chrono::steady_clock::now() - od;
        if (p > 0) {
            ::kill(p, SIGKILL);
            ::waitpid(p, nullptr, 0);
        }
        if (!okno) {
            state.SkipWithError(("program " + s.program + " neukázal okno").c_str());
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(doba).count());
    }
}

std::string prostredi(const char* jmeno) {
    const char* h = std::getenv(jmeno);
    return h ? h : "";
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    const Spusteni prazdne{VX_PRAZDNE_OKNO, "", ""};
    const Spusteni sTextem{VX_PRAZDNE_OKNO, "--popisek", ""};
    const Spusteni sNabidkou{VX_PRAZDNE_OKNO, "--nabidka", ""};
    const Spusteni program{prostredi("VX_START_PROGRAM"), prostredi("VX_START_ARGUMENT"), prostredi("VX_START_SLOZKA")};
    benchmark::RegisterBenchmark("Start/prazdne_okno", Start, prazdne)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(5);
    benchmark::RegisterBenchmark("Start/okno_s_popiskem", Start, sTextem)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(5);
    benchmark::RegisterBenchmark("Start/okno_s_nabidkou", Start, sNabidkou)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(5);
    benchmark::RegisterBenchmark("Start/VUVidurE", Start, program)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(5);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
