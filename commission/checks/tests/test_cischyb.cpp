// The 72-byte record of the error catalogue file.
#include <gtest/gtest.h>

#include "common/chyby_io.h"
#include "common/cischyb.h"
#include "commission/checks/tests/pripravek_kontrol.h"

namespace vx::test {
namespace {

// -2 in 32-bit two's complement stored with the low byte first gives FE FF FF FF.
TEST(ZaznamCiselnikuChyb, RozlozeniBajtu) {
    const auto b = zakodujChybaInfo({-2, "B", "Překročen počet"});
    ASSERT_EQ(b.size(), 72u);
    // number, little-endian
    EXPECT_EQ(b[0], 0xFE);
    EXPECT_EQ(b[1], 0xFF);
    EXPECT_EQ(b[2], 0xFF);
    EXPECT_EQ(b[3], 0xFF);
    // type letter: length byte at 4, character at 5
    EXPECT_EQ(b[4], 1);
    EXPECT_EQ(b[5], 'B');
    // text: length byte at 6, windows-1250 characters from 7
    EXPECT_EQ(b[6], 15);
    EXPECT_EQ(b[7], 'P');
    EXPECT_EQ(b[8], 0xF8);   // ř
    EXPECT_EQ(b[13], 0xE8);  // č
}

TEST(ZaznamCiselnikuChyb, CteniZaznamuZapsanehoPoBajtech) {
    // The 0xAA filler checks that only the bytes covered by the length bytes are read.
    std::vector<std::uint8_t> r(72, 0xAA);  // bytes after the texts carry no meaning
    r[0] = 13;
    r[1] = r[2] = r[3] = 0;
    r[4] = 1;
    r[5] = 'C';
    const std::string text =
        "Kandid\xE1"
        "t m\xE1 v\xED"
        "ce hlas\xF9";  // windows-1250
    // The length byte tells the decoder how many of the bytes from offset 7 belong to the text.
    r[6] = static_cast<std::uint8_t>(text.size());
    std::copy(text.begin(), text.end(), r.begin() + 7);
    const TChybaInfo c = dekodujChybaInfo(r);
    EXPECT_EQ(c.Chyba, 13);
    EXPECT_EQ(c.TypChyby, "C");
    EXPECT_EQ(c.ZkrText, "Kandidát má více hlasů");
}

// The encoder cuts the texts to the field widths: one character for the type and 65 for the text,
// so "AB" keeps "A" and 70 × "x" keeps 65.
TEST(ZaznamCiselnikuChyb, TextyOriznuteNaSirkuPole) {
    const std::string dlouhy(70, 'x');
    const TChybaInfo c = dekodujChybaInfo(zakodujChybaInfo({5, "AB", dlouhy}));
    EXPECT_EQ(c.TypChyby, "A");
    EXPECT_EQ(c.ZkrText, std::string(65, 'x'));
}

TEST(SouborCiselnikuChyb, ZapisACteniZachovajiPoradiANeuplnyKonecSeNecte) {
    test::DocasnaSlozka d;
    const std::vector<TChybaInfo> zaznamy{{91, "U", "Všichni volili"}, {5, "P", "Nejsou voliči"}, {91, "U", "Druhý"}};
    const auto soubor = d.cesta() / "CISCHYB.RCD";
    zapisChybaInfo(soubor, zaznamy);
    // Three records of 72 bytes each, with no header.
    EXPECT_EQ(std::filesystem::file_size(soubor), 3u * 72u);
    EXPECT_EQ(nactiChybaInfo(soubor), zaznamy);

    {
        std::ofstream f(soubor, std::ios::binary | std::ios::app);
        // Only five bytes of a fourth record are added; the reader ignores the incomplete tail and
        // returns the first three unchanged.
        f.write("\x05\x00\x00\x00\x01", 5);  // a cut-off fourth record
    }
    EXPECT_EQ(nactiChybaInfo(soubor), zaznamy);
}

TEST(SouborCiselnikuChyb, ChybejiciSouborJeChybaIO) {
    test::DocasnaSlozka d;
    // A missing file raises ChybaIO, unlike an empty file, which gives an empty list.
    EXPECT_THROW(nactiChybaInfo(d.cesta() / "CISCHYB.RCD"), ChybaIO);
}

}  // namespace
}  // namespace vx::test
