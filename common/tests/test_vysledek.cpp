/*
 * Checks the result record TVysledek: its fixed 356-character text line (radekVysledku writes it,
 * ctiRadekVysledku reads it), the check numbers, control sum and seal computed from its fields,
 * the result file name, and saving and loading that file sealed. Saving goes through the
 * intermediates data.temp and data.comp in the station folder, which must be gone after every save
 * or load, and then renames the finished file. The tests kill or fail a save at set points to show
 * that the last saved result survives. The last tests compare sealed files with an independent
 * Python script in both directions.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <set>

#include "common/tests/pomocne_testu.h"
#include "common/soubory.h"
#include "common/vysledek.h"
#include "common/zapecet.h"

using namespace vx;
using namespace vx::test;

namespace {

constexpr std::string_view kKlicText = "Tq7!Hz2Lc+Wn9&Bx";

// Copies the first k.size() characters of t into the key, so t must be at least as long as the
// key.
KlicBlowfish klic(std::string_view t = kKlicText) {
    KlicBlowfish k{};
    for (std::size_t i = 0; i < k.size(); ++i) k[i] = static_cast<std::uint8_t>(t[i]);
    return k;
}

// The defaults give the precinct used throughout: Obec 529303, precinct 2, round 1, whose result
// file is OR529303.00002.
TStanice stanice(std::string obec = "529303", std::int32_t okrsek = 2, std::string kolo = "1") {
    TStanice s;
    s.Stanice = "00";
    s.CisloPM = "000";
    s.Obec = std::move(obec);
    s.Okrsek = okrsek;
    s.Kolo = koloZTextu(kolo);
    s.KodSystemu = "10";
    return s;
}

// A precinct installation in the argument layout: program dir with KLICE.INI,
// station dir = data dir = program/data/00002.05.
struct Instalace {
    DocasnaSlozka d;
    Adresare adr;
    TStanice st = stanice();
    Instalace() {
        adr.program = d / "prog";
        adr.stanice = adr.data = adr.program / "data" / "00002.05";
        fs::create_directories(adr.data);
        // The keys come from the source tree's KLICE.INI, copied into the program folder, where
        // saving and loading look for it.
        fs::copy_file(fs::path(VX_SOURCE_DIR) / "data" / "KLICE.INI", adr.program / "KLICE.INI");
    }
    // Path of the result file for state letter stav, as cestaVysledku derives it from the station
    // record.
    fs::path soubor(char stav) const { return cestaVysledku(adr, st, identOkrsku(st), stav); }
    bool mezisouboryPryc() const {
        return !fs::exists(adr.stanice / "data.temp") && !fs::exists(adr.stanice / "data.comp");
    }
    std::set<std::string> obsahData() const {
        std::set<std::string> s;
        for (const auto& e : fs::directory_iterator(adr.data)) s.insert(e.path().filename().string());
        return s;
    }
};

// Fills every field so that no number in the line is blank. The order matters: check numbers
// first, then the control sum, which adds them, then the seal, which adds the control sum.
TVysledek vzor() {
    TVysledek v;
    v.Verze = 1;
    v.Oprava = 0;
    v.ChybaZjistena = 1;
    v.Obec = 529303;
    v.Okrsek = 2;
    v.Kolo = 1;
    v.ZapsOsoby = 12345;
    v.VydObalky = 9876;
    v.OdevzdObalky = 9870;
    v.PlatneHlasy = 9800;
    // Candidates whose index divides by 3 get no votes and the others get 100 + index. Index 1
    // gives 101, index 3 gives 0 and index 19 gives 119.
    for (int k = 0; k < 20; ++k) v.Hlasy[static_cast<std::size_t>(k)] = k % 3 == 0 ? 0 : 100 + k;
    v.Hlasy[0] = 9999;
    v.T1KC_1 = SpoctiT1KC1(v);
    // The remainder by 100000 keeps T1KC_2 to at most five digits.
    v.T1KC_2 = static_cast<std::int32_t>(SpoctiT1KC2(v) % 100000);
    v.T1KC_3 = SpoctiT1KC3(v);
    v.T1KC_4 = SpoctiT1KC4(v);
    v.PoslKand = SpoctiPoslKand(v);
    v.KontrolniSoucet = SpoctiKontrolniSoucet(v);
    v.SeznamChyb = "0591";
    v.DatumVypoctu = "20230114";
    v.CasVypoctu = "093015";
    v.Puvod = 1;
    v.KodSystemu = 10;
    v.NahodneCislo = 654321;
    v.Pecet = SpoctiPecet(v);
    return v;
}

// The record as a load gives it back: texts padded with blanks to their widths.
TVysledek jakoPoNacteni(TVysledek v) {
    // Only texts are padded. Number fields such as Rezerva265 come back exactly as written.
    auto dopln = [](std::string& s, std::size_t n) { s.resize(n, ' '); };
    dopln(v.SeznamChyb, 50);
    dopln(v.DatumVypoctu, 8);
    dopln(v.CasVypoctu, 6);
    dopln(v.Rezerva223, 1);
    dopln(v.Rezerva226, 15);
    dopln(v.Rezerva241, 8);
    dopln(v.Rezerva249, 6);
    dopln(v.Rezerva267, 15);
    dopln(v.Rezerva282, 8);
    dopln(v.Rezerva290, 6);
    return v;
}

// Positions are 1-based as in the layout table, so position 10 with width 5 is substr(9, 5).
std::string_view pole(std::string_view radek, int pozice, int sirka) {
    return radek.substr(static_cast<std::size_t>(pozice - 1), static_cast<std::size_t>(sirka));
}

}  // namespace

TEST(RadekVysledku, PolaNaPresnychPozicich) {
    const auto& pole_ = polaVysledku();
    // Each field must start exactly where the previous one ends. The last ends at 356, so dalsi
    // finishes at 357.
    int dalsi = 1;
    for (const auto& p : pole_) {
        EXPECT_EQ(p.pozice, dalsi) << p.nazev;
        dalsi += p.sirka;
    }
    EXPECT_EQ(dalsi, 357);

    const TVysledek v = vzor();
    const std::string r = radekVysledku(v);
    ASSERT_EQ(r.size(), 356u);
    EXPECT_EQ(pole(r, 1, 1), "1");
    EXPECT_EQ(pole(r, 2, 1), "0");
    EXPECT_EQ(pole(r, 3, 1), "1");
    EXPECT_EQ(pole(r, 4, 6), "529303");
    // Numbers are right-aligned and padded with blanks, so precinct 2 in a width of 5 is four
    // blanks followed by 2.
    EXPECT_EQ(pole(r, 10, 5), "    2");
    EXPECT_EQ(pole(r, 15, 1), std::to_string(v.T1KC_1));
    EXPECT_EQ(pole(r, 16, 1), "1");
    EXPECT_EQ(pole(r, 17, 5), "12345");
    EXPECT_EQ(pole(r, 22, 4), "9876");
    EXPECT_EQ(pole(r, 26, 4), "9870");
    EXPECT_EQ(pole(r, 30, 4), "9800");
    EXPECT_EQ(pole(r, 39, 4), "9999");   // candidate 1
    EXPECT_EQ(pole(r, 43, 4), " 101");   // candidate 2
    EXPECT_EQ(pole(r, 51, 4), "   0");   // candidate 4
    EXPECT_EQ(pole(r, 115, 4), " 119");  // candidate 20
    char buf[32];
    std::snprintf(buf, sizeof buf, "%8lld", static_cast<long long>(v.T1KC_3));
    EXPECT_EQ(pole(r, 119, 8), buf);
    std::snprintf(buf, sizeof buf, "%8lld", static_cast<long long>(v.T1KC_4));
    EXPECT_EQ(pole(r, 127, 8), buf);
    EXPECT_EQ(pole(r, 135, 2), "20");
    std::snprintf(buf, sizeof buf, "%9lld", static_cast<long long>(v.KontrolniSoucet));
    EXPECT_EQ(pole(r, 137, 9), buf);
    // Texts are left-aligned, so the four-character error list is followed by 46 blanks.
    EXPECT_EQ(pole(r, 146, 50), "0591" + std::string(46, ' '));
    EXPECT_EQ(pole(r, 196, 8), "20230114");
    EXPECT_EQ(pole(r, 204, 6), "093015");
    EXPECT_EQ(pole(r, 210, 10), "         0");
    EXPECT_EQ(pole(r, 220, 1), "1");
    EXPECT_EQ(pole(r, 221, 2), "10");
    EXPECT_EQ(pole(r, 223, 1), " ");
    EXPECT_EQ(pole(r, 224, 2), " 0");
    EXPECT_EQ(pole(r, 226, 15), std::string(15, ' '));
    EXPECT_EQ(pole(r, 255, 10), "         0");
    EXPECT_EQ(pole(r, 306, 6), "654321");
    EXPECT_EQ(pole(r, 312, 6), "     0");
    std::snprintf(buf, sizeof buf, "%11.0f", v.Pecet);
    EXPECT_EQ(pole(r, 324, 11), buf);
    EXPECT_EQ(pole(r, 335, 11), "          0");
    EXPECT_EQ(pole(r, 346, 11), "          0");
    // Every character of the line must be printable ASCII, so neither Czech letters nor line
    // breaks can end up in it.
    for (const char c : r) EXPECT_TRUE(c >= 0x20 && c <= 0x7E);
}

TEST(RadekVysledku, PrazdnySeznamChybJePadesatMezer) {
    TVysledek v = vzor();
    v.SeznamChyb.clear();
    const std::string r = radekVysledku(v);
    EXPECT_EQ(pole(r, 146, 50), std::string(50, ' '));
    // Reading gives the 50 blanks back rather than an empty text, which is why jakoPoNacteni pads.
    EXPECT_EQ(ctiRadekVysledku(r).SeznamChyb, std::string(50, ' '));
}

TEST(RadekVysledku, TamAZpet) {
    TVysledek v = vzor();
    v.Rezerva226 = "oprava";
    v.Rezerva265 = 7;
    v.Rezerva335 = 12345678901.0;
    EXPECT_EQ(ctiRadekVysledku(radekVysledku(v)), jakoPoNacteni(v));
    // Writing the read-back record again must give the same line, so the padding added on load
    // changes nothing that gets written.
    EXPECT_EQ(radekVysledku(ctiRadekVysledku(radekVysledku(v))), radekVysledku(v));
}

TEST(RadekVysledku, TextySeOrezavajiANahrazuji) {
    TVysledek v = vzor();
    v.SeznamChyb = std::string(60, '1');
    v.DatumVypoctu = "2023011499";
    // Each of č, CR and LF lies outside printable ASCII and becomes one '?', and the text is
    // padded to its width of 6.
    v.CasVypoctu = "č\r\n";
    const std::string r = radekVysledku(v);
    EXPECT_EQ(r.size(), 356u);
    EXPECT_EQ(pole(r, 146, 50), std::string(50, '1'));
    EXPECT_EQ(pole(r, 196, 8), "20230114");
    EXPECT_EQ(pole(r, 204, 6), "???   ");
}

TEST(RadekVysledku, CisloSiriNezPoleSeNezapise) {
    TVysledek v = vzor();
    // 123456 needs six characters in the five-character Okrsek field, so writing fails instead of
    // cutting digits, and the error names the field.
    v.Okrsek = 123456;
    try {
        radekVysledku(v);
        ADD_FAILURE();
    } catch (const ChybaRadku& e) {
        EXPECT_NE(std::string(e.what()).find("Okrsek"), std::string::npos) << e.what();
    }
    v = vzor();
    // 1e12 has 13 digits and does not fit the 11 characters of Pecet. NaN has no integer form at
    // all.
    v.Pecet = 1e12;
    EXPECT_THROW(radekVysledku(v), ChybaRadku);
    v.Pecet = std::numeric_limits<double>::quiet_NaN();
    EXPECT_THROW(radekVysledku(v), ChybaRadku);
    v = vzor();
    v.Hlasy[19] = -999;  // fits: four characters
    EXPECT_EQ(ctiRadekVysledku(radekVysledku(v)).Hlasy[19], -999);
}

TEST(RadekVysledku, ChybnyRadek) {
    const std::string dobry = radekVysledku(vzor());
    EXPECT_THROW(ctiRadekVysledku(dobry.substr(0, 355)), ChybaRadku);
    EXPECT_THROW(ctiRadekVysledku(""), ChybaRadku);
    std::string r = dobry;
    // Index 11 is position 12, inside the Okrsek field at positions 10 to 14. The error reports
    // where the field starts.
    r[11] = 'x';  // Okrsek
    try {
        ctiRadekVysledku(r);
        ADD_FAILURE();
    } catch (const ChybaRadku& e) {
        EXPECT_NE(std::string(e.what()).find("Okrsek"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("pozice 10"), std::string::npos);
    }
    r = dobry;
    r.replace(9, 5, "     ");  // an empty number field
    EXPECT_THROW(ctiRadekVysledku(r), ChybaRadku);
    r = dobry;
    // Numbers must be right-aligned: blanks may come before the digits but not after them.
    r.replace(9, 5, "2    ");  // trailing blanks are not a number
    EXPECT_THROW(ctiRadekVysledku(r), ChybaRadku);
    r = dobry;
    // Index 323 is position 324, the start of the 11-character Pecet field.
    r.replace(323, 11, "     abc   ");  // Pecet
    EXPECT_THROW(ctiRadekVysledku(r), ChybaRadku);
    // The line is exactly 356 characters long.
    EXPECT_THROW(ctiRadekVysledku(dobry + "navic"), ChybaRadku);
    // A real is written without decimals and read the same way.
    r = dobry;
    r.replace(323, 11, "   123.5000");
    EXPECT_THROW(ctiRadekVysledku(r), ChybaRadku);
    r.replace(323, 11, "    -123456");
    // A negative whole number is accepted for the real-valued field.
    EXPECT_DOUBLE_EQ(ctiRadekVysledku(r).Pecet, -123456.0);
}

TEST(KontrolniSoucetAPecet, ZPoli) {
    TVysledek v;
    v.Verze = 1;
    v.Oprava = 0;
    v.ChybaZjistena = 1;
    v.Obec = 529303;
    v.Okrsek = 2;
    v.T1KC_1 = 3;
    v.T1KC_2 = 100;
    v.T1KC_3 = 2000;
    v.T1KC_4 = 2100;
    v.PoslKand = 7;
    // The control sum adds the three flags, Obec, Okrsek, the four check numbers and PoslKand.
    EXPECT_EQ(SpoctiKontrolniSoucet(v), 1 + 0 + 1 + 529303 + 2 + 3 + 100 + 2000 + 2100 + 7);
    v.KontrolniSoucet = 533517;
    v.DatumVypoctu = "20230114";
    v.CasVypoctu = "093015";
    v.NahodneCislo = 999998;
    // The seal adds the date and the time read as numbers, the control sum and the random number.
    // The time "093015" counts as 93015.
    EXPECT_DOUBLE_EQ(SpoctiPecet(v), 20230114.0 + 533517 + 93015 + 999998);
    v.DatumVypoctu = "2023-01-";  // not a number: counts 0
    v.CasVypoctu = "";
    EXPECT_DOUBLE_EQ(SpoctiPecet(v), 533517.0 + 999998);
    // The control sum wraps like a 32-bit integer.
    v.T1KC_3 = 0x7FFFFFFF;
    v.T1KC_4 = 0x7FFFFFFF;
    const std::uint64_t s = 1u + 1u + 529303u + 2u + 3u + 100u + 0x7FFFFFFFu + 0x7FFFFFFFu + 7u;
    // Two 0x7FFFFFFF terms overflow 32 bits, so the expected value is the 64-bit total cut to 32
    // bits and read as signed.
    EXPECT_EQ(SpoctiKontrolniSoucet(v), static_cast<std::int32_t>(static_cast<std::uint32_t>(s)));
    // cisloNebo0 turns a text into a number or into 0. Leading blanks and one sign are allowed,
    // while inner blanks, a second sign, decimals, a lone sign and this 11-digit value all give 0.
    EXPECT_EQ(cisloNebo0("  42"), 42);
    EXPECT_EQ(cisloNebo0("-7"), -7);
    EXPECT_EQ(cisloNebo0("4 2"), 0);
    EXPECT_EQ(cisloNebo0("99999999999"), 0);
    EXPECT_EQ(cisloNebo0("+42"), 42);
    // A date or time altered into a second sign is not a number, not a negative one.
    EXPECT_EQ(cisloNebo0("+-230114"), 0);
    EXPECT_EQ(cisloNebo0("-+230114"), 0);
    EXPECT_EQ(cisloNebo0("++1"), 0);
    EXPECT_EQ(cisloNebo0("-"), 0);
    EXPECT_EQ(cisloNebo0("2.5"), 0);
}

TEST(KontrolniSoucetAPecet, KontrolniCisla) {
    TVysledek v;
    v.Obec = 529303;
    v.Okrsek = 2;
    // T1KC1 is Obec times 100000 plus Okrsek, modulo 7.
    EXPECT_EQ(SpoctiT1KC1(v), static_cast<std::int32_t>((529303LL * 100000 + 2) % 7));
    v.Kolo = 2;
    v.ZapsOsoby = 10;
    v.VydObalky = 9;
    v.OdevzdObalky = 8;
    v.PlatneHlasy = 7;
    // Here 36 is the round plus the four counts: 2 + 10 + 9 + 8 + 7.
    EXPECT_EQ(SpoctiT1KC2(v), 36);
    v.Hlasy[0] = 5;
    v.Hlasy[2] = 4;
    // Each candidate's votes are weighted by its 1-based number, so candidate 1 with 5 votes and
    // candidate 3 with 4 give 5 + 3 * 4 = 17.
    EXPECT_EQ(SpoctiT1KC3(v), 5 + 3 * 4);
    // PoslKand is the number of the last candidate with votes, 3 here, and 0 when no candidate has
    // any.
    EXPECT_EQ(SpoctiPoslKand(v), 3);
    v.Hlasy = {};
    EXPECT_EQ(SpoctiPoslKand(v), 0);
    v.T1KC_2 = 36;
    v.T1KC_3 = 17;
    // T1KC4 is T1KC_2 plus T1KC_3: 36 + 17 = 53.
    EXPECT_EQ(SpoctiT1KC4(v), 53);
}

TEST(KontrolniSoucetAPecet, OvereniNajdeZmenu) {
    TVysledek v = vzor();
    // In the sample record every stored value must match its recomputation.
    for (const auto& o : overVysledek(v)) EXPECT_TRUE(o.shoda) << o.nazev << " " << o.ulozeno << " " << o.spocteno;
    v.Hlasy[4] += 1;  // one vote more for candidate 5, nothing recomputed
    int nesouhlasi = 0;
    for (const auto& o : overVysledek(v)) nesouhlasi += o.shoda ? 0 : 1;
    EXPECT_EQ(nesouhlasi, 1);  // check number 3
    v = vzor();
    // The seal adds the random number, so the last check, Pecet, must fail.
    v.NahodneCislo += 1;
    const auto o = overVysledek(v);
    EXPECT_FALSE(o.back().shoda);
    EXPECT_EQ(o.back().nazev, "Pecet");
}

TEST(NazevVysledku, PodleStaniceAStavu) {
    // The name is the state letter, the round letter, Obec, a dot and the precinct in five digits.
    // 'O', 'R', 529303 and 2 give OR529303.00002.
    EXPECT_EQ(nazevVysledku({"999997", 7}, 'E', pismenoKola(stanice("999997", 7, "2"))), "EZ999997.00007");
    EXPECT_EQ(nazevVysledku({"529303", 2}, 'O', pismenoKola(stanice())), "OR529303.00002");
    EXPECT_EQ(nazevVysledku({"529303", 12345}, 'O', 'R'), "OR529303.12345");
    // An unknown state letter is rejected, and so is an Obec that is empty or holds path
    // characters.
    EXPECT_THROW(nazevVysledku({"529303", 2}, 'X', 'R'), std::invalid_argument);
    EXPECT_THROW(nazevVysledku({"../../x", 2}, 'O', 'R'), std::invalid_argument);
    EXPECT_THROW(nazevVysledku({"", 2}, 'O', 'R'), std::invalid_argument);
    EXPECT_THROW(nazevVysledku({"52/303", 2}, 'O', 'R'), std::invalid_argument);
    Instalace i;
    i.st = stanice("999997", 7, "2");
    EXPECT_EQ(i.soubor('E'), i.adr.data / "EZ999997.00007");
    i.st.Obec = "..";
    // Through cestaVysledku, a bad Obec surfaces as ChybaIO rather than invalid_argument.
    EXPECT_THROW(i.soubor('E'), ChybaIO);
    // A station record that names no precinct is what the error names.
    i.st.Obec = "";
    try {
        i.soubor('O');
        ADD_FAILURE();
    } catch (const ChybaIO& e) {
        EXPECT_EQ(e.soubor(), i.adr.data / "STANICE.RCD");
        EXPECT_NE(std::string(e.what()).find("záznam stanice"), std::string::npos) << e.what();
    }
}

TEST(NazevVysledku, PoznaSeVKazdeVelikostiPismen) {
    for (const char* dobry : {"OR529303.00002", "EZ999997.00007", "er1.00001", "oZa1B2c3.99999"})
        EXPECT_TRUE(jeNazevVysledku(dobry)) << dobry;
    for (const char* jiny :
         {"STANICE.RCD", "HLASO.RCD", "XR529303.00002", "OX529303.00002", "OR.00002", "OR1234567.00002",
          "OR529303.0002", "OR529303.000023", "OR52-303.00002", "OR529303_00002", "OR529303.0000a", ""})
        EXPECT_FALSE(jeNazevVysledku(jiny)) << jiny;
}

TEST(UlozVysledek, TamAZpetPresSoubory) {
    Instalace i;
    const TVysledek v = vzor();
    // A successful save leaves no intermediates and exactly one file in the data folder.
    UlozVysledek(i.adr, i.st, identOkrsku(i.st), 'O', v);
    EXPECT_TRUE(i.mezisouboryPryc());
    EXPECT_EQ(i.obsahData(), std::set<std::string>{"OR529303.00002"});
    TVysledek nacteny;
    // A wrong value is set before loading to show that NactiVysledek replaces the whole record.
    nacteny.Okrsek = 99;
    NactiVysledek(i.adr, i.st, identOkrsku(i.st), 'O', nacteny);
    EXPECT_TRUE(i.mezisouboryPryc());
    EXPECT_EQ(nacteny, jakoPoNacteni(v));
    // The file is the line sealed, nothing else.
    const auto obsah = ctiBajty(i.soubor('O'));
    // Opening the saved bytes with the key gives back exactly the line, so the file holds nothing
    // but the sealed line.
    EXPECT_EQ(prvniRadek(otevri(std::string_view(reinterpret_cast<const char*>(obsah.data()), obsah.size()), klic())),
              radekVysledku(v));
}

TEST(UlozVysledek, ONahrazujeE) {
    Instalace i;
    const IdentOkrsku id = identOkrsku(i.st);
    UlozVysledek(i.adr, i.st, id, 'E', vzor());
    EXPECT_EQ(i.obsahData(), std::set<std::string>{"ER529303.00002"});
    // Saving O removes the E file of the same precinct.
    UlozVysledek(i.adr, i.st, id, 'O', vzor());
    EXPECT_EQ(i.obsahData(), std::set<std::string>{"OR529303.00002"});
    // Saving "E" while an "O" file exists (not removed by the caller): both stay.
    UlozVysledek(i.adr, i.st, id, 'E', vzor());
    EXPECT_EQ(i.obsahData(), (std::set<std::string>{"ER529303.00002", "OR529303.00002"}));
    // Saving "O" again replaces the "O" file and leaves the "E" file to the caller.
    TVysledek jiny = vzor();
    jiny.NahodneCislo = 1;
    UlozVysledek(i.adr, i.st, id, 'O', jiny);
    EXPECT_EQ(i.obsahData(), (std::set<std::string>{"ER529303.00002", "OR529303.00002"}));
    TVysledek n;
    NactiVysledek(i.adr, i.st, id, 'O', n);
    EXPECT_EQ(n.NahodneCislo, 1);
    EXPECT_TRUE(i.mezisouboryPryc());
}

// The precinct's one result file, whichever files it had before.
struct JedinyVysledek {
    const char* nazev;
    bool bylE, bylO;
    char stav;
};

class UlozJedinyVysledekTest : public ::testing::TestWithParam<JedinyVysledek> {};

// UlozJedinyVysledek must leave only the new file, whatever E and O files existed before.
TEST_P(UlozJedinyVysledekTest, ZustaneJenNovySoubor) {
    const JedinyVysledek& c = GetParam();
    Instalace i;
    const IdentOkrsku id = identOkrsku(i.st);
    TVysledek stary = vzor();
    stary.NahodneCislo = 7;
    // The old files carry a different random number, so a stale file left in place would not
    // compare equal to novy.
    if (c.bylE) UlozVysledek(i.adr, i.st, id, 'E', stary);
    if (c.bylO) UlozVysledek(i.adr, i.st, id, 'O', stary);
    const TVysledek novy = vzor();
    UlozJedinyVysledek(i.adr, i.st, id, c.stav, novy, klic());
    EXPECT_EQ(i.obsahData(), std::set<std::string>{nazevVysledku(id, c.stav, 'R')});
    TVysledek v;
    NactiVysledek(i.adr, i.st, id, c.stav, v);
    EXPECT_EQ(v, jakoPoNacteni(novy));
    EXPECT_TRUE(i.mezisouboryPryc());
}

INSTANTIATE_TEST_SUITE_P(
    Vysledek, UlozJedinyVysledekTest,
    ::testing::Values(JedinyVysledek{"ENaPrazdno", false, false, 'E'}, JedinyVysledek{"ONaPrazdno", false, false, 'O'},
                      JedinyVysledek{"EPresE", true, false, 'E'}, JedinyVysledek{"OPresE", true, false, 'O'},
                      JedinyVysledek{"EPresO", false, true, 'E'}, JedinyVysledek{"OPresO", false, true, 'O'},
                      JedinyVysledek{"EPresObaSoubory", true, true, 'E'},
                      JedinyVysledek{"OPresObaSoubory", true, true, 'O'}),
    [](const ::testing::TestParamInfo<JedinyVysledek>& i) { return std::string(i.param.nazev); });

// Storing "E" over an "O" file renames the "O" file first; when sealing the new content
// then fails, that file is still the last saved result, now as "E", and the "O" file
// (which no longer stands for the entry) is gone. A record that does not fit the line
// changes nothing.
TEST(UlozJedinyVysledek, SelhaniPoPrejmenovaniNechaPosledniVysledekJakoE) {
    Instalace i;
    const IdentOkrsku id = identOkrsku(i.st);
    const TVysledek stary = vzor();
    UlozVysledek(i.adr, i.st, id, 'O', stary);
    TVysledek siroky = vzor();
    // 123456 does not fit the five-character ZapsOsoby field, so the line fails before any file is
    // touched.
    siroky.ZapsOsoby = 123456;
    EXPECT_THROW(UlozJedinyVysledek(i.adr, i.st, id, 'E', siroky, klic()), ChybaIO);
    EXPECT_EQ(i.obsahData(), std::set<std::string>{"OR529303.00002"});

    // A folder standing where the data.temp file should go makes the intermediate impossible to
    // write, and this happens after the O file has already been renamed to E.
    fs::create_directory(i.adr.stanice / "data.temp");  // sealing cannot write its intermediate
    EXPECT_THROW(UlozJedinyVysledek(i.adr, i.st, id, 'E', vzor(), klic()), ChybaIO);
    fs::remove(i.adr.stanice / "data.temp");
    EXPECT_EQ(i.obsahData(), std::set<std::string>{"ER529303.00002"});
    TVysledek v;
    NactiVysledek(i.adr, i.st, id, 'E', v);
    // The renamed file still holds the old result.
    EXPECT_EQ(v, jakoPoNacteni(stary));
}

TEST(NactiVysledek, ChybejiciSouborDavaPrazdnyZaznam) {
    Instalace i;
    // A load must also clear intermediates left behind by an earlier run.
    zapisText(i.adr.stanice / "data.temp", "stary");
    zapisText(i.adr.stanice / "data.comp", "stary");
    TVysledek v = vzor();
    NactiVysledek(i.adr, i.st, identOkrsku(i.st), 'E', v);
    // With no file, the record is reset to its defaults rather than left as it was.
    EXPECT_EQ(v, TVysledek{});
    EXPECT_TRUE(i.mezisouboryPryc());
}

// A foreign or damaged file: a Czech error naming the file, an empty record, no
// intermediates left, no crash.
TEST(NactiVysledek, PoskozeneVstupy) {
    struct Pripad {
        std::string nazev;
        std::function<std::string()> obsah;
    };
    const std::string radek = radekVysledku(vzor());
    // Seals a text with a key. klic() gives the right key, and any other key makes the file
    // foreign.
    auto zapeceno = [](std::string_view t, const KlicBlowfish& k = klic()) {
        return zapecet(std::span(reinterpret_cast<const std::uint8_t*>(t.data()), t.size()), k);
    };
    const std::vector<Pripad> pripady = {
        {"prázdný soubor", [] { return std::string(); }},
        {"špatné Base64",
         [&] {
             std::string t = zapeceno(radek);
             t[10] = '*';
             return t;
         }},
        {"zkrácené Base64",
         [&] {
             std::string t = zapeceno(radek);
             t.pop_back();
             return t;
         }},
        {"jiný klíč", [&] { return zapeceno(radek, klic("3Jyo8%7fGa!N2rVk")); }},
        {"poškozený proud zlib",
         [&] {
             // The sealed form is built by hand from its three stages, compressing, encrypting and
             // Base64, so that one stage can be damaged while the others stay valid.
             auto z = zabal(std::span(reinterpret_cast<const std::uint8_t*>(radek.data()), radek.size()));
             // Flips every bit of one byte inside the compressed stream.
             z[30] ^= 0xFF;
             return doBase64(zasifruj(z, klic()));
         }},
        {"zkrácený proud zlib",
         [&] {
             auto z = zabal(std::span(reinterpret_cast<const std::uint8_t*>(radek.data()), radek.size()));
             z.resize(z.size() - 12);
             return doBase64(zasifruj(z, klic()));
         }},
        {"krátký řádek", [&] { return zapeceno(radek.substr(0, 300)); }},
        {"krátký řádek před koncem řádku", [&] { return zapeceno(radek.substr(0, 200) + "\r\n" + radek); }},
        {"pole není číslo",
         [&] {
             std::string r = radek;
             r[20] = 'A';
             return zapeceno(r);
         }},
        {"hlasy nejsou číslo",
         [&] {
             std::string r = radek;
             r.replace(38, 4, "12a4");
             return zapeceno(r);
         }},
        {"nesmysl", [] { return std::string("Tohle neni zapeceny soubor.\r\n"); }},
        {"binární smetí",
         [] {
             std::string t(500, '\0');
             // Because 37 is odd, j * 37 wrapped into a char runs through every byte value within
             // each 256 steps.
             for (std::size_t j = 0; j < t.size(); ++j) t[j] = static_cast<char>(j * 37);
             return t;
         }},
    };
    for (const auto& p : pripady) {
        // Each case gets its own installation, so no file or intermediate carries over to the
        // next.
        Instalace i;
        zapisText(i.soubor('O'), p.obsah());
        TVysledek v = vzor();
        try {
            NactiVysledek(i.adr, i.st, identOkrsku(i.st), 'O', v);
            ADD_FAILURE() << p.nazev << ": no error";
        } catch (const ChybaPeceti& e) {
            const std::string zprava = e.what();
            EXPECT_NE(zprava.find("OR529303.00002"), std::string::npos) << p.nazev << ": " << zprava;
            EXPECT_NE(zprava.find("nelze otevřít"), std::string::npos) << p.nazev << ": " << zprava;
            EXPECT_EQ(e.soubor(), i.soubor('O')) << p.nazev;
        } catch (const std::exception& e) {
            ADD_FAILURE() << p.nazev << ": other error " << e.what();
        }
        // Even when loading fails, the record must be emptied.
        EXPECT_EQ(v, TVysledek{}) << p.nazev;
        EXPECT_TRUE(i.mezisouboryPryc()) << p.nazev;
    }
}

TEST(UlozVysledek, ChybnyKlicNicNezapise) {
    Instalace i;
    const IdentOkrsku id = identOkrsku(i.st);
    UlozVysledek(i.adr, i.st, id, 'E', vzor());
    const auto predtim = ctiBajty(i.soubor('E'));

    // A key entry of the wrong form must stop the save with a settings error that names both the
    // key and the file.
    zapisText(i.adr.program / "KLICE.INI", "[Klice]\nKlicVysledku=kratky\n");
    try {
        UlozVysledek(i.adr, i.st, id, 'O', vzor());
        ADD_FAILURE();
    } catch (const ChybaNastaveni& e) {
        const std::string z = e.what();
        EXPECT_NE(z.find("KlicVysledku"), std::string::npos) << z;
        EXPECT_NE(z.find("KLICE.INI"), std::string::npos) << z;
    }
    // Without KLICE.INI, saving and loading both fail with the same error type.
    fs::remove(i.adr.program / "KLICE.INI");
    EXPECT_THROW(UlozVysledek(i.adr, i.st, id, 'O', vzor()), ChybaNastaveni);
    EXPECT_EQ(i.obsahData(), std::set<std::string>{"ER529303.00002"});
    // The earlier E file stays the same byte for byte.
    EXPECT_EQ(ctiBajty(i.soubor('E')), predtim);
    TVysledek v = vzor();
    EXPECT_THROW(NactiVysledek(i.adr, i.st, id, 'E', v), ChybaNastaveni);
    EXPECT_EQ(v, TVysledek{});

    // A record that does not fit the line writes nothing either.
    fs::copy_file(fs::path(VX_SOURCE_DIR) / "data" / "KLICE.INI", i.adr.program / "KLICE.INI");
    TVysledek siroky = vzor();
    // 1000000 has seven digits and does not fit ZapsOsoby, so nothing is written.
    siroky.ZapsOsoby = 1000000;
    EXPECT_THROW(UlozVysledek(i.adr, i.st, id, 'O', siroky), ChybaIO);
    EXPECT_EQ(i.obsahData(), std::set<std::string>{"ER529303.00002"});
    EXPECT_TRUE(i.mezisouboryPryc());
}

// Killed after the new file is flushed but before its rename: the old file stays whole and
// readable.
TEST(UlozVysledek, PrerusenePredPrejmenovanim) {
    Instalace i;
    const IdentOkrsku id = identOkrsku(i.st);
    const TVysledek stary = vzor();
    UlozVysledek(i.adr, i.st, id, 'O', stary);
    const auto predtim = ctiBajty(i.soubor('O'));

    TVysledek novy = vzor();
    novy.NahodneCislo = 111;
    // Flushes stdio buffers so the child cannot write the parent's pending output a second time.
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        try {
            // The hook runs after the new file is flushed and before the rename. SIGKILL ends the
            // child at that point with no cleanup.
            UlozVysledek(i.adr, i.st, id, 'O', novy, klic(), [] { ::raise(SIGKILL); });
        } catch (...) {
        }
        ::_exit(3);  // the hook never returns
    }
    int stav = 0;
    ASSERT_EQ(::waitpid(pid, &stav, 0), pid);
    // Had the hook returned, the child would have exited with status 3 and this check would fail.
    ASSERT_TRUE(WIFSIGNALED(stav));
    EXPECT_EQ(WTERMSIG(stav), SIGKILL);
    // The old O file must be exactly what it was, byte for byte.
    EXPECT_EQ(ctiBajty(i.soubor('O')), predtim);
    TVysledek v;
    NactiVysledek(i.adr, i.st, id, 'O', v);
    EXPECT_EQ(v, jakoPoNacteni(stary));

    // Saving "O" over an "E" file, killed before the rename: the "E" file stays.
    Instalace j;
    UlozVysledek(j.adr, j.st, id, 'E', stary);
    const pid_t pid2 = ::fork();
    ASSERT_GE(pid2, 0);
    if (pid2 == 0) {
        try {
            UlozVysledek(j.adr, j.st, id, 'O', novy, klic(), [] { ::raise(SIGKILL); });
        } catch (...) {
        }
        ::_exit(3);
    }
    ASSERT_EQ(::waitpid(pid2, &stav, 0), pid2);
    ASSERT_TRUE(WIFSIGNALED(stav));
    NactiVysledek(j.adr, j.st, id, 'E', v);
    EXPECT_EQ(v, jakoPoNacteni(stary));
    // Killed before the rename, the save leaves no O file at all.
    EXPECT_FALSE(fs::exists(j.soubor('O')));

    // A failure there (in-process) leaves no temporary file behind.
    Instalace k;
    UlozVysledek(k.adr, k.st, id, 'O', stary);
    // A hook that throws must still end with the intermediates removed and only the old file left.
    EXPECT_THROW(UlozVysledek(k.adr, k.st, id, 'O', novy, klic(), [] { throw ChybaIO("x", "test"); }), ChybaIO);
    EXPECT_EQ(k.obsahData(), std::set<std::string>{"OR529303.00002"});
    EXPECT_TRUE(k.mezisouboryPryc());
}

// ---- Cross-check with the independent implementation (common/tests/interop.py) ----

namespace {

std::string python() {
    for (const char* p : {"/usr/bin/python3", "python3"}) {
        // Any python3 that can import cryptography will do. An exit status of 0 from system means
        // the import worked.
        const std::string prikaz = std::string(p) + " -c 'import cryptography' >/dev/null 2>&1";
        if (std::system(prikaz.c_str()) == 0) return p;
    }
    return {};
}

std::string spust(const std::string& prikaz, int& kod) {
    std::string vystup;
    // Collects all standard output of the command. kod takes the status from pclose, which is 0
    // only when the command exits cleanly with code 0.
    FILE* f = ::popen(prikaz.c_str(), "r");
    if (!f) {
        kod = -1;
        return {};
    }
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) vystup.append(buf, n);
    kod = ::pclose(f);
    return vystup;
}

const std::string kSkript = std::string(VX_SOURCE_DIR) + "/common/tests/interop.py";

}  // namespace

TEST(Interop, NasSouborOtevrePython) {
    const std::string py = python();
    ASSERT_FALSE(py.empty()) << "python3 with the cryptography package is needed (scripts/setup.sh)";
    Instalace i;
    // Different random numbers and error lists of 0 to 40 digits, each with a freshly computed
    // seal, so the Python side sees varied lines.
    for (int n = 0; n < 5; ++n) {
        TVysledek v = vzor();
        v.NahodneCislo = n * 1111;
        v.SeznamChyb = std::string(static_cast<std::size_t>(n) * 10, '9');
        v.Pecet = SpoctiPecet(v);
        UlozVysledek(i.adr, i.st, identOkrsku(i.st), 'O', v);
        int kod = 0;
        // The script opens our file with the same key text and must print exactly our line.
        const std::string radek = spust(
            py + " " + kSkript + " otevri '" + i.soubor('O').string() + "' '" + std::string(kKlicText) + "'", kod);
        EXPECT_EQ(kod, 0);
        EXPECT_EQ(radek, radekVysledku(v));
    }
}

TEST(Interop, SouborPythonuOtevreme) {
    const std::string py = python();
    ASSERT_FALSE(py.empty()) << "python3 with the cryptography package is needed (scripts/setup.sh)";
    Instalace i;
    int kod = 0;
    // The script's own line must have the full 356 characters before it is sealed.
    const std::string radek = spust(py + " " + kSkript + " radek", kod);
    ASSERT_EQ(kod, 0);
    ASSERT_EQ(radek.size(), 356u);
    zapisText(i.adr.data / "radek.txt", radek);
    spust(py + " " + kSkript + " zapecet '" + (i.adr.data / "radek.txt").string() + "' '" + i.soubor('O').string() +
              "' '" + std::string(kKlicText) + "'",
          kod);
    ASSERT_EQ(kod, 0);
    // Removing the text file leaves only the result in the data folder, ready for the
    // mezisouboryPryc check.
    fs::remove(i.adr.data / "radek.txt");
    TVysledek v;
    NactiVysledek(i.adr, i.st, identOkrsku(i.st), 'O', v);
    EXPECT_EQ(v.Obec, 529303);
    EXPECT_EQ(v.Okrsek, 2);
    EXPECT_EQ(v.Hlasy[0], 400);
    EXPECT_EQ(v.Hlasy[2], 390);
    // Writing the loaded record again must reproduce the Python line exactly, and every check must
    // agree with its recomputation.
    EXPECT_EQ(radekVysledku(v), radek);
    for (const auto& o : overVysledek(v)) EXPECT_TRUE(o.shoda) << o.nazev;
    EXPECT_TRUE(i.mezisouboryPryc());
}
