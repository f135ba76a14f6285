#pragma once
// Installation kits and a made-up user for the tests: the desktop, the applications folder
// and the home folder all point into a temporary folder, so no real desktop is touched.
#include <sys/stat.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "common/tests/pomocne.h"
#include "installer/instalace.h"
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
        if (puvodni_) ::setenv(nazev_, puvodni_->c_str(), 1);
        else ::unsetenv(nazev_);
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
        std::ofstream(slozka / "bin" / "gio") << "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" << zaznam().string()
                                              << "\"\n" << telo << "\n";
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
