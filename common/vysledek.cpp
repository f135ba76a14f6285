/*
 * Reads and writes the precinct result as one fixed-width line, and keeps that line in a sealed
 * file. One table, built once, lists each field's position, width and kind next to the record
 * member it maps to. radekVysledku and ctiRadekVysledku walk that same table in order, so the line
 * format is defined in one place only. The Spocti functions recompute the check numbers, control
 * sum and seal from the record alone, and overVysledek sets them beside the stored values. The
 * file functions derive the file name from the station record, load through otevriText and store
 * through zapecetText, and both of those work through the station directory's intermediates.
 */
#include "common/vysledek.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>

#include "common/soubory.h"
#include "common/text1250.h"
#include "common/zapecet.h"

namespace vx {

namespace {

// Where a field of the line lives in the record.
struct Misto {
    // Exactly one member of each Misto is set: one of the four member pointers, or hlas for a
    // candidate vote. The reader and the writer test them in the order i32, i64, hlas, text and
    // fall back to realne.
    std::int32_t TVysledek::*i32 = nullptr;
    std::int64_t TVysledek::*i64 = nullptr;
    std::string TVysledek::*text = nullptr;
    double TVysledek::*realne = nullptr;
    int hlas = -1;  // index into Hlasy
};

// The vectors pole and mista run in parallel: entry i of mista says where field i of pole is
// stored in TVysledek.
struct Rozlozeni {
    std::vector<PoleVysledku> pole;
    std::vector<Misto> mista;
    std::vector<std::string> nazvyHlasu;  // storage for "Hlasy[k]" and its labels
    std::vector<std::string> popisyHlasu;

