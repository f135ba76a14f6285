/*
 * Tests the INI-style settings reader and the key-file loader built on it. Nastaveni::zTextu
 * parses text into sections and names that are matched without regard to case. hodnota, maSekci
 * and radky query the parsed result. nactiKlic, nactiSul and souborKlicu read the key file from a
 * folder and turn bad settings into ChybaNastaveni errors. Those errors carry Czech messages that
 * name the file and the problem. The two helpers turn a key into text and catch an error's
 * message, so each case can search that message for words.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "common/nastaveni.h"
#include "common/tests/pomocne_testu.h"

using namespace vx;
using namespace vx::test;

namespace {

// Copies the key's bytes into a string, so a whole key can be compared to its expected characters
// in one EXPECT.
std::string jakoText(const KlicBlowfish& k) { return std::string(k.begin(), k.end()); }

// Runs f and returns the what() text of the ChybaNastaveni it throws. Any other exception passes
// through. A call that throws nothing yields a marker text containing none of the searched words,
// so the following EXPECT fails.
template <typename F>
std::string zpravaChyby(F&& f) {
    try {
        f();
    } catch (const ChybaNastaveni& e) {
        return e.what();
    }
    return "(žádná chyba)";
}

}  // namespace

TEST(Nastaveni, CteSekceANazvyBezOhleduNaVelikost) {
    // The input mixes a leading UTF-8 byte-order mark, CRLF and LF endings, and comments starting
    // with ';' and '#'. It also has a line before any section, a name repeated in one section, a
    // line without '=', and the same section named twice in different case.
    const auto n = Nastaveni::zTextu(
        "\xEF\xBB\xBF"
        "osirely=1\r\n"
        "; komentar\r\n"
        "[Instalace]\r\n"
        "  Misto = Okrsek  \r\n"
        "# jiny komentar\n"
        "demo=N\n"
        "demo=A\n"
        "Uvozovky=\" s mezerou \"\n"
        "bezRovnitka\n"
        "[registry]\n"
        "0=VX*.kxml\n"
        "1=coco.txt\n"
        "[INSTALACE]\n"
        "Protokol=A=B\n");
    EXPECT_EQ(n.hodnota("instalace", "MISTO"), "Okrsek");
    EXPECT_EQ(n.hodnota("Instalace", "demo"), "N");  // the first of two counts
    // The surrounding quotes are stripped but the spaces inside them are kept, while an unquoted
    // value such as Misto is trimmed.
    EXPECT_EQ(n.hodnota("Instalace", "uvozovky"), " s mezerou ");
    EXPECT_EQ(n.hodnota("Instalace", "protokol"), "A=B");  // joined section, value after the first "="
    // A line without '=' counts as a name with an empty value, not as a missing one.
    EXPECT_EQ(n.hodnota("Instalace", "bezRovnitka"), "");
    // osirely stands before the first section header, so no section owns it.
    EXPECT_EQ(n.hodnota("Instalace", "osirely"), std::nullopt);
    EXPECT_EQ(n.hodnota("Chybi", "Misto"), std::nullopt);
    EXPECT_TRUE(n.maSekci("REGISTRY"));
    EXPECT_FALSE(n.maSekci("Klice"));
    const auto r = n.radky("Registry");
    ASSERT_EQ(r.size(), 2u);
    // radky keeps file order and gives each line as a name/value pair.
    EXPECT_EQ(r[0], Nastaveni::Radek("0", "VX*.kxml"));
    EXPECT_EQ(r[1], Nastaveni::Radek("1", "coco.txt"));
    // The six lines are Misto, both demo lines, Uvozovky, bezRovnitka and Protokol from the second
    // header. So radky keeps the duplicate that hodnota skips, and leaves out the comments and the
    // orphan line.
    EXPECT_EQ(n.radky("Instalace").size(), 6u);
}

TEST(Nastaveni, ChybejiciSouborJeChybaIO) {
    DocasnaSlozka d;
    // A missing file throws ChybaIO rather than giving an empty result.
    EXPECT_THROW(Nastaveni::zeSouboru(d / "chybi.ini"), ChybaIO);
}

TEST(Klice, DodanySouborMaHodnotyZDokumentace) {
    const fs::path ini = fs::path(VX_SOURCE_DIR) / "data" / "KLICE.INI";
    EXPECT_EQ(jakoText(nactiKlic(ini, Klic::Vysledku)), "Tq7!Hz2Lc+Wn9&Bx");
    EXPECT_EQ(jakoText(nactiKlic(ini, Klic::Seznamu)), "3Jyo8%7fGa!N2rVk");
    // The two ciselnik keys are checked only for length and for differing from each other, not for
    // their content.
    EXPECT_EQ(nactiKlic(ini, Klic::CiselnikuOkrsku).size(), 16u);
    EXPECT_EQ(nactiKlic(ini, Klic::CiselnikuPM).size(), 16u);
    EXPECT_NE(nactiKlic(ini, Klic::CiselnikuOkrsku), nactiKlic(ini, Klic::CiselnikuPM));
    const SulHesla s = nactiSul(ini);
    EXPECT_EQ(s.predpona.size(), 3u);
    EXPECT_EQ(s.pripona.size(), 5u);
}

TEST(Klice, NazvyNastaveni) {
    EXPECT_EQ(nazevKlice(Klic::Vysledku), "KlicVysledku");
    // Names are matched without case, and a name that is only a prefix of a key name gives
    // nullopt.
    EXPECT_EQ(klicPodleNazvu("klicseznamu"), Klic::Seznamu);
    EXPECT_EQ(klicPodleNazvu("KLICCISELNIKUPM"), Klic::CiselnikuPM);
    EXPECT_EQ(klicPodleNazvu("KlicCiselnikuOkrsku"), Klic::CiselnikuOkrsku);
    EXPECT_EQ(klicPodleNazvu("Klic"), std::nullopt);
}

TEST(Klice, SouborSeHledaBezOhleduNaVelikost) {
    DocasnaSlozka d;
    zapisText(d / "klice.ini", "[klice]\nklicvysledku=ABCDEFGHIJKLMNOP\n");
    // Asked for the folder, souborKlicu returns the lowercase klice.ini with the spelling found on
    // disk.
    EXPECT_EQ(souborKlicu(d.cesta()), d / "klice.ini");
    EXPECT_EQ(jakoText(nactiKlic(souborKlicu(d.cesta()), Klic::Vysledku)), "ABCDEFGHIJKLMNOP");
}

TEST(Klice, ChybnaNastaveniMajiCeskouZpravu) {
    DocasnaSlozka d;
    const fs::path ini = d / "KLICE.INI";

    // No file exists yet, so the message names KLICE.INI and says it cannot be read.
    const std::string chybi = zpravaChyby([&] { nactiKlic(ini, Klic::Vysledku); });
    EXPECT_NE(chybi.find("KLICE.INI"), std::string::npos) << chybi;
    EXPECT_NE(chybi.find("nelze přečíst"), std::string::npos) << chybi;

    zapisText(ini, "[Klice]\nKlicSeznamu=3Jyo8%7fGa!N2rVk\n");
    // The file exists but lacks KlicVysledku, so the message names the missing setting and the
    // full path.
    const std::string bez = zpravaChyby([&] { nactiKlic(ini, Klic::Vysledku); });
    EXPECT_NE(bez.find("chybí nastavení KlicVysledku"), std::string::npos) << bez;
    EXPECT_NE(bez.find(ini.string()), std::string::npos) << bez;

    zapisText(ini, "[Klice]\nKlicVysledku=Tq7!Hz2Lc+Wn9&B\n");
    // The value has 15 characters, one short, so the message states both the required 16 and the
    // actual 15.
    const std::string kratky = zpravaChyby([&] { nactiKlic(ini, Klic::Vysledku); });
    EXPECT_NE(kratky.find("KlicVysledku"), std::string::npos) << kratky;
    EXPECT_NE(kratky.find("přesně 16"), std::string::npos) << kratky;
    EXPECT_NE(kratky.find("má 15"), std::string::npos) << kratky;

    zapisText(ini, "[Klice]\nKlicVysledku=Tq7!Hz2Lc+Wn9&Bxy\n");
    EXPECT_NE(zpravaChyby([&] { nactiKlic(ini, Klic::Vysledku); }).find("má 17"), std::string::npos);

    zapisText(ini, "[Klice]\nKlicVysledku=Tq7!Hz2Lc+Wn9&Bč\n");  // 16 bytes, but "č" is two of them
    // Length is counted in bytes, so this 16-byte value still fails, and the reason given is that
    // the key must be single-byte characters.
    EXPECT_NE(zpravaChyby([&] { nactiKlic(ini, Klic::Vysledku); }).find("jednobajtový"), std::string::npos);

    zapisText(ini, "[Jine]\nKlicVysledku=Tq7!Hz2Lc+Wn9&Bx\n");  // in another section
    // Only the Klice section is searched, so the same line under another section is reported as
    // missing.
    EXPECT_NE(zpravaChyby([&] { nactiKlic(ini, Klic::Vysledku); }).find("chybí"), std::string::npos);

    // SulHesla must have 8 characters: 7 fails, and 8 split 3 + 5, so abcdefgh gives abc and
    // defgh.
    zapisText(ini, "[Klice]\nSulHesla=abcdefg\n");
    EXPECT_NE(zpravaChyby([&] { nactiSul(ini); }).find("SulHesla"), std::string::npos);
    zapisText(ini, "[Klice]\nSulHesla=abcdefgh\n");
    EXPECT_EQ(nactiSul(ini).predpona, "abc");
    EXPECT_EQ(nactiSul(ini).pripona, "defgh");

    // A ChybaNastaveni is a ChybaIO: the windows show it like any file failure.
    EXPECT_THROW(nactiKlic(d / "chybi.ini", Klic::Seznamu), ChybaIO);
}
