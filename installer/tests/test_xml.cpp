/*
 * Tests the list reader: `ctiXml` reads bytes or a file into an `XmlSeznam`, where each child of
 * the root is a row and each child of a row is a named value. `projdiXml` hands the same rows one
 * at a time to a callback. The streaming result is checked against a whole-tree reading from the
 * test helpers. A malformed list throws `ChybaCiselniku` with the file name in „ “ quotes, and a
 * missing file throws `ChybaIO`. The tests cover encodings, entity and DTD handling, whole-number
 * parsing, and a kept list that serves one later reading of the same bytes.
 */
#include <gtest/gtest.h>

#include "common/chyby_io.h"
#include "common/tests/pomocne_testu.h"
#include "installer/tests/pomocne_xml.h"
#include "installer/tests/strom_xml.h"
#include "installer/xml.h"

using namespace vx;
using namespace vx::instalator;
using vx::test::DocasnaSlozka;
using vx::test::zapisText;

namespace {

// Views the string's bytes as a span without copying, and names the list `seznam.xml` unless told
// otherwise.
XmlSeznam ctiText(const std::string& text, const std::string& jmeno = "seznam.xml") {
    return ctiXml(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), jmeno);
}

}  // namespace

// Rows are the root's children whatever their names, and text and comments between rows are
// dropped. Value names are matched exactly, so `OBEC` and `obec` are separate values. An empty row
// has no values.
TEST(XmlCteni, RowsAndValuesInDocumentOrderWhateverTheElementNames) {
    const XmlSeznam s = ctiText(R"(<?xml version="1.0"?>
<!-- comment before the rows -->
<KOREN>
  <OBEC_ROW><OBEC>500011</OBEC><NAZEVOBCE>Lhota</NAZEVOBCE><JINE>x</JINE></OBEC_ROW>
  text between rows is ignored
  <jinyRadek><NAZEVOBCE>Druhá</NAZEVOBCE><OBEC>500012</OBEC><obec>malými</obec></jinyRadek>
  <PRAZDNY/>
</KOREN>)");
    ASSERT_EQ(s.radky.size(), 3u);
    EXPECT_EQ(s.radky[0].hodnota("OBEC"), "500011");
    EXPECT_EQ(s.radky[0].hodnota("JINE"), "x");
    ASSERT_EQ(s.radky[1].hodnoty.size(), 3u);
    EXPECT_EQ(s.radky[1].hodnoty[0].nazev, "NAZEVOBCE");
    EXPECT_EQ(s.radky[1].hodnota("OBEC"), "500012");  // names match exactly
    EXPECT_EQ(s.radky[1].hodnota("obec"), "malými");
    EXPECT_TRUE(s.radky[2].hodnoty.empty());
    EXPECT_EQ(s.radky[2].hodnota("OBEC"), "");  // a missing value is empty text
    EXPECT_FALSE(s.radky[2].ma("OBEC"));
    EXPECT_EQ(s.radky[1].radekSouboru, 6);
}

TEST(XmlCteni, TextOfValuesDecodesReferencesAndCdata) {
    // Character references are decoded, but CDATA is taken literally, so its `&amp;` stays as
    // written. An empty element still counts as present.
    const XmlSeznam s = ctiText("<A><R><V>1&amp;2&lt;3 &#382;&#x10D; <![CDATA[<x>&amp;]]></V><E></E></R></A>");
    EXPECT_EQ(s.radky[0].hodnota("V"), "1&2<3 žč <x>&amp;");
    EXPECT_EQ(s.radky[0].hodnota("E"), "");
    EXPECT_TRUE(s.radky[0].ma("E"));
}

TEST(XmlCteni, DeclaredEncodingsGiveTheSameText) {
    // "Příbram – Žďár" in windows-1250, in UTF-8 and in UTF-8 with a byte order mark.
    const std::string v1250 =
        "P\xF8\xED"
        "bram \x96 \x8E\xEF\xE1"
        "r";
    const std::string utf8 = "Příbram – Žďár";
    struct Pripad {
        const char* nazev;
        std::string dokument;
    };
    // A declared windows-1250 (in any letter case), declared UTF-8, no declaration, or a byte
    // order mark all yield the same UTF-8 text.
    const Pripad pripady[] = {
        {"windows-1250", "<?xml version=\"1.0\" encoding=\"windows-1250\"?><A><R><N>" + v1250 + "</N></R></A>"},
        {"WINDOWS-1250 upper case",
         "<?xml version=\"1.0\" encoding=\"WINDOWS-1250\"?><A><R><N>" + v1250 + "</N></R></A>"},
        {"UTF-8", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><A><R><N>" + utf8 + "</N></R></A>"},
        {"no declaration", "<A><R><N>" + utf8 + "</N></R></A>"},
        {"UTF-8 BOM", "\xEF\xBB\xBF<A><R><N>" + utf8 + "</N></R></A>"},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.nazev);
        const XmlSeznam s = ctiText(p.dokument);
        ASSERT_EQ(s.radky.size(), 1u);
        EXPECT_EQ(s.radky[0].hodnota("N"), utf8);
    }
}