    Rozlozeni() {
        // The reserve keeps both vectors from reallocating during the 20 pushes below. The
        // string_view name and label of each vote field point into these strings, and moving a
        // short string during a reallocation would leave those views dangling.
        nazvyHlasu.reserve(20);
        popisyHlasu.reserve(20);
        // Positions count from 1 and each field starts right after the previous one. Verze is at
        // 1, Obec at 4 to 9, Hlasy[1] at 39 to 42 and Hlasy[k] at 39 + 4(k − 1); the last field,
        // Rezerva346, ends at 356, the line length.
        int pozice = 1;
        auto pridej = [&](int sirka, DruhPole druh, std::string_view nazev, std::string_view popis, Misto m) {
            pole.push_back({pozice, sirka, druh, nazev, popis});
            mista.push_back(m);
            pozice += sirka;
        };
        auto c32 = [](std::int32_t TVysledek::*p) { return Misto{p, nullptr, nullptr, nullptr, -1}; };
        auto c64 = [](std::int64_t TVysledek::*p) { return Misto{nullptr, p, nullptr, nullptr, -1}; };
        auto t = [](std::string TVysledek::*p) { return Misto{nullptr, nullptr, p, nullptr, -1}; };
        auto r = [](double TVysledek::*p) { return Misto{nullptr, nullptr, nullptr, p, -1}; };
        using D = DruhPole;
        using V = TVysledek;
        // The order of these calls is the order of the fields in the line. Inserting, removing or
        // resizing one shifts every later position, and the widths must still add up to 356.
        pridej(1, D::Cislo, "Verze", "Verze záznamu", c32(&V::Verze));
        pridej(1, D::Cislo, "Oprava", "Oprava na přebíracím místě", c32(&V::Oprava));
        pridej(1, D::Cislo, "ChybaZjistena", "Zjištěna chyba", c32(&V::ChybaZjistena));
        pridej(6, D::Cislo, "Obec", "Kód obce", c32(&V::Obec));
        pridej(5, D::Cislo, "Okrsek", "Číslo okrsku", c32(&V::Okrsek));
        pridej(1, D::Cislo, "T1KC_1", "Kontrolní číslo 1", c32(&V::T1KC_1));
        pridej(1, D::Cislo, "Kolo", "Kolo volby", c32(&V::Kolo));
        pridej(5, D::Cislo, "ZapsOsoby", "Voliči zapsaní ve výpisu ze seznamu", c32(&V::ZapsOsoby));
        pridej(4, D::Cislo, "VydObalky", "Vydané úřední obálky", c32(&V::VydObalky));
        pridej(4, D::Cislo, "OdevzdObalky", "Odevzdané úřední obálky", c32(&V::OdevzdObalky));
        pridej(4, D::Cislo, "PlatneHlasy", "Platné hlasy celkem", c32(&V::PlatneHlasy));
        pridej(5, D::Cislo, "T1KC_2", "Kontrolní číslo 2", c32(&V::T1KC_2));
        // The vote fields are named "Hlasy[1]" to "Hlasy[20]", while hlas holds the index k − 1
        // into the array.
        for (int k = 1; k <= 20; ++k) {
            nazvyHlasu.push_back("Hlasy[" + std::to_string(k) + "]");
            popisyHlasu.push_back("Platné hlasy kandidáta č. " + std::to_string(k));
            pridej(4, D::Cislo, nazvyHlasu.back(), popisyHlasu.back(),
                   Misto{nullptr, nullptr, nullptr, nullptr, k - 1});
        }
        pridej(8, D::Cislo, "T1KC_3", "Kontrolní číslo 3", c64(&V::T1KC_3));
        pridej(8, D::Cislo, "T1KC_4", "Kontrolní číslo 4", c64(&V::T1KC_4));
        pridej(2, D::Cislo, "PoslKand", "Nejvyšší číslo kandidáta s hlasy", c32(&V::PoslKand));
        pridej(9, D::Cislo, "KontrolniSoucet", "Kontrolní součet", c64(&V::KontrolniSoucet));
        pridej(50, D::Text, "SeznamChyb", "Kódy zjištěných chyb", t(&V::SeznamChyb));
        pridej(8, D::Text, "DatumVypoctu", "Datum výpočtu (rrrrmmdd)", t(&V::DatumVypoctu));
        pridej(6, D::Text, "CasVypoctu", "Čas výpočtu (hhmmss)", t(&V::CasVypoctu));
        // Real fields are doubles in the record, but they are written without decimals by
        // formatujRealne and read back as whole numbers.
        pridej(10, D::Realne, "Rezerva210", "Rezerva", r(&V::Rezerva210));
        pridej(1, D::Cislo, "Puvod", "Původ záznamu", c32(&V::Puvod));
        pridej(2, D::Cislo, "KodSystemu", "Kód operačního systému", c32(&V::KodSystemu));
        pridej(1, D::Text, "Rezerva223", "Rezerva", t(&V::Rezerva223));
        pridej(2, D::Cislo, "Rezerva224", "Rezerva", c32(&V::Rezerva224));
        pridej(15, D::Text, "Rezerva226", "Rezerva", t(&V::Rezerva226));
        pridej(8, D::Text, "Rezerva241", "Rezerva", t(&V::Rezerva241));
        pridej(6, D::Text, "Rezerva249", "Rezerva", t(&V::Rezerva249));
        pridej(10, D::Realne, "Rezerva255", "Rezerva", r(&V::Rezerva255));
        pridej(2, D::Cislo, "Rezerva265", "Rezerva", c32(&V::Rezerva265));
        pridej(15, D::Text, "Rezerva267", "Rezerva", t(&V::Rezerva267));
        pridej(8, D::Text, "Rezerva282", "Rezerva", t(&V::Rezerva282));
        pridej(6, D::Text, "Rezerva290", "Rezerva", t(&V::Rezerva290));
        pridej(10, D::Realne, "Rezerva296", "Rezerva", r(&V::Rezerva296));
        pridej(6, D::Cislo, "NahodneCislo", "Náhodné číslo", c32(&V::NahodneCislo));
        pridej(6, D::Cislo, "Rezerva312", "Rezerva", c32(&V::Rezerva312));
        pridej(6, D::Cislo, "Rezerva318", "Rezerva", c32(&V::Rezerva318));
        pridej(11, D::Realne, "Pecet", "Pečeť", r(&V::Pecet));
        pridej(11, D::Realne, "Rezerva335", "Rezerva", r(&V::Rezerva335));
        pridej(11, D::Realne, "Rezerva346", "Rezerva", r(&V::Rezerva346));
    }
};

// Built on first use. A local static is initialized once even with concurrent callers, and it
// lives to program end, as do the views in its fields.
const Rozlozeni& rozlozeni() {
    static const Rozlozeni r;
    return r;
}

std::string popisPole(const PoleVysledku& p) {
    return "pole " + std::string(p.nazev) + " (pozice " + std::to_string(p.pozice) + ", " + std::to_string(p.sirka) +
           " zn.)";
}

// Example: "-5" in a width-4 field gives "  -5". A value longer than the width throws instead of
// being cut, so a digit is never dropped silently.
std::string zarovnejVpravo(const std::string& s, const PoleVysledku& p) {
    if (s.size() > static_cast<std::size_t>(p.sirka))
        throw ChybaRadku("hodnota " + s + " se nevejde do " + popisPole(p));
    return std::string(static_cast<std::size_t>(p.sirka) - s.size(), ' ') + s;
}

// %.0f rounds to a whole number, and the 400-byte buffer holds the longest finite double written
// without decimals. A negative value that rounds to zero prints as "-0", which is turned into "0".
std::string formatujRealne(double x, const PoleVysledku& p) {
    if (!std::isfinite(x)) throw ChybaRadku("hodnota není konečné číslo: " + popisPole(p));
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.0f", x);
    std::string s = buf;
    if (s == "-0") s = "0";
    return zarovnejVpravo(s, p);
}

// The text goes through do1250 first. Any byte left outside printable ASCII becomes "?", and the
// result is then cut or blank-padded to exactly the field width.
std::string formatujText(const std::string& utf8, const PoleVysledku& p) {
    std::string b = do1250(utf8);
    for (char& c : b) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u > 0x7E) c = '?';
    }
    b.resize(static_cast<std::size_t>(p.sirka), ' ');
    return b;
}

