/*
 * Gathers what the test page reports about the running machine and draws that page. The helpers
 * read the product name from the os-release file, take the kernel name and release from uname,
 * derive a Windows name from version numbers, group the printing fonts by the family really drawn,
 * and read the support address from the settings file. Their results fill a VstupZkusebniStrany,
 * which ObsahZkusebniStrany lays out on a VXTisk. PripravZkusebniStranu runs the whole job around
 * the page: setup, job title, one page, end of the job and the freed measuring canvas.
 */
#include "commission/print/zkusebni.h"

#include <sys/utsname.h>

#include <algorithm>
#include <fstream>
#include <map>

#include "common/nastaveni.h"
#include "common/soubory.h"

namespace vx::tisk {

namespace fs = std::filesystem;

// ---- System name ----

namespace {

// A value of the os-release form: unquoted, or in double or single quotes with backslash
// escapes.
std::string hodnotaOsRelease(std::string_view v) {
    while (!v.empty() && (v.back() == '\r' || v.back() == ' ' || v.back() == '\t')) v.remove_suffix(1);
    // Treated as quoted only when there are at least two characters and the last one matches the
    // first: "\"Alpha 1\"" gives Alpha 1, while a lone quote or a mismatched pair such as 'a" is
    // kept as written.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
        const bool dvojite = v.front() == '"';
        v = v.substr(1, v.size() - 2);
        std::string s;
        for (std::size_t i = 0; i < v.size(); ++i) {
            // Inside double quotes a backslash is dropped and the character after it is kept as it
            // is, so a\"b gives a"b. Single quotes keep backslashes, and a backslash that ends the
            // value is kept.
            if (dvojite && v[i] == '\\' && i + 1 < v.size()) ++i;
            s += v[i];
        }
        return s;
    }
    return std::string(v);
}

}  // namespace

std::string nazevZOsRelease(const fs::path& soubor) {
    std::ifstream f(soubor);
    // A file that cannot be opened gives the empty name, the same result as a file without the
    // keys.
    if (!f) return {};
    std::map<std::string, std::string> hodnoty;
    std::string radek;
    while (std::getline(f, radek)) {
        const auto a = radek.find_first_not_of(" \t");
        // Leading blanks are skipped, and blank lines and comment lines are ignored. The key is
        // everything from the first non-blank character up to the '=', so blanks before the '='
        // stay in the key.
        if (a == std::string::npos || radek[a] == '#') continue;
        const auto rovna = radek.find('=', a);
        if (rovna == std::string::npos) continue;
        // emplace keeps the first value of a key; any later line with the same key is ignored.
        hodnoty.emplace(radek.substr(a, rovna - a), hodnotaOsRelease(std::string_view(radek).substr(rovna + 1)));
    }
    // PRETTY_NAME is used only when it is not empty. Otherwise NAME and VERSION are joined by a
    // space: NAME=X and VERSION=1 give "X 1", and VERSION alone gives "1".
    if (auto it = hodnoty.find("PRETTY_NAME"); it != hodnoty.end() && !it->second.empty()) return it->second;
    std::string s;
    if (auto it = hodnoty.find("NAME"); it != hodnoty.end()) s = it->second;
    if (auto it = hodnoty.find("VERSION"); it != hodnoty.end() && !it->second.empty())
        s += (s.empty() ? "" : " ") + it->second;
    return s;
}

std::string NazevSystemu() {
    for (const char* cesta : {"/etc/os-release", "/usr/lib/os-release"}) {
        std::error_code ec;
        // The first file that exists is the only one read, even when it yields an empty name. An
        // error while checking counts as the file not existing, so nothing is thrown.
        if (fs::exists(cesta, ec)) return nazevZOsRelease(cesta);
    }
    return {};
}

VerzeSystemu verzeSystemu() {
    VerzeSystemu v;
    utsname u{};
    // When uname fails, servisniBalicek stays empty. The version numbers are never set here, so
    // they stay at zero and NazevZVerze derives nothing from them.
    if (uname(&u) == 0) v.servisniBalicek = std::string(u.sysname) + " " + u.release;
    return v;
}

