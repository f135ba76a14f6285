/*
 * Writes a precinct's entry to its files in three separate steps: the result record, the voting
 * record and the list of commission members. UlozPriZmeneStranky then adds the station state.
 * Every step is tried even when an earlier one threw; the first exception is kept and rethrown at
 * the end. An optional PametUlozeni remembers what was last written, so a later call skips a file
 * whose content is unchanged and which is still on disk. The memory is updated only after a write
 * succeeds, so a file that failed is tried again next time.
 */
#include "commission/okrsek/ulozeni.h"

#include <exception>

#include "common/hlasovani.h"
#include "common/soubory.h"
#include "common/vysledek.h"
#include "commission/okrsek/nacteni.h"

namespace vx {

void UlozVysledekJako(TZaznamyOkrsku& k, const KlicBlowfish& klic, char stav) {
    UlozJedinyVysledek(k.Adr, k.Stanice, identOkrsku(k.Stanice), stav, k.Vysledek, klic);
}

void UlozZaznam(TZaznamyOkrsku& k, const KlicBlowfish& klic, const std::vector<std::string>& jmena,
                PametUlozeni* pamet) {
    std::exception_ptr prvni;
    const auto zkus = [&](const auto& krok) {
        try {
            krok();
        } catch (...) {
            if (!prvni) prvni = std::current_exception();
        }
    };
    zkus([&] {
        std::string radek;
        try {
            radek = radekVysledku(k.Vysledek);
        } catch (const ChybaRadku&) {
            // UlozVysledek reports it with the file's name
        }
        // The result is skipped only when its line equals the one last written, the "E" file
        // exists and no "O" file stands beside it. An empty line, left by a ChybaRadku, always
        // goes on to UlozVysledekJako.
        if (pamet && !radek.empty() && pamet->radekE == radek && jeVysledek(k, 'E') && !jeVysledek(k, 'O')) return;
        UlozVysledekJako(k, klic, 'E');
        if (pamet) pamet->radekE = radek;
    });
    zkus([&] {
        if (pamet && pamet->hlasovani == k.Hlasovani && existuje(k.Adr.data, kSouborHlasovani)) return;
        UlozHlasovani(k.Adr, k.Hlasovani);
        if (pamet) pamet->hlasovani = k.Hlasovani;
    });
    zkus([&] {
        const int n = PritomnychClenu(k.Hlasovani);
        if (n == 0) return;  // nothing is written for fewer than two members
        // For n members present, the first n - 1 names are kept, padded with empty strings when
        // fewer are given: 3 present and one name give that name and one empty string.
        std::vector<std::string> zapsana(static_cast<std::size_t>(n - 1));
        for (std::size_t i = 0; i < zapsana.size() && i < jmena.size(); ++i) zapsana[i] = jmena[i];
        if (pamet && pamet->jmena == zapsana && existuje(k.Adr.data, kSouborKomise)) return;
        UlozSeznamKomise(k.Adr, k.Hlasovani, jmena, k.Komise);
        if (pamet) pamet->jmena = std::move(zapsana);
    });
    if (prvni) std::rethrow_exception(prvni);
}

void UlozPriZmeneStranky(TZaznamyOkrsku& k, const KlicBlowfish& klic, const std::vector<std::string>& jmena,
                         PametUlozeni* pamet) {
    UlozZaznam(k, klic, jmena, pamet);
    // The state write is skipped only when this memory already wrote it and the record in memory
    // still says Porizeno. It comes after UlozZaznam, so a failed file leaves the state unwritten.
    if (pamet && pamet->stavN && k.Stanice.Stav == StavStanice::Porizeno) return;
    ZapisStav(k.Adr, k.Stanice, StavStanice::Porizeno);
    if (pamet) pamet->stavN = true;
}

}  // namespace vx