TEST(XmlCteni, WindowsTextWithoutDeclarationIsAnErrorNotGarbage) {
    // Without a declaration the bytes are read as UTF-8. These bytes are not valid UTF-8, so
    // reading fails instead of yielding wrong text.
    EXPECT_THROW(ctiText("<A><R><N>P\xF8\xED"
                         "bram</N></R></A>"),
                 ChybaCiselniku);
}

TEST(XmlCteni, MalformedDocumentsStopWithACzechErrorNamingTheFile) {
    // The nine refused inputs include a NUL byte inside a row: the length 15 keeps the `\0` that a
    // C string would end at. They also include a duplicate attribute and an unknown encoding.
    const std::string pripady[] = {
        "",
        "   ",
        "<A><R><OBEC>1</OBEC></R>",
        "<A><R><OBEC>1</R></A>",
        "<A></A><B></B>",
        "not xml at all",
        std::string("<A><R>\0</R></A>", 15),
        "<A><R a='1' a='2'/></A>",
        "<?xml version=\"1.0\" encoding=\"no-such-encoding\"?><A/>",
    };
    for (const auto& t : pripady) {
        SCOPED_TRACE(t);
        try {
            ctiText(t, "vxcoco.xml");
            ADD_FAILURE() << "accepted";
        } catch (const ChybaCiselniku& e) {
            EXPECT_NE(std::string(e.what()).find("„vxcoco.xml“"), std::string::npos) << e.what();
            // `soubor()` must return the name given to the reader.
            EXPECT_EQ(e.soubor(), "vxcoco.xml");
        }
    }
}

TEST(XmlCteni, MissingFileIsAnInputOutputErrorNamingIt) {
    DocasnaSlozka d;
    try {
        ctiXml(d / "cnumnuts.xml");
        ADD_FAILURE() << "no error";
    } catch (const ChybaIO& e) {
        // For a missing file the error carries the full path that was asked for.
        EXPECT_EQ(e.soubor(), d / "cnumnuts.xml");
        EXPECT_NE(std::string(e.what()).find("cnumnuts.xml"), std::string::npos);
    }
}

TEST(XmlCteni, ReadsFromAFile) {
    DocasnaSlozka d;
    zapisText(d / "a.xml", "<A><R><X>1</X></R><R><X>2</X></R></A>");
    const XmlSeznam s = ctiXml(d / "a.xml");
    ASSERT_EQ(s.radky.size(), 2u);
    EXPECT_EQ(s.radky[1].hodnota("X"), "2");
    // A list read from a file remembers its path.
    EXPECT_EQ(s.soubor, d / "a.xml");
}

// The rows read as they stream past are those a whole tree gives, in documents of every
// shape a list may take.
TEST(XmlCteni, StreamingGivesWhatATreeGives) {
    const std::string v1250 =
        "P\xF8\xED"
        "bram \x96 \x8E\xEF\xE1"
        "r";
    // The shapes include comments and processing instructions inside a value, nested elements,
    // repeated value names, namespaces with prefixes, attributes and surrounding spaces. They also
    // cover tags broken over lines, an internal DTD with a default attribute, a byte order mark
    // and a root with no rows.
    const std::string pripady[] = {
        "<A><R><V>1</V></R></A>",
        "<?xml version=\"1.0\" encoding=\"windows-1250\"?>\n<A>\n <R>\n  <N>" + v1250 + "</N>\n  <M/>\n </R>\n</A>\n",
        "<A><R><V>a<!-- c -->b<?pi x?>c</V></R><!-- between rows --><R/></A>",
        "<A><R><V>x<W>y<Z>z</Z></W>w</V><V>second of the name</V></R></A>",
        "<A><R><V><![CDATA[<&>]]>&amp;&#x10D;&gt;</V>text in a row<E></E></R>text in the root</A>",
        "<p:A xmlns:p=\"urn:x\" xmlns=\"urn:y\"><p:R><p:V>1</p:V><W>2</W><q:U xmlns:q=\"urn:q\">3</q:U></p:R></p:A>",
        "<A><R><V attr=\"not a value\">  spaces kept  </V><V>\n</V></R></A>",
        "<A>\n\n<R\n><V\n>multi\nline</V\n></R>\n" + std::string(3, '\n') + "<R><V>after</V></R></A>",
        "<!DOCTYPE A [<!ELEMENT A ANY><!ATTLIST R d CDATA \"default\">]><A><R><V>1</V></R></A>",
        "\xEF\xBB\xBF<A><R><V>Žďár</V></R></A>",
        "<A/>",
    };
    for (const auto& t : pripady) {
        SCOPED_TRACE(t);
        const auto bajty = std::span(reinterpret_cast<const std::uint8_t*>(t.data()), t.size());
        const auto strom = vx::test::ctiXmlStromem(bajty, "x.xml");
        ASSERT_TRUE(strom);
        EXPECT_EQ(vx::test::rozdilSeznamu(ctiXml(bajty, "x.xml"), *strom), "");
    }
}

