// Fingerprints against the published SHA-256 test vectors (FIPS 180-2).
#include <gtest/gtest.h>

#include "common/chyby_io.h"
#include "common/otisk.h"
#include "common/tests/pomocne_testu.h"

namespace vx::test {
namespace {

std::span<const std::uint8_t> bajty(std::string_view s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

TEST(Otisk, Sha256PodleZverejnenychVektoru) {
    EXPECT_EQ(sha256Hex(bajty("abc")), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(sha256Hex(bajty("")), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(sha256Hex(bajty("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq")),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
}

TEST(Otisk, KratkyOtiskJeZacatekVeCtvericich) {
    EXPECT_EQ(kratkyOtisk(bajty("abc")), "ba78 16bf 8f01 cfea");
    EXPECT_EQ(kratkyOtisk(bajty("")), "e3b0 c442 98fc 1c14");
    // one byte more changes it
    EXPECT_NE(kratkyOtisk(bajty("abc ")), kratkyOtisk(bajty("abc")));
}

// A file is read in pieces of a megabyte: the digest of files that end inside, at and just
// after a piece's border is the digest of their bytes.
TEST(Otisk, Sha256SouboruPoKusech) {
    test::DocasnaSlozka d;
    for (const std::size_t delka :
         {std::size_t{0}, std::size_t{1} << 20, (std::size_t{1} << 20) + 1, (std::size_t{3} << 20) + 17}) {
        std::vector<std::uint8_t> b(delka);
        for (std::size_t i = 0; i < delka; ++i) b[i] = static_cast<std::uint8_t>((i * 131) ^ (i >> 9));
        test::zapisBajty(d / "soubor", b);
        EXPECT_EQ(sha256Souboru(d / "soubor"), sha256Hex(b)) << delka;
    }
}

TEST(Otisk, Sha256SouboruKteryNeniNazveSoubor) {
    test::DocasnaSlozka d;
    try {
        sha256Souboru(d / "chybí.bin");
        FAIL() << "chybějící soubor";
    } catch (const ChybaIO& e) {
        EXPECT_EQ(e.soubor(), d / "chybí.bin");
        EXPECT_NE(std::string(e.what()).find("chybí.bin"), std::string::npos) << e.what();
    }
    // a folder opens, but cannot be read as a file
    EXPECT_THROW(sha256Souboru(d.cesta()), ChybaIO);
}

TEST(Otisk, HexText) {
    const std::uint8_t b[] = {0x00, 0x0f, 0xa0, 0xff};
    EXPECT_EQ(hexText(b), "000fa0ff");
}

}  // namespace
}  // namespace vx::test
