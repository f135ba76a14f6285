// Crashes and power cuts at every write step. Each operation — the entry window's page-change
// save and final save, the checks command, the export, every kind of installation, the
// uninstallation — runs first uninterrupted with VX_PAD=seznam, which lists its write steps
// and gives the state after it; then twice for every listed step: with VX_PAD=n, which kills
// the process there with SIGKILL (what it wrote stays in the system's cache), and with
// VX_PAD=vypadek:n, which first takes back everything the process had not yet put on the
// disk for sure, as a power cut there would (common/pady.h). After each stop the files are
// read afresh, as the program reads them when it is started again, and must hold what the
// commission had saved before or what the operation saves, never a mix and never nothing;
// then the operation runs once more and must end exactly as the uninterrupted run did (an
// installation: as one did, or two in a row, since the run after a stop may find the stopped
// one's files as an earlier installation), with no file left over anywhere. No run may
// change a folder outside the write helpers (the crash test mode reports such writes).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "common/ciselniky.h"
#include "common/hlasovani.h"
#include "common/nastaveni.h"
#include "common/pady.h"
#include "common/soubory.h"
#include "common/stanice.h"
#include "common/text1250.h"
#include "common/tests/fat.h"
#include "common/tests/pomocne_testu.h"
#include "common/vysledek.h"
#include "tests/podpora/instalacni_sady.h"
#include "tests/podpora/instalace_ukazky.h"

extern char** environ;

namespace vx::test {
namespace {

namespace fs = std::filesystem;

// ---- Running a helper ----

struct Beh {
    bool zabit = false;  // ended by SIGKILL
    int kod = -1;        // exit status when it ended by itself
    std::string chyby;   // standard error
};

// Runs a program with VX_PAD set to `pad` (unset when empty) and the variables of
// `prostredi` besides the test's own environment.
Beh spust(const std::vector<std::string>& prikaz, const std::string& pad,
          const std::map<std::string, std::string>& prostredi = {}) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string_view v(*e);
        const std::string jmeno(v.substr(0, v.find('=')));
        if (jmeno != kPromennaPadu && !prostredi.count(jmeno)) env.emplace_back(v);
    }
    if (!pad.empty()) env.push_back(std::string(kPromennaPadu) + "=" + pad);
    for (const auto& [k, v] : prostredi) env.push_back(k + "=" + v);
    std::vector<char*> argv, envp;
    for (const auto& a : prikaz) argv.push_back(const_cast<char*>(a.c_str()));
    for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    argv.push_back(nullptr);
    envp.push_back(nullptr);

