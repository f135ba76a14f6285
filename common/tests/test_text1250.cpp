/*
 * Checks conversion between UTF-8 and the single-byte Czech code page (do1250, z1250), the
 * counted-text and little-endian integer access of Zaznam, and the case folding used to compare
 * file names.
 */
#include <gtest/gtest.h>

#include "common/text1250.h"
#include "common/zaznam.h"

using namespace vx;

TEST(Text1250, CzechLettersRoundTrip) {
    const std::string cesky = "Příliš žluťoučký kůň úpěl ďábelské ódy – ČŘŠŽŤĎŇÚŮ";
    const std::string b = do1250(cesky);
    // one byte per character
    EXPECT_EQ(b.size(), delkaZnaku(cesky));
    EXPECT_EQ(static_cast<unsigned char>(b[1]), 0xF8);  // ř
    EXPECT_EQ(static_cast<unsigned char>(do1250("Š")[0]), 0x8A);
    EXPECT_EQ(static_cast<unsigned char>(do1250("–")[0]), 0x96);
    EXPECT_EQ(z1250(b), cesky);
}

TEST(Text1250, CharactersWithoutFormBecomeQuestionMarks) {
    EXPECT_EQ(do1250("a€b"), std::string("a\x80"
                                         "b"));
    // None of these characters has a form in the code page, so each one becomes a single '?'
    // whatever its UTF-8 length.
    EXPECT_EQ(do1250("ñ漢😀"), "???");
    EXPECT_EQ(do1250("x\xff"
                     "y"),
              "x?y");                                         // invalid UTF-8
    EXPECT_EQ(do1250("\xc5"), "?");                           // truncated sequence
    EXPECT_EQ(z1250(std::string("\x81\x83\x98", 3)), "???");  // unassigned bytes
}

TEST(Text1250, CountedTextCutsAndIgnoresTail) {
    Zaznam z(6);  // text[5]
    // The town name has 8 characters and the field holds 5, so the length byte is 5 and the text
    // keeps the first five characters.
    z.setText(0, 5, "Kroměříž");
    EXPECT_EQ(z.bajty()[0], 5);
    EXPECT_EQ(z.text(0, 5), "Kromě");

    // bytes after the text carry no meaning
    auto b = z.bajty();
    b[0] = 2;
    b[4] = 'X';
    EXPECT_EQ(z.text(0, 5), "Kr");
}

TEST(Text1250, DamagedLengthNeverReadsPastTheField) {
    // The length byte 200 exceeds the field, so the text is clipped to the field's 3 bytes and
    // never reaches the Z bytes that follow.
    std::vector<std::uint8_t> rec = {200, 'a', 'b', 'c', 'Z', 'Z'};  // text[3], then another field
    Zaznam z(rec);
    EXPECT_EQ(z.text(0, 3), "abc");
}

TEST(Text1250, IntegersAreLittleEndian) {
    Zaznam z(8);
    z.setI32(0, 0x01020304);
    z.setI32(4, -2);
    const std::vector<std::uint8_t> ocekavane = {4, 3, 2, 1, 0xFE, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(std::vector<std::uint8_t>(z.bajty().begin(), z.bajty().end()), ocekavane);
    EXPECT_EQ(z.i32(4), -2);
    // Offset 6 would need bytes 6 to 9 of an 8-byte record, so reading throws instead of going
    // past the end.
    EXPECT_THROW(z.i32(6), std::out_of_range);
}

TEST(Text1250, CaseFoldingForNames) {
    EXPECT_EQ(malymi("STANICE.RCD"), malymi("stanice.rcd"));
    EXPECT_EQ(malymi("ŽLUŤOUČKÝ"), "žluťoučký");
    EXPECT_EQ(prvnichZnaku("čřž", 2), "čř");
}