// A number as the writer puts it into a field: leading blanks, an optional sign, then decimal
// digits up to the end of the field. Nothing else is a number: no second sign, no blank
// between the digits, no decimal point or exponent.
std::optional<std::int64_t> cisloPole(std::string_view t) {
    // Examples: "  -12" gives −12 and "+0" gives 0; "", "   ", "-", "1 2" and "12 " (trailing
    // blank) give none.
    std::size_t i = 0;
    while (i < t.size() && t[i] == ' ') ++i;
    bool zaporne = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) zaporne = t[i++] == '-';
    if (i == t.size()) return std::nullopt;
    std::int64_t v = 0;
    for (; i < t.size(); ++i) {
        if (t[i] < '0' || t[i] > '9') return std::nullopt;
        // Stops before v * 10 + 9 could leave the int64 range. Fields are at most 11 characters
        // wide, so a field of the line never gets there.
        if (v > (std::numeric_limits<std::int64_t>::max() - 9) / 10) return std::nullopt;
        v = v * 10 + (t[i] - '0');
    }
    return zaporne ? -v : v;
}

// The line holds printable ASCII only (the writer puts "?" for anything else). A text with
// another byte does not come from a result file and would not survive a save unchanged.
std::string ctiTextPole(std::string_view t, const PoleVysledku& p) {
    for (std::size_t i = 0; i < t.size(); ++i) {
        const auto u = static_cast<unsigned char>(t[i]);
        if (u < 0x20 || u > 0x7E)
            throw ChybaRadku(popisPole(p) + " obsahuje na pozici " + std::to_string(p.pozice + static_cast<int>(i)) +
                             " znak s kódem " + std::to_string(u) + ", který řádek výsledku nesmí obsahovat");
    }
    // Trailing blanks stay, so a text read from the line is always exactly as long as its field.
    return std::string(t);
}

bool vejdeSeDo32(std::int64_t v) {
    return v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max();
}

// Every number field is checked against the int32 range, the 64-bit ones (T1KC_3, T1KC_4,
// KontrolniSoucet) included. That is why the casts in ctiRadekVysledku never change a value.
std::int64_t ctiCislo(std::string_view t, const PoleVysledku& p) {
    const auto v = cisloPole(t);
    if (!v || !vejdeSeDo32(*v)) throw ChybaRadku(popisPole(p) + " neobsahuje celé číslo: „" + z1250(t) + "“");
    return *v;
}

// A real field holds what the writer writes: a whole number without decimals that fits the
// field, so it is read exactly like a number field.
double ctiRealne(std::string_view t, const PoleVysledku& p) {
    // Unlike ctiCislo there is no 32-bit limit here. A real field is at most 11 characters, which
    // both an int64 and a double hold exactly.
    const auto v = cisloPole(t);
    if (!v) throw ChybaRadku(popisPole(p) + " neobsahuje číslo bez desetinných míst: „" + z1250(t) + "“");
    return static_cast<double>(*v);
}