// The rules run in order, and each match overwrites the result. For example, with major 6, minor
// 2, nt true and code "18", the first rule gives "Windows NT", the second "Windows 98", the fourth
// "Windows XP", and the last block "Windows 10".
std::string NazevZVerze(const VerzeSystemu& v, std::string_view KodSystemu) {
    std::string r;
    const int ma = v.major, mi = v.minor;
    if (v.nt) r = "Windows NT";
    if (ma > 4 || (ma == 4 && mi > 0)) r = "Windows 98";
    if (ma > 4 && v.nt && mi == 0) r = "Windows 2000";
    if (ma > 4 && v.nt && mi > 0) r = "Windows XP";
    if (ma == 5) {
        if (mi == 0) r = "Windows 2000";
        if (mi == 1) r = "Windows XP";
        if (mi == 2) r = "MS Server 2003";
    }
    if (ma == 6) {
        if (mi == 0) r = "Windows Vista";
        if (mi == 1) r = "Windows 7";
    }
    if (ma == 6 && mi > 1) {
        if (KodSystemu == "16") r = "Windows 8";
        if (KodSystemu == "17") r = "Windows 8.1";
        if (KodSystemu == "18") r = "Windows 10";
        if (KodSystemu == "99") r = "Neidentifikovaná verze";
    }
    return r;
}

// With no product name and nothing derived, the service-pack text is returned alone, for example
// "Linux 6.1.0" from uname, or empty when that is missing too.
std::string TextSystemu(const std::string& nazevProduktu, const VerzeSystemu& v, std::string_view KodSystemu) {
    if (!nazevProduktu.empty()) return nazevProduktu;
    const std::string odvozeny = NazevZVerze(v, KodSystemu);
    if (odvozeny.empty()) return v.servisniBalicek;
    if (v.servisniBalicek.empty()) return odvozeny;
    return odvozeny + " " + v.servisniBalicek;
}

std::vector<std::string> SeznamFontu(const std::function<NalezenePismo(const std::string&)>& pismo) {
    std::vector<std::string> radky;
    std::string nazvy;
    NalezenePismo skupina;
    // Turns the names gathered so far into one line and clears them; with no names gathered it
    // adds nothing.
    auto uzavri = [&] {
        if (nazvy.empty()) return;
        if (skupina.nalezeno)
            radky.push_back(nazvy + " → " + skupina.rodina);
        else
            radky.push_back(nazvy + " → chybí" + (skupina.rodina.empty() ? "" : ", tiskne se " + skupina.rodina));
        nazvy.clear();
    };
    for (const char* nazev : {"Arial", "Arial CE", "Courier New", "Courier New CE"}) {
        const NalezenePismo p = pismo(nazev);
        // A name joins the current group only when its found flag and its family both equal those
        // of the name before it. So only neighbouring names with identical results share a line,
        // such as "Arial, Arial CE → F".
        if (!nazvy.empty() && (p.nalezeno != skupina.nalezeno || p.rodina != skupina.rodina)) uzavri();
        nazvy += (nazvy.empty() ? "" : ", ") + std::string(nazev);
        skupina = p;
    }
    // The last group is still open after the loop and is written here.
    uzavri();
    return radky;
}

std::string EmailPodpory(const fs::path& programovyAdresar) {
    std::error_code ec;
    const fs::path soubor = najdi(programovyAdresar, kSouborNastaveniTisku);
    // The address built into the program is used when no settings file is found or the path found
    // is not a regular file.
    if (soubor.empty() || !fs::is_regular_file(soubor, ec)) return kEmailPodpory;
    try {
        const auto email = Nastaveni::zeSouboru(soubor).hodnota("Tisk", "EmailPodpory");
        // An empty or blank setting falls back to the built-in address; a value that is used is
        // returned trimmed.
        if (email && !orez(*email).empty()) return orez(*email);
    } catch (const ChybaIO&) {
        // An unreadable settings file leaves the shipped address.
    }
    return kEmailPodpory;
}

// ---- The page ----

namespace {

constexpr const char* kTeckyDlouhe = ". . . . . . . . . . . . . . . . . . . . . . . . . . . .";
constexpr const char* kTeckyKratke = ". . . . . . . . . . . . . .";

std::string sRodinou(const std::string& text, const std::string& rodina) {
    // An empty family leaves the text unchanged; otherwise it gives, for example, "font Arial
    // (F)".
    return rodina.empty() ? text : text + " (" + rodina + ")";
}

}  // namespace

