#pragma once
// Installation kits and a made-up user for the tests: the desktop, the applications folder
// and the home folder all point into a temporary folder, so no real desktop is touched.
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/tests/pomocne_testu.h"
#include "installer/instalace.h"
#include "installer/obsah_sady.h"
#include "installer/sada.h"

namespace vx::test {

namespace fs = std::filesystem;

// Sets an environment variable for the scope of the object.
class Promenna {
public:
    Promenna(const char* nazev, const std::string& hodnota) : nazev_(nazev) {
        if (const char* p = std::getenv(nazev)) puvodni_ = p;
        ::setenv(nazev, hodnota.c_str(), 1);
    }
    ~Promenna() {
        if (puvodni_)
            ::setenv(nazev_, puvodni_->c_str(), 1);
        else
            ::unsetenv(nazev_);
    }
    Promenna(const Promenna&) = delete;
    Promenna& operator=(const Promenna&) = delete;

private:
    const char* nazev_;
    std::optional<std::string> puvodni_;
};

// A user whose home, desktop and applications folder lie in a temporary folder.
struct Uzivatel {
    DocasnaSlozka slozka;
    Promenna home{"HOME", (slozka / "domov").string()};
    Promenna config{"XDG_CONFIG_HOME", (slozka / "domov" / ".config").string()};
    Promenna data{"XDG_DATA_HOME", (slozka / "domov" / ".local" / "share").string()};
    Promenna plocha{"XDG_DESKTOP_DIR", (slozka / "domov" / "Plocha").string()};
    fs::path Plocha() const { return slozka / "domov" / "Plocha"; }
    fs::path Nabidka() const { return slozka / "domov" / ".local" / "share" / "applications" / "Davor2023"; }
};

// A program that notes where and with which arguments it was started, beside itself.
inline fs::path falesnyProgram(const fs::path& slozka, const std::string& jmeno) {
    fs::create_directories(slozka);
    const fs::path p = slozka / jmeno;
    std::ofstream(p, std::ios::binary) << "#!/bin/sh\npwd > \"$0.pwd\"\nprintf '%s\\n' \"$@\" > \"$0.arg\"\n";
    ::chmod(p.c_str(), 0755);
    return p;
}

inline const fs::path kDemo = fs::path(VX_SOURCE_DIR) / "data" / "demo";
inline const fs::path kKliceIni = fs::path(VX_SOURCE_DIR) / "data" / "KLICE.INI";

// A kit of a precinct (or a take-over point with the number cisloPM) from the demo lists,
// with made-up programs.
inline instalator::Sada sestavSadu(const fs::path& kam, bool pm = false, bool demo = false,
                                   const std::string& cisloPM = "004") {
    const fs::path programy = kam.parent_path() / (kam.filename().string() + "-programy");
    instalator::VolbySady v;
    v.cil = kam;
    v.instalator = falesnyProgram(programy, "ZOdozav");
    v.programy = {falesnyProgram(programy, pm ? "VXdevod" : "VUVidurE")};
    if (!pm) v.programy.push_back(falesnyProgram(programy, "vxpecet"));
    v.klice = kKliceIni;
    v.ciselniky = kDemo;
    v.prebiraciMisto = pm;
    v.cisloPM = pm ? cisloPM : "";
    v.demo = demo;
    return instalator::SestavSadu(v);
}

// Takes the list of files (SADA.SHA256) out of a kit: the installer then checks the kit by
// its settings alone, as it did before kits had one. Tests that damage a kit's files to see
// those checks use it.
inline void bezSeznamu(const fs::path& sada) { fs::remove(sada / std::string(instalator::kSeznamSady)); }

// A kit assembled the release way: beside the installer lie its bundle (a library, a plugin, a
// font) and qt.conf, which go with it into the kit.
inline instalator::Sada sestavSaduSKnihovnami(const fs::path& kam) {
    const fs::path programy = kam.parent_path() / (kam.filename().string() + "-programy");
    const std::vector<std::pair<std::string, std::string>> soubory = {
        {"knihovny/libfalesna.so.1", std::string("\x7f"
                                                 "ELF falešná knihovna\n") +
                                         std::string(5000, 'k')},
        {"knihovny/plugins/platforms/libqfalesna.so",
         "\x7f"
         "ELF falešný plugin"},
        {"knihovny/fonts/Falesne-Regular.ttf", "písmo"},
        {"qt.conf", "[Paths]\nPrefix = knihovny\n"},
    };
    for (const auto& [jmeno, obsah] : soubory) {
        fs::create_directories((programy / jmeno).parent_path());
        zapisText(programy / jmeno, obsah);
    }
    return sestavSadu(kam);
}

// Flips the bits of one byte of a file (the middle one, unless told otherwise).
inline void prevratBajt(const fs::path& soubor, std::optional<std::size_t> kde = {}) {
    auto b = ctiBajty(soubor);
    b.at(kde.value_or(b.size() / 2)) ^= 0xff;
    zapisBajty(soubor, b);
}

// Changes the line of the kit's list that names `jmeno`.
inline void upravRadekSeznamu(const fs::path& sada, const std::string& jmeno,
                              const std::function<void(std::string& radek)>& uprav) {
    const fs::path seznam = sada / std::string(instalator::kSeznamSady);
    const auto b = ctiBajty(seznam);
    std::string text(b.begin(), b.end());
    const std::size_t konec = text.find("  " + jmeno + "\n");
    if (konec == std::string::npos || konec < 64) throw std::runtime_error("seznam neuvádí " + jmeno);
    std::string radek = text.substr(konec - 64, 64 + 2 + jmeno.size() + 1);
    uprav(radek);
    text.replace(konec - 64, 64 + 2 + jmeno.size() + 1, radek);
    zapisText(seznam, text);
}

// Damage to a kit with its list of files (sestavSaduSKnihovnami), and the installer's message:
// the installation is refused, naming the file, before anything is written.
struct PoskozeniSady {
    const char* nazev;
    std::function<void(const fs::path& sada)> poskod;
    std::string zprava;
};

inline std::vector<PoskozeniSady> poskozeniSady() {
    const std::string znovu = "; nic nebylo nainstalováno. Zkopírujte instalační sadu znovu.";
    auto jiny = [&](const std::string& soubor) {
        return "Soubor „" + soubor +
               "“ instalační sady nesouhlasí se seznamem „SADA.SHA256“ (jeho SHA-256 je jiný): "
               "sada je poškozená" +
               znovu;
    };
    auto chybi = [&](const std::string& soubor) {
        return "V instalační sadě chybí soubor „" + soubor + "“, který uvádí seznam „SADA.SHA256“" + znovu;
    };
    const std::string poskozenySeznam = "Seznam souborů instalační sady „SADA.SHA256“ je poškozený (řádek ";
    return {
        // The archive of the right length with its middle third zeroed: found before the
        // unpacking, which would have left it half unpacked in the working folder.
        {"ArchivSVynulovanymStredem",
         [](const fs::path& s) {
             auto b = ctiBajty(s / "VXarchvo.compress");
             std::fill(b.begin() + static_cast<std::ptrdiff_t>(b.size() / 3),
                       b.begin() + static_cast<std::ptrdiff_t>(2 * b.size() / 3), 0);
             zapisBajty(s / "VXarchvo.compress", b);
         },
         jiny("VXarchvo.compress")},
        {"BajtVBalickuCiselniku", [](const fs::path& s) { prevratBajt(s / "vxcoco.kxml"); }, jiny("vxcoco.kxml")},
        {"BajtVNastaveni", [](const fs::path& s) { prevratBajt(s / "ZODOZAV.INI", 30); }, jiny("ZODOZAV.INI")},
        {"BajtVKlicich", [](const fs::path& s) { prevratBajt(s / "KLICE.INI"); }, jiny("KLICE.INI")},
        {"BajtVKnihovne", [](const fs::path& s) { prevratBajt(s / "knihovny/libfalesna.so.1"); },
         jiny("knihovny/libfalesna.so.1")},
        {"BajtVInstalatoru", [](const fs::path& s) { prevratBajt(s / "ZOdozav"); }, jiny("ZOdozav")},
        {"BajtVOtiskuVSeznamu",
         [](const fs::path& s) {
             upravRadekSeznamu(s, "VXRK1.kxml", [](std::string& r) { r[7] = r[7] == '0' ? '1' : '0'; });
         },
         jiny("VXRK1.kxml")},
        {"BajtVeJmenuVSeznamu",
         [](const fs::path& s) { upravRadekSeznamu(s, "VXRK2.kxml", [](std::string& r) { r[66 + 4] = '3'; }); },
         chybi("VXRK3.kxml")},
        {"MezeraVSeznamuPrepsana",
         [](const fs::path& s) { upravRadekSeznamu(s, "KLICE.INI", [](std::string& r) { r[64] = 'x'; }); },
         poskozenySeznam + "1)" + znovu},
        {"VelkaPismenaOtiskuVSeznamu",
         [](const fs::path& s) {
             upravRadekSeznamu(s, "ZOdozav", [](std::string& r) {
                 for (std::size_t i = 0; i < 64; ++i)
                     r[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(r[i])));
             });
         },
         poskozenySeznam + "9)" + znovu},
        {"CestaVenZeSady",
         [](const fs::path& s) {
             upravRadekSeznamu(s, "cispm.xml", [](std::string& r) { r.replace(66, 9, "../x.xml"); });
         },
         poskozenySeznam + "12)" + znovu},
        {"ChybiBalicek", [](const fs::path& s) { fs::remove(s / "VXRK1.kxml"); }, chybi("VXRK1.kxml")},
        {"ChybiKnihovna", [](const fs::path& s) { fs::remove(s / "knihovny/plugins/platforms/libqfalesna.so"); },
         chybi("knihovny/plugins/platforms/libqfalesna.so")},
        {"ChybiRadekSeznamu",
         [](const fs::path& s) { upravRadekSeznamu(s, "VXRZVO.kxml", [](std::string& r) { r.clear(); }); },
         "Soubor „VXRZVO.kxml“ instalační sady není uveden v seznamu „SADA.SHA256“: sada je poškozená nebo do ní "
         "byl soubor přidán" +
             znovu},
        {"PrazdnySeznam", [](const fs::path& s) { zapisText(s / "SADA.SHA256", ""); },
         "Seznam souborů instalační sady „SADA.SHA256“ je prázdný" + znovu},
        {"SeznamUriznuty",
         [](const fs::path& s) { fs::resize_file(s / "SADA.SHA256", fs::file_size(s / "SADA.SHA256") - 1); },
         poskozenySeznam + "18)" + znovu},
    };
}

