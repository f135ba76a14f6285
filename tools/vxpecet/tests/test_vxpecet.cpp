/*
 * Tests the vxpecet tool by calling pecet::spust in process with string streams and checking exit
 * codes and printed text: help, intact, altered and unreadable result files, sealing and opening
 * arbitrary content, and the installed executable. vzor gives a result with every check number and
 * the seal computed, so any field changed afterwards without recomputing makes the seal or a check
 * number disagree. zapecetRadek seals a raw result line, letting tests write files the program
 * itself would not produce. A parameterised suite checks that the tool and the program's loader
 * agree on which altered lines are readable.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>

#include "common/tests/pomocne_testu.h"
#include "common/otisk.h"
#include "common/vysledek.h"
#include "common/zapecet.h"
#include "tools/vxpecet/vxpecet.h"

using namespace vx;
using namespace vx::test;

namespace {

// Key settings from the source tree, passed with --nastaveni by most tests.
const fs::path kKlice = fs::path(VX_SOURCE_DIR) / "data" / "KLICE.INI";

// Exit code and the captured standard output and error of one run.
struct Beh {
    int kod;
    std::string vystup, chyby;
};

// vstup becomes the tool's standard input, read when the input file is given as "-".
Beh spust(std::vector<std::string> argumenty, const fs::path& program = "/nikde/vxpecet", std::string vstup = {}) {
    std::istringstream in(vstup);
    std::ostringstream out, err;
    const int kod = pecet::spust(argumenty, in, out, err, program);
    return {kod, out.str(), err.str()};
}

KlicBlowfish klicVysledku() { return nactiKlic(kKlice, Klic::Vysledku); }

// Round 1 of municipality 529303, precinct 2: 590 valid votes split 300 and 290 between candidates
// 1 and 2. Check numbers, last candidate and checksum are computed from the totals first; then
// date, time, origin, system code and random number are fixed, and the seal comes last, after
// every other field is set.
TVysledek vzor() {
    TVysledek v;
    v.Verze = 1;
    v.Obec = 529303;
    v.Okrsek = 2;
    v.Kolo = 1;
    v.ZapsOsoby = 1000;
    v.VydObalky = 600;
    v.OdevzdObalky = 598;
    v.PlatneHlasy = 590;
    v.Hlasy[0] = 300;
    v.Hlasy[1] = 290;
    v.T1KC_1 = SpoctiT1KC1(v);
    // SpoctiT1KC2 returns another type, cast to the field's int32.
    v.T1KC_2 = static_cast<std::int32_t>(SpoctiT1KC2(v));
    v.T1KC_3 = SpoctiT1KC3(v);
    v.T1KC_4 = SpoctiT1KC4(v);
    v.PoslKand = SpoctiPoslKand(v);
    v.KontrolniSoucet = SpoctiKontrolniSoucet(v);
    v.DatumVypoctu = "20230128";
    v.CasVypoctu = "140501";
    v.Puvod = 1;
    v.KodSystemu = 10;
    v.NahodneCislo = 4242;
    v.Pecet = SpoctiPecet(v);
    return v;
}

// Seals the line's bytes as they are and writes them in binary; the default key argument is
// evaluated anew at each call, so each call reads the key file again.
void zapecetRadek(const fs::path& soubor, const std::string& radek, const KlicBlowfish& k = klicVysledku()) {
    const std::string t = zapecet(std::span(reinterpret_cast<const std::uint8_t*>(radek.data()), radek.size()), k);
    std::ofstream(soubor, std::ios::binary) << t;
}

}  // namespace

// Help exits 0 and names the subcommand and both options; no arguments, an unknown subcommand, a
// missing file argument and an unknown option all give kChybneVolani.
TEST(Vxpecet, Napoveda) {
    const Beh b = spust({"--help"});
    EXPECT_EQ(b.kod, 0);
    EXPECT_NE(b.vystup.find("vxpecet vysledek SOUBOR"), std::string::npos);
    EXPECT_NE(b.vystup.find("--klic"), std::string::npos);
    EXPECT_NE(b.vystup.find("--nastaveni"), std::string::npos);
    EXPECT_EQ(spust({}).kod, pecet::kChybneVolani);
    EXPECT_EQ(spust({"neco"}).kod, pecet::kChybneVolani);
    EXPECT_EQ(spust({"vysledek"}).kod, pecet::kChybneVolani);
    EXPECT_EQ(spust({"vysledek", "a", "--bla"}).kod, pecet::kChybneVolani);
    // An unknown key name is also a call error, and the error text says the key is unknown.
    const Beh k = spust({"otevri", "a", "--klic", "KlicJiny", "--nastaveni", kKlice.string()});
    EXPECT_EQ(k.kod, pecet::kChybneVolani);
    EXPECT_NE(k.chyby.find("neznámý klíč"), std::string::npos);
}

TEST(Vxpecet, NeporusenySouborVysledku) {
    DocasnaSlozka d;
    TStanice st;
    st.Obec = "529303";
    st.Okrsek = 2;
    st.Kolo = KoloVoleb::Prvni;
    // Written the way the program writes it; the name takes the municipality 529303 and the
    // precinct 2 padded to five digits, 00002.
    UlozVysledek({d.cesta(), d.cesta(), d.cesta()}, st, identOkrsku(st), 'O', vzor(), klicVysledku());
    const Beh b = spust({"vysledek", (d / "OR529303.00002").string(), "--nastaveni", kKlice.string()});
    EXPECT_EQ(b.kod, pecet::kNeporuseny) << b.vystup << b.chyby;
    EXPECT_NE(b.vystup.find("Kód obce (Obec): 529303"), std::string::npos) << b.vystup;
    // Labels number candidates from 1: candidate 2 is the second vote, stored at Hlasy[1] = 290.
    EXPECT_NE(b.vystup.find("Platné hlasy kandidáta č. 2 (Hlasy[2]): 290"), std::string::npos) << b.vystup;
    EXPECT_NE(b.vystup.find("Pečeť"), std::string::npos);
    EXPECT_NE(b.vystup.find("soubor je neporušený"), std::string::npos);
    // the fingerprint of the sealed file as it lies on the medium
    EXPECT_NE(b.vystup.find("Otisk souboru: " + kratkyOtisk(test::ctiBajty(d / "OR529303.00002")) + " "),
              std::string::npos)
        << b.vystup;
    // Every field is listed.
    for (const auto& p : polaVysledku())
        EXPECT_NE(b.vystup.find("(" + std::string(p.nazev) + ")"), std::string::npos) << p.nazev;
    // No intermediates anywhere.
    EXPECT_FALSE(fs::exists(d / "data.temp"));
    EXPECT_FALSE(fs::exists(d / "data.comp"));
    EXPECT_FALSE(fs::exists(fs::current_path() / "data.temp"));
}

TEST(Vxpecet, PozmenenySoubor) {
    DocasnaSlozka d;
    const fs::path f = d / "OR529303.00002";
    TVysledek v = vzor();
    v.Hlasy[1] = 291;  // one vote added, nothing recomputed
    zapecetRadek(f, radekVysledku(v));
    Beh b = spust({"vysledek", f.string(), "--nastaveni", kKlice.string()});
    EXPECT_EQ(b.kod, pecet::kPozmeneny);
    // One changed vote makes check number 3 disagree; the report marks the mismatch and the
    // altered verdict.
    EXPECT_NE(b.vystup.find("Kontrolní číslo 3: uloženo"), std::string::npos);
    EXPECT_NE(b.vystup.find("NESOUHLASÍ"), std::string::npos);
    EXPECT_NE(b.vystup.find("POZMĚNĚN"), std::string::npos);

    // A seal that no longer fits the fields.
    v = vzor();
    // Only the random number changes, so the check numbers still agree and the seal alone gives
    // kPozmeneny.
    v.NahodneCislo = 1;
    zapecetRadek(f, radekVysledku(v));
    EXPECT_EQ(spust({"vysledek", f.string(), "--nastaveni", kKlice.string()}).kod, pecet::kPozmeneny);

    // An intact content under the name of another precinct.
    zapecetRadek(d / "OR529303.00003", radekVysledku(vzor()));
    // Content intact but named for precinct 3: the file-name check alone fails, and the report
    // says so.
    b = spust({"vysledek", (d / "OR529303.00003").string(), "--nastaveni", kKlice.string()});
    EXPECT_EQ(b.kod, pecet::kPozmeneny);
    EXPECT_NE(b.vystup.find("názvu souboru"), std::string::npos);

    // Another name form: verified by content only.
    zapecetRadek(d / "kopie.dat", radekVysledku(vzor()));
    // A name outside the OR form skips the name check, so intact content is kNeporuseny.
    EXPECT_EQ(spust({"vysledek", (d / "kopie.dat").string(), "--nastaveni", kKlice.string()}).kod, pecet::kNeporuseny);
}

// The same file gets the same verdict from the program's loader and from the tool: a line the
// loader refuses is unreadable for the tool too, a line it loads is listed and verified.
struct PripadRadku {
    // Case name, also used as the gtest parameter name.
    const char* nazev;
    std::function<std::string(std::string)> zmen;  // from the intact line
    bool nacte;                                    // the loader accepts it
};

// Overwrites one field of a result line with hodnota right-aligned in the field's width, pozice
// counting from 1; for a field of width 8, "-" becomes seven blanks and "-". An unknown field name
// throws.
std::string pole(std::string radek, std::string_view nazev, std::string hodnota) {
    for (const auto& p : polaVysledku()) {
        if (p.nazev != nazev) continue;
        hodnota.insert(0, static_cast<std::size_t>(p.sirka) - hodnota.size(), ' ');
        return radek.replace(static_cast<std::size_t>(p.pozice - 1), static_cast<std::size_t>(p.sirka), hodnota);
    }
    throw std::invalid_argument(std::string(nazev));
}

class StejnyVerdikt : public ::testing::TestWithParam<PripadRadku> {};

TEST_P(StejnyVerdikt, NacteniANastrojSeShodnou) {
    DocasnaSlozka d;
    TStanice st;
    st.Obec = "529303";
    st.Okrsek = 2;
    st.Kolo = KoloVoleb::Prvni;
    const Adresare adr{d.cesta(), d.cesta(), d.cesta()};
    const fs::path f = d / "OR529303.00002";
    zapecetRadek(f, GetParam().zmen(radekVysledku(vzor())));

    // The loader is taken to accept the line unless it throws ChybaPeceti, whose message has to
    // name the file; any other exception fails the test.
    bool nacteno = true;
    TVysledek v;
    try {
        NactiVysledek(adr, st, identOkrsku(st), 'O', v, klicVysledku());
    } catch (const ChybaPeceti& e) {
        nacteno = false;
        EXPECT_NE(std::string(e.what()).find("OR529303.00002"), std::string::npos) << e.what();
    }
    const Beh b = spust({"vysledek", f.string(), "--nastaveni", kKlice.string()});
    EXPECT_EQ(nacteno, GetParam().nacte);
    // The tool answers kNecitelny exactly when the loader refused; lines the loader accepts may
    // still be intact or altered.
    EXPECT_EQ(b.kod == pecet::kNecitelny, !nacteno) << b.kod << "\n" << b.vystup << b.chyby;
    // Neither the loader nor the tool removes the file, whatever the verdict.
    EXPECT_TRUE(fs::exists(f));
}

// Leading blanks and one sign are accepted, while two signs, a lone sign or an inner blank are
// refused; seal and reserve fields refuse exponents and decimals but a reserve may be signed. The
// line must be exactly 356 characters: 355, 357 and 378 (356 + 22) all fail.
INSTANTIATE_TEST_SUITE_P(
    Radky, StejnyVerdikt,
    ::testing::Values(
        PripadRadku{"Neporuseny", [](std::string r) { return r; }, true},
        PripadRadku{"CisloPlusMinus", [](std::string r) { return pole(r, "ZapsOsoby", "+-100"); }, false},
        PripadRadku{"CisloMinusPlus", [](std::string r) { return pole(r, "ZapsOsoby", "-+100"); }, false},
        PripadRadku{"CisloDvaPlusy", [](std::string r) { return pole(r, "ZapsOsoby", "++1"); }, false},
        PripadRadku{"CisloSamotneZnamenko", [](std::string r) { return pole(r, "ZapsOsoby", "-"); }, false},
        PripadRadku{"CisloSMezerouUvnitr", [](std::string r) { return pole(r, "ZapsOsoby", "1 2"); }, false},
        PripadRadku{"CisloSUvodnimiMezerami", [](std::string r) { return pole(r, "ZapsOsoby", " 12"); }, true},
        PripadRadku{"CisloSeZnamenky", [](std::string r) { return pole(r, "ZapsOsoby", "+12"); }, true},
        PripadRadku{"ZapornaPecet", [](std::string r) { return pole(r, "Pecet", "-+12"); }, false},
        PripadRadku{"PecetSExponentem", [](std::string r) { return pole(r, "Pecet", "1e300"); }, false},
        PripadRadku{"PecetSDesetinami", [](std::string r) { return pole(r, "Pecet", "21386858.4"); }, false},
        PripadRadku{"RezervaSExponentem", [](std::string r) { return pole(r, "Rezerva210", "7e7"); }, false},
        PripadRadku{"RezervaSDesetinami", [](std::string r) { return pole(r, "Rezerva346", "2.5"); }, false},
        PripadRadku{"RezervaSeZnamenkem", [](std::string r) { return pole(r, "Rezerva346", "-7777777"); }, true},
        PripadRadku{"RadekOZnakKratsi", [](std::string r) { return r.substr(0, 355); }, false},
        PripadRadku{"RadekOZnakDelsi", [](std::string r) { return r + "0"; }, false},
        PripadRadku{"Radek378Znaku", [](std::string r) { return r + std::string(22, ' '); }, false}),
    [](const auto& info) { return std::string(info.param.nazev); });

// The seal is compared as a value: one that differs only after the decimal point is altered.
TEST(Vxpecet, PecetSeSrovnavaPresne) {
    TVysledek v = vzor();
    // Adding 0.4 changes the seal only after the decimal point.
    v.Pecet = SpoctiPecet(v) + 0.4;
    const auto o = overVysledek(v);
    // The seal is the last entry of the per-field report.
    EXPECT_EQ(o.back().nazev, "Pecet");
    EXPECT_FALSE(o.back().shoda);
    EXPECT_EQ(o.back().ulozeno, o.back().spocteno);  // the rounded texts alone would agree
}

TEST(Vxpecet, NecitelnySoubor) {
    DocasnaSlozka d;
    const fs::path f = d / "OR529303.00002";
    // No file exists yet, and a missing file counts as unreadable.
    EXPECT_EQ(spust({"vysledek", f.string(), "--nastaveni", kKlice.string()}).kod, pecet::kNecitelny);  // missing
    std::ofstream(f, std::ios::binary) << "nesmysl";
    Beh b = spust({"vysledek", f.string(), "--nastaveni", kKlice.string()});
    EXPECT_EQ(b.kod, pecet::kNecitelny);
    EXPECT_NE(b.chyby.find("nelze otevřít"), std::string::npos) << b.chyby;
    // Sealed with the list key, the file cannot be opened with the default result key.
    zapecetRadek(f, radekVysledku(vzor()), nactiKlic(kKlice, Klic::Seznamu));  // another key
    EXPECT_EQ(spust({"vysledek", f.string(), "--nastaveni", kKlice.string()}).kod, pecet::kNecitelny);
    // ... which is the right one when named.
    EXPECT_EQ(spust({"vysledek", f.string(), "--klic", "KlicSeznamu", "--nastaveni", kKlice.string()}).kod,
              pecet::kNeporuseny);
    // A 100-character line opens but is too short, and the error gives the required length 356.
    zapecetRadek(f, radekVysledku(vzor()).substr(0, 100));
    b = spust({"vysledek", f.string(), "--nastaveni", kKlice.string()});
    EXPECT_EQ(b.kod, pecet::kNecitelny);
    EXPECT_NE(b.chyby.find("356"), std::string::npos) << b.chyby;
    // Without key settings.
    b = spust({"vysledek", f.string(), "--nastaveni", (d / "KLICE.INI").string()});
    EXPECT_EQ(b.kod, pecet::kNecitelny);
    EXPECT_NE(b.chyby.find("KLICE.INI"), std::string::npos);
    const fs::path puvodni = fs::current_path();
    // With program d/vxpecet and current folder d neither place has settings, so the error points
    // to --nastaveni; the old folder is restored before the checks so later tests run where they
    // started.
    fs::current_path(d.cesta());  // neither beside the program nor in the current folder
    b = spust({"vysledek", f.string()}, d / "vxpecet");
    fs::current_path(puvodni);
    EXPECT_EQ(b.kod, pecet::kNecitelny);
    EXPECT_NE(b.chyby.find("--nastaveni"), std::string::npos) << b.chyby;
}

TEST(Vxpecet, NastaveniVedleProgramu) {
    DocasnaSlozka d;
    // Settings under the lowercase name klice.ini beside d/vxpecet are found without --nastaveni.
    fs::copy_file(kKlice, d / "klice.ini");
    const fs::path f = d / "OR529303.00002";
    zapecetRadek(f, radekVysledku(vzor()));
    EXPECT_EQ(spust({"vysledek", f.string()}, d / "vxpecet").kod, pecet::kNeporuseny);
}

TEST(Vxpecet, OtevriAZapecet) {
    DocasnaSlozka d;
    // The 25 bytes take the literal's 24 characters plus its terminating NUL, so the content holds
    // a CRLF and two NULs; 3000 z's follow, 3025 bytes in all, and the round trip must keep every
    // byte.
    const std::string obsah = std::string("libovolny obsah\r\ns\0nulou", 25) + std::string(3000, 'z');
    std::ofstream(d / "vstup", std::ios::binary) << obsah;
    // Key names match whatever their case: klicseznamu here, KlicSeznamu in the --klic= form
    // below.
    ASSERT_EQ(spust({"zapecet", (d / "vstup").string(), (d / "Seznam.T").string(), "--klic", "klicseznamu",
                     "--nastaveni", kKlice.string()})
                  .kod,
              0);
    const auto b = ctiBajty(d / "Seznam.T");
    EXPECT_EQ(
        otevri(std::string_view(reinterpret_cast<const char*>(b.data()), b.size()), nactiKlic(kKlice, Klic::Seznamu)),
        std::vector<std::uint8_t>(obsah.begin(), obsah.end()));
    Beh o = spust({"otevri", (d / "Seznam.T").string(), "--klic=KlicSeznamu", "--nastaveni", kKlice.string()});
    EXPECT_EQ(o.kod, 0);
    EXPECT_EQ(o.vystup, obsah);
    // Without --klic the result key is used, and it cannot open a file sealed with the list key.
    EXPECT_EQ(spust({"otevri", (d / "Seznam.T").string(), "--nastaveni", kKlice.string()}).kod, pecet::kNecitelny);
    // Standard input.
    ASSERT_EQ(
        spust({"zapecet", "-", (d / "z").string(), "--nastaveni=" + kKlice.string()}, "/nikde/vxpecet", "ahoj").kod, 0);
    EXPECT_EQ(spust({"otevri", (d / "z").string(), "--nastaveni", kKlice.string()}).vystup, "ahoj");
    // A missing input file is unreadable, and no output file is created.
    EXPECT_EQ(spust({"zapecet", (d / "chybi").string(), (d / "y").string(), "--nastaveni", kKlice.string()}).kod,
              pecet::kNecitelny);
    EXPECT_FALSE(fs::exists(d / "y"));
}

// The installed executable itself.
TEST(Vxpecet, Spustitelny) {
    DocasnaSlozka d;
    const fs::path f = d / "OR529303.00002";
    zapecetRadek(f, radekVysledku(vzor()));
    // The path is single-quoted for the shell and all output is discarded; only the exit status is
    // checked.
    const std::string prikaz = std::string(VXPECET_EXE) + " vysledek '" + f.string() + "' >/dev/null 2>&1";
    const int s = std::system(prikaz.c_str());  // KLICE.INI lies beside the built executable
    // WIFEXITED rules out a run ended by a signal before WEXITSTATUS is read.
    ASSERT_TRUE(WIFEXITED(s));
    EXPECT_EQ(WEXITSTATUS(s), 0);
    // Help from the built executable also exits 0.
    const int h = std::system((std::string(VXPECET_EXE) + " --help >/dev/null").c_str());
    EXPECT_EQ(WEXITSTATUS(h), 0);
}
