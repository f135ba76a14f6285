/*
 * Turns installer names, the settings file, the state of the disk and the files an earlier
 * installation left into plain values and messages, so the wizard window and the unattended mode
 * use the same rules. The ordering rule that matters is that NactiCoco first runs ZjistiCoco,
 * which only reads, and deletes the demo installation afterwards. The field rules are pure string
 * tests with no state. Path lookups in any letter case go through najdi and existuje.
 */
#include "installer/pravidla.h"

#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "common/chyby_io.h"
#include "installer/shell.h"
#include "common/soubory.h"
#include "common/text1250.h"

namespace vx::instalator {

namespace {

// Only ASCII a–z is raised, and every other byte is kept, so UTF-8 letters pass through untouched;
// it is meant for comparing file names.
std::string velkymiAscii(std::string_view s) {
    std::string v(s);
    for (char& c : v)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return v;
}

bool zacinaBezOhledu(std::string_view text, std::string_view zacatek) {
    // The length test keeps a shorter text from matching; for example "odebrat2023.exe" and
    // "ODEBRAT" match.
    return text.size() >= zacatek.size() && velkymiAscii(text.substr(0, zacatek.size())) == velkymiAscii(zacatek);
}

}  // namespace

bool JeOdinstalator(std::string_view jmenoSouboru) { return zacinaBezOhledu(jmenoSouboru, "ODEBRAT"); }

std::optional<std::string> KontrolaTiskarny(bool jeTiskarna) {
    if (jeTiskarna) return std::nullopt;
    return std::string(kZpravaTiskarna);
}

std::optional<PismoTiskarny> ZvolPismo(const std::function<bool(std::string_view)>& pevnaSirka) {
    if (pevnaSirka("Courier New CE")) return PismoTiskarny{"Courier New CE", " CE"};
    if (pevnaSirka("Courier New")) return PismoTiskarny{"Courier New", ""};
    return std::nullopt;
}

fs::path ZvolSouborNastaveni(const fs::path& adresar, std::string_view jmenoInstalatoru,
                             const std::function<bool(std::string_view)>& zeptej) {
    std::string kmen = velkymiAscii(jmenoInstalatoru);
    // A bare ".EXE" of exactly four characters is not stripped; "zodozav.exe" becomes "ZODOZAV".
    if (kmen.size() > 4 && kmen.substr(kmen.size() - 4) == ".EXE") kmen.resize(kmen.size() - 4);
    // A stem ending in "O" takes its own ".INI" without asking, even when another file exists.
    if (!kmen.empty() && kmen.back() == 'O') return najdi(adresar, kmen + ".INI");
    if (existuje(adresar, kmen + "O.INI")) {
        // A "no" answer falls through to the plain ".INI".
        if (zeptej(kOtazkaOkrsek)) return najdi(adresar, kmen + "O.INI");
    }
    return najdi(adresar, kmen + ".INI");
}

NastaveniInstalace NactiNastaveniInstalace(const fs::path& soubor) {
    const vx::Nastaveni n = vx::Nastaveni::zeSouboru(soubor);
    NastaveniInstalace v;
    v.soubor = soubor;
    auto h = [&](std::string_view nazev) { return n.hodnota("Instalace", nazev).value_or(""); };
    v.Misto = h("Misto");
    v.demo = h("demo");
    v.Log = h("Log");
    v.DelkaArchivu = h("DelkaArchivu");
    v.MD5Prog = h("MD5Prog");
    v.Protokol = h("Protokol");
    const std::string nazev = "Soubor nastavení „" + soubor.string() + "“ ";
    // Only one message is set, and a missing section wins over a missing key; the values are still
    // read, as "" where absent.
    if (!n.maSekci("Instalace"))
        v.chyba = nazev + "nemá oddíl [Instalace]; je poškozený nebo to není soubor nastavení instalace";
    else if (!n.hodnota("Instalace", "DelkaArchivu"))
        v.chyba = nazev + "nemá v oddílu [Instalace] klíč DelkaArchivu";
    // The keys are read as "0" up to the count of lines minus one; a gap in the numbering gives
    // "", and a key numbered past the count is never read.
    const std::size_t radku = n.radky("Registry").size();
    for (std::size_t i = 0; i < radku; ++i) v.Registry.push_back(n.hodnota("Registry", std::to_string(i)).value_or(""));
    return v;
}

namespace {

// The folder nearest to `p` that exists (the path itself, or one of its parents).
fs::path existujiciPredek(fs::path p) {
    std::error_code ec;
    while (!p.empty() && !fs::exists(p, ec) && p != p.root_path()) p = p.parent_path();
    return p.empty() ? fs::path("/") : p;
}

}  // namespace

std::optional<std::string> NelzeInstalovatDo(const fs::path& adresar) {
    const fs::path predek = existujiciPredek(adresar);
    struct statvfs s {};
    // When statvfs fails, the result is reported as too little room.
    if (::statvfs(predek.c_str(), &s) != 0) return std::string(kZpravaMaloMista);
    if (s.f_flag & ST_RDONLY)
        return "Adresář " + adresar.string() +
               " leží na médiu, které je jen pro čtení (chráněné proti zápisu); "
               "instalovat lze jen na zapisovatelný disk";
    // Only EACCES refuses here; any other failure of access goes on to the space check.
    if (::access(predek.c_str(), W_OK) != 0 && errno == EACCES)
        return "Do adresáře " + predek.string() + " nemáte právo zapisovat; zvolte jiný adresář instalace";
    // The room counted is what an unprivileged user may use: f_bavail blocks of f_frsize bytes.
    if (!DostMista(static_cast<std::uint64_t>(s.f_bavail) * s.f_frsize, kMistaProInstalaci))
        return std::string(kZpravaMaloMista);
    return std::nullopt;
}

fs::path SlozkaNabidky(const fs::path& slozkaProgramu) { return najdi(slozkaProgramu, kSlozkaNabidky); }

std::optional<fs::path> NajdiInstalaci(const fs::path& slozkaProgramu) {
    const fs::path odkaz = SlozkaNabidky(slozkaProgramu) / std::string(kOdkazOdinstalatoru);
    if (!ExistujeOdkaz(odkaz)) return std::nullopt;
    // The directory is returned as the launcher names it; whether it exists is not checked.
    return fs::path(CtiOdkaz(odkaz).WorkingDirectory);
}

Hodiny SystemoveHodiny() {
    return [] {
        const std::time_t t = std::time(nullptr);
        std::tm v{};
        ::localtime_r(&t, &v);
        return v;
    };
}

namespace {
std::string dve(int n) {
    std::string s = std::to_string(n);
    // This pads one digit to two (7 becomes "07"); longer numbers stay as they are.
    return s.size() < 2 ? "0" + s : s;
}
}  // namespace

// tm_year counts from 1900 and tm_mon from 0, so 13 January 2023 gives "20230113".
std::string Datum(const std::tm& t) { return std::to_string(t.tm_year + 1900) + dve(t.tm_mon + 1) + dve(t.tm_mday); }
std::string Cas(const std::tm& t) { return dve(t.tm_hour) + ":" + dve(t.tm_min) + ":" + dve(t.tm_sec); }
std::string CasHM(const std::tm& t) { return dve(t.tm_hour) + ":" + dve(t.tm_min); }

// Comparing the strings works because "yyyymmdd" has a fixed width: "20230116" gives "2", and
// "20230115" itself gives "1".
std::string KoloPodleData(std::string_view dnes) { return dnes > std::string_view("20230115") ? "2" : "1"; }

bool PlatneKolo(std::string_view kolo) { return kolo == "1" || kolo == "2"; }

std::string NazevAdresare(bool prebiraciMisto, std::string_view kolo) {
    std::string n(prebiraciMisto ? kAdresarPM : kProgramOkrsku);
    // A round such as "3" adds no suffix, giving "VUVidurE" alone.
    if (PlatneKolo(kolo)) n += ".K" + std::string(kolo);
    return n;
}

std::string NazevOdkazu(std::string_view kolo, std::string_view okrsek5) {
    std::string n(kNazevOdkazu);
    if (PlatneKolo(kolo)) n += " K" + std::string(kolo);
    if (!okrsek5.empty()) n += " " + std::string(okrsek5);
    return n + ".lnk";
}

std::string ObvodZCoco(const SeznamHodnot& coco) {
    const std::string obvod = prvnichZnaku(coco.hodnota("OBVOD"), 2);
    // "1" becomes "01", and an absent OBVOD pads to "00", which then gives "".
    const std::string dve = obvod.size() < 2 ? std::string(2 - obvod.size(), '0') + obvod : obvod;
    return dve == "00" ? "" : dve;
}

std::string NazevSlozkyOkrsku(std::string_view okrsek5, std::string_view obvod) {
    return obvod.empty() ? std::string(okrsek5) : std::string(okrsek5) + "." + std::string(obvod);
}

std::vector<fs::path> SlozkyOkrsku(const fs::path& data, std::string_view okrsek5, bool iZalohy) {
    std::vector<fs::path> v;
    if (okrsek5.empty()) return v;
    std::error_code ec;
    for (fs::directory_iterator it(data, ec), konec; !ec && it != konec; it.increment(ec)) {
        std::error_code ec2;
        // The symlink test comes first because is_directory follows links, so a link to a folder
        // is skipped.
        if (it->is_symlink(ec2) || !it->is_directory(ec2)) continue;
        const std::string jmeno = it->path().filename().string();
        if (!jmeno.starts_with(okrsek5)) continue;
        // The prefix must end the name or be followed by a dot: "00015" and "00015.01" match, but
        // "000150" does not.
        if (jmeno.size() > okrsek5.size() && jmeno[okrsek5.size()] != '.') continue;
        if (!iZalohy && jmeno.find(kZnackaZalohy) != std::string::npos) continue;
        v.push_back(it->path());
    }
    std::sort(v.begin(), v.end());
    return v;
}

PredchoziOkrsek ZjistiCoco(const fs::path& programovyAdresar, std::string_view demo) {
    PredchoziOkrsek v;
    std::vector<fs::path> soubory;
    std::error_code ec;
    for (fs::directory_iterator it(programovyAdresar, ec), konec; !ec && it != konec; it.increment(ec)) {
        std::error_code ec2;
        if (!it->is_regular_file(ec2)) continue;
        // The name is lower-cased before matching, so "COCO1.TXT" counts.
        const std::string jmeno = malymi(it->path().filename().string());
        if (jmeno.starts_with("coco") && jmeno.ends_with(".txt")) soubory.push_back(it->path());
    }
    std::sort(soubory.begin(), soubory.end(), [](const fs::path& a, const fs::path& b) {
        return malymi(a.filename().string()) < malymi(b.filename().string());
    });
    // Each file overwrites the previous one, so only the last in lower-case name order is kept,
    // together with its district.
    for (const auto& s : soubory) {
        v.coco = SeznamHodnot::nacti(s);
        v.obvod = ObvodZCoco(v.coco);
    }
    // With no file found, every field keeps its default and nalezena stays false.
    if (soubory.empty()) return v;

    const std::string obec = v.coco.hodnota("obec");
    // The demo value must match exactly; coco is cleared, but obvod keeps what the last file gave.
    if (demo == "N" && obec == "999999") {
        v.demoOdebrana = true;
        v.coco = {};
        return v;
    }
    if (demo == "A" && obec != "999999") {
        // The demo installer over a real precinct leaves obec empty and nalezena false.
        v.hlaseni = {Dusledek::UkoncitProgram, std::string(kZpravaDemoverze)};
        return v;
    }
    v.obec = obec;
    v.nazevObce = v.coco.hodnota("nazevobce");
    v.nalezena = true;
    return v;
}

PredchoziOkrsek NactiCoco(const fs::path& programovyAdresar, std::string_view demo, std::string_view kolo,
                          const fs::path& slozkaPlochy, const fs::path& slozkaProgramu) {
    PredchoziOkrsek v = ZjistiCoco(programovyAdresar, demo);
    // The launcher name uses "00999", the demo precinct's number; it is removed from the desktop
    // and from the start-menu folder.
    if (v.demoOdebrana) {
        SmazAdresar(programovyAdresar);
        const std::string odkaz = NazevOdkazu(kolo, "00999");
        SmazOdkaz(slozkaPlochy / odkaz);
        SmazOdkaz(najdi(slozkaProgramu, "davor2023") / odkaz);
    }
    return v;
}

PredchoziPM NactiPM(const fs::path& programovyAdresar) {
    PredchoziPM v;
    if (!existuje(programovyAdresar, kSouborPM)) return v;
    const SeznamHodnot pm = SeznamHodnot::nacti(najdi(programovyAdresar, kSouborPM));
    v.nalezena = true;
    v.dokoncena = existuje(programovyAdresar, kSouborLogu);
    v.stanice = pm.hodnota("stanice");
    // The number as the lookup gives it (CPOU padded with "0" to three characters), the
    // municipality under the name the list carries it (OBECPOU).
    v.cisloPM = pm.hodnota("cpou");
    // "7" becomes "007"; an empty value or one of three or more characters stays as it is.
    if (!v.cisloPM.empty() && v.cisloPM.size() < 3) v.cisloPM = std::string(3 - v.cisloPM.size(), '0') + v.cisloPM;
    v.nazevPM = pm.hodnota("nazevpou");
    v.okres = pm.hodnota("okres");
    v.obec = pm.hodnota("obecpou");
    return v;
}

std::string Velkymi(std::string_view text) {
    std::string s;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t od = i;
        char32_t c = dalsiZnak(text, i);
        // dalsiZnak yields U+FFFD for a bad byte; checking for the bytes EF BF BD tells a genuine
        // U+FFFD apart, and the bad byte at od is copied unchanged.
        if (c == 0xFFFD && text.substr(od, 3) != "\xEF\xBF\xBD") {
            s += text[od];  // a stray byte stays as it stands
            continue;
        }
        // In the Latin Extended-A ranges, the first pair of ranges have an even upper case ("č"
        // 0x10D becomes 0x10C), and the second pair have an odd upper case ("ž" 0x17E becomes
        // 0x17D, while an odd, already upper value subtracts 0). The Latin-1 range à–þ shifts by
        // 0x20, skipping ÷.
        if (c >= U'a' && c <= U'z')
            c -= 0x20;
        else if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
            c -= 0x20;
        else if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177))
            c &= ~char32_t{1};
        else if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E))
            c -= (c & 1) ? 0 : 1;
        pridejUtf8(s, c);
    }
    return s;
}

