// gencis [--celostatni] [--jedine-pm] [--semeno N] SLOZKA
// Writes synthetic code lists of the election into SLOZKA: by default the small set that
// also serves as the demo code lists, with --celostatni the national set.
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>

#include "installer/syntetika.h"

int main(int argc, char** argv) {
    vx::instalator::Nastaveni n = vx::instalator::MalaSada();
    std::string slozka;
    bool semeno = false;
    std::uint64_t hodnotaSemene = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--celostatni") {
            const bool jedine = n.jedinePM;
            n = vx::instalator::CelostatniSada();
            n.jedinePM = jedine;
        } else if (a == "--jedine-pm") {
            n.jedinePM = true;
        } else if (a == "--semeno" && i + 1 < argc) {
            semeno = true;
            hodnotaSemene = std::strtoull(argv[++i], nullptr, 10);
        } else if (!a.empty() && a[0] != '-' && slozka.empty()) {
            slozka = a;
        } else {
            slozka.clear();
            break;
        }
    }
    if (semeno) n.semeno = hodnotaSemene;
    if (slozka.empty()) {
        std::cerr << "Použití: gencis [--celostatni] [--jedine-pm] [--semeno N] SLOZKA\n";
        return 2;
    }
    try {
        const auto p = vx::instalator::Generuj(slozka, n);
        std::cout << "Číselníky zapsány do " << slozka << ": okresů " << p.okresu << ", obcí " << p.obci << ", okrsků "
                  << p.okrsku << " (z toho zvláštních " << p.zvlastnich << "), přebíracích míst " << p.pm << ", chyb "
                  << p.chyb << "\n";
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    return 0;
}
