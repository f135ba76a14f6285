// vx_pad_instalace: an unattended installation (as ZOdozav without a display runs it) in a
// process of its own, so that the crash test can kill it at any write step (VX_PAD,
// common/pady.h) and run it again.
//
//   vx_pad_instalace SADA/ZOdozav VOLBY…    the installer's options (ZOdozav --help)
//
// The machine is made up: a printer is installed, "Courier New" is the fixed-pitch font,
// the clock stands at 13 January 2023, 21:15:03, no protocol is printed. Home, desktop and
// menu folders come from the environment (HOME, XDG_*). Exit status as ZOdozav's.
#include <ctime>
#include <iostream>
#include <string>
#include <vector>

#include "installer/zodozav/nehlidana.h"

int main(int argc, char** argv) {
    using namespace vx::instalator;
    if (argc < 2) {
        std::cerr << "použití: vx_pad_instalace SADA/ZOdozav VOLBY…\n";
        return 2;
    }
    Prostredi p;
    p.jeTiskarna = [] { return true; };
    p.pevnaSirka = [](std::string_view rodina) { return rodina == "Courier New"; };
    p.hodiny = [] {
        std::tm t{};
        t.tm_year = 2023 - 1900;
        t.tm_mon = 0;
        t.tm_mday = 13;
        t.tm_hour = 21;
        t.tm_min = 15;
        t.tm_sec = 3;
        return t;
    };
    p.vstup = &std::cin;
    return HlavniInstalace(argv[1], std::vector<std::string>(argv + 2, argv + argc), std::cout, std::cerr, p);
}