// Called by NactiVysledek when there is no file to open: otevriText, which removes these
// intermediates otherwise, does not run in that case.
void smazMezisoubory(const Adresare& adr) {
    smazMezisoubor(adr.stanice / std::string(kSouborDataComp));
    smazMezisoubor(adr.stanice / std::string(kSouborDataTemp));
}

// The line of a record about to be stored in `cil`; a record that does not fit the line is
// an I/O error of that file (nothing is written then).
std::string radekKUlozeni(const TVysledek& v, const fs::path& cil) {
    // Called before anything is written. A number too wide for its field therefore aborts the save
    // with the target file named and every file left as it was.
    try {
        return radekVysledku(v);
    } catch (const ChybaRadku& e) {
        throw ChybaIO(cil, std::string("výsledek nelze uložit: ") + e.what());
    }
}

KlicBlowfish klicVysledku(const Adresare& adr) { return nactiKlic(souborKlicu(adr.program), Klic::Vysledku); }

// Texts for overVysledek's listing. realne gives the rounded whole-number form, so two values that
// differ only in their fraction print the same.
std::string cislo(std::int64_t v) { return std::to_string(v); }
std::string realne(double v) {
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.0f", v);
    return buf;
}

}  // namespace

const std::vector<PoleVysledku>& polaVysledku() { return rozlozeni().pole; }

// Each field is appended in table order, so the result is exactly 356 characters or an exception.
std::string radekVysledku(const TVysledek& v) {
    const Rozlozeni& r = rozlozeni();
    std::string radek;
    radek.reserve(kDelkaRadkuVysledku);
    for (std::size_t i = 0; i < r.pole.size(); ++i) {
        const PoleVysledku& p = r.pole[i];
        const Misto& m = r.mista[i];
        if (m.i32)
            radek += zarovnejVpravo(std::to_string(v.*m.i32), p);
        else if (m.i64)
            radek += zarovnejVpravo(std::to_string(v.*m.i64), p);
        else if (m.hlas >= 0)
            radek += zarovnejVpravo(std::to_string(v.Hlasy[static_cast<std::size_t>(m.hlas)]), p);
        else if (m.text)
            radek += formatujText(v.*m.text, p);
        else
            radek += formatujRealne(v.*m.realne, p);
    }
    return radek;
}

// Positions count from 1, hence the −1. substr stops at the end of radek and throws
// std::out_of_range when the field starts past it.
std::string_view textPole(std::string_view radek, const PoleVysledku& pole) {
    return radek.substr(static_cast<std::size_t>(pole.pozice - 1), static_cast<std::size_t>(pole.sirka));
}

TVysledek ctiRadekVysledku(std::string_view radek) {
    // The length check comes first, so every textPole call below lies inside the line.
    if (radek.size() != kDelkaRadkuVysledku)
        throw ChybaRadku("řádek výsledku má " + std::to_string(radek.size()) + " znaků místo " +
                         std::to_string(kDelkaRadkuVysledku));
    const Rozlozeni& r = rozlozeni();
    // The record starts from default values and every field in the table is overwritten. On an
    // exception the partly filled local is dropped, never returned.
    TVysledek v;
    for (std::size_t i = 0; i < r.pole.size(); ++i) {
        const PoleVysledku& p = r.pole[i];
        const Misto& m = r.mista[i];
        const std::string_view t = textPole(radek, p);
        if (m.i32)
            v.*m.i32 = static_cast<std::int32_t>(ctiCislo(t, p));
        else if (m.i64)
            v.*m.i64 = ctiCislo(t, p);
        else if (m.hlas >= 0)
            v.Hlasy[static_cast<std::size_t>(m.hlas)] = static_cast<std::int32_t>(ctiCislo(t, p));
        else if (m.text)
            v.*m.text = ctiTextPole(t, p);
        else
            v.*m.realne = ctiRealne(t, p);
    }
    return v;
}

void VymazVysledek(TVysledek& v) { v = TVysledek{}; }

void VymazRezervy(TVysledek& v) {
    // Copies from a default-constructed record, so each reserved field gets exactly the value
    // VymazVysledek would give it.
    const TVysledek prazdny{};
    v.Rezerva210 = prazdny.Rezerva210;
    v.Rezerva223 = prazdny.Rezerva223;
    v.Rezerva224 = prazdny.Rezerva224;
    v.Rezerva226 = prazdny.Rezerva226;
    v.Rezerva241 = prazdny.Rezerva241;
    v.Rezerva249 = prazdny.Rezerva249;
    v.Rezerva255 = prazdny.Rezerva255;
    v.Rezerva265 = prazdny.Rezerva265;
    v.Rezerva267 = prazdny.Rezerva267;
    v.Rezerva282 = prazdny.Rezerva282;
    v.Rezerva290 = prazdny.Rezerva290;
    v.Rezerva296 = prazdny.Rezerva296;
    v.Rezerva312 = prazdny.Rezerva312;
    v.Rezerva318 = prazdny.Rezerva318;
    v.Rezerva335 = prazdny.Rezerva335;
    v.Rezerva346 = prazdny.Rezerva346;
}

