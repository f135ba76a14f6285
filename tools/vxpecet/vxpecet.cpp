/*
 * A command-line tool that opens, seals or checks sealed files, and turns the outcome into an exit
 * code. `spust` parses the arguments into `Volby`, then runs exactly one of the commands
 * `vysledek`, `otevri` or `zapecet`. Each command loads a Blowfish key from the key file and works
 * on the file in memory. A `ChybneVolani` becomes exit code 3, and any other `std::exception`
 * becomes code 2. Only `vysledek` can return 1, when its checks find that the file was altered.
 */
#include "tools/vxpecet/vxpecet.h"

#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>

#include "common/chyby_io.h"
#include "common/nastaveni.h"
#include "common/otisk.h"
#include "common/soubory.h"
#include "common/vysledek.h"
#include "common/zapecet.h"

namespace vx::pecet {

namespace {

// The parsed command line: the first word that is not an option is the command, and every later
// one is a file name.
struct Volby {
    std::string prikaz;
    std::vector<std::string> soubory;
    std::optional<std::string> klic;
    std::optional<fs::path> nastaveni;
    bool napoveda = false;
};

// A separate type so that `spust` can tell a wrong command line (code 3) apart from every other
// failure (code 2).
class ChybneVolani : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One pass, and options may appear anywhere; a repeated option overwrites the earlier value.
// Example: `{"zapecet","-","out","--klic","KlicSeznamu"}` gives command "zapecet", files
// `{"-","out"}` and klic "KlicSeznamu".
Volby rozeberVolby(const std::vector<std::string>& argumenty) {
    Volby v;
    for (std::size_t i = 0; i < argumenty.size(); ++i) {
        const std::string& a = argumenty[i];
        // Advances `i` past the value so that the value is not read again as a word; an option
        // given as the last argument has no value and throws.
        auto hodnota = [&](std::string_view volba) {
            if (i + 1 >= argumenty.size()) throw ChybneVolani("volba " + std::string(volba) + " potřebuje hodnotu");
            return argumenty[++i];
        };
        if (a == "--help" || a == "-h" || a == "--napoveda")
            v.napoveda = true;
        else if (a == "--klic")
            v.klic = hodnota(a);
        else if (a.starts_with("--klic="))
            v.klic = a.substr(7);
        else if (a == "--nastaveni")
            v.nastaveni = fs::path(hodnota(a));
        else if (a.starts_with("--nastaveni="))
            v.nastaveni = fs::path(a.substr(12));
        else if (a.size() > 1 && a.front() == '-' && a != "-")
            throw ChybneVolani("neznámá volba " + a);
        else if (v.prikaz.empty())
            v.prikaz = a;
        else
            v.soubory.push_back(a);
    }
    return v;
}

// KLICE.INI: given by option, else beside the program, else in the current folder.
fs::path najdiNastaveni(const Volby& v, const fs::path& programovySoubor) {
    // A path given as an option is returned as it is, without checking that it exists.
    if (v.nastaveni) return *v.nastaveni;
    // The folder part is empty when the program path has no folder, and that case skips straight
    // to the current folder.
    const fs::path uProgramu = programovySoubor.parent_path();
    if (!uProgramu.empty() && existuje(uProgramu, kSouborKlicu)) return souborKlicu(uProgramu);
    if (existuje(fs::current_path(), kSouborKlicu)) return souborKlicu(fs::current_path());
    throw ChybaNastaveni(uProgramu / std::string(kSouborKlicu),
                         "soubor s klíči nebyl nalezen vedle programu ani v aktuální složce; uveďte jej volbou "
                         "--nastaveni SOUBOR.");
}

// Uses `Klic::Vysledku` unless `--klic` is given. The name is checked before the key file is
// searched, so a bad name gives code 3 even when there is no key file.
KlicBlowfish klic(const Volby& v, const fs::path& programovySoubor) {
    Klic k = Klic::Vysledku;
    if (v.klic) {
        const auto nalezeny = klicPodleNazvu(*v.klic);
        if (!nalezeny)
            throw ChybneVolani("neznámý klíč „" + *v.klic +
                               "“ (možnosti: KlicVysledku, KlicSeznamu, KlicCiselnikuOkrsku, KlicCiselnikuPM)");
        k = *nalezeny;
    }
    return nactiKlic(najdiNastaveni(v, programovySoubor), k);
}

// Reinterprets the bytes as characters without copying them, so the vector must outlive every use
// of the view.
std::string_view jakoText(const std::vector<std::uint8_t>& b) {
    return {reinterpret_cast<const char*>(b.data()), b.size()};
}

// Strips only spaces, not tabs. Example: "  ab  " gives z=2 and last=3, so a length of 2 and the
// result "ab"; an all-space string gives an empty one.
std::string orizni(std::string_view s) {
    const auto z = s.find_first_not_of(' ');
    if (z == std::string_view::npos) return {};
    return std::string(s.substr(z, s.find_last_not_of(' ') - z + 1));
}

// Opens the file, parses its first line and prints every field. It then compares the file name and
// the recomputed checks with the stored values and returns `kPozmeneny` if any of them differ.
int prikazVysledek(const Volby& v, std::ostream& out, const fs::path& programovySoubor) {
    if (v.soubory.size() != 1) throw ChybneVolani("příkaz vysledek potřebuje právě jeden soubor");
    const fs::path soubor = v.soubory[0];
    const KlicBlowfish k = klic(v, programovySoubor);
    const auto zapecetene = nactiSoubor(soubor);
    const auto obsah = otevri(jakoText(zapecetene), k, soubor);
    const std::string radek = prvniRadek(obsah);
    TVysledek vysledek;
    // A line that cannot be parsed is reported again as a `ChybaPeceti` that names the file.
    try {
        vysledek = ctiRadekVysledku(radek);
    } catch (const ChybaRadku& e) {
        throw ChybaPeceti(soubor, std::string(e.what()) + " – soubor je poškozený nebo to není soubor výsledku");
    }

    // Stays empty only if every check passes, and that decides between the two return codes.
    std::vector<std::string> nalezy;  // what makes the file altered
    out << "Soubor výsledku: " << soubor.string() << "\n";
    // The fingerprint is taken over the sealed bytes as read from disk, not over the opened
    // content.
    out << "Otisk souboru: " << kratkyOtisk(zapecetene) << " (stejný ukazuje komise po exportu)\n";
    // Checking the name is optional: a name that does not parse skips the name comparisons but not
    // the content checks.
    if (const auto nazev = rozeberNazevVysledku(soubor.filename().string())) {
        out << "Název souboru: "
            << (nazev->stav == 'O' ? "„O“ (uloženo bez blokujících chyb)" : "„E“ (uloženo s chybami)") << ", kolo "
            << (nazev->kolo == 'R' ? "1" : "2") << ", obec " << nazev->obec << ", okrsek " << nazev->okrsek << "\n";
        if (cisloNebo0(nazev->obec) != vysledek.Obec || nazev->okrsek != vysledek.Okrsek)
            nalezy.push_back("obec nebo okrsek v názvu souboru nesouhlasí s obsahem");
        // Compares two booleans, so 'R' must go with round 1 and any other letter with any other
        // round.
        if ((nazev->kolo == 'R') != (vysledek.Kolo == 1)) nalezy.push_back("kolo v názvu souboru nesouhlasí s obsahem");
    } else {
        out << "Název souboru nemá tvar názvu souboru výsledku (např. OR529303.00002); obsah se ověřuje i tak.\n";
    }

    out << "\nPole záznamu:\n";
    for (const PoleVysledku& p : polaVysledku()) {
        const std::string_view t = textPole(radek, p);
        std::ostringstream misto;
        // The range is inclusive: pozice 5 and sirka 3 print "[5-7]".
        misto << "[" << p.pozice << "-" << (p.pozice + p.sirka - 1) << "]";
        // Pads the label to 11 columns: "[5-7]" has 5 characters and gets 6 spaces, while a label
        // of 11 or more still gets one space.
        out << "  " << misto.str() << std::string(misto.str().size() < 11 ? 11 - misto.str().size() : 1, ' ') << p.popis
            << " (" << p.nazev << "): ";
        if (p.druh == DruhPole::Text)
            out << "„" << orizni(t) << "“";
        else
            out << orizni(t);
        out << "\n";
    }

    out << "\nOvěření:\n";
    for (const OvereniPole& o : overVysledek(vysledek)) {
        out << "  " << o.popis << ": uloženo " << o.ulozeno << ", spočteno " << o.spocteno << " – "
            << (o.shoda ? "souhlasí" : "NESOUHLASÍ") << "\n";
        // Each failed check adds its own line to the final list.
        if (!o.shoda) nalezy.push_back(std::string(o.popis) + " nesouhlasí");
    }
    out << "\n";
    if (nalezy.empty()) {
        out << "Výsledek: soubor je neporušený.\n";
        return kNeporuseny;
    }
    out << "Výsledek: SOUBOR BYL POZMĚNĚN:\n";
    for (const auto& n : nalezy) out << "  - " << n << "\n";
    return kPozmeneny;
}

int prikazOtevri(const Volby& v, std::ostream& out, const fs::path& programovySoubor) {
    if (v.soubory.size() != 1) throw ChybneVolani("příkaz otevri potřebuje právě jeden soubor");
    const fs::path soubor = v.soubory[0];
    const KlicBlowfish k = klic(v, programovySoubor);
    const auto obsah = otevri(jakoText(nactiSoubor(soubor)), k, soubor);
    // Writes the opened bytes unchanged, so binary content passes through without any text
    // conversion.
    out.write(reinterpret_cast<const char*>(obsah.data()), static_cast<std::streamsize>(obsah.size()));
    out.flush();
    return kNeporuseny;
}

int prikazZapecet(const Volby& v, std::istream& in, const fs::path& programovySoubor) {
    if (v.soubory.size() != 2) throw ChybneVolani("příkaz zapecet potřebuje vstupní a výstupní soubor");
    const KlicBlowfish k = klic(v, programovySoubor);
    std::vector<std::uint8_t> obsah;
    // Reads standard input to its end; only `bad()` counts as an error, because reaching the end
    // sets eof and fail, which is expected here.
    if (v.soubory[0] == "-") {
        obsah.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (in.bad()) throw ChybaIO("-", "standardní vstup nelze číst");
    } else {
        obsah = nactiSoubor(v.soubory[0]);
    }
    const std::string text = zapecet(obsah, k);
    // The output name is used as it is: "-" means standard input only on the input side.
    zapisBezpecne(v.soubory[1], text);
    return kNeporuseny;
}

}  // namespace

std::string napoveda() {
    return "vxpecet – otevření, zapečetění a ověření zapečetěných souborů volebních programů\n"
           "\n"
           "Použití:\n"
           "  vxpecet vysledek SOUBOR          vypíše všechna pole souboru výsledku „E…“ nebo „O…“,\n"
           "                                   znovu spočte kontrolní čísla, kontrolní součet a pečeť\n"
           "                                   a řekne, zda je soubor neporušený; vypíše i otisk souboru\n"
           "                                   (prvních 16 číslic SHA-256), který komise vidí po exportu\n"
           "  vxpecet otevri SOUBOR            vypíše otevřený obsah zapečetěného souboru na standardní výstup\n"
           "  vxpecet zapecet VSTUP VYSTUP     zapečetí soubor VSTUP (nebo „-“ pro standardní vstup) do VYSTUP\n"
           "\n"
           "Volby:\n"
           "  --klic NAZEV        který klíč použít: KlicVysledku (výchozí), KlicSeznamu,\n"
           "                      KlicCiselnikuOkrsku, KlicCiselnikuPM\n"
           "  --nastaveni SOUBOR  soubor s klíči; bez volby se hledá KLICE.INI vedle programu,\n"
           "                      potom v aktuální složce\n"
           "  --help              tato nápověda\n"
           "\n"
           "Návratový kód: 0 soubor je neporušený (nebo příkaz proběhl), 1 soubor je čitelný, ale byl\n"
           "pozměněn, 2 soubor nelze přečíst (poškozený, jiný klíč, chybí klíče), 3 chybné volání.\n"
           "Program nevytváří žádné pomocné soubory.\n";
}

int spust(const std::vector<std::string>& argumenty, std::istream& vstup, std::ostream& vystup, std::ostream& chyby,
          const fs::path& programovySoubor) {
    try {
        // Options are parsed before help is checked, so `--help` together with an unknown option
        // still fails with code 3.
        const Volby v = rozeberVolby(argumenty);
        if (v.napoveda) {
            vystup << napoveda();
            return kNeporuseny;
        }
        if (v.prikaz == "vysledek") return prikazVysledek(v, vystup, programovySoubor);
        if (v.prikaz == "otevri") return prikazOtevri(v, vystup, programovySoubor);
        if (v.prikaz == "zapecet") return prikazZapecet(v, vstup, programovySoubor);
        // Reached both when no command was given and when the command is unknown; the message
        // tells the two cases apart.
        throw ChybneVolani(v.prikaz.empty() ? "chybí příkaz" : "neznámý příkaz „" + v.prikaz + "“");
    } catch (const ChybneVolani& e) {
        chyby << "vxpecet: " << e.what() << "\nPodrobnosti: vxpecet --help\n";
        return kChybneVolani;
    } catch (const std::exception& e) {
        chyby << "vxpecet: " << e.what() << "\n";
        return kNecitelny;
    }
}

}  // namespace vx::pecet
