// Fingerprints against the published SHA-256 test vectors (FIPS 180-2).
#include <gtest/gtest.h>

#include "common/otisk.h"

namespace vx {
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

TEST(Otisk, HexText) {
    const std::uint8_t b[] = {0x00, 0x0f, 0xa0, 0xff};
    EXPECT_EQ(hexText(b), "000fa0ff");
}

}  // namespace
}  // namespace vx