// Used by SpoctiPecet on the date and time texts; a blank or partial text counts as 0.
std::int64_t cisloNebo0(std::string_view text) {
    const auto v = cisloPole(text);
    return v && vejdeSeDo32(*v) ? *v : 0;
}

std::int32_t SpoctiT1KC1(const TVysledek& v) {
    // Example: Obec 529303 and Okrsek 2 give x = 52930300002, and 52930300002 mod 7 = 6. fmod
    // keeps the sign of x, so a negative Obec gives a remainder between −6 and 0.
    const long double x = static_cast<long double>(v.Obec) * 100000.0L + v.Okrsek;
    return static_cast<std::int32_t>(std::trunc(std::fmod(x, 7.0L)));
}

std::int64_t SpoctiT1KC2(const TVysledek& v) {
    // Summed in 64 bits, so adding five 32-bit values cannot overflow.
    return std::int64_t{v.Kolo} + v.ZapsOsoby + v.VydObalky + v.OdevzdObalky + v.PlatneHlasy;
}

std::int64_t SpoctiT1KC3(const TVysledek& v) {
    std::int64_t s = 0;
    // Example: Hlasy = {5, 0, 3, 0, …} gives 1·5 + 2·0 + 3·3 = 14.
    for (std::size_t k = 1; k <= v.Hlasy.size(); ++k) s += static_cast<std::int64_t>(k) * v.Hlasy[k - 1];
    return s;
}

std::int64_t SpoctiT1KC4(const TVysledek& v) { return std::int64_t{v.T1KC_2} + v.T1KC_3; }

std::int32_t SpoctiPoslKand(const TVysledek& v) {
    // k runs down from 20, and the condition k >= 1 ends the loop before the unsigned k wraps at
    // 0. With Hlasy = {5, 0, 3, 0, …} the result is 3.
    for (std::size_t k = v.Hlasy.size(); k >= 1; --k)
        if (v.Hlasy[k - 1] > 0) return static_cast<std::int32_t>(k);
    return 0;
}

std::int64_t SpoctiKontrolniSoucet(const TVysledek& v) {
    // Added as unsigned, so the sum wraps instead of overflowing. Only the low 32 bits are kept,
    // read as signed: a sum of 3000000000 gives −1294967296.
    std::uint64_t s = 0;
    for (const std::int64_t x : {std::int64_t{v.Verze}, std::int64_t{v.Oprava}, std::int64_t{v.ChybaZjistena},
                                 std::int64_t{v.Obec}, std::int64_t{v.Okrsek}, std::int64_t{v.T1KC_1},
                                 std::int64_t{v.T1KC_2}, v.T1KC_3, v.T1KC_4, std::int64_t{v.PoslKand}})
        s += static_cast<std::uint64_t>(x);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(s));
}

double SpoctiPecet(const TVysledek& v) {
    // Summed in long double, then rounded to double. The stored Pecet must equal exactly this
    // value for overVysledek to report a match.
    return static_cast<double>(static_cast<long double>(cisloNebo0(v.DatumVypoctu)) + v.KontrolniSoucet +
                               cisloNebo0(v.CasVypoctu) + v.NahodneCislo);
}

