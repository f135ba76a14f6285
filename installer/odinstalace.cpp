#include "odinstalace.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <iostream>
#include <set>

#include "chyby_io.h"
#include "obsah_sady.h"
#include "shell.h"
#include "soubory.h"
#include "text1250.h"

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

}  // namespace

std::string RokOdinstalace(const fs::path& programCesta) {
    const std::string s = programCesta.string();
    if (s.size() < 8) return {};
    return s.substr(s.size() - 8, 4);
}

Odinstalace::Odinstalace(const fs::path& programCesta)
    : Odinstalace(programCesta, SlozkaPlochy(), SlozkaProgramu()) {}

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

VysledekOdebrani Odinstalace::BOdebratClick(const HlaseniOdinstalace& hlaseni) {
    VysledekOdebrani v;
    auto hlas = [&](DruhHlaseni d, const std::string& text) {
        if (hlaseni) hlaseni(d, text);
    };
    if (polozky_.empty()) {
        v.stav = StavOdebrani::PrazdnySeznam;
        return v;
    }

    const fs::path nabidka = SlozkaNabidky();
    const std::optional<fs::path> instalace = InstalacniAdresar();
    std::optional<fs::path> koren;
    if (instalace) koren = rozres(instalace->string());
    const std::string odkazOdebrat = "Odebrat" + rok_ + ".lnk";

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
            preskoc("chybí nebo je poškozen zástupce odinstalace " + uvozovky(odkazOdebrat) +
                    " ve složce " + uvozovky(nabidka.string()) + ", a proto není známo, kam byl program instalován.");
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
                // The folder of the argument; one whose name would end in a dot is kept without it.
                std::string bezTecky = argument;
                while (!bezTecky.empty() && bezTecky.back() == '.') bezTecky.pop_back();
                for (const std::string& nazev : {argument, bezTecky}) {
                    if (!jednoduchyNazev(nazev)) continue;
                    if (existuje(data, nazev)) SmazAdresar(najdi(data, nazev));
                }
                // Only an empty "Data" can be removed: then no other precinct is left.
                if (::rmdir(data.c_str()) == 0) SmazAdresar(*pracovni);
            }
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
    const fs::path temp = najdi(*koren, "temp");
    if (jeSlozkaBezOdkazu(temp)) SmazAdresar(temp);
    SmazAdresar(nabidka);
    const fs::path exe = najdi(*koren, "Odebrat" + rok_ + ".EXE");
    std::error_code ec;
    if (!fs::is_directory(fs::symlink_status(exe, ec))) fs::remove(exe, ec);
    // Last, with the uninstaller: the libraries, plugins and fonts it brought beside itself.
    const fs::path knihovny = najdi(*koren, kSlozkaKnihoven);
    if (jeSlozkaBezOdkazu(knihovny)) SmazAdresar(knihovny);
    const fs::path qtConf = najdi(*koren, kQtConf);
    if (!fs::is_directory(fs::symlink_status(qtConf, ec))) fs::remove(qtConf, ec);

    const std::string adresar = sLomitkem(instalace->string());
    ec.clear();
    const bool jeSlozka = jeSlozkaBezOdkazu(*koren);
    const bool prazdna = jeSlozka && fs::is_empty(*koren, ec) && !ec;
    if (!jeSlozka || (prazdna && ::rmdir(koren->c_str()) == 0)) {
        hlas(DruhHlaseni::Informace, std::string(kUplnaOdinstalace));
    } else {
        hlas(DruhHlaseni::Informace, std::string(kOdeberteAdresar) + adresar);
    }
    v.stav = StavOdebrani::Dokonceno;
    return v;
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
                std::cerr << "Volba " << a << " vyžaduje hodnotu.\n" << "Nápovědu vypíše volba --help.\n";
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
            std::cerr << "Neznámá volba " << uvozovky(a) << ".\n" << "Nápovědu vypíše volba --help.\n";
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

    int kod = 0;
    std::set<std::string> vybrane;
    for (std::size_t i = 0; i < okrsky.size(); ++i) {
        bool nalezen = false;
        for (const auto& p : o.Polozky())
            if (cisloOkrskuPolozky(p.nazev) == okrsky[i]) {
                vybrane.insert(p.nazev);
                nalezen = true;
            }
        if (!nalezen) {
            std::cerr << "Okrsek " << okrskyText[i] << " není nainstalován.\n";
            kod = 1;
        }
    }
    for (const auto& n : nazvy) {
        const bool nalezen = std::any_of(o.Polozky().begin(), o.Polozky().end(),
                                         [&](const PolozkaOdinstalace& p) { return p.nazev == n; });
        if (nalezen)
            vybrane.insert(n);
        else {
            std::cerr << "Položka " << uvozovky(n) << " není nainstalována.\n";
            kod = 1;
        }
    }
    if (vse) o.OdebratVse(true);
    for (std::size_t i = 0; i < o.Polozky().size(); ++i)
        if (vybrane.count(o.Polozky()[i].nazev)) o.Zaskrtni(i, true);

    const bool nicVybrano = std::none_of(o.Polozky().begin(), o.Polozky().end(),
                                         [](const PolozkaOdinstalace& p) { return p.zaskrtnuta; });
    if (nicVybrano) return kod;  // nothing installed (--vse), or nothing of what was asked

    std::vector<std::string> hlaseni;
    const VysledekOdebrani v =
        o.BOdebratClick([&](DruhHlaseni, const std::string& text) { hlaseni.push_back(text); });
    for (const auto& n : v.odebrane) std::cerr << "Odebráno: " << n << '\n';
    for (const auto& h : hlaseni) std::cerr << h << '\n';
    if (v.chyba) kod = 1;
    return kod;
}

}  // namespace vx::instalator
