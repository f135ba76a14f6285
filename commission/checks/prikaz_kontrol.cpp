/*
 * Runs the main window's check pass over the saved result files, and the "&Kontroly" command that
 * stores its outcome. PrikazKontrol stops at once when neither result file exists. Otherwise it
 * calls Kontroly, which loads the record and runs ProvedKontroly, then the caller's hook, then the
 * recompute. It stores the record under the letter the run's JsouChyby flag selects.
 */
#include "commission/checks/prikaz_kontrol.h"

#include <system_error>

#include "common/hlasovani.h"
#include "common/vysledek.h"

namespace vx {

namespace {

bool souborJe(const fs::path& p) {
    std::error_code ec;
    // The error_code overload does not throw; on failure the status reports not found, so exists()
    // gives false. A dangling link still counts as present.
    return fs::exists(fs::symlink_status(p, ec));
}

}  // namespace

bool Kontroly(TZaznamyOkrsku& k, DuvodKontrol duvod, const KlicBlowfish& klic) {
    // Emptied first, so that when neither file exists no values of an earlier load stay in the
    // record.
    VymazVysledek(k.Vysledek);
    const IdentOkrsku id = identOkrsku(k.Stanice);
    // The "O" file takes precedence; when both exist, the "E" file is ignored.
    const char stav = souborJe(cestaVysledku(k.Adr, k.Stanice, id, 'O')) ? 'O' : 'E';
    NactiVysledek(k.Adr, k.Stanice, id, stav, k.Vysledek, klic);
    k.Hlasovani = NactiHlasovani(k.Adr);
    NactiSeznamKomise(k.Adr, k.Hlasovani, k.Komise);
    ProvedKontroly(k, duvod);
    // The state is written whether or not errors were found.
    ZapisStav(k.Adr, k.Stanice, StavStanice::Porizeno);
    return !k.JsouChyby;
}

VysledekPrikazuKontrol PrikazKontrol(TZaznamyOkrsku& k, const KlicBlowfish& klic, const ZdrojCasu& hodiny,
                                     const ZdrojNahody& nahoda, const std::function<void()>& poKontrolach) {
    const IdentOkrsku id = identOkrsku(k.Stanice);
    const fs::path souborE = cestaVysledku(k.Adr, k.Stanice, id, 'E');
    const fs::path souborO = cestaVysledku(k.Adr, k.Stanice, id, 'O');
    if (!souborJe(souborE) && !souborJe(souborO)) return VysledekPrikazuKontrol::DataNejsouPorizena;

    Kontroly(k, DuvodKontrol::Kontroly, klic);
    if (poKontrolach) poKontrolach();
    // The recompute runs after the checks and the hook, so both see the derived fields as they
    // were loaded.
    ProcDopoctiT1(k.Vysledek, k.Stanice, hodiny, nahoda);
    UlozJedinyVysledek(k.Adr, k.Stanice, id, k.JsouChyby ? 'E' : 'O', k.Vysledek, klic);
    return k.JsouChyby ? VysledekPrikazuKontrol::SChybami : VysledekPrikazuKontrol::BezChyb;
}

}  // namespace vx
