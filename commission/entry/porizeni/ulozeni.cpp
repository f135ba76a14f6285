/*
 * Saves the entry window's data. UlozZaznam tries each of the three writes and rethrows the first
 * failure at the end. UlozZaverecne recomputes the record, writes the entry, runs the checks,
 * recomputes again and stores the result as "O" or "E" by their verdict. VybranoZpet puts Vybrano
 * back to 2 on every exit, including a throw.
 */
#include "ulozeni.h"

#include <exception>

#include "common/hlasovani.h"
#include "common/soubory.h"
#include "common/vysledek.h"

namespace vx::porizeni {

namespace {

// Vybrano returns to 2 however the final save ends.
class VybranoZpet {
public:
    explicit VybranoZpet(TKontext& k) : k_(k) {}
    ~VybranoZpet() { k_.Vybrano = 2; }
    VybranoZpet(const VybranoZpet&) = delete;
    VybranoZpet& operator=(const VybranoZpet&) = delete;

private:
    TKontext& k_;
};

}  // namespace

void UlozVysledekJako(TKontext& k, const KlicBlowfish& klic, char stav) {
    const IdentOkrsku id = identOkrsku(k.Stanice);
    UlozVysledek(k.Adr, k.Stanice, id, stav, k.Vysledek, klic);
    // The new file is written before the file of the other state is removed; if the write throws,
    // the old file stays.
    smazPokudJe(cestaVysledku(k.Adr, k.Stanice, id, stav == 'O' ? 'E' : 'O'));
}

void UlozZaznam(TKontext& k, const KlicBlowfish& klic, const std::vector<std::string>& jmena) {
    // Only the first exception is kept; later ones are dropped after their step has been tried.
    std::exception_ptr prvni;
    const auto zkus = [&](const auto& krok) {
        try {
            krok();
        } catch (...) {
            if (!prvni) prvni = std::current_exception();
        }
    };
    zkus([&] { UlozVysledekJako(k, klic, 'E'); });
    zkus([&] { UlozHlasovani(k.Adr, k.Hlasovani); });
    zkus([&] { UlozSeznamKomise(k.Adr, k.Hlasovani, jmena, k.Komise); });
    if (prvni) std::rethrow_exception(prvni);
}

void UlozPriZmeneStranky(TKontext& k, const KlicBlowfish& klic, const std::vector<std::string>& jmena) {
    UlozZaznam(k, klic, jmena);
    ZapisStav(k.Adr, k.Stanice, "N");
}

bool UlozZaverecne(TKontext& k, const KlicBlowfish& klic, const ZdrojCasu& hodiny, const ZdrojNahody& nahoda,
                   const KrokyUlozeni& kroky) {
    VybranoZpet zpet(k);
    ProcDopoctiT1(k.Vysledek, k.Stanice, hodiny, nahoda);
    if (kroky.prvniStranka) kroky.prvniStranka();
    UlozZaznam(k, klic, kroky.jmena ? kroky.jmena() : std::vector<std::string>{});
    // Vybrano is set for the checks and reset before the last store.
    k.Vybrano = kVybranoKontroly;
    const bool ok = kroky.kontroly();
    ProcDopoctiT1(k.Vysledek, k.Stanice, hodiny, nahoda);
    ZapisStav(k.Adr, k.Stanice, "N");
    k.Vybrano = 2;
    UlozVysledekJako(k, klic, ok ? 'O' : 'E');
    return ok;
}

}  // namespace vx::porizeni
