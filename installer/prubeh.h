#pragma once
// The run of one installation, step by step, for the wizard and the unattended mode alike.
// The steps hold the installation's state, say what stops it (the message through the mode's
// Obsluha, what was prepared taken back) and call the installation itself; the mode decides
// when each step runs and where its values come from: the wizard from its fields as the user
// leaves them, the unattended mode from its command line, checking everything before the
// working folder is prepared.
//
// A step that stops the installation has shown its message and returns false (or a lookup
// whose Hlaseni is not ok); the mode then ends the program with status 1, or — the wizard,
// for a value to correct — gives the field back.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "installer/instalace.h"
#include "installer/pravidla.h"
#include "installer/pruvodce.h"
#include "installer/vyhledani.h"

namespace vx::instalator {

namespace fs = std::filesystem;

// What the modes do differently: the wizard shows dialogs, the label "Instaluji..." and the
// log beside its panels; the unattended mode writes messages to standard error and answers
// the question from its command line (or refuses the call).
class Obsluha {
public:
    virtual ~Obsluha() = default;
    // A message: a dialog with OK, or a line of standard error.
    virtual void Zprava(std::string_view text) = 0;
    // A yes/no question (which of two settings files to use).
    virtual bool Otazka(std::string_view otazka) = 0;
    // The progress label ("Instaluji...", empty when done or failed).
    virtual void Stav(std::string_view) {}
    // A line just added to the installation's log.
    virtual void Logovano(std::string_view) {}
};

class PrubehInstalace {
public:
    // The installer at `programCesta` (its folder is the kit folder) in the given environment.
    PrubehInstalace(fs::path programCesta, const Prostredi& prostredi, Obsluha& obsluha);

    Instalace& Stav() { return ins_; }
    const Instalace& Stav() const { return ins_; }

    // Adds a line to the log (setup.log) and shows it where the mode shows the log.
    void Loguj(const std::string& radek);
    // A message of the mode's own (a field's rule, a wrong option).
    void Zprava(std::string_view text) { obsluha_.Zprava(text); }
    // Shows the stop message and takes back what the preparation added.
    void Zastav(std::string_view zprava);

    // ---- Start ----
    // The user's desktop and applications folders, the kit folder, the first log line
    // "vw=<system code>".
    void Zahajeni();
    // A printer must be installed (stop message otherwise).
    bool KontrolaTiskarny();
    // The printer font: the first fixed-pitch one of the two; none: kZpravaPismo.
    bool VolbaPisma();
    // The settings file beside the installer (the question when both kinds lie there) and
    // its content.
    void NactiNastaveni();
    // Whether the kit can be installed from (KontrolaSady), nothing written.
    bool KontrolaSady();
    // An earlier installation's install directory becomes this one's; whether there was one.
    bool PredchoziInstalace();

    // ---- Disk and directory ----
    // The places offered; none with room: kZpravaMaloMista.
    bool MaMisto(const NabidkaMist& nabidka);
    // A folder the user gave: a whole path on a medium that can be written (message otherwise).
    bool OverAdresar(const std::string& adresar);
    void NastavAdresar(const fs::path& adresar) { ins_.instalacniAdresar = adresar; }

    // ---- Round ----
    // The round today's date proposes.
    std::string NavrhKola() const;
    // A round of "1" or "2" is taken; anything else is refused without a message.
    bool ZvolKolo(const std::string& kolo);

    // ---- Working folder ----
    // Makes the install directory and the working folder from the kit (PripravTemp).
    bool PripravPracovniSlozku();

    // ---- Precinct ----
    // What an earlier installation left (removing a demo installation under a full installer).
    PredchoziOkrsek NactiPredchoziOkrsek();
    // The same with nothing removed.
    PredchoziOkrsek ZjistiPredchoziOkrsek() const;
    // The municipality in the working folder's list, and the precinct in its range (saved as
    // "coco.txt" of the working folder).
    NalezenaObec Obec(std::string_view cisloObce) const;
    OverenyOkrsek Okrsek(const SeznamHodnot& coco, std::string_view cisloOkrsku) const;

    // ---- Take-over point ----
    PredchoziPM NactiPredchoziPM() const;
    // Whether the kit holds the package that names the take-over point.
    bool MaBalicekPM() const;
    // The take-over point of the package, looked up in the working folder's list.
    NalezenePM PrebiraciMisto(std::string_view stanice) const;

    // ---- Installation ----
    // Installs (instalace.h); a failure clears the progress label and goes on
    // as ChybaInstalace.
    void Instaluj(const UdajeOkrsku& okrsek);
    void Instaluj(const UdajePM& pm);

private:
    template <class U>
    void instaluj(const U& udaje);

    fs::path program_;
    Prostredi prostredi_;
    Obsluha& obsluha_;
    Instalace ins_;
};

}  // namespace vx::instalator
