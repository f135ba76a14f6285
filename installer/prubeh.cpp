/*
 * Runs the installation's steps over one shared Instalace state, ins_, which each step fills in or
 * reads. The constructor wires that state to the environment and sends the installation's messages
 * and progress text to the mode's Obsluha. Steps read values that earlier steps stored in ins_:
 * the kit folder from Zahajeni, the settings from NactiNastaveni and the round from ZvolKolo. A
 * check that fails goes through Zastav, which shows the message and then undoes the preparation.
 * The lookups only pass the stored folders and round on to the lookup functions.
 */
#include "installer/prubeh.h"

#include "installer/maska.h"
#include "installer/shell.h"

namespace vx::instalator {

PrubehInstalace::PrubehInstalace(fs::path programCesta, const Prostredi& prostredi, Obsluha& obsluha)
    : program_(std::move(programCesta)), prostredi_(prostredi), obsluha_(obsluha) {
    // An environment without a clock falls back to the system clock, so NavrhKola always has a
    // date to work from.
    ins_.hodiny = prostredi_.hodiny ? prostredi_.hodiny : SystemoveHodiny();
    ins_.tiskProtokolu = prostredi_.tiskProtokolu;
    ins_.zpravy.zprava = [this](std::string_view text) { obsluha_.Zprava(text); };
    ins_.zpravy.stav = [this](std::string_view text) { obsluha_.Stav(text); };
}

void PrubehInstalace::Loguj(const std::string& radek) {
    // The line goes into the installation's own log first and is shown by the mode only after
    // that.
    ins_.Loguj(radek);
    obsluha_.Logovano(radek);
}

void PrubehInstalace::Zastav(std::string_view zprava) {
    obsluha_.Zprava(zprava);
    // The message is shown before the preparation is taken back, so the user sees why the
    // installation stops even if the clean-up takes a while.
    ZrusPripravu(ins_);
}

// ---- Start ----

void PrubehInstalace::Zahajeni() {
    ins_.slozkaPlochy = SlozkaPlochy();
    ins_.slozkaProgramu = SlozkaProgramu();
    ins_.programInstalatoru = program_;
    ins_.adresarInstalatoru = program_.parent_path();
    Loguj("vw=" + ins_.kodSystemu);
}

bool PrubehInstalace::KontrolaTiskarny() {
    // If the environment has no printer probe, the rule is given false, which means no printer.
    if (const auto m = instalator::KontrolaTiskarny(prostredi_.jeTiskarna && prostredi_.jeTiskarna())) {
        Zastav(*m);
        return false;
    }
    return true;
}

bool PrubehInstalace::VolbaPisma() {
    // If no fixed-pitch test is given, every font is judged not fixed-pitch.
    const auto pismo = ZvolPismo(prostredi_.pevnaSirka ? prostredi_.pevnaSirka
                                                       : [](std::string_view) { return false; });
    if (!pismo) {
        Zastav(kZpravaPismo);
        return false;
    }
    ins_.pismo = *pismo;
    return true;
}

void PrubehInstalace::NactiNastaveni() {
    const fs::path soubor = ZvolSouborNastaveni(ins_.adresarInstalatoru, program_.filename().string(),
                                                [this](std::string_view otazka) { return obsluha_.Otazka(otazka); });
    ins_.nastaveni = NactiNastaveniInstalace(soubor);
}

bool PrubehInstalace::KontrolaSady() {
    if (const auto m = instalator::KontrolaSady(ins_)) {
        Zastav(*m);
        return false;
    }
    return true;
}

bool PrubehInstalace::PredchoziInstalace() {
    const auto predchozi = NajdiInstalaci(ins_.slozkaProgramu);
    // When there is no earlier installation, instalacniAdresar keeps whatever it held before.
    if (!predchozi) return false;
    ins_.instalacniAdresar = *predchozi;
    return true;
}

// ---- Disk and directory ----

bool PrubehInstalace::MaMisto(const NabidkaMist& nabidka) {
    // An offer of no places with room stops the installation.
    if (!nabidka.prazdna()) return true;
    Zastav(kZpravaMaloMista);
    return false;
}

bool PrubehInstalace::OverAdresar(const std::string& adresar) {
    // A wrong folder only shows a message and does not call Zastav. Nothing is undone, so the
    // wizard can give the field back to the user for correction.
    if (!PlatnyInstalacniAdresar(adresar)) {
        obsluha_.Zprava(kZpravaCelaCesta);
        return false;
    }
    if (const auto proc = NelzeInstalovatDo(adresar)) {  // a read-only medium, no right to write
        obsluha_.Zprava(*proc);
        return false;
    }
    return true;
}

// ---- Round ----

std::string PrubehInstalace::NavrhKola() const { return KoloPodleData(Datum(ins_.hodiny())); }

bool PrubehInstalace::ZvolKolo(const std::string& kolo) {
    // A refused round leaves ins_.kolo unchanged.
    if (!PlatneKolo(kolo)) return false;
    ins_.kolo = kolo;
    return true;
}

// ---- Working folder ----

bool PrubehInstalace::PripravPracovniSlozku() { return PripravTemp(ins_); }

// ---- Precinct ----

PredchoziOkrsek PrubehInstalace::NactiPredchoziOkrsek() {
    return NactiCoco(ins_.ProgramovyAdresar(), ins_.nastaveni.demo, ins_.kolo, ins_.slozkaPlochy, ins_.slozkaProgramu);
}

PredchoziOkrsek PrubehInstalace::ZjistiPredchoziOkrsek() const {
    return ZjistiCoco(ins_.ProgramovyAdresar(), ins_.nastaveni.demo);
}

NalezenaObec PrubehInstalace::Obec(std::string_view cisloObce) const {
    return NajdiObecVeSlozce(ins_.PracovniSlozka(), cisloObce);
}

OverenyOkrsek PrubehInstalace::Okrsek(const SeznamHodnot& coco, std::string_view cisloOkrsku) const {
    return OverAUlozOkrsek(ins_.PracovniSlozka(), coco, cisloOkrsku);
}

// ---- Take-over point ----

PredchoziPM PrubehInstalace::NactiPredchoziPM() const { return NactiPM(ins_.ProgramovyAdresar()); }

bool PrubehInstalace::MaBalicekPM() const {
    // The mask is built from the round, so the result depends on ZvolKolo having run first.
    return najdiPrvni(ins_.adresarInstalatoru, MaskaBalickuPM(kPrefix, ins_.kolo)).has_value();
}

NalezenePM PrubehInstalace::PrebiraciMisto(std::string_view stanice) const {
    return NajdiPrebiraciMisto(ins_.adresarInstalatoru, kPrefix, ins_.kolo, ins_.PracovniSlozka(), stanice);
}

// ---- Installation ----

template <class U>
void PrubehInstalace::instaluj(const U& udaje) {
    try {
        instalator::Instaluj(ins_, udaje);
    } catch (...) {
        // The progress label is cleared, and then the same exception is thrown again unchanged.
        obsluha_.Stav("");
        throw;
    }
}

void PrubehInstalace::Instaluj(const UdajeOkrsku& okrsek) { instaluj(okrsek); }
void PrubehInstalace::Instaluj(const UdajePM& pm) { instaluj(pm); }

}  // namespace vx::instalator