TEST(XmlCteni, RowsStreamOneByOneAndAFailureOfTheirUseComesAfterTheDocumentsOwn) {
    const std::string dobry = "<A><R><V>1</V></R><R><V>2</V></R><R><V>3</V></R></A>";
    std::vector<std::string> videne;
    projdiXml(std::span(reinterpret_cast<const std::uint8_t*>(dobry.data()), dobry.size()), "x.xml",
              [&](const XmlRadek& r) { videne.push_back(r.hodnota("V")); });
    EXPECT_EQ(videne, (std::vector<std::string>{"1", "2", "3"}));

    // A use that fails at row 2 gets no row after it; its failure is the one told.
    struct Pripad {
        const char* nazev;
        std::string dokument;
        const char* zprava;  // part of the message told
    };
    // The callback throws at row 2, so reading stops there. Its own error is the one reported even
    // when the document breaks later, whether the root is left unclosed or an undeclared entity
    // comes in row 3.
    const Pripad pripady[] = {
        {"well-formed", dobry, "řádek 2 nevyhovuje"},
        {"malformed after the failing row", "<A><R><V>1</V></R><R><V>2</V></R><R><V>3</V></R>",
         "není platný soubor XML"},
        {"entity reference after it",
         "<!DOCTYPE A SYSTEM \"nic.dtd\"><A><R><V>1</V></R><R><V>2</V></R><R><V>&e;</V></R></A>",
         "odkaz na entitu v prvku V"},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.nazev);
        videne.clear();
        try {
            projdiXml(std::span(reinterpret_cast<const std::uint8_t*>(p.dokument.data()), p.dokument.size()), "x.xml",
                      [&](const XmlRadek& r) {
                          videne.push_back(r.hodnota("V"));
                          if (r.hodnota("V") == "2") throw ChybaCiselniku("x.xml", "řádek 2 nevyhovuje");
                      });
            ADD_FAILURE() << "no error";
        } catch (const ChybaCiselniku& e) {
            EXPECT_NE(std::string(e.what()).find(p.zprava), std::string::npos) << e.what();
        }
        // Row 3 is never delivered in any of the cases.
        EXPECT_EQ(videne, (std::vector<std::string>{"1", "2"}));
    }
}

// ---- Hostile documents ----

class XmlNepritel : public ::testing::Test {
protected:
    DocasnaSlozka d;
    // A marker text that is written into a file and into an external DTD. It must never appear in
    // a value or in a message.
    std::string tajemstvi = "TAJNY-OBSAH-7f3a";

    void SetUp() override {
        zapisText(d / "tajne.txt", tajemstvi);
        zapisText(d / "ent.dtd", "<!ENTITY e \"" + tajemstvi + "\">");
    }

    // Either refused, or read without any trace of what lies outside the document.
    void ocekavejOdmitnuti(const std::string& dokument) {
        zapisText(d / "zly.xml", dokument);
        try {
            const XmlSeznam s = ctiXml(d / "zly.xml");
            ADD_FAILURE() << "hostile document accepted";
            for (const auto& r : s.radky)
                for (const auto& h : r.hodnoty) EXPECT_EQ(h.hodnota.find(tajemstvi), std::string::npos);
        } catch (const ChybaCiselniku& e) {
            const std::string m = e.what();
            EXPECT_NE(m.find("zly.xml"), std::string::npos) << m;
            EXPECT_EQ(m.find(tajemstvi), std::string::npos) << m;
        }
    }
};