    int roura[2];
    if (::pipe2(roura, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "pipe2: " << errno;
        return {};
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int nul = ::open("/dev/null", O_RDWR);
        ::dup2(nul, STDIN_FILENO);
        ::dup2(nul, STDOUT_FILENO);
        ::dup2(roura[1], STDERR_FILENO);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(roura[1]);
    Beh b;
    char buf[4096];
    for (;;) {
        const ssize_t n = ::read(roura[0], buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        b.chyby.append(buf, static_cast<std::size_t>(n));
    }
    ::close(roura[0]);
    int st = 0;
    while (::waitpid(pid, &st, 0) < 0 && errno == EINTR) {
    }
    b.zabit = WIFSIGNALED(st) && WTERMSIG(st) == SIGKILL;
    b.kod = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return b;
}

// A step's line with the random part of a temporary file's name ("….novy-XXXXXX") blanked.
std::string bezNahody(std::string radek) {
    const std::string vzor = ".novy-";
    for (auto i = radek.find(vzor); i != std::string::npos; i = radek.find(vzor, i + 1))
        radek.replace(i + vzor.size(), std::min<std::size_t>(6, radek.size() - i - vzor.size()), "XXXXXX");
    return radek;
}

// The write steps a run listed ("vx-pad N: WHAT FILE"), in order, without their numbers.
std::vector<std::string> krokyBehu(const std::string& chyby) {
    std::vector<std::string> v;
    std::istringstream in(chyby);
    for (std::string r; std::getline(in, r);) {
        if (!r.starts_with(kPredponaKrokuPadu)) continue;
        const auto dvojtecka = r.find(": ");
        EXPECT_EQ(r.substr(kPredponaKrokuPadu.size(), dvojtecka - kPredponaKrokuPadu.size()),
                  std::to_string(v.size() + 1));
        v.push_back(bezNahody(r.substr(dvojtecka + 2)));
    }
    return v;
}

// The step at which a killed run says it died.
std::string krokSmrti(const std::string& chyby) {
    const std::string konec = " – SIGKILL";
    std::istringstream in(chyby);
    std::string posledni;
    for (std::string r; std::getline(in, r);)
        if (r.starts_with(kPredponaKrokuPadu) && r.ends_with(konec)) posledni = r.substr(0, r.size() - konec.size());
    return bezNahody(posledni);
}

// The steps of an operation, each of which the test stops it at, for whoever reads the log.
void vypisKroky(const std::string& co, const std::vector<std::string>& kroky) {
    std::cout << "[ kroky    ] " << co << ": " << kroky.size() << " kroků zápisu, v každém zabití a výpadek proudu\n";
    for (std::size_t i = 0; i < kroky.size(); ++i) std::cout << "[ kroky    ]   " << i + 1 << ": " << kroky[i] << "\n";
    ::testing::Test::RecordProperty("kroky_zapisu", static_cast<int>(kroky.size()));
}

// How a run is stopped at its step.
enum class Zastaveni { Zabiti, Vypadek };
const Zastaveni kZastaveni[] = {Zastaveni::Zabiti, Zastaveni::Vypadek};

// VX_PADY_VZOREK=k (the sanitizer build of scripts/test.sh, where every stopped run is many
// times slower): only every k-th stop point, counted over the steps and both ways of stopping,
// and always both at the first and at the last step. Unset or 1: every stop point.
std::size_t vzorek() {
    static const std::size_t k = [] {
        const char* v = std::getenv("VX_PADY_VZOREK");
        const long n = v ? std::strtol(v, nullptr, 10) : 1;
        return n > 1 ? static_cast<std::size_t>(n) : std::size_t{1};
    }();
    return k;
}

bool veVzorku(std::size_t krok, Zastaveni z, std::size_t kroku) {
    const std::size_t k = vzorek();
    if (k == 1 || krok == 1 || krok == kroku) return true;
    return ((krok - 1) * std::size(kZastaveni) + static_cast<std::size_t>(z)) % k == 0;
}

std::string pad(Zastaveni z, std::size_t krok) {
    return (z == Zastaveni::Vypadek ? std::string(kPredponaVypadku) : std::string()) + std::to_string(krok);
}

const char* nazev(Zastaveni z) { return z == Zastaveni::Vypadek ? "výpadek proudu" : "zabití"; }

// Writes the crash test mode saw outside the helpers (they would escape the power cut).
std::string mimoPomocniky(const std::string& chyby) {
    std::string v;
    std::istringstream in(chyby);
    for (std::string r; std::getline(in, r);)
        if (r.starts_with(kZapisMimoPomocniky)) v += r + "\n";
    return v;
}

// What the power cuts of an operation took back, for the log.
struct Vypadky {
    int bodu = 0;       // points stopped at (both ways)
    int sVracenim = 0;  // power cuts that took something back
    long zmen = 0, souboru = 0;
    void pridej(const std::string& chyby) {
        std::istringstream in(chyby);
        for (std::string r; std::getline(in, r);) {
            if (!r.starts_with(kHlaseniVypadku)) continue;
            long z = 0, s = 0;
            if (std::sscanf(r.c_str() + kHlaseniVypadku.size(), "vráceno změn složek %ld, zkráceno souborů %ld", &z,
                            &s) == 2) {
                sVracenim += (z + s) > 0;
                zmen += z;
                souboru += s;
            }
        }
    }
    void vypis(const std::string& co) const {
        std::cout << "[ výpadky  ] " << co << ": " << bodu << " zastavení; výpadek proudu něco vrátil v " << sVracenim
                  << " bodech (změn složek " << zmen << ", zkrácených souborů " << souboru << ")";
        if (vzorek() > 1) std::cout << "; vzorek: každé " << vzorek() << ". zastavení, první a poslední krok celé";
        std::cout << "\n";
        ::testing::Test::RecordProperty("bodu_zastaveni", bodu);
        ::testing::Test::RecordProperty("vypadku_s_navratem", sVracenim);
    }
};

// A power cut right after the operation ended by itself: what it left must already be on the
// disk, whole (the commission has seen "Konec instalace", or its result saved).
Beh poVypadkuNaKonci(const std::function<Beh(const std::string&)>& spustit, Vypadky& vypadky) {
    const Beh b = spustit(std::string(kVypadekNaKonci));
    ++vypadky.bodu;
    vypadky.pridej(b.chyby);
    EXPECT_FALSE(b.zabit) << b.chyby;
    EXPECT_EQ(b.kod, 0) << b.chyby;
    EXPECT_EQ(mimoPomocniky(b.chyby), "");
    return b;
}

// One stopped run: killed at its step as the mode says, where the listing said.
Beh zastav(const std::function<Beh(const std::string&)>& spustit, Zastaveni z, std::size_t n,
           const std::vector<std::string>& kroky, Vypadky& vypadky) {
    const Beh b = spustit(pad(z, n));
    ++vypadky.bodu;
    vypadky.pridej(b.chyby);
    EXPECT_TRUE(b.zabit) << "proces nebyl ukončen v kroku " << n << ": " << b.chyby;
    EXPECT_EQ(krokSmrti(b.chyby), std::string(kPredponaKrokuPadu) + std::to_string(n) + ": " + kroky[n - 1]);
    EXPECT_EQ(mimoPomocniky(b.chyby), "");
    return b;
}

// ---- Folders ----

// Every file and folder under a folder ("a/b/" for a folder), files with their permission
// bits and bytes (a launcher or a program that cannot be started is not installed). Nothing
// is left out: a temporary file or an intermediate a stopped run left is a stray.
using Strom = std::map<std::string, std::string>;
Strom strom(const fs::path& koren, const std::string& predpona = {}) {
    Strom s;
    std::error_code ec;
    if (!fs::is_directory(koren, ec)) return s;
    for (auto it = fs::recursive_directory_iterator(koren); it != fs::recursive_directory_iterator(); ++it) {
        const std::string rel = fs::relative(it->path(), koren).generic_string();
        if (it->is_directory()) {
            s[predpona + rel + "/"] = "";
        } else {
            const auto b = ctiBajty(it->path());
            const auto prava = static_cast<unsigned>(it->status().permissions());
            s[predpona + rel] = std::to_string(prava) + ":" + std::string(b.begin(), b.end());
        }
    }
    return s;
}

// What differs between two trees, by path.
std::string rozdil(const Strom& a, const Strom& b) {
    std::string t;
    for (const auto& [k, v] : a)
        if (!b.count(k))
            t += "  jen předtím: " + k + "\n";
        else if (b.at(k) != v) {
            const std::string& w = b.at(k);
            std::size_t i = 0;
            while (i < v.size() && i < w.size() && v[i] == w[i]) ++i;
            t += "  liší se: " + k + " (" + std::to_string(v.size()) + " / " + std::to_string(w.size()) +
                 " bajtů, první rozdíl na bajtu " + std::to_string(i) + ")\n";
        }
    for (const auto& [k, v] : b)
        if (!a.count(k)) t += "  jen potom: " + k + "\n";
    return t;
}

// A working folder put back into a saved state before every run, at the same path (the
// launchers an installation writes hold absolute paths).
struct Pracoviste {
    DocasnaSlozka d;
    fs::path beh = d / "beh";
    fs::path sablona = d / "sablona";
    Pracoviste() { fs::create_directories(beh); }
    void uloz() const {
        fs::remove_all(sablona);
        fs::copy(beh, sablona, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    }
    void obnov() const { obnovZ(sablona); }
    // The state after the uninterrupted run, saved with ulozPo().
    void ulozPo() const {
        fs::remove_all(d / "po");
        fs::copy(beh, d / "po", fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    }
    void obnovPo() const { obnovZ(d / "po"); }
    void obnovZ(const fs::path& z) const {
        fs::remove_all(beh);
        fs::copy(z, beh, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    }
};

// ---- The precinct as a restart finds it ----

std::optional<std::string> obsah(const fs::path& p) {
    std::error_code ec;
    if (!fs::is_regular_file(fs::symlink_status(p, ec))) return std::nullopt;
    const auto b = ctiBajty(p);
    return std::string(b.begin(), b.end());
}

struct StavOkrsku {
    std::string necitelny;                              // what could not be read (empty: all read)
    int vysledku = 0;                                   // result files of the precinct, "E" and "O"
    char pismeno = 0;                                   // the state letter of the one there is
    TVysledek zaznam;                                   // its record
    std::optional<std::string> souborO;                 // bytes of the "O" file
    std::optional<std::string> hlaso, komise, stanice;  // HLASO.RCD, KOMISE.RCD, STANICE.RCD
    std::optional<std::string> vyvezeny;                // the export's file of the final name
    bool operator==(const StavOkrsku&) const = default;
};

StavOkrsku precti(const fs::path& program, const std::string& argument, const fs::path& slozkaExportu) {
    StavOkrsku s;
    Adresare adr;
    adr.program = program;
    adr.data = adr.stanice = najdi(najdi(program, "data"), argument);
    s.hlaso = obsah(najdi(adr.data, kSouborHlasovani));
    s.komise = obsah(najdi(adr.data, kSouborKomise));
    s.stanice = obsah(najdi(adr.data, kSouborStanice));
    try {
        const TStanice st = NactiStanici(adr);
        const THlasovani h = NactiHlasovani(adr);
        if (s.hlaso->size() != kVelikostHlasovani) s.necitelny += "HLASO.RCD nemá jeden celý záznam; ";
        TKomise komise;
        if (s.komise) {
            if (s.komise->size() % kVelikostClena != 0) s.necitelny += "KOMISE.RCD nemá celé záznamy; ";
            if (!s.komise->empty()) NactiKomisi(adr, komise);
        }
        const IdentOkrsku id = identOkrsku(st);
        s.vyvezeny = obsah(najdi(slozkaExportu, nazevVysledku(id, 'O', pismenoKola(st))));
        s.souborO = obsah(cestaVysledku(adr, st, id, 'O'));
        for (const char p : {'E', 'O'}) {
            std::error_code ec;
            if (!fs::exists(fs::symlink_status(cestaVysledku(adr, st, id, p), ec))) continue;
            ++s.vysledku;
            s.pismeno = p;
        }
        if (s.vysledku == 1)
            NactiVysledek(adr, st, id, s.pismeno, s.zaznam, nactiKlic(souborKlicu(program), Klic::Vysledku));
    } catch (const std::exception& e) {
        s.necitelny += e.what();
    }
    return s;
}

// The fields the commission typed: a record recomputed after the checks differs from it
// before them only in the error codes and what depends on them.
TVysledek zadane(TVysledek v) {
    v.SeznamChyb.clear();
    v.ChybaZjistena = 0;
    v.KontrolniSoucet = 0;
    v.Pecet = 0;
    return v;
}

bool overeny(const TVysledek& v) {
    for (const auto& p : overVysledek(v))
        if (!p.shoda) return false;
    return true;
}

std::string popis(const StavOkrsku& s) {
    std::ostringstream t;
    t << "souborů výsledku " << s.vysledku;
    if (s.vysledku == 1)
        t << " („" << s.pismeno << "“, zapsaných voličů " << s.zaznam.ZapsOsoby << ", hlasy 1–3 " << s.zaznam.Hlasy[0]
          << "/" << s.zaznam.Hlasy[1] << "/" << s.zaznam.Hlasy[2] << ", chyby „" << s.zaznam.SeznamChyb << "“)";
    if (!s.necitelny.empty()) t << "; nečitelné: " << s.necitelny;
    return t.str();
}

// What a restart after a stop may find: every file whole, each as before or as after the
// operation; exactly one result file when there was one before (at most one otherwise),
// holding the record before or after — an "O" file only a record saved as "O"; an "E" file
// may also hold the typed record of this operation recomputed before its checks. Once an
// export has changed anything on its medium, the medium holds no file of the export's name
// or one identical to the "O" file (never an earlier export of another result); until then
// it holds what it held before. A power cut may also take the medium back to what it held
// before.
void overPoPadu(const StavOkrsku& s, const StavOkrsku& pred, const StavOkrsku& po, bool naMediu, Zastaveni z) {
    EXPECT_EQ(s.necitelny, "");
    if (pred.vysledku > 0)
        EXPECT_EQ(s.vysledku, 1) << popis(s);
    else
        EXPECT_LE(s.vysledku, 1) << popis(s);
    if (s.vysledku == 1) {
        const bool jakoPred = s.pismeno == pred.pismeno && s.zaznam == pred.zaznam;
        const bool jakoPo = s.pismeno == po.pismeno && s.zaznam == po.zaznam;
        const bool neovereny = s.pismeno == 'E' && (s.zaznam == pred.zaznam || s.zaznam == po.zaznam ||
                                                    (zadane(s.zaznam) == zadane(po.zaznam) && overeny(s.zaznam)));
        EXPECT_TRUE(jakoPred || jakoPo || neovereny)
            << popis(s) << "\npředtím: " << popis(pred) << "\npotom: " << popis(po);
    }
    EXPECT_TRUE(s.hlaso == pred.hlaso || s.hlaso == po.hlaso) << "HLASO.RCD";
    EXPECT_TRUE(s.komise == pred.komise || s.komise == po.komise) << "KOMISE.RCD";
    EXPECT_TRUE(s.stanice == pred.stanice || s.stanice == po.stanice) << "STANICE.RCD";
    if (naMediu) {
        EXPECT_TRUE(!s.vyvezeny || s.vyvezeny == po.souborO || (z == Zastaveni::Vypadek && s.vyvezeny == pred.vyvezeny))
            << "na médiu je jiný soubor exportu než soubor „O“";
    } else {
        EXPECT_TRUE(s.vyvezeny == pred.vyvezeny) << "soubor exportu se změnil dřív, než se export média dotkl";
    }
}

// ---- The power cut itself ----

const fs::path kPomocnikModelu = VX_PAD_MODEL;

// One small write, flushed or not, and what a power cut right after it must leave: the files
// of the folder and their bytes; "novy" may instead be only the start of its bytes, shorter
// (`zkraceny`). The model must take back exactly what the calls did not put on the disk, and
// report a write that went around them.
struct PripadVypadku {
    const char* scenar;
    std::map<std::string, std::string> soubory;
    bool zkraceny = false;
    bool mimo = false;
};

std::ostream& operator<<(std::ostream& o, const PripadVypadku& p) { return o << p.scenar; }

class Vypadek : public ::testing::TestWithParam<PripadVypadku> {};

TEST_P(Vypadek, VratiCoNebyloNaDisku) {
    const PripadVypadku& c = GetParam();
    DocasnaSlozka d;
    zapisText(d / "stary", "stary obsah");
    const Beh b = spust({kPomocnikModelu.string(), c.scenar, d.cesta().string()}, std::string(kVypadekNaKonci));
    ASSERT_EQ(b.kod, 0) << b.chyby;
    if (c.mimo) {
        EXPECT_NE(mimoPomocniky(b.chyby).find((d / "cizi").string()), std::string::npos) << b.chyby;
        return;
    }
    EXPECT_EQ(mimoPomocniky(b.chyby), "");
    std::map<std::string, std::string> je;
    for (const auto& e : fs::directory_iterator(d.cesta()))
        je[e.path().filename().string() + (e.is_directory() ? "/" : "")] = e.is_directory() ? "" : *obsah(e.path());
    if (c.zkraceny) {
        ASSERT_TRUE(je.count("novy"));
        const std::string novy = je["novy"];
        EXPECT_LT(novy.size(), 10000u);
        EXPECT_EQ(novy, std::string(novy.size(), 'n'));
        je.erase("novy");
    }
    EXPECT_EQ(je, c.soubory);
}

INSTANTIATE_TEST_SUITE_P(
    Model, Vypadek,
    ::testing::Values(PripadVypadku{"trvaly", {{"stary", "stary obsah"}, {"novy", std::string(10000, 'n')}}},
                      // renamed and its folder flushed, but its content never: it comes back cut
                      PripadVypadku{"obsah-nezapsan", {{"stary", "stary obsah"}}, true},
                      // a folder never flushed into its parent goes with a file flushed in it
                      PripadVypadku{"slozka-nezapsana", {{"stary", "stary obsah"}}},
                      PripadVypadku{"prejmenovani", {{"stary", "stary obsah"}}},
                      PripadVypadku{"nahrazeni", {{"stary", "stary obsah"}}},
                      PripadVypadku{"smazani", {{"stary", "stary obsah"}}}, PripadVypadku{"mimo", {}, false, true}),
    [](const ::testing::TestParamInfo<PripadVypadku>& i) {
        std::string n = i.param.scenar;
        n.erase(std::remove(n.begin(), n.end(), '-'), n.end());
        return n;
    });

// ---- The commission's operations ----

const fs::path kPomocnikOkrsku = VX_PAD_OKRSEK;
const fs::path kPomocnikInstalace = VX_PAD_INSTALACE;
const fs::path kKlice = fs::path(VX_SOURCE_DIR) / "data" / "KLICE.INI";

struct PripadOkrsku {
    const char* nazev;
    std::vector<std::vector<std::string>> priprava;  // commands run before, uninterrupted
    std::vector<std::string> operace;                // the command killed at its every step
    char pismenoPo;                                  // the result file it leaves
    bool skrtniKandidata = false;                    // candidate 9 struck off after the preparation
    bool fat = false;                                // the export goes onto a FAT medium (FUSE)
};

std::ostream& operator<<(std::ostream& o, const PripadOkrsku& p) { return o << p.nazev; }

// Candidate 9 no longer stands (a code list changed after the entry): his votes are an error.
void skrtniKandidata9(const fs::path& slozka) {
    const fs::path soubor = najdi(slozka, kSouborKandidatu);
    const SouborZaznamu f(soubor, kVelikostKandidata);
    std::vector<TKandidat> k;
    for (std::size_t i = 0; i < f.pocet(); ++i) k.push_back(dekodujKandidata(f.zaznam(i)));
    k.at(8).Jmeno = std::string(15, '-');
    k.at(8).Prijmeni = std::string(20, '-');
    zapisZaznamy(soubor, k, zakodujKandidata);
}

class PadyOkrsku : public ::testing::TestWithParam<PripadOkrsku> {};

TEST_P(PadyOkrsku, KazdyKrokZapisu) {
    const PripadOkrsku& c = GetParam();
    Pracoviste w;
    const fs::path program = w.beh / "Davor";
    const std::string argument = ukazka::vytvor(program, kKlice);
    std::optional<ObrazFat> fat;
    fs::path slozkaExportu = program / "Export";
    if (c.fat) {
        fat.emplace(w.d.cesta(), 1024);
        ASSERT_TRUE(fat->chybi().empty()) << "FAT přes FUSE nelze vyzkoušet: " << fat->chybi();
        slozkaExportu = fat->bod();
    }
    // The medium lies outside the working folder and starts empty: what a run wrote on it
    // goes before the next run.
    const auto vycistiMedium = [&] {
        if (!fat) return;
        for (const auto& e : fs::directory_iterator(fat->bod()))
            if (e.is_regular_file() && e.path().filename() != "VOLBY") fs::remove(e.path());
    };
    const auto okrsek = [&](const std::vector<std::string>& op, const std::string& pad) {
        std::vector<std::string> a = {kPomocnikOkrsku.string(), op.at(0), program.string(), argument};
        for (std::size_t i = 1; i < op.size(); ++i) a.push_back(op[i] == "FAT" ? slozkaExportu.string() : op[i]);
        return spust(a, pad);
    };
    for (const auto& p : c.priprava) {
        const Beh b = okrsek(p, "");
        ASSERT_EQ(b.kod, 0) << p.at(0) << ": " << b.chyby;
    }
    if (c.skrtniKandidata) skrtniKandidata9(najdi(najdi(program, "data"), argument));
    w.uloz();
    const StavOkrsku pred = precti(program, argument, slozkaExportu);
    ASSERT_EQ(pred.necitelny, "");

    w.obnov();  // every run starts from the same copy (folders list their entries alike)
    const Beh cely = okrsek(c.operace, "seznam");
    ASSERT_EQ(cely.kod, 0) << cely.chyby;
    EXPECT_EQ(mimoPomocniky(cely.chyby), "");
    const std::vector<std::string> kroky = krokyBehu(cely.chyby);
    const StavOkrsku po = precti(program, argument, slozkaExportu);
    ASSERT_EQ(po.necitelny, "");
    ASSERT_EQ(po.vysledku, 1);
    ASSERT_EQ(po.pismeno, c.pismenoPo) << popis(po);
    ASSERT_FALSE(po == pred) << "operace nic nezměnila, zkouška by nic neověřila";
    if (c.operace[0] == "export") {
        ASSERT_TRUE(po.vyvezeny && po.vyvezeny == po.souborO) << "export není shodný se souborem „O“";
    }
    // Everything on the disk and on the medium after the operation: a run after a stop ends with it.
    const auto vse = [&] {
        Strom t = strom(w.beh);
        if (fat) t.merge(strom(fat->bod(), "<médium>/"));
        return t;
    };
    const Strom poStrom = vse();
    ASSERT_FALSE(kroky.empty());
    vypisKroky(c.nazev, kroky);

    Vypadky vypadky;
    {
        SCOPED_TRACE("výpadek proudu po skončení");
        w.obnov();
        vycistiMedium();
        poVypadkuNaKonci([&](const std::string& p) { return okrsek(c.operace, p); }, vypadky);
        const StavOkrsku s = precti(program, argument, slozkaExportu);
        EXPECT_TRUE(s == po) << "po výpadku: " << popis(s) << "\nmá být: " << popis(po);
        const Strom t = vse();
        EXPECT_TRUE(t == poStrom) << "výpadek po skončení vzal:\n" << rozdil(poStrom, t);
    }
    for (std::size_t n = 1; n <= kroky.size(); ++n) {
        for (const Zastaveni z : kZastaveni) {
            if (!veVzorku(n, z, kroky.size())) continue;
            SCOPED_TRACE("krok " + std::to_string(n) + " (" + nazev(z) + "): " + kroky[n - 1]);
            w.obnov();
            vycistiMedium();
            zastav([&](const std::string& p) { return okrsek(c.operace, p); }, z, n, kroky, vypadky);
            bool naMediu = false;  // a step so far changed something in the export's folder
            for (std::size_t i = 0; i < n; ++i)
                naMediu = naMediu || kroky[i].find(slozkaExportu.string()) != std::string::npos;
            overPoPadu(precti(program, argument, slozkaExportu), pred, po, naMediu, z);

            const Beh znovu = okrsek(c.operace, "");
            EXPECT_EQ(znovu.kod, 0) << znovu.chyby;
            const StavOkrsku potom = precti(program, argument, slozkaExportu);
            EXPECT_TRUE(potom == po) << "po opakování: " << popis(potom) << "\nmá být: " << popis(po);
            const Strom t = vse();
            EXPECT_TRUE(t == poStrom) << "po opakování zůstalo jinak:\n" << rozdil(poStrom, t);
        }
    }
    vypadky.vypis(c.nazev);
}

using P = std::vector<std::string>;
const P kUlozSpravne = {"ulozeni", "spravne"};

INSTANTIATE_TEST_SUITE_P(
    Okrsek, PadyOkrsku,
    ::testing::Values(
        PripadOkrsku{"ZmenaStrankyPoInstalaci", {}, {"stranka", "spravne"}, 'E'},
        PripadOkrsku{"ZmenaStrankyPoExportu", {kUlozSpravne, {"export", "-"}}, {"stranka", "oprava"}, 'E'},
        PripadOkrsku{"UlozeniZEnaO", {{"stranka", "spravne"}}, kUlozSpravne, 'O'},
        PripadOkrsku{"UlozeniZOnaO", {kUlozSpravne}, {"ulozeni", "oprava"}, 'O'},
        PripadOkrsku{"UlozeniZOnaE", {kUlozSpravne}, {"ulozeni", "chyba"}, 'E'},
        PripadOkrsku{"KontrolyZEnaO", {{"stranka", "spravne"}}, {"kontroly"}, 'O'},
        PripadOkrsku{"KontrolyZOnaE", {kUlozSpravne}, {"kontroly"}, 'E', true},
        PripadOkrsku{"ExportNaDisk", {kUlozSpravne}, {"export", "-"}, 'O'},
        PripadOkrsku{
            "ExportZnovuPoOprave", {kUlozSpravne, {"export", "-"}, {"ulozeni", "oprava"}}, {"export", "-"}, 'O'},
        PripadOkrsku{"ExportNaMediumFat", {kUlozSpravne}, {"export", "FAT"}, 'O', false, true}),
    [](const ::testing::TestParamInfo<PripadOkrsku>& i) { return std::string(i.param.nazev); });

// ---- An installation ----

struct PripadInstalace {
    const char* nazev;
    bool prebiraciMisto;       // a take-over point, not a precinct
    bool uplna;                // a take-over point's full installation asked for (--uplna); else the default
    int predtim;               // installations of the same precinct or take-over point before
    bool sDaty;                // the commission has saved its result in the precinct folder the launcher names
    std::string okrsek = "2";  // the precinct installed (precinct 2 is the one installed before)
    bool staraVerze = false;   // the earlier installation named the folder without the district
};

std::ostream& operator<<(std::ostream& o, const PripadInstalace& p) { return o << p.nazev; }

// The argument of the launcher on the desktop of a precinct: the precinct folder the program opens.
std::string argumentSpoustece(const Strom& s, const std::string& okrsek5) {
    for (const auto& [k, v] : s) {
        if (!k.starts_with("domov/Plocha/") || !k.ends_with(okrsek5 + ".desktop")) continue;
        const auto i = v.find("\nExec=");
        if (i == std::string::npos) continue;
        // Exec="…/VUVidurE" "00002.01" (the launcher quotes each argument)
        const std::string exec = v.substr(i + 6, v.find('\n', i + 1) - i - 6);
        std::string a = exec.substr(exec.rfind(' ') + 1);
        if (a.size() >= 2 && a.front() == '"' && a.back() == '"') a = a.substr(1, a.size() - 2);
        return a;
    }
    return {};
}

// A tree without the line of setup.log that names a folder moved aside: a run repeated after a
// stop that had already moved the folder moves nothing and so neither logs nor says where the
// folder went (it is still there, under the same name).
Strom bezZminkyOPresunu(Strom s) {
    const std::string presun = do1250("Dřívější složka okrsku přesunuta do ");
    for (auto& [k, v] : s) {
        if (!k.ends_with("/setup.log")) continue;
        for (auto i = v.find(presun); i != std::string::npos; i = v.find(presun)) v.erase(i, v.find('\n', i) + 1 - i);
    }
    return s;
}

// The folder under the program's Data folder that holds all these files with these bytes.
std::optional<fs::path> slozkaSDaty(const fs::path& data, const std::map<std::string, std::string>& soubory) {
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(data, ec)) {
        bool vse = e.is_directory();
        for (const auto& [jmeno, bajty] : soubory) vse = vse && obsah(e.path() / jmeno) == bajty;
        if (vse) return e.path();
    }
    return std::nullopt;
}

// A made-up user, the kit and the install directory of an installation test.
struct Instalator {
    Pracoviste& w;
    bool pm;
    fs::path sada = w.beh / "sada";
    fs::path cil = w.beh / "Davor";
    fs::path domov = w.beh / "domov";
    fs::path heslo = w.d / "heslo";
    fs::path program = cil / (pm ? "VXDevod.K1" : "VUVidurE.K1");
    std::map<std::string, std::string> uzivatel = {
        {"HOME", domov.string()},
        {"XDG_CONFIG_HOME", (domov / ".config").string()},
        {"XDG_DATA_HOME", (domov / ".local" / "share").string()},
        {"XDG_DESKTOP_DIR", (domov / "Plocha").string()},
    };

    Instalator(Pracoviste& w_, bool pm_) : w(w_), pm(pm_) {
        sestavSadu(sada, pm);
        zapisText(heslo, "tajneheslo\n");
    }
    Beh instaluj(const std::string& pad, const std::string& okrsek = "2", bool uplna = false) const {
        std::vector<std::string> a = {kPomocnikInstalace.string(), (sada / "ZOdozav").string(), "--adresar",
                                      cil.string()};
        const std::vector<std::string> volby = pm ? std::vector<std::string>{"--stanice",          "7",
                                                                             "--instaluje",        "Novák",
                                                                             "--heslo-ze-souboru", heslo.string()}
                                                  : std::vector<std::string>{"--obec", "500025", "--okrsek", okrsek};
        a.insert(a.end(), volby.begin(), volby.end());
        if (uplna) a.push_back("--uplna");
        return spust(a, pad, uzivatel);
    }
    Beh odinstaluj(const std::string& pad, const std::vector<std::string>& volby) const {
        std::vector<std::string> a = {kPomocnikInstalace.string(),
                                      (cil / std::string(instalator::kOdinstalator)).string()};
        a.insert(a.end(), volby.begin(), volby.end());
        return spust(a, pad, uzivatel);
    }
    // The commission saves its record in the precinct's folder; what it saved, by file name.
    std::map<std::string, std::string> ulozData(const std::string& okrsek5) const {
        const std::string argument = argumentSpoustece(strom(w.beh), okrsek5);
        std::map<std::string, std::string> data;
        const Beh u = spust({kPomocnikOkrsku.string(), "ulozeni", program.string(), argument, "spravne"}, "");
        EXPECT_EQ(u.kod, 0) << argument << ": " << u.chyby;
        for (const auto& e : fs::directory_iterator(program / "Data" / argument)) {
            const std::string jmeno = e.path().filename().string();
            if (jeNazevVysledku(jmeno) || jmeno == kSouborHlasovani || jmeno == kSouborKomise)
                data[jmeno] = *obsah(e.path());
        }
        EXPECT_EQ(data.size(), 3u) << "výsledek, HLASO.RCD a KOMISE.RCD";
        return data;
    }
    // What an earlier version left: the first installation's folder named by the precinct
    // number alone, and its launchers naming it so.
    void jakoStaraVerze(const std::string& okrsek5) const {
        const std::string argument = argumentSpoustece(strom(w.beh), okrsek5);
        fs::rename(program / "Data" / argument, program / "Data" / okrsek5);
        for (const fs::path& spoustec : {domov / "Plocha", domov / ".local/share/applications/Davor2023"}) {
            const fs::path f = spoustec / ("Prezident-Pořízení K1 " + okrsek5 + ".desktop");
            const auto b = ctiBajty(f);
            std::string t(b.begin(), b.end());
            const std::string co = "\"" + argument + "\"";
            t.replace(t.find(co), co.size(), "\"" + okrsek5 + "\"");
            zapisText(f, t);
        }
    }
};

class PadyInstalace : public ::testing::TestWithParam<PripadInstalace> {};

TEST_P(PadyInstalace, KazdyKrokZapisu) {
    const PripadInstalace& c = GetParam();
    Pracoviste w;
    const Instalator ins(w, c.prebiraciMisto);
    std::map<std::string, std::string> data;  // what the commission saved: file name → bytes
    for (int i = 0; i < c.predtim; ++i) {
        const Beh b = ins.instaluj("");
        ASSERT_EQ(b.kod, 0) << b.chyby;
    }
    if (c.sDaty) data = ins.ulozData("00002");
    if (c.staraVerze) ins.jakoStaraVerze("00002");
    w.uloz();
    const Strom pred = strom(w.beh);
    // A full reinstallation of a take-over point keeps its "pm.txt" (its number, name and
    // municipality) and nothing else.
    std::optional<std::pair<fs::path, std::string>> pm;
    for (const auto& [k, v] : pred)
        if (k.starts_with("Davor/") && k.ends_with("/pm.txt")) pm = {w.beh / k, *obsah(w.beh / k)};
    if (c.prebiraciMisto && c.predtim > 0) {
        ASSERT_TRUE(pm) << "dřívější instalace přebíracího místa nemá pm.txt";
    }
    // The other precinct of the program directory stays as it was, launchers included.
    Strom jinyOkrsek;
    if (c.okrsek != "2" && c.predtim > 0)
        for (const auto& [k, v] : pred)
            if (k.find("00002") != std::string::npos) jinyOkrsek[k] = v;

    w.obnov();  // every run starts from the same copy (folders list their entries alike)
    const Beh cela = ins.instaluj("seznam", c.okrsek, c.uplna);
    ASSERT_EQ(cela.kod, 0) << cela.chyby;
    EXPECT_EQ(mimoPomocniky(cela.chyby), "");
    const std::vector<std::string> kroky = krokyBehu(cela.chyby);
    const Strom po = strom(w.beh);
    // (a full reinstallation of a take-over point writes every file again with the same bytes)
    if (c.predtim == 0) {
        ASSERT_FALSE(po == pred) << "instalace nic nezměnila";
    }
    w.ulozPo();
    const std::string okrsek5 = std::string(5 - c.okrsek.size(), '0') + c.okrsek;
    if (!c.prebiraciMisto) {
        // The precinct's folder has the same name at every installation.
        ASSERT_EQ(argumentSpoustece(po, okrsek5), okrsek5 + ".01");
        ASSERT_TRUE(po.count("Davor/VUVidurE.K1/Data/" + okrsek5 + ".01/STANICE.RCD"));
    }
    if (c.sDaty && c.okrsek == "2") {
        // The typed result is kept where the final message says.
        const auto kde = slozkaSDaty(ins.program / "Data", data);
        ASSERT_TRUE(kde) << "data komise po instalaci chybí";
        EXPECT_NE(cela.chyby.find(kde->string()), std::string::npos) << cela.chyby;
        EXPECT_NE(kde->filename().string().find(instalator::kZnackaZalohy), std::string::npos) << *kde;
    }
    // A run after a stopped one may find what that one left as an earlier installation (a
    // "coco.txt", a "pm.txt"), as a second installation finds the first: it must then end as
    // an installation run twice does — for a take-over point the second one partial (the
    // default over a finished installation) or full (over an unfinished one).
    std::vector<Strom> ocekavane = {bezZminkyOPresunu(po)};
    for (const bool uplna : {false, true}) {
        if (uplna && !c.prebiraciMisto) break;
        w.obnovPo();
        const Beh druha = ins.instaluj("", c.okrsek, uplna || c.uplna);
        ASSERT_EQ(druha.kod, 0) << druha.chyby;
        ocekavane.push_back(bezZminkyOPresunu(strom(w.beh)));
    }
    ASSERT_FALSE(kroky.empty());
    vypisKroky(c.nazev, kroky);

    Vypadky vypadky;
    {
        SCOPED_TRACE("výpadek proudu po skončení");
        w.obnov();
        poVypadkuNaKonci([&](const std::string& p) { return ins.instaluj(p, c.okrsek, c.uplna); }, vypadky);
        const Strom t = strom(w.beh);
        EXPECT_TRUE(t == po) << "výpadek po „Konec instalace“ vzal:\n" << rozdil(po, t);
    }
    for (std::size_t n = 1; n <= kroky.size(); ++n) {
        for (const Zastaveni z : kZastaveni) {
            if (!veVzorku(n, z, kroky.size())) continue;
            SCOPED_TRACE("krok " + std::to_string(n) + " (" + nazev(z) + "): " + kroky[n - 1]);
            w.obnov();
            zastav([&](const std::string& p) { return ins.instaluj(p, c.okrsek, c.uplna); }, z, n, kroky, vypadky);
            if (c.sDaty) {
                EXPECT_TRUE(slozkaSDaty(ins.program / "Data", data)) << "data komise nejsou celá v žádné složce";
            }
            if (pm) {
                EXPECT_TRUE(obsah(pm->first) == pm->second) << pm->first << " chybí nebo se změnil";
            }
            for (const auto& [k, v] : jinyOkrsek) {
                EXPECT_TRUE(k.ends_with("/") || obsah(w.beh / k) == v.substr(v.find(':') + 1))
                    << k << " jiného okrsku se změnil";
            }

            const Beh znovu = ins.instaluj("", c.okrsek, c.uplna);
            EXPECT_EQ(znovu.kod, 0) << znovu.chyby;
            const Strom potom = bezZminkyOPresunu(strom(w.beh));
            std::string rozdily;
            for (const Strom& o : ocekavane) rozdily += "---\n" + rozdil(o, potom);
            EXPECT_TRUE(std::find(ocekavane.begin(), ocekavane.end(), potom) != ocekavane.end())
                << "po opakované instalaci (proti jedné instalaci, dvěma, …):\n"
                << rozdily;
        }
    }
    vypadky.vypis(c.nazev);
}

INSTANTIATE_TEST_SUITE_P(
    Instalace, PadyInstalace,
    ::testing::Values(PripadInstalace{"Nova", false, false, 0, false},
                      // the second installation of the precinct, the commission's result in its folder
                      PripadInstalace{"ZnovuSDatyKomise", false, false, 1, true},
                      // the same over a folder an earlier version named without the district
                      PripadInstalace{"ZnovuPoStareVerzi", false, false, 1, true, "2", true},
                      // another precinct beside the first one, which keeps its result
                      PripadInstalace{"DruhyOkrsek", false, false, 1, true, "3"},
                      // run again after a stop with the default options,
                      // which choose a partial installation over a finished one
                      PripadInstalace{"PrebiraciMistoNove", true, false, 0, false},
                      PripadInstalace{"PrebiraciMistoZnovuUplne", true, true, 1, false},
                      PripadInstalace{"PrebiraciMistoCastecne", true, false, 1, false}),
    [](const ::testing::TestParamInfo<PripadInstalace>& i) { return std::string(i.param.nazev); });

// ---- The uninstallation ----

struct PripadOdinstalace {
    const char* nazev;
    bool prebiraciMisto;
    std::vector<std::string> okrsky;  // precincts installed before (none for a take-over point)
    std::vector<std::string> volby;   // what the uninstaller is told to remove
};

std::ostream& operator<<(std::ostream& o, const PripadOdinstalace& p) { return o << p.nazev; }

class PadyOdinstalace : public ::testing::TestWithParam<PripadOdinstalace> {};

// The uninstaller stopped at every step and run again ends as one that ran through: nothing
// half removed, nothing left over, the other precinct's result untouched. Once the uninstaller
// has deleted its own file there is nothing to run again; what is left must then be what the
// uninterrupted run leaves, at most with the empty install directory the file was deleted from.
TEST_P(PadyOdinstalace, KazdyKrokZapisu) {
    const PripadOdinstalace& c = GetParam();
    Pracoviste w;
    const Instalator ins(w, c.prebiraciMisto);
    if (c.prebiraciMisto) {
        const Beh b = ins.instaluj("");
        ASSERT_EQ(b.kod, 0) << b.chyby;
    }
    std::map<std::string, std::map<std::string, std::string>> data;  // per precinct: what the commission saved
    for (const auto& okrsek : c.okrsky) {
        const Beh b = ins.instaluj("", okrsek);
        ASSERT_EQ(b.kod, 0) << b.chyby;
        const std::string okrsek5 = std::string(5 - okrsek.size(), '0') + okrsek;
        data[okrsek5] = ins.ulozData(okrsek5);
    }
    // Files a later version of the installation may add: a library in the program directory.
    zapisText(ins.program / "libnavic.so.1", "knihovna");
    w.uloz();
    const Strom pred = strom(w.beh);

    w.obnov();
    const Beh cely = ins.odinstaluj("seznam", c.volby);
    ASSERT_EQ(cely.kod, 0) << cely.chyby;
    EXPECT_EQ(mimoPomocniky(cely.chyby), "");
    const std::vector<std::string> kroky = krokyBehu(cely.chyby);
    const Strom po = strom(w.beh);
    ASSERT_FALSE(po == pred) << "odinstalace nic nezměnila";
    // The precincts that stay, with their launchers, as they were.
    Strom zustava;
    for (const auto& [k, v] : po)
        if (k.starts_with("Davor/") || k.starts_with("domov/")) zustava[k] = v;
    for (const auto& [k, v] : zustava) {
        ASSERT_TRUE(pred.count(k) && pred.at(k) == v) << k << " se odinstalací změnil";
    }
    Strom bezAdresare = po;  // what is left when the uninstaller's file went with its last steps
    bezAdresare["Davor/"] = "";
    ASSERT_FALSE(kroky.empty());
    vypisKroky(c.nazev, kroky);

    Vypadky vypadky;
    {
        SCOPED_TRACE("výpadek proudu po skončení");
        w.obnov();
        poVypadkuNaKonci([&](const std::string& p) { return ins.odinstaluj(p, c.volby); }, vypadky);
        const Strom t = strom(w.beh);
        EXPECT_TRUE(t == po) << "výpadek po odinstalaci vrátil:\n" << rozdil(po, t);
    }
    const fs::path odinstalator = ins.cil / std::string(instalator::kOdinstalator);
    for (std::size_t n = 1; n <= kroky.size(); ++n) {
        for (const Zastaveni z : kZastaveni) {
            if (!veVzorku(n, z, kroky.size())) continue;
            SCOPED_TRACE("krok " + std::to_string(n) + " (" + nazev(z) + "): " + kroky[n - 1]);
            w.obnov();
            zastav([&](const std::string& p) { return ins.odinstaluj(p, c.volby); }, z, n, kroky, vypadky);
            for (const auto& [k, v] : zustava) {
                EXPECT_TRUE(k.ends_with("/") || obsah(w.beh / k) == v.substr(v.find(':') + 1))
                    << k << ", který odinstalace nechává, se změnil";
            }
            std::error_code ec;
            if (!fs::exists(odinstalator, ec)) {
                const Strom t = strom(w.beh);
                EXPECT_TRUE(t == po || t == bezAdresare) << "bez souboru odinstalátoru zůstalo:\n" << rozdil(po, t);
                continue;
            }
            const Beh znovu = ins.odinstaluj("", c.volby);
            // Asked again for a precinct whose removal had finished, the uninstaller says it is not installed.
            if (znovu.chyby.find("není nainstalován") == std::string::npos) {
                EXPECT_EQ(znovu.kod, 0) << znovu.chyby;
            }
            const Strom t = strom(w.beh);
            EXPECT_TRUE(t == po) << "po opakované odinstalaci:\n" << rozdil(po, t) << znovu.chyby;
        }
    }
    vypadky.vypis(c.nazev);
}

INSTANTIATE_TEST_SUITE_P(Odinstalace, PadyOdinstalace,
                         ::testing::Values(PripadOdinstalace{"JedinyOkrsek", false, {"2"}, {"--vse"}},
                                           PripadOdinstalace{"JedenZeDvou", false, {"2", "3"}, {"--okrsek", "2"}},
                                           PripadOdinstalace{"PrebiraciMisto", true, {}, {"--vse"}}),
                         [](const ::testing::TestParamInfo<PripadOdinstalace>& i) {
                             return std::string(i.param.nazev);
                         });

}  // namespace
}  // namespace vx::test