void ObsahZkusebniStrany(VXTisk& t, const VstupZkusebniStrany& vstup) {
    const int L = t.Levy, R = t.Pravy;
    // The name column gets two fifths of the printable width, divided by 5 first: 1903 units give
    // 380 × 2 = 760. The value texts start 10 units inside their column.
    t.SirkySloupcu[1] = (R - L) / 5 * 2;
    const int xN = L + 10;
    const int xV = L + 10 + t.SirkySloupcu[1];
    TPlatno& p = t.P();

    p.Font.velikost = PaticeVelikost;
    t.NastavFont("Arial");
    t.RadekY = t.Horni + 100;
    p.Pen.styl = StylPera::Plne;
    p.Pen.sirka = 2;

    // Corner marks of the printable area.
    const int dole = t.Dolni + t.VyskaRadku;
    for (const auto& [x, y] :
         {std::pair{L, t.RadekY}, std::pair{R, t.RadekY}, std::pair{L, dole}, std::pair{R, dole}}) {
        p.Line(x - 30, y, x + 30, y);
        p.Line(x, y - 30, x, y + 30);
    }

    p.Font.velikost = NadpisVelikost;
    t.TiskNaStred(4, L, R, "T I S K   z k u š e b n í    s t r a n y", "B", 0);
    t.TiskNaStred(1, L, R, "------------------------------ verze " + t.VerzeTextu + " ------------------------------",
                  "", 0);
    t.TiskNaStred(2, L, R, "Volba prezidenta republiky konaná ve dnech: " + vstup.DnyVoleb, "", 0);

    p.Font.velikost = PaticeVelikost;
    t.NastavFont("Courier New");
    t.TiskStylem(6, xN, -30, "P r o m ě n n á ", "B");
    t.TiskStylem(0, xV, -30, "H o d n o t a", "B");

    t.TiskStylem(1, xN, 0, "Systém", "");
    t.TiskStylem(0, xV, 0, TextSystemu(vstup.nazevSystemu, vstup.verze, vstup.KodSystemu), "");

    // The lines on which a value continues: the grid draws no line above them.
    std::vector<int> pokracovani;

    t.TiskStylem(1, xN, 0, "Defaultní tiskárna", "");
    // A positive break position splits the printer name into two lines. The line of the second
    // part is recorded so that the grid draws no line between the two parts.
    const int b = t.MistoZlomu(vstup.tiskarna, xV, R);
    if (b > 0) {
        t.TiskStylem(0, xV, 0, prvniZnaky(vstup.tiskarna, static_cast<std::size_t>(b)), "");
        t.TiskStylem(1, xV, 0, zbytekPo(vstup.tiskarna, static_cast<std::size_t>(b)), "");
        pokracovani.push_back(t.RadekY);
    } else {
        t.TiskStylem(0, xV, 0, vstup.tiskarna, "");
    }

    // A line for each family the documents are drawn with; a line too long for the value
    // column continues below it.
    t.TiskStylem(1, xN, 0, "Seznam fontů použitých pro tisk", "");
    bool prvni = true;
    for (const std::string& radek : vstup.seznamFontu)
        for (const std::string& cast : t.RozdelDoRadku(radek, xV, xV, R)) {
            // Only the first part of the first font line shares the row of its label. Every later
            // part and every later font line starts a new line and counts as a continuation, so
            // two font lines that each fit add one row to the table.
            t.TiskStylem(prvni ? 0 : 1, xV, 0, cast, "");
            if (!prvni) pokracovani.push_back(t.RadekY);
            prvni = false;
        }

    t.TiskStylem(1, xN, 0, "Datum tisku", "");
    t.TiskStylem(0, xV, 0, t.DatumTisku + ", " + t.CasTisku, "");

    t.TiskStylem(1, xN, 0, "Test tisku k pravému okraji", "");
    t.TiskStylem(0, xV, 0, sRodinou("font Courier New", vstup.rodinaCourier), "");
    t.TiskStylem(0, R - p.TextWidth("-->"), 0, "-->", "");

    t.NastavFont("Arial");
    t.TiskStylem(1, xV, 0, sRodinou("font Arial", vstup.rodinaArial), "");
    t.TiskStylem(0, R - p.TextWidth("-->"), 0, "-->", "");

    t.NastavFont("Courier New");
    t.TiskStylem(1, xV, 0, "font Courier New mezerami                    -->", "");

    const std::string tecky = Opakuj(".", 48);
    t.TiskStylem(1, xN, 0, "Proporcionalita", "");
    t.NastavFont("Arial");
    // The same 48 dots are printed in Arial and in Courier New one above the other, and "+" marks
    // where the Arial run ends, so that the two widths can be compared on paper.
    t.TiskStylem(0, xV, 12, tecky, "");
    t.TiskStylem(0, xV + p.TextWidth(tecky), 22, "+", "");
    t.NastavFont("Courier New");
    t.TiskStylem(0, xV, -12, tecky, "");

    // The grid of the table.
    p.Pen.styl = StylPera::Plne;
    p.Pen.sirka = 3;
    // There are seven rows plus one for each continuation. With one continuation, radku is 8, h is
    // (8 + 3) × 50 = 550, and the frame spans 700 to 1250.
    const int radku = 7 + static_cast<int>(pokracovani.size());
    const int h = (radku + 3) * 50;
    p.Rectangle(L, 700, R, 700 + h);
    for (int g = 2; g <= radku + 3; ++g) {
        const int y = 700 + g * t.VyskaRadku;
        // A line is left out only when its y equals the recorded RadekY of a continuation exactly.
        if (std::find(pokracovani.begin(), pokracovani.end(), y) == pokracovani.end()) p.Line(L, y, R, y);
    }

    // Each line the table grew by is taken from the gaps below it (at most two lines from each,
    // from the bottom up), so that the last line stays above the footer.
    int navic = static_cast<int>(pokracovani.size());
    // Each gap gives up at most obvykla − 2 lines, never going below two. With three extra lines,
    // predAdresou becomes 2 (one line is left over), predFormularem 3 and predKontaktem 4. More
    // than six extra lines are not absorbed by these gaps.
    auto mezera = [&navic](int obvykla) {
        const int ubrat = std::min(navic, obvykla - 2);
        navic -= ubrat;
        return obvykla - ubrat;
    };
    const int predAdresou = mezera(4);
    const int predFormularem = mezera(4);
    const int predKontaktem = mezera(4);
    // The divider between names and values runs the full height of the frame.
    p.Line(L + t.SirkySloupcu[1], 700, L + t.SirkySloupcu[1], 700 + h);

    t.NastavFont("Arial");
    p.Font.velikost = NadpisVelikost;
    t.TiskNaStred(3, L, R, "Stránku vytiskněte.", "B", 0);
    // The preview window's pixels per inch, width and height, separated by spaces, for example "96
    // 800 600".
    t.TiskNaStred(1, L, R,
                  std::to_string(vstup.bodyNaPalecOkna) + " " + std::to_string(vstup.sirkaOkna) + " " +
                      std::to_string(vstup.vyskaOkna),
                  "", 0);
    t.TiskNaStred(2, L, R, "Test proběhl v pořádku, pokud jsou všechny tři šipky u pravého okraje,", "B", 0);
    t.TiskNaStred(1, L, R, "v seznamu fontů jsou zastoupeny fonty Arial (CE) a Courier New (CE)", "B", 0);
    t.TiskNaStred(1, L, R, " a texty jsou vytištěny se správnou diakritikou.", "B", 0);
    t.TiskNaStred(predKontaktem, L, R, "Není-li test v pořádku, prosíme, dopište kontakt na Vás:", "", 0);

    const int xO = L + 500;
    t.TiskStylem(predFormularem, L, 0, "Organizace", "");
    t.TiskStylem(0, xO, 0, kTeckyDlouhe, "");
    t.TiskStylem(2, L, 0, "Kontaktní osoba", "");
    t.TiskStylem(0, xO, 0, kTeckyDlouhe, "");
    t.TiskStylem(2, L, 0, "E - mail", "");
    t.TiskStylem(0, xO, 0, kTeckyDlouhe, "");
    t.TiskStylem(2, L, 0, "Telefon", "");
    t.TiskStylem(0, xO, 0, kTeckyKratke, "");
    t.TiskStylem(2, L, 0, "FAX", "");
    t.TiskStylem(0, xO, 0, kTeckyKratke, "");

    t.TiskStylem(predAdresou, L, 0, "a zašlete naskenované na e-mail " + vstup.emailPodpory + ".", "");
    t.TiskStylem(2, L, 0, "Vámi zaslaný podklad využijeme k opravě nebo vylepšení tohoto software.", "");

    p.Font.velikost = PaticeVelikost;
    t.TiskTextu(0, L + 40, t.Dolni, "Zde je umístěna patička");
    // The prefix is right-aligned 10 units inside the right margin, on the footer line.
    t.TiskTextu(0, R - 10 - p.TextWidth(t.Predpona), t.Dolni, t.Predpona);
}

// The font suffix, the removal of diacritics and the page counter are set after PripravTisk and
// before the job starts. OdstranitHacky is the inverse of SHacky.
void PripravZkusebniStranu(VXTisk& t, const VstupZkusebniStrany& vstup, bool SHacky) {
    t.PripravTisk();
    t.PriponaFontu = vstup.PriponaFontu;
    t.OdstranitHacky = !SHacky;
    t.PredchoziStrana = 1;
    t.TitulekUlohy(kTitulekUlohyZkusebni);
    t.ZacatekTisku();
    t.NovaStrana();
    // Turned on only after the page has been opened, so it covers just the content that
    // ObsahZkusebniStrany draws.
    t.SledovatKonec = true;
    ObsahZkusebniStrany(t, vstup);
    t.KonecTisku();
    // The measuring canvas is freed after KonecTisku, once the job has ended.
    t.UvolniMericiPlatno();
}

}  // namespace vx::tisk
