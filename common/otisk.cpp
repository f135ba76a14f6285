#include "otisk.h"

#include <nettle/sha2.h>

namespace vx {

std::string hexText(std::span<const std::uint8_t> bajty) {
    static constexpr char cislice[] = "0123456789abcdef";
    std::string s;
    s.reserve(2 * bajty.size());
    for (const std::uint8_t b : bajty) {
        s += cislice[b >> 4];
        s += cislice[b & 15];
    }
    return s;
}

std::string sha256Hex(std::span<const std::uint8_t> obsah) {
    sha256_ctx ctx;
    sha256_init(&ctx);
    sha256_update(&ctx, obsah.size(), obsah.data());
    std::uint8_t otisk[SHA256_DIGEST_SIZE];
    sha256_digest(&ctx, sizeof otisk, otisk);
    return hexText(otisk);
}

std::string kratkyOtisk(std::span<const std::uint8_t> obsah) {
    const std::string h = sha256Hex(obsah);
    return h.substr(0, 4) + " " + h.substr(4, 4) + " " + h.substr(8, 4) + " " + h.substr(12, 4);
}

}  // namespace vx