bool JenCislice(std::string_view text, std::size_t maxDelka) {
    // The length is counted in bytes, only ASCII digits pass, and an empty text passes.
    if (text.size() > maxDelka) return false;
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::optional<std::string> CisloStanice(std::string_view stanice) {
    if (stanice.empty() || !JenCislice(stanice, 2)) return std::nullopt;
    // "0" and "00" are refused.
    if (std::all_of(stanice.begin(), stanice.end(), [](char c) { return c == '0'; })) return std::nullopt;
    if (stanice.size() == 1) return "0" + std::string(stanice);
    return std::string(stanice);
}

bool PlatneHeslo(std::string_view heslo) {
    // The length from delkaZnaku must lie between 7 and 15 inclusive.
    const std::size_t n = delkaZnaku(heslo);
    return n >= kMinDelkaHesla && n <= kMaxDelkaPole;
}

bool ShodneOpakovaniHesla(std::string_view heslo, std::string_view opakovani) {
    // An empty repetition is refused even when the password is empty; otherwise the comparison is
    // byte for byte.
    return !opakovani.empty() && opakovani == heslo;
}

bool PlatneJmenoInstalujiciho(std::string_view jmeno) {
    const std::size_t n = delkaZnaku(jmeno);
    return n >= kMinDelkaJmena && n <= kMaxDelkaPole;
}

}  // namespace vx::instalator