// 13 January 2023, 9:05:30.
inline std::tm den(int rok, int mesic, int dennMesice, int h = 9, int m = 5, int s = 30) {
    std::tm t{};
    t.tm_year = rok - 1900;
    t.tm_mon = mesic - 1;
    t.tm_mday = dennMesice;
    t.tm_hour = h;
    t.tm_min = m;
    t.tm_sec = s;
    return t;
}

// Every file under a folder as relative paths, sorted ("Data/00015/STANICE.RCD").
inline std::vector<std::string> souboryStromu(const fs::path& koren) {
    std::vector<std::string> v;
    for (const auto& e : fs::recursive_directory_iterator(koren))
        v.push_back(fs::relative(e.path(), koren).generic_string() + (e.is_directory() ? "/" : ""));
    std::sort(v.begin(), v.end());
    return v;
}

// A gio of the test's own, first on PATH: it notes its arguments and behaves as `telo` says.
class FalesneGio {
public:
    explicit FalesneGio(const std::string& telo) {
        fs::create_directories(slozka / "bin");
        std::ofstream(slozka / "bin" / "gio") << "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" << zaznam().string() << "\"\n"
                                              << telo << "\n";
        ::chmod((slozka / "bin" / "gio").c_str(), 0755);
    }
    fs::path zaznam() const { return slozka / "argumenty"; }
    std::string argumenty() const {
        const auto b = ctiBajty(zaznam());
        return {b.begin(), b.end()};
    }

private:
    DocasnaSlozka slozka;
    Promenna cesta{"PATH", ((slozka / "bin").string() + ":" + std::getenv("PATH"))};
};

}  // namespace vx::test