TEST_F(XmlNepritel, ExternalEntityIsRefusedAndTheFileNeverRead) {
    ocekavejOdmitnuti("<?xml version=\"1.0\"?>\n<!DOCTYPE A [<!ENTITY x SYSTEM \"file://" + (d / "tajne.txt").string() +
                      "\">]>\n<A><R><OBEC>&x;</OBEC></R></A>");
}

TEST_F(XmlNepritel, ExternalParameterEntityAndNetworkAreRefused) {
    // The first case is a parameter entity that would pull in the DTD declaring `e`. The second
    // would fetch a DTD over HTTP from port 9 of the local host.
    ocekavejOdmitnuti("<?xml version=\"1.0\"?>\n<!DOCTYPE A [<!ENTITY % p SYSTEM \"file://" + (d / "ent.dtd").string() +
                      "\"> %p;]>\n<A><R><OBEC>&e;</OBEC></R></A>");
    ocekavejOdmitnuti(
        "<?xml version=\"1.0\"?>\n<!DOCTYPE A [<!ENTITY % p SYSTEM \"http://127.0.0.1:9/x.dtd\"> %p;]>\n<A/>");
}

TEST_F(XmlNepritel, ExternalDtdIsNotLoaded) {
    // The external DTD subset that declares `e` must not be loaded.
    ocekavejOdmitnuti("<?xml version=\"1.0\"?>\n<!DOCTYPE A SYSTEM \"file://" + (d / "ent.dtd").string() +
                      "\">\n<A><R><OBEC>a&e;b</OBEC></R></A>");
}

TEST_F(XmlNepritel, BillionLaughsIsRefusedWithoutExpanding) {
    // Each of nine levels refers ten times to the level below, so `&lol9;` would expand to 10^9
    // copies of "lol", three billion characters.
    std::string t = "<?xml version=\"1.0\"?>\n<!DOCTYPE lolz [\n <!ENTITY lol \"lol\">\n";
    for (int i = 1; i <= 9; ++i) {
        const std::string predchozi = i == 1 ? "lol" : "lol" + std::to_string(i - 1);
        t += " <!ENTITY lol" + std::to_string(i) + " \"";
        for (int k = 0; k < 10; ++k) t += "&" + predchozi + ";";
        t += "\">\n";
    }
    t += "]>\n<A><R><OBEC>&lol9;</OBEC></R></A>";
    ocekavejOdmitnuti(t);
}

TEST_F(XmlNepritel, QuadraticBlowupIsRefused) {
    // 5000 references to a 50000-character entity would make 250,000,000 characters from a
    // document of about 65 KB.
    std::string t = "<?xml version=\"1.0\"?>\n<!DOCTYPE A [<!ENTITY a \"" + std::string(50000, 'x') +
                    "\">]>\n<A><R><OBEC>";
    for (int i = 0; i < 5000; ++i) t += "&a;";
    t += "</OBEC></R></A>";
    ocekavejOdmitnuti(t);
}

TEST_F(XmlNepritel, UnparsedEntityDeclarationIsRefused) {
    // An entity declared with `NDATA` is refused, even though the row never refers to it.
    ocekavejOdmitnuti("<?xml version=\"1.0\"?>\n<!DOCTYPE A [<!NOTATION n SYSTEM \"x\"><!ENTITY u SYSTEM \"file://" +
                      (d / "tajne.txt").string() + "\" NDATA n>]>\n<A><R><OBEC>1</OBEC></R></A>");
}

TEST_F(XmlNepritel, XIncludeIsNotProcessed) {
    zapisText(d / "x.xml",
              "<A xmlns:xi=\"http://www.w3.org/2001/XInclude\"><R><OBEC><xi:include href=\"tajne.txt\" "
              "parse=\"text\"/></OBEC></R></A>");
    // The include element stays an ordinary nested element, and the value gets none of the file's
    // text.
    const XmlSeznam s = ctiXml(d / "x.xml");
    EXPECT_EQ(s.radky.at(0).hodnota("OBEC"), "");
}

TEST(XmlCteni, DoctypeWithoutEntitiesIsAccepted) {
    // An internal DTD that declares no entities is accepted normally.
    const XmlSeznam s = ctiText(
        "<?xml version=\"1.0\"?>\n<!DOCTYPE A [<!ELEMENT A ANY>]>\n<A><R><OBEC>7</OBEC></R></A>");
    EXPECT_EQ(s.radky.at(0).hodnota("OBEC"), "7");
}

// ---- Whole numbers ----