std::vector<OvereniPole> overVysledek(const TVysledek& v) {
    const auto& pole = polaVysledku();
    // The label is taken from the line table by field name, and shoda compares the two texts.
    auto polozka = [&](std::string_view nazev, std::string ulozeno, std::string spocteno) {
        OvereniPole o{nazev, {}, std::move(ulozeno), std::move(spocteno), false};
        for (const auto& p : pole)
            if (p.nazev == nazev) o.popis = p.popis;
        o.shoda = o.ulozeno == o.spocteno;
        return o;
    };
    std::vector<OvereniPole> o{
        polozka("T1KC_1", cislo(v.T1KC_1), cislo(SpoctiT1KC1(v))),
        polozka("T1KC_2", cislo(v.T1KC_2), cislo(SpoctiT1KC2(v))),
        polozka("T1KC_3", cislo(v.T1KC_3), cislo(SpoctiT1KC3(v))),
        polozka("T1KC_4", cislo(v.T1KC_4), cislo(SpoctiT1KC4(v))),
        polozka("PoslKand", cislo(v.PoslKand), cislo(SpoctiPoslKand(v))),
        polozka("KontrolniSoucet", cislo(v.KontrolniSoucet), cislo(SpoctiKontrolniSoucet(v))),
        polozka("Pecet", realne(v.Pecet), realne(SpoctiPecet(v))),
    };
    // The seal is compared as a value, not as its rounded text.
    o.back().shoda = v.Pecet == SpoctiPecet(v);
    return o;
}

std::string nazevVysledku(const IdentOkrsku& id, char stav, char pismenoKola) {
    // Example: Obec "999997", Okrsek 7, state 'E' and round letter 'Z' give "EZ999997.00007". The
    // code must be 1 to 6 ASCII letters or digits, so it never brings a separator or a dot into
    // the name.
    if (stav != 'E' && stav != 'O') throw std::invalid_argument("stav souboru výsledku musí být E nebo O");
    if (id.Obec.empty() || id.Obec.size() > 6)
        throw std::invalid_argument("kód obce „" + id.Obec + "“ nemá 1 až 6 znaků");
    for (const char c : id.Obec)
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')))
            throw std::invalid_argument("kód obce „" + id.Obec + "“ smí obsahovat jen písmena a číslice");
    if (id.Okrsek < 0) throw std::invalid_argument("číslo okrsku " + std::to_string(id.Okrsek) + " je záporné");
    char okrsek[16];
    std::snprintf(okrsek, sizeof okrsek, "%05d", static_cast<int>(id.Okrsek));
    return std::string(1, stav) + pismenoKola + id.Obec + "." + okrsek;
}

std::optional<NazevVysledku> rozeberNazevVysledku(std::string_view j) {
    auto velke = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
    auto cislice = [](char c) { return c >= '0' && c <= '9'; };
    const std::size_t tecka = j.find('.');
    // The dot must be at index 3 to 8, so the municipality part has 1 to 6 characters, and exactly
    // five characters must follow the dot. find takes the first dot, so a second dot fails the
    // digit test.
    if (tecka == std::string_view::npos || tecka < 3 || tecka > 8 || j.size() != tecka + 6) return std::nullopt;
    // Only the state and round letters are upper-cased; the municipality code keeps its case. For
    // example, "ez999997.00007" gives E, Z, "999997" and 7.
    const char stav = velke(j[0]), kolo = velke(j[1]);
    if ((stav != 'E' && stav != 'O') || (kolo != 'R' && kolo != 'Z')) return std::nullopt;
    for (std::size_t i = 2; i < tecka; ++i)
        if (!cislice(j[i]) && !(velke(j[i]) >= 'A' && velke(j[i]) <= 'Z')) return std::nullopt;
    std::int64_t okrsek = 0;
    for (std::size_t i = tecka + 1; i < j.size(); ++i) {
        if (!cislice(j[i])) return std::nullopt;
        // Five digits at most, so the number stays below 100000.
        okrsek = okrsek * 10 + (j[i] - '0');
    }
    return NazevVysledku{stav, kolo, std::string(j.substr(2, tecka - 2)), okrsek};
}

bool jeNazevVysledku(std::string_view j) { return rozeberNazevVysledku(j).has_value(); }

fs::path cestaVysledku(const Adresare& adr, const TStanice& stanice, const IdentOkrsku& id, char stav) {
    try {
        return najdi(adr.data, nazevVysledku(id, stav, pismenoKola(stanice)));
    } catch (const std::invalid_argument& e) {
        // The identification comes from the station record: that is what is damaged.
        throw ChybaIO(najdi(adr.data, kSouborStanice),
                      std::string("záznam stanice neurčuje okrsek (") + e.what() +
                          "), soubor výsledku okrsku proto nelze najít ani uložit. Záznam stanice je poškozený; "
                          "proveďte novou instalaci okrsku.");
    }
}

IdentOkrsku identOkrsku(const TStanice& stanice) { return {stanice.Obec, stanice.Okrsek}; }

