#include "installer/odinstalace.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <iostream>

#include "common/chyby_io.h"
#include "installer/obsah_sady.h"
#include "installer/pravidla.h"
#include "installer/shell.h"
#include "common/soubory.h"
#include "common/text1250.h"

namespace vx::instalator {

namespace {

std::string uvozovky(const std::string& s) { return "„" + s + "“"; }

std::string bezKoncovychLomitek(std::string s) {
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
}

std::string sLomitkem(std::string s) {
    if (s.empty() || s.back() != '/') s += '/';
    return s;
}

std::string orez(std::string_view s) {
    std::size_t a = 0, b = s.size();
    while (a < b && (s[a] == ' ' || s[a] == '\t')) ++a;
    while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t')) --b;
    return std::string(s.substr(a, b - a));
}

// The path with every link and "." / ".." resolved as far as it exists; none for a relative
// path or when it cannot be resolved.
std::optional<fs::path> rozres(const std::string& cesta) {
    if (cesta.empty() || cesta.front() != '/') return std::nullopt;
    std::error_code ec;
    fs::path p = fs::weakly_canonical(fs::path(bezKoncovychLomitek(cesta)), ec);
    if (ec) return std::nullopt;
    std::string s = bezKoncovychLomitek(p.string());
    return fs::path(s);
}

// Whether `p` lies strictly below `koren` (both resolved).
bool lziUvnitr(const fs::path& koren, const fs::path& p) {
    const fs::path rel = p.lexically_relative(koren);
    if (rel.empty() || rel == ".") return false;
    return *rel.begin() != "..";
}

// A precinct folder name as the launcher's argument gives it: one plain name.
bool jednoduchyNazev(const std::string& s) {
    if (s.empty() || s == "." || s == "..") return false;
    return s.find('/') == std::string::npos && s.find('\0') == std::string::npos;
}

bool jeSlozkaBezOdkazu(const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(fs::symlink_status(p, ec));
}

// The precinct number a launcher's argument names ("00015" of "00015.01"); empty when the
// argument does not begin with five digits and a dot or its end.
std::string cisloOkrskuArgumentu(const std::string& argument) {
    if (argument.size() < 5 || (argument.size() > 5 && argument[5] != '.')) return {};
    for (std::size_t i = 0; i < 5; ++i)
        if (argument[i] < '0' || argument[i] > '9') return {};
    return argument.substr(0, 5);
}

// Whether an install directory holds nothing but the uninstaller and what it needs to run
// (and temporary files of ours, and the working folder when `iPracovni`): all that an
// uninstallation stopped in its last steps leaves.
bool jenOdinstalator(const fs::path& slozka, bool iPracovni) {
    std::error_code ec;
    bool neco = false;
    for (fs::directory_iterator it(slozka, ec), konec; !ec && it != konec; it.increment(ec)) {
        const std::string jmeno = it->path().filename().string();
        if (jeDocasny(jmeno) || (iPracovni && malymi(jmeno) == malymi(kPracovniSlozka))) continue;
        bool jeho = false;
        for (const auto& s : kSouboryOdinstalatoru) jeho = jeho || malymi(jmeno) == malymi(s);
        if (!jeho) return false;
        neco = true;
    }
    return !ec && neco;
}

// The precinct number at the end of an item name ("… K1 00015" gives 15); none for a
// take-over point.
std::optional<long> cisloOkrskuPolozky(const std::string& nazev) {
    const std::size_t mezera = nazev.rfind(' ');
    if (mezera == std::string::npos) return std::nullopt;
    const std::string c = nazev.substr(mezera + 1);
    if (c.size() != 5 || !std::all_of(c.begin(), c.end(), [](char z) { return z >= '0' && z <= '9'; }))
        return std::nullopt;
    return std::stol(c);
}

}  // namespace

std::string RokOdinstalace(const fs::path& programCesta) {
    const std::string s = programCesta.string();
    if (s.size() < 8) return {};
    return s.substr(s.size() - 8, 4);
}

Odinstalace::Odinstalace(const fs::path& programCesta) : Odinstalace(programCesta, SlozkaPlochy(), SlozkaProgramu()) {}

Odinstalace::Odinstalace(const fs::path& programCesta, fs::path slozkaPlochy, fs::path slozkaProgramu)
    : program_(programCesta),
      rok_(RokOdinstalace(programCesta)),
      plocha_(std::move(slozkaPlochy)),
      programy_(std::move(slozkaProgramu)) {}

fs::path Odinstalace::SlozkaNabidky() const { return najdi(programy_, "Davor" + rok_); }

std::optional<fs::path> Odinstalace::InstalacniAdresar() const {
    const std::string nazev = "Odebrat" + rok_;
    const fs::path odkaz = najdi(SlozkaNabidky(), nazev + ".desktop");
    TShellLinkInfo info;
    try {
        info = CtiOdkaz(odkaz);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    const std::string adresar = info.WorkingDirectory;
    if (adresar.empty() || adresar.front() != '/') return std::nullopt;
    // The launcher must start the uninstaller lying in that directory.
    const fs::path cil(info.PathName);
    if (malymi(cil.filename().string()) != malymi(nazev + ".exe")) return std::nullopt;
    if (bezKoncovychLomitek(cil.parent_path().string()) != bezKoncovychLomitek(adresar)) return std::nullopt;
    return fs::path(sLomitkem(adresar));
}

void Odinstalace::SeznamOdkazu() {
    polozky_.clear();
    for (const std::string& soubor : OdkazyVeSlozce(SlozkaNabidky())) {
        // PridejOdkaz: a hyphen after the first character; the name without ".lnk".
        const std::size_t pomlcka = soubor.find('-');
        if (pomlcka == std::string::npos || pomlcka == 0) continue;
        polozky_.push_back({soubor.substr(0, soubor.size() - 4), false});
    }
}

void Odinstalace::Zaskrtni(std::size_t index, bool zaskrtnout) {
    if (index < polozky_.size()) polozky_[index].zaskrtnuta = zaskrtnout;
}

void Odinstalace::OdebratVse(bool zaskrtnout) {
    for (auto& p : polozky_) p.zaskrtnuta = zaskrtnout;
}

bool Odinstalace::ZaskrtniOkrsek(long cislo) {
    bool nalezen = false;
    for (auto& p : polozky_)
        if (cisloOkrskuPolozky(p.nazev) == cislo) {
            p.zaskrtnuta = true;
            nalezen = true;
        }
    return nalezen;
}

bool Odinstalace::ZaskrtniPolozku(std::string_view nazev) {
    bool nalezena = false;
    for (auto& p : polozky_)
        if (p.nazev == nazev) {
            p.zaskrtnuta = true;
            nalezena = true;
        }
    return nalezena;
}

bool Odinstalace::NecoZaskrtnuto() const {
    return std::any_of(polozky_.begin(), polozky_.end(), [](const PolozkaOdinstalace& p) { return p.zaskrtnuta; });
}

VysledekOdebrani Odinstalace::OdeberZaskrtnute(const HlaseniOdinstalace& hlaseni) {
    VysledekOdebrani v;
    auto hlas = [&](DruhHlaseni d, const std::string& text) {
        if (hlaseni) hlaseni(d, text);
    };
    const fs::path nabidka = SlozkaNabidky();
    std::optional<fs::path> instalace = InstalacniAdresar();
    std::optional<fs::path> koren;
    if (instalace) koren = rozres(instalace->string());
    const std::string odkazOdebrat = "Odebrat" + rok_ + ".lnk";
    if (polozky_.empty()) {
        // Nothing listed. An uninstallation stopped after its last item is finished now: the
        // install directory its launcher names holds nothing but the working folder and the
        // uninstaller, or (stopped later still, the launcher gone) the uninstaller's own
        // folder holds nothing but the uninstaller.
        const fs::path vlastni = program_.parent_path();
        if (!koren && !rok_.empty() && jenOdinstalator(vlastni, false)) {
            instalace = fs::path(sLomitkem(vlastni.string()));
            koren = rozres(instalace->string());
        }
        if (!koren || !jeSlozkaBezOdkazu(*koren) || !jenOdinstalator(*koren, true)) {
            v.stav = StavOdebrani::PrazdnySeznam;
            return v;
        }
        dokonci(*instalace, *koren, nabidka, hlas);
        v.stav = StavOdebrani::Dokonceno;
        return v;
    }

    bool zastaveno = false;
    for (const auto& polozka : polozky_) {
        if (!polozka.zaskrtnuta || zastaveno) continue;
        const fs::path odkaz = najdi(nabidka, polozka.nazev + ".desktop");
        TShellLinkInfo info;
        try {
            info = CtiOdkaz(odkaz);
        } catch (const std::exception& e) {
            hlas(DruhHlaseni::Chyba, e.what());
            v.preskocene.push_back(polozka.nazev);
            v.chyba = true;
            zastaveno = true;
            continue;
        }
        auto preskoc = [&](const std::string& duvod) {
            hlas(DruhHlaseni::Varovani, "Položka " + uvozovky(polozka.nazev) + " nebyla odebrána: " + duvod);
            v.preskocene.push_back(polozka.nazev);
            v.chyba = true;
        };
        if (!koren) {
            preskoc("chybí nebo je poškozen zástupce odinstalace " + uvozovky(odkazOdebrat) + " ve složce " +
                    uvozovky(nabidka.string()) + ", a proto není známo, kam byl program instalován.");
            continue;
        }
        const std::optional<fs::path> pracovni = rozres(info.WorkingDirectory);
        if (!pracovni || !lziUvnitr(*koren, *pracovni)) {
            preskoc("jejího zástupce pracovní adresář " + uvozovky(info.WorkingDirectory) +
                    " neleží v instalačním adresáři " + uvozovky(sLomitkem(koren->string())) + ".");
            continue;
        }
        const std::string argument = orez(info.Arguments);
        if (argument.empty()) {
            // A take-over point: its program directory goes whole.
            SmazAdresar(*pracovni);
        } else {
            if (!jednoduchyNazev(argument)) {
                preskoc("její zástupce uvádí neplatnou složku okrsku " + uvozovky(argument) + ".");
                continue;
            }
            const fs::path data = najdi(*pracovni, "Data");
            if (jeSlozkaBezOdkazu(data)) {
                // The folder of the argument (one whose name would end in a dot is kept
                // without it), and every other folder of the same precinct: one an earlier
                // version named differently, one a later installation moved aside.
                std::string bezTecky = argument;
                while (!bezTecky.empty() && bezTecky.back() == '.') bezTecky.pop_back();
                for (const std::string& nazev : {argument, bezTecky}) {
                    if (!jednoduchyNazev(nazev)) continue;
                    if (existuje(data, nazev)) SmazAdresar(najdi(data, nazev));
                }
                for (const fs::path& slozka : SlozkyOkrsku(data, cisloOkrskuArgumentu(argument), true))
                    SmazAdresar(slozka);
            }
            // Only an empty "Data" can be removed: then no other precinct is left. A program
            // directory without it (its removal was stopped half way) has none either.
            if (!jeSlozkaBezOdkazu(data) || smazPrazdnouSlozku(data)) SmazAdresar(*pracovni);
        }
        SmazOdkaz(najdi(plocha_, polozka.nazev + ".desktop"));
        SmazOdkaz(najdi(nabidka, polozka.nazev + ".desktop"));
        v.odebrane.push_back(polozka.nazev);
    }

    SeznamOdkazu();
    if (!polozky_.empty() || zastaveno) {
        v.stav = StavOdebrani::Zbyva;
        return v;
    }

    // Nothing is left: the working folder, the start-menu folder and the uninstaller itself.
    if (!koren) {
        hlas(DruhHlaseni::Chyba, "Odinstalaci nelze dokončit: chybí nebo je poškozen zástupce odinstalace " +
                                     uvozovky(odkazOdebrat) + " ve složce " + uvozovky(nabidka.string()) + ".");
        v.chyba = true;
        v.stav = StavOdebrani::Zbyva;
        return v;
    }
    dokonci(*instalace, *koren, nabidka, hlas);
    v.stav = StavOdebrani::Dokonceno;
    return v;
}

void Odinstalace::dokonci(const fs::path& instalace, const fs::path& koren, const fs::path& nabidka,
                          const std::function<void(DruhHlaseni, const std::string&)>& hlas) const {
    // The working folder, temporary files of ours, the start-menu folder with the uninstaller's
    // launcher, then what the uninstaller needs to run and its own file at the very end: an
    // uninstallation stopped anywhere here is finished by running the uninstaller again.
    const fs::path temp = najdi(koren, "temp");
    if (jeSlozkaBezOdkazu(temp)) SmazAdresar(temp);
    uklidDocasne(koren);
    SmazAdresar(nabidka);
    for (const std::string_view soubor : kSouboryOdinstalatoru) {
        const std::string jmeno = soubor == kOdinstalator ? "Odebrat" + rok_ + ".EXE" : std::string(soubor);
        if (existuje(koren, jmeno)) SmazAdresar(najdi(koren, jmeno));
    }

    std::error_code ec;
    const bool jeSlozka = jeSlozkaBezOdkazu(koren);
    const bool prazdna = jeSlozka && fs::is_empty(koren, ec) && !ec;
    if (!jeSlozka || (prazdna && smazPrazdnouSlozku(koren))) {
        hlas(DruhHlaseni::Informace, std::string(kUplnaOdinstalace));
    } else {
        hlas(DruhHlaseni::Informace, std::string(kOdeberteAdresar) + sLomitkem(instalace.string()));
    }
}

// ---- Command line ----

namespace {

const char* const kNapoveda =
    "Použití: Odebrat2023.EXE [volby]\n"
    "\n"
    "Odebere nainstalované okrsky a přebírací místa bez okna. Vypsány a odebírány jsou\n"
    "položky nabídky Davor (stejné, jaké ukazuje okno odinstalace).\n"
    "\n"
    "Volby:\n"
    "  --seznam            vypíše nainstalované položky, každou na jeden řádek, a skončí\n"
    "  --okrsek ČÍSLO      odebere okrsek daného čísla (ve všech kolech); lze opakovat\n"
    "  --polozka NÁZEV     odebere položku daného názvu, např. \"Prezident-Pořízení K1 00015\";\n"
    "                      lze opakovat\n"
    "  --vse               odebere všechny položky\n"
    "  --help, -h          vypíše tuto nápovědu\n"
    "\n"
    "Po odebrání poslední položky se smaže pracovní složka temp, nabídka Davor a soubor\n"
    "odinstalace; prázdný instalační adresář se odstraní.\n"
    "Hlášení se vypisují na standardní chybový výstup.\n"
    "Návratový kód: 0 úspěch, 1 něco nebylo odebráno nebo není nainstalováno, 2 chybné volby.\n";

std::optional<long> cisloZTextu(const std::string& s) {
    if (s.empty() || s.size() > 5 || !std::all_of(s.begin(), s.end(), [](char z) { return z >= '0' && z <= '9'; }))
        return std::nullopt;
    return std::stol(s);
}

}  // namespace

int HlavniOdinstalace(const fs::path& programCesta, const std::vector<std::string>& argumenty) {
    bool seznam = false, vse = false;
    std::vector<long> okrsky;
    std::vector<std::string> okrskyText;
    std::vector<std::string> nazvy;
    for (std::size_t i = 0; i < argumenty.size(); ++i) {
        const std::string& a = argumenty[i];
        auto hodnota = [&](std::string& kam) {
            if (i + 1 >= argumenty.size()) {
                std::cerr << "Volba " << a << " vyžaduje hodnotu.\n"
                          << "Nápovědu vypíše volba --help.\n";
                return false;
            }
            kam = argumenty[++i];
            return true;
        };
        if (a == "--help" || a == "-h") {
            std::cout << kNapoveda;
            return 0;
        } else if (a == "--seznam") {
            seznam = true;
        } else if (a == "--vse") {
            vse = true;
        } else if (a == "--okrsek") {
            std::string h;
            if (!hodnota(h)) return 2;
            const auto c = cisloZTextu(h);
            if (!c || *c == 0) {
                std::cerr << "Číslo okrsku " << uvozovky(h) << " není platné (1 až 99999).\n";
                return 2;
            }
            okrsky.push_back(*c);
            okrskyText.push_back(h);
        } else if (a == "--polozka") {
            std::string h;
            if (!hodnota(h)) return 2;
            nazvy.push_back(h);
        } else {
            std::cerr << "Neznámá volba " << uvozovky(a) << ".\n"
                      << "Nápovědu vypíše volba --help.\n";
            return 2;
        }
    }
    if (!seznam && !vse && okrsky.empty() && nazvy.empty()) {
        std::cerr << "Není zadáno, co odebrat: použijte --okrsek, --polozka nebo --vse (nápověda: --help).\n";
        return 2;
    }

    Odinstalace o(programCesta);
    o.SeznamOdkazu();
    if (seznam) {
        for (const auto& p : o.Polozky()) std::cout << p.nazev << '\n';
        if (!vse && okrsky.empty() && nazvy.empty()) return 0;
    }
    if (o.Polozky().empty()) {
        // Nothing is installed, or an uninstallation was stopped after its last item: that
        // one is finished now.
        std::vector<std::string> hlaseni;
        o.OdeberZaskrtnute([&](DruhHlaseni, const std::string& text) { hlaseni.push_back(text); });
        for (const auto& h : hlaseni) std::cerr << h << '\n';
    }

    int kod = 0;
    for (std::size_t i = 0; i < okrsky.size(); ++i)
        if (!o.ZaskrtniOkrsek(okrsky[i])) {
            std::cerr << "Okrsek " << okrskyText[i] << " není nainstalován.\n";
            kod = 1;
        }
    for (const auto& n : nazvy)
        if (!o.ZaskrtniPolozku(n)) {
            std::cerr << "Položka " << uvozovky(n) << " není nainstalována.\n";
            kod = 1;
        }
    if (vse) o.OdebratVse(true);

    if (!o.NecoZaskrtnuto()) return kod;  // nothing installed (--vse), or nothing of what was asked

    std::vector<std::string> hlaseni;
    const VysledekOdebrani v = o.OdeberZaskrtnute(
        [&](DruhHlaseni, const std::string& text) { hlaseni.push_back(text); });
    for (const auto& n : v.odebrane) std::cerr << "Odebráno: " << n << '\n';
    for (const auto& h : hlaseni) std::cerr << h << '\n';
    if (v.chyba) kod = 1;
    return kod;
}

}  // namespace vx::instalator
