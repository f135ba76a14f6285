// vxukazka SLOZKA [--zvlastni] [--kolo 2]: writes a demonstration installation of the
// commission program into SLOZKA and prints the precinct argument of its launcher.
#include <cstring>
#include <iostream>

#include "ukazka.h"

int main(int argc, char** argv) {
    if (argc < 2 || std::strcmp(argv[1], "--help") == 0) {
        std::cerr << "použití: vxukazka SLOZKA [--zvlastni] [--kolo 1|2] [--klice KLICE.INI]\n";
        return 2;
    }
    vx::ukazka::Volby v;
    std::filesystem::path klice = VX_KLICE_INI;
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--zvlastni") == 0) v.zvlastni = true;
        else if (std::strcmp(argv[i], "--kolo") == 0 && i + 1 < argc) v.kolo = argv[++i];
        else if (std::strcmp(argv[i], "--klice") == 0 && i + 1 < argc) klice = argv[++i];
    }
    try {
        std::cout << vx::ukazka::vytvor(argv[1], klice, v) << "\n";
    } catch (const std::exception& e) {
        std::cerr << "vxukazka: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
