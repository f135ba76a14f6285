#pragma once
// A precinct for the benchmarks of the windows: the made-up installation of the commission
// program with the national code lists copied over its own, the station record moved to the
// last municipality of the national list (the lookups read the files to their end), section I
// and six members present filled in.
#include <filesystem>
#include <string>

#include "bench/celostatni.h"
#include "common/hlasovani.h"
#include "common/stanice.h"
#include "common/tests/pomocne_testu.h"
#include "tests/podpora/instalace_ukazky.h"

namespace vx::bench {

class CelostatniOkrsek {
    test::DocasnaSlozka docasna_;  // removed with the object

public:
    CelostatniOkrsek() {
        namespace fs = std::filesystem;
        argument = ukazka::vytvor(slozka, fs::path(VX_SOURCE_DIR) / "data" / "KLICE.INI");
        const fs::path okrsek = slozka / "data" / argument;
        const auto& c = celostatni().slozka();
        for (const char* f : {"OKRSKY.RCD", "VXRVOK.RCD", "RZVO.RCD"})
            fs::copy_file(c / f, slozka / f, fs::copy_options::overwrite_existing);
        for (const char* f : {"OKRSKY.RCD", "KANDIDAT.RCD"})
            fs::copy_file(c / f, okrsek / f, fs::copy_options::overwrite_existing);
        adr = {slozka, okrsek, okrsek};
        stanice = NactiStanici(adr);
        stanice.Obec = kodObce(kObci - 1);
        ZapisStanici(okrsek / "STANICE.RCD", stanice);
        THlasovani h;
        h.ClenuOVKC = "9";
        h.ClenuOVKP = "7";
        h.Zapisovat = "Karel Čermák";
        h.PoverPred = "Jana Dvořáková";
        UlozHlasovani(adr, h);
        UlozKomisi(adr, {"A. Bílá", "B. Černý", "C. Dvořák", "D. Fialová", "E. Horák", "F. Jelínek"});
    }
    CelostatniOkrsek(const CelostatniOkrsek&) = delete;
    CelostatniOkrsek& operator=(const CelostatniOkrsek&) = delete;

    std::filesystem::path slozka = docasna_.cesta();  // the program folder
    std::string argument;                             // the precinct folder's name, as the launcher passes it
    Adresare adr;
    TStanice stanice;
};

}  // namespace vx::bench
