/*
 * Implements the precinct session. The loaders fill the shared record set k_ from the folders. The
 * check run and the two command paths (the check command and the final save) recompute the result
 * and store it as an 'O' or 'E' file. The export preparation then reads those files and the flags
 * of the last check run. poKontrolach is the one place that turns k_.JsouChyby into the outcome
 * flags and tells the listener. The entry's saves use the key that NactiVstup read, or read it
 * again when NactiVstup has not run.
 */
#include "commission/okrsek/relace.h"

#include <optional>

#include "common/ciselniky.h"
#include "common/soubory.h"
#include "common/vysledek.h"
#include "commission/okrsek/nacteni.h"

namespace vx {

// Picks one of two pairs of days by round. Precincts 83 to 96 of municipality 999997 get a pair
// one day earlier than every other precinct; for example, Okrsek 90 there in round 2 gets the
// earlier round-2 pair, and Okrsek 97 gets the usual one.
std::string dnyVoleb(const TStanice& s) {
    const int kolo = s.Kolo == KoloVoleb::Druhe ? 2 : 1;  // a round the program does not know counts as 1
    const bool dopredu = s.Obec == "999997" && s.Okrsek >= 83 && s.Okrsek <= 96;
    if (dopredu) return kolo == 1 ? "12.01. - 13.01.2023" : "26.01. - 27.01.2023";
    return kolo == 1 ? "13.01. - 14.01.2023" : "27.01. - 28.01.2023";
}

void TOkrsek::NactiStanici() { k_.Stanice = vx::NactiStanici(k_.Adr); }

void TOkrsek::NactiCiselnikChyb() { k_.CiselnikChyb = TCisChyb::Nacti(k_.Adr.program); }

void TOkrsek::NactiKandidaty() { vx::NactiKandidaty(k_.Adr, k_.Kandidati); }

// Only the two check flags and the protocol are reset, so a new run starts with nothing checked
// and no errors listed from before.
void TOkrsek::Zacni() {
    kontrolyOK_ = false;
    exportOK_ = false;
    k_.ProtokolChyb.Clear();
}

UmisteniOkrsku TOkrsek::Umisteni() const {
    UmisteniOkrsku u{k_.Adr, k_.Stanice, identOkrsku(k_.Stanice)};
    cestaVysledku(u.Adr, u.Stanice, u.Id, 'E');  // a station record naming no precinct throws here
    return u;
}

std::filesystem::path TOkrsek::SouborVysledku(char stav) const {
    return cestaVysledku(k_.Adr, k_.Stanice, identOkrsku(k_.Stanice), stav);
}

bool TOkrsek::JeVysledek(char stav) const {
    std::error_code ec;
    // The error_code overload returns false instead of throwing, so a path that cannot be examined
    // counts as no file.
    return std::filesystem::exists(SouborVysledku(stav), ec);
}

KlicBlowfish TOkrsek::KlicVysledku() const { return nactiKlic(souborKlicu(k_.Adr.program), Klic::Vysledku); }

void TOkrsek::poKontrolach(DuvodKontrol duvod) {
    // Export is allowed exactly when the run found no errors, and both flags always take the same
    // value here.
    dataOK_ = true;
    kontrolyOK_ = !k_.JsouChyby;
    exportOK_ = kontrolyOK_;
    if (posluchac_) posluchac_->Zkontrolovano(duvod);
}

bool TOkrsek::Zkontroluj(DuvodKontrol duvod) {
    // Kontroly works on k_ and fills the protocol; poKontrolach then derives the flags from
    // k_.JsouChyby, and the result is the flag it set.
    dataOK_ = true;
    Kontroly(k_, duvod, KlicVysledku());
    poKontrolach(duvod);
    return kontrolyOK_;
}

VysledekPrikazuKontrol TOkrsek::PrikazKontrol() {
    // The lambda routes the flag update and the listener call through poKontrolach, the same way
    // Zkontroluj does; vx::PrikazKontrol decides whether and when it runs.
    const auto v = vx::PrikazKontrol(k_, KlicVysledku(), Hodiny, Nahoda,
                                     [this] { poKontrolach(DuvodKontrol::Kontroly); });
    if (v == VysledekPrikazuKontrol::DataNejsouPorizena) dataOK_ = false;
    return v;
}

void TOkrsek::NactiVstup() {
    // The key is cached so the page-change saves and the final save encrypt with the key the entry
    // was read with, even if the settings change in between.
    klicVstupu_ = KlicVysledku();
    vx::NactiVstup(k_, *klicVstupu_);
}

// Until NactiVstup has run, each call reads the key from the settings again.
KlicBlowfish TOkrsek::klicVstupu() const { return klicVstupu_ ? *klicVstupu_ : KlicVysledku(); }

void TOkrsek::UlozPriZmeneStranky(const std::vector<std::string>& jmena, vx::PametUlozeni* pamet) {
    vx::UlozPriZmeneStranky(k_, klicVstupu(), jmena, pamet);
}

bool TOkrsek::UlozZaverecne(const KrokyUlozeni& kroky, vx::PametUlozeni* pamet) {
    const KlicBlowfish klic = klicVstupu();
    // The record is recomputed before it is written so the stored entry carries current check
    // values. It is recomputed again after the check run, which works on k_, before the result
    // file is stored.
    ProcDopoctiT1(k_.Vysledek, k_.Stanice, Hodiny, Nahoda);
    // Both steps are optional: a missing page callback is skipped, and missing names mean an empty
    // member list.
    if (kroky.prvniStranka) kroky.prvniStranka();
    vx::UlozZaznam(k_, klic, kroky.jmena ? kroky.jmena() : std::vector<std::string>{}, pamet);
    const bool ok = Zkontroluj(DuvodKontrol::Kontroly);
    ProcDopoctiT1(k_.Vysledek, k_.Stanice, Hodiny, Nahoda);
    // The state 'Porizeno' is written whatever the check outcome; only the letter of the result
    // file depends on it.
    ZapisStav(k_.Adr, k_.Stanice, StavStanice::Porizeno);
    vx::UlozVysledekJako(k_, klic, ok ? 'O' : 'E');
    return ok;
}

PripravaExportu TOkrsek::PripravExport(DuvodExportu duvod) {
    // The order matters. An 'E' file wins even when an 'O' file exists too, and both failures
    // clear dataOK_, so an earlier check run cannot let the export pass.
    if (JeVysledek('E')) {
        dataOK_ = false;
        return PripravaExportu::ChybyVDatech;
    }
    if (!JeVysledek('O')) {
        dataOK_ = false;
        return PripravaExportu::DataNejsouPorizena;
    }
    // Only the export command runs the checks here. After the final save, the flags from that
    // save's run are used. With no run since start, dataOK_ is still false and the answer is
    // BezKontrol.
    if (duvod == DuvodExportu::Prikaz) Zkontroluj(DuvodKontrol::Export);
    if (!dataOK_) return PripravaExportu::BezKontrol;
    // Zacni and poKontrolach always set both flags together, so this refuses whenever the last run
    // found errors.
    if (!kontrolyOK_ && !exportOK_) return PripravaExportu::NelzeExportovat;
    return PripravaExportu::Povolen;
}

void TOkrsek::ZapisExportovano() { ZapisStav(k_.Adr, k_.Stanice, StavStanice::Exportovano); }

// 'O' is tried first, so when both files exist only the 'O' file is offered.
std::filesystem::path TOkrsek::SouborKeZruseni() const {
    std::error_code ec;
    for (const char stav : {'O', 'E'}) {
        const auto soubor = SouborVysledku(stav);
        if (std::filesystem::exists(soubor, ec)) return soubor;
    }
    return {};
}

}  // namespace vx