TEST(XmlCisla, WholeNumbersAndWhatIsNotOne) {
    struct Pripad {
        std::string text;
        bool ok;
        std::int64_t hodnota;
    };
    // Surrounding whitespace, a sign and leading zeros are allowed. Hex, decimals, inner spaces, a
    // doubled sign and empty text are refused. The range is that of `int64`: 9223372036854775807
    // is accepted but one more is refused, and the minimum is accepted.
    const Pripad pripady[] = {
        {"12", true, 12},
        {"007", true, 7},
        {" 7 ", true, 7},
        {"\n42\n", true, 42},
        {"-3", true, -3},
        {"+4", true, 4},
        {"0", true, 0},
        {"", false, 0},
        {" ", false, 0},
        {"1a", false, 0},
        {"a1", false, 0},
        {"1 2", false, 0},
        {"0x10", false, 0},
        {"$10", false, 0},
        {"1.5", false, 0},
        {"--1", false, 0},
        {"-", false, 0},
        {"9223372036854775807", true, 9223372036854775807LL},
        {"9223372036854775808", false, 0},
        {"-9223372036854775808", true, std::numeric_limits<std::int64_t>::min()},
        {"99999999999999999999999", false, 0},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE("\"" + p.text + "\"");
        // The preset value is checked only for accepted texts, so nothing is assumed about `v`
        // after a refusal.
        std::int64_t v = -777;
        EXPECT_EQ(celeCislo(p.text, v), p.ok);
        if (p.ok) {
            EXPECT_EQ(v, p.hodnota);
        }
    }
}

TEST(XmlCisla, ValueOfARowThatIsNotANumberNamesFileLineAndElement) {
    const XmlSeznam s = ctiText(
        "<A>\n<R><CPOU>7</CPOU></R>\n<R><CPOU>7x</CPOU></R>\n<R/>\n<R><CPOU>3000000000</CPOU></R></A>", "vxcoco.xml");
    EXPECT_EQ(s.cislo(s.radky[0], "CPOU"), 7);
    struct Pripad {
        std::size_t radek;
        const char* ocekavane;
    };
    const Pripad pripady[] = {
        {1, "prvek CPOU „7x“ není celé číslo"},
        {2, "chybí prvek CPOU"},
        {3, "je mimo povolený rozsah"},
    };
    for (const auto& p : pripady) {
        try {
            s.cislo(s.radky[p.radek], "CPOU");
            ADD_FAILURE() << "row " << p.radek << " accepted";
        } catch (const ChybaCiselniku& e) {
            const std::string m = e.what();
            EXPECT_NE(m.find("„vxcoco.xml“"), std::string::npos) << m;
            EXPECT_NE(m.find("řádek " + std::to_string(p.radek + 2)), std::string::npos) << m;
            EXPECT_NE(m.find(p.ocekavane), std::string::npos) << m;
        }
    }
    // With an explicit range of 0 to 4000000000, the value that the default call refused is
    // accepted.
    EXPECT_EQ(s.cislo(s.radky[3], "CPOU", 0, 4000000000LL), 3000000000LL);
}

// A list kept after a whole reading serves the next streaming of the same bytes once; other
// bytes are parsed as they are.
TEST(XmlCteni, AKeptListServesOneReadingOfTheSameBytes) {
    DocasnaSlozka d;
    const std::string a = "<A><R><V>1</V></R></A>", b = "<A><R><V>2</V></R></A>";
    const auto bajtyA = std::span(reinterpret_cast<const std::uint8_t*>(a.data()), a.size());
    // What is kept is told apart from what the document holds by a value no parser gives.
    XmlSeznam kept = ctiXml(bajtyA, "a.xml");
    kept.radky.at(0).hodnoty.at(0).hodnota = "ponechaný";
    auto prvni = [&](const fs::path& p) {
        std::vector<std::string> v;
        projdiXml(p, [&](const XmlRadek& r) { v.push_back(r.hodnota("V")); });
        return v;
    };
    zapisText(d / "a.xml", a);
    zapisText(d / "b.xml", b);

    // `b.xml` has other bytes and is parsed normally. The first reading of `a.xml` gets the kept
    // rows, and the second parses the file again, so the kept list is used once.
    ponechejSeznam(kept, bajtyA);
    EXPECT_EQ(prvni(d / "b.xml"), std::vector<std::string>{"2"});          // other bytes: parsed
    EXPECT_EQ(prvni(d / "a.xml"), std::vector<std::string>{"ponechaný"});  // the kept rows
    EXPECT_EQ(prvni(d / "a.xml"), std::vector<std::string>{"1"});          // taken: parsed again
}
