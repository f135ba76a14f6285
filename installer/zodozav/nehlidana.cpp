#include "installer/zodozav/nehlidana.h"

#include <fstream>
#include <iostream>
#include <optional>

#include "common/chyby_io.h"
#include "installer/maska.h"
#include "installer/odinstalace.h"
#include "installer/prubeh.h"
#include "installer/pruvodce.h"
#include "installer/shell.h"
#include "common/soubory.h"
#include "common/text1250.h"
#include "installer/vyhledani.h"

namespace vx::instalator {

namespace {

class ChybneVolani : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A stop of the wizard: its message has been written, the program ends with status 1.
struct Konec {};

struct Volby {
    std::optional<std::string> adresar, kolo, obec, okrsek, stanice, instaluje, souborHesla, odpovedOkrsek;
    bool hesloZeVstupu = false;
    std::optional<bool> castecna;
    bool napoveda = false;
};

Volby rozeberVolby(const std::vector<std::string>& a) {
    Volby v;
    for (std::size_t i = 0; i < a.size(); ++i) {
        std::string nazev = a[i];
        std::optional<std::string> vlozena;
        if (const auto r = nazev.find('='); nazev.starts_with("--") && r != std::string::npos) {
            vlozena = nazev.substr(r + 1);
            nazev.resize(r);
        }
        auto hodnota = [&]() -> std::string {
            if (vlozena) return *vlozena;
            if (i + 1 >= a.size()) throw ChybneVolani("volba " + nazev + " potřebuje hodnotu");
            return a[++i];
        };
        if (nazev == "--help" || nazev == "-h" || nazev == "--napoveda")
            v.napoveda = true;
        else if (nazev == "--adresar")
            v.adresar = hodnota();
        else if (nazev == "--kolo")
            v.kolo = hodnota();
        else if (nazev == "--obec")
            v.obec = hodnota();
        else if (nazev == "--okrsek")
            v.okrsek = hodnota();
        else if (nazev == "--stanice")
            v.stanice = hodnota();
        else if (nazev == "--instaluje")
            v.instaluje = hodnota();
        else if (nazev == "--heslo-ze-vstupu")
            v.hesloZeVstupu = true;
        else if (nazev == "--heslo-ze-souboru")
            v.souborHesla = hodnota();
        else if (nazev == "--castecna")
            v.castecna = true;
        else if (nazev == "--uplna")
            v.castecna = false;
        else if (nazev == "--nastaveni-okrsku")
            v.odpovedOkrsek = hodnota();
        else if (nazev == "--heslo")
            throw ChybneVolani(
                "heslo se na příkazovém řádku nezadává (viděli by je ostatní uživatelé počítače); "
                "použijte --heslo-ze-vstupu nebo --heslo-ze-souboru SOUBOR");
        else
            throw ChybneVolani("neznámá volba " + a[i]);
    }
    if (v.odpovedOkrsek && *v.odpovedOkrsek != "ano" && *v.odpovedOkrsek != "ne")
        throw ChybneVolani("volba --nastaveni-okrsku má hodnotu ano nebo ne");
    return v;
}

std::string bezKoncuRadku(std::string s) {
    while (!s.empty() && (s.back() == '\r' || s.back() == '\n')) s.pop_back();
    return s;
}

// The password and its repetition: the first line, and the second one when there is one.
std::pair<std::string, std::string> nactiHeslo(const Volby& v, std::istream* vstup) {
    std::string heslo, opakovani;
    bool druhy = false;
    if (v.souborHesla) {
        std::ifstream f(*v.souborHesla, std::ios::binary);
        if (!f) throw ChybaIO(*v.souborHesla, "soubor s heslem nelze otevřít");
        std::getline(f, heslo);
        druhy = static_cast<bool>(std::getline(f, opakovani));
    } else if (v.hesloZeVstupu && vstup) {
        std::getline(*vstup, heslo);
        druhy = static_cast<bool>(std::getline(*vstup, opakovani));
    } else {
        throw ChybneVolani(
            "úplná instalace přebíracího místa potřebuje heslo správce: --heslo-ze-vstupu nebo "
            "--heslo-ze-souboru SOUBOR");
    }
    heslo = bezKoncuRadku(heslo);
    opakovani = druhy ? bezKoncuRadku(opakovani) : heslo;
    return {heslo, opakovani};
}

// Paths given on the command line, with Czech errors instead of the library's.
fs::path absolutni(const fs::path& p) {
    std::error_code ec;
    fs::path a = fs::absolute(p, ec);
    if (ec) throw ChybaIO(p, "cestu nelze doplnit na úplnou (" + popisChyby(ec.value()) + ")");
    return a;
}

fs::path kanonicka(const fs::path& p) {
    std::error_code ec;
    fs::path k = fs::weakly_canonical(p, ec);
    if (ec) throw ChybaIO(p, "cestu nelze vyhodnotit (" + popisChyby(ec.value()) + ")");
    return k;
}

std::string sLomitkem(const fs::path& p) {
    std::string s = p.string();
    if (s.empty() || s.back() != '/') s += '/';
    return s;
}

// The unattended side of the installation: messages to standard error, the question of the
// two settings files answered by --nastaveni-okrsku (without it the call is wrong).
class ObsluhaPrikazu : public Obsluha {
public:
    ObsluhaPrikazu(std::ostream& chyby, const std::optional<std::string>& odpovedOkrsek)
        : chyby_(chyby), odpoved_(odpovedOkrsek) {}
    void Zprava(std::string_view text) override { chyby_ << text << "\n"; }
    bool Otazka(std::string_view) override {
        if (!odpoved_)
            throw ChybneVolani("vedle instalátoru leží dva soubory nastavení; na otázku „" +
                               std::string(kOtazkaOkrsek) + "“ odpovězte volbou --nastaveni-okrsku ano|ne");
        return *odpoved_ == "ano";
    }

private:
    std::ostream& chyby_;
    const std::optional<std::string>& odpoved_;
};

// A stop after its message; after the working folder was prepared, what it added is taken back.
[[noreturn]] void zastav(PrubehInstalace& prubeh, std::string_view zprava) {
    prubeh.Zastav(zprava);
    throw Konec{};
}

// A step that stopped has shown its message.
void dal(bool pokracovat) {
    if (!pokracovat) throw Konec{};
}

// A precinct: the municipality and the precinct from the options (or what an earlier
// installation or the demo kit gives), checked against the kit's list before anything is
// written.
int instalujOkrsek(PrubehInstalace& prubeh, const Volby& v) {
    const Instalace& ins = prubeh.Stav();
    auto konec = [&](std::string_view t) { zastav(prubeh, t); };
    const PredchoziOkrsek pred = prubeh.ZjistiPredchoziOkrsek();
    if (!pred.hlaseni.ok()) konec(pred.hlaseni.zprava);

    std::string obec = v.obec ? *v.obec : pred.nalezena ? pred.obec : ins.nastaveni.jeDemo() ? "999999" : "";
    if (obec.empty()) throw ChybneVolani("chybí číslo obce (--obec)");
    if (!JenCislice(obec, 6)) konec(kZpravaChybneCisloObce);
    std::string okrsek = v.okrsek ? *v.okrsek : ins.nastaveni.jeDemo() && obec == "999999" ? "999" : "";
    if (okrsek.empty()) throw ChybneVolani("chybí číslo okrsku (--okrsek)");
    if (!JenCislice(okrsek, 5)) konec(kZpravaChybneCisloOkrsku);
    // The municipality and its precinct range in the kit's list, when the kit delivers it
    // beside the archive (as packages do).
    const auto obce = CiselnikSady(ins, kSouborObciXml);
    std::optional<NalezenaObec> obecSady;
    if (obce) {
        obecSady = NajdiObec(*obce, obec);
        if (!obecSady->hlaseni.ok()) konec(obecSady->hlaseni.zprava);
        const OverenyOkrsek ok = OverOkrsek(obecSady->coco, okrsek);
        if (!ok.hlaseni.ok()) konec(ok.hlaseni.zprava);
    }

    prubeh.NactiPredchoziOkrsek();
    dal(prubeh.PripravPracovniSlozku());  // the install directory comes with it
    // A package is unpacked into the working folder last, so the list there is the one just
    // read from it: the national list is neither read nor searched a second time.
    const bool zBalicku = obce && malymi(obce->soubor.extension().string()) == ".kxml";
    NalezenaObec o = zBalicku ? *obecSady : prubeh.Obec(obec);
    if (!o.hlaseni.ok()) konec(o.hlaseni.zprava);
    const OverenyOkrsek ok = prubeh.Okrsek(o.coco, okrsek);
    if (!ok.hlaseni.ok()) konec(ok.hlaseni.zprava);

    prubeh.Instaluj(UdajeOkrsku{obec, o.nazevObce, ok.okrsek});
    return 0;
}

// A take-over point: the station, the administrator's password and who installs, from the
// options; over an earlier installation of it, the partial installation as it proposes.
int instalujPM(PrubehInstalace& prubeh, const Volby& v, const Prostredi& prostredi) {
    auto konec = [&](std::string_view t) { zastav(prubeh, t); };
    const PredchoziPM pred = prubeh.NactiPredchoziPM();
    UdajePM u;
    if (pred.nalezena) {
        u.stanice = pred.stanice;
        u.cisloPM = pred.cisloPM;
        u.nazevPM = pred.nazevPM;
        u.obecPM = pred.obec;
        u.okres = pred.okres;
        u.castecna = v.castecna.value_or(pred.dokoncena);
    } else if (v.castecna.value_or(false)) {
        konec("Částečnou instalaci lze provést jen nad dřívější instalací přebíracího místa");
    }
    if (!pred.nalezena) {
        if (!v.stanice) throw ChybneVolani("chybí číslo stanice (--stanice)");
        const auto stanice = CisloStanice(*v.stanice);
        if (!stanice) konec("Chybně zadané číslo stanice (1 až 99)");
        u.stanice = *stanice;
        if (!prubeh.MaBalicekPM()) konec(kZpravaNenalezenKxml);
    }
    if (!u.castecna) {
        auto [heslo, opakovani] = nactiHeslo(v, prostredi.vstup);
        heslo = Velkymi(heslo);
        opakovani = Velkymi(opakovani);
        if (!PlatneHeslo(heslo)) konec("Heslo správce musí mít 7 až 15 znaků");
        if (!ShodneOpakovaniHesla(heslo, opakovani)) konec("Opakování hesla se neshoduje s heslem");
        u.heslo = heslo;
    }
    if (!v.instaluje) throw ChybneVolani("chybí jméno toho, kdo instaluje (--instaluje)");
    if (!PlatneJmenoInstalujiciho(*v.instaluje)) konec("Jméno toho, kdo instaluje, musí mít 3 až 15 znaků");
    u.instaluje = *v.instaluje;

    dal(prubeh.PripravPracovniSlozku());  // the install directory comes with it
    if (!pred.nalezena) {
        const NalezenePM n = prubeh.PrebiraciMisto(u.stanice);
        if (!n.hlaseni.ok()) konec(n.hlaseni.zprava);
        u.cisloPM = n.cisloPM;
        if (n.nalezeno) {
            u.nazevPM = n.nazevPM;
            u.obecPM = n.obecPM;
            u.okres = n.okres;
        }
    }
    prubeh.Instaluj(u);
    return 0;
}

// The start, the disk and directory, the round and the kit as the wizard takes them, then the
// precinct or the take-over point.
int instaluj(const fs::path& programCesta, const Volby& v, std::ostream& chyby, const Prostredi& prostredi) {
    ObsluhaPrikazu obsluha(chyby, v.odpovedOkrsek);
    PrubehInstalace prubeh(programCesta, prostredi, obsluha);
    const Instalace& ins = prubeh.Stav();
    auto konec = [&](std::string_view t) { zastav(prubeh, t); };

    prubeh.Zahajeni();
    dal(prubeh.KontrolaTiskarny());
    dal(prubeh.VolbaPisma());
    prubeh.NactiNastaveni();

    // Everything the command line says is checked against the settings, the kit and its code
    // lists before anything is written; only then are the folders made.

    // Disk and directory: an earlier installation decides; otherwise the option or the
    // first place with room.
    if (v.adresar && v.adresar->empty()) throw ChybneVolani("volba --adresar potřebuje cestu ke složce");
    if (prubeh.PredchoziInstalace()) {
        const fs::path predchozi = ins.instalacniAdresar;
        if (v.adresar && kanonicka(absolutni(*v.adresar)) != kanonicka(predchozi))
            konec("Na tomto počítači je již instalace v adresáři " + sLomitkem(predchozi) +
                  "; další okrsky se instalují tam (jinam až po odebrání všech instalací)");
    } else if (v.adresar) {
        const fs::path adresar = absolutni(*v.adresar);
        if (const auto proc = NelzeInstalovatDo(adresar)) konec(*proc);
        prubeh.NastavAdresar(adresar);
    } else {
        const NabidkaMist nabidka = NabidniMista(PevneDiskySMistem(kMistaProInstalaci));
        dal(prubeh.MaMisto(nabidka));
        prubeh.NastavAdresar(AdresarNaMiste(nabidka.mista.front().misto));  // as the wizard offers it
    }

    // Round.
    if (!prubeh.ZvolKolo(v.kolo ? *v.kolo : prubeh.NavrhKola())) throw ChybneVolani("kolo je 1 nebo 2");

    // The kit: settings, archive, the files of "Registry".
    dal(prubeh.KontrolaSady());

    return ins.prebiraciMisto() ? instalujPM(prubeh, v, prostredi) : instalujOkrsek(prubeh, v);
}

}  // namespace

std::string NapovedaInstalace() {
    return "ZOdozav – instalace programu pro okrskovou volební komisi nebo pro přebírací místo\n"
           "\n"
           "Bez oken (pro přípravu mnoha počítačů):\n"
           "  ZOdozav --obec ČÍSLO --okrsek ČÍSLO [--adresar SLOŽKA] [--kolo 1|2]\n"
           "  ZOdozav --stanice ČÍSLO --instaluje JMÉNO --heslo-ze-vstupu [--adresar SLOŽKA] [--kolo 1|2]\n"
           "\n"
           "Instalační archiv, balíčky číselníků, soubor nastavení ZODOZAV.INI a klíče KLICE.INI\n"
           "leží ve složce instalátoru. Druh instalace (okrsek, přebírací místo) určuje nastavení.\n"
           "\n"
           "Volby:\n"
           "  --adresar SLOŽKA        instalační adresář (jinak adresář dřívější instalace, nebo\n"
           "                          složka Davor na prvním disku s místem, obvykle v domovské složce)\n"
           "  --kolo 1|2              kolo volby (jinak podle dnešního data: po 15. 1. 2023 druhé)\n"
           "  --obec ČÍSLO            číslo obce (u dřívější instalace se předvyplní její obec;\n"
           "                          demoverze: 999999)\n"
           "  --okrsek ČÍSLO          číslo okrsku (demoverze: 999)\n"
           "  --stanice ČÍSLO         číslo stanice přebíracího místa (1 až 99)\n"
           "  --instaluje JMÉNO       kdo instaluje (3 až 15 znaků)\n"
           "  --heslo-ze-vstupu       heslo správce (SPRAVCE) z prvního řádku standardního vstupu,\n"
           "                          případné opakování z druhého řádku\n"
           "  --heslo-ze-souboru SOUBOR  totéž ze souboru\n"
           "  --castecna | --uplna    nad dřívější instalací přebíracího místa: částečná (výchozí\n"
           "                          nad dokončenou instalací; jen program a MD5Prog) nebo úplná\n"
           "                          přeinstalace (výchozí nad nedokončenou)\n"
           "  --nastaveni-okrsku ano|ne  odpověď na otázku „Okrsek“, když vedle instalátoru leží\n"
           "                          ZODOZAVO.INI i ZODOZAV.INI\n"
           "  --help                  tato nápověda\n"
           "\n"
           "Heslo se na příkazovém řádku nikdy nezadává.\n"
           "Zprávy jdou na standardní chybový výstup. Návratový kód: 0 po „Konec instalace“,\n"
           "1 při zastavení instalace, 2 při chybném volání.\n"
           "\n"
           "Kopie instalátoru Odebrat2023.EXE v instalačním adresáři instalace odebírá\n"
           "(Odebrat2023.EXE --help).\n";
}

int HlavniInstalace(const fs::path& programCesta, const std::vector<std::string>& argumenty, std::ostream& vystup,
                    std::ostream& chyby, const Prostredi& prostredi) {
    if (JeOdinstalator(programCesta.filename().string())) return HlavniOdinstalace(programCesta, argumenty);
    try {
        const Volby v = rozeberVolby(argumenty);
        if (v.napoveda) {
            vystup << NapovedaInstalace();
            return 0;
        }
        return instaluj(programCesta, v, chyby, prostredi);
    } catch (const ChybneVolani& e) {
        chyby << "ZOdozav: " << e.what() << "\n(ZOdozav --help vypíše nápovědu)\n";
        return 2;
    } catch (const Konec&) {
        return 1;
    } catch (const fs::filesystem_error& e) {
        // The library's own text is English; the path and the cause are told in Czech.
        chyby << ChybaIO(e.path1(), popisChyby(e.code().value())).what() << "\n";
        return 1;
    } catch (const std::exception& e) {
        chyby << e.what() << "\n";
        return 1;
    }
}

}  // namespace vx::instalator