void NactiVysledek(const Adresare& adr, const TStanice& stanice, const IdentOkrsku& id, char stav, TVysledek& v,
                   const KlicBlowfish& klic) {
    // Emptied before the path is resolved, so a ChybaIO from cestaVysledku also leaves the record
    // empty.
    VymazVysledek(v);
    const fs::path soubor = cestaVysledku(adr, stanice, id, stav);
    std::error_code ec;
    // Uses symlink_status rather than status, so a link whose target is missing still counts as a
    // file and goes on to be opened.
    if (!fs::exists(fs::symlink_status(soubor, ec))) {
        smazMezisoubory(adr);
        return;
    }
    try {
        // otevriText returns only the first line of the unsealed content. The length check in
        // ctiRadekVysledku then rejects anything that is not a result line.
        v = ctiRadekVysledku(otevriText(adr.stanice, soubor, klic));
    } catch (const ChybaRadku& e) {
        VymazVysledek(v);
        throw ChybaPeceti(soubor, std::string(e.what()) + " – soubor je poškozený nebo to není soubor výsledku");
    } catch (...) {
        VymazVysledek(v);
        throw;
    }
}

void NactiVysledek(const Adresare& adr, const TStanice& stanice, const IdentOkrsku& id, char stav, TVysledek& v) {
    // Emptied here as well, because klicVysledku is evaluated before the inner overload runs and
    // may throw.
    VymazVysledek(v);
    NactiVysledek(adr, stanice, id, stav, v, klicVysledku(adr));
}

void UlozVysledek(const Adresare& adr, const TStanice& stanice, const IdentOkrsku& id, char stav, const TVysledek& v,
                  const KlicBlowfish& klic, const std::function<void()>& predPrejmenovanim) {
    // Both paths are resolved before anything is written, so a bad station record stops the save
    // with no file touched.
    const fs::path cil = cestaVysledku(adr, stanice, id, stav);
    const fs::path souborE = cestaVysledku(adr, stanice, id, 'E');
    const std::string radek = radekKUlozeni(v, cil);
    std::error_code ec;
    // Captured before sealing, because afterwards the target always exists. Example: the first
    // save as "O" deletes the "E" file, while a later "O" save, or any "E" save, deletes nothing.
    const bool cilExistoval = fs::exists(fs::symlink_status(cil, ec));
    zapecetText(adr.stanice, radek, cil, klic, predPrejmenovanim);
    // The "E" file goes only after the new file is in place, so a stop between the two steps
    // leaves both files, never none.
    if (!cilExistoval && stav != 'E') smazPokudJe(souborE);
}

void UlozVysledek(const Adresare& adr, const TStanice& stanice, const IdentOkrsku& id, char stav, const TVysledek& v) {
    UlozVysledek(adr, stanice, id, stav, v, klicVysledku(adr));
}

void UlozJedinyVysledek(const Adresare& adr, const TStanice& stanice, const IdentOkrsku& id, char stav,
                        const TVysledek& v, const KlicBlowfish& klic) {
    // The other state's file: "E" when storing "O", and "O" when storing "E".
    const fs::path cil = cestaVysledku(adr, stanice, id, stav);
    const fs::path druhy = cestaVysledku(adr, stanice, id, stav == 'O' ? 'E' : 'O');
    // The line is built first, so a record that does not fit leaves both files untouched.
    const std::string radek = radekKUlozeni(v, cil);
    std::error_code ec;
    const bool cilJe = fs::exists(fs::symlink_status(cil, ec));
    const bool druhyJe = fs::exists(fs::symlink_status(druhy, ec));
    if (stav == 'O' && druhyJe) {
        // The new content replaces the "E" file first and that file then becomes the "O"
        // file in one rename: an "O" file only ever holds a result stored as one.
        zapecetText(adr.stanice, radek, druhy, klic);
        prejmenuj(druhy, cil);
        return;
    }
    if (stav == 'E' && druhyJe && !cilJe) {
        // The "O" file becomes the "E" file in one rename (still the last saved result),
        // which then takes the new content.
        prejmenuj(druhy, cil);
        zapecetText(adr.stanice, radek, cil, klic);
        return;
    }
    // Reached when the other file is absent, or when storing "E" while both files exist.
    zapecetText(adr.stanice, radek, cil, klic);
    // Both files were there (left by an interrupted older save): the new one is written,
    // the other goes.
    if (druhyJe) smazPokudJe(druhy);
}

}  // namespace vx
