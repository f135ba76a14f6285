/*
 * Computes SHA-256 fingerprints with nettle, either of bytes already in memory or of a file
 * streamed through a 1 MiB buffer, and turns each digest into lower-case hex through hexText.
 * kratkyOtisk builds its grouped short form from sha256Hex. A failed open or read closes the
 * descriptor and throws ChybaIO naming the file.
 */
#include "common/otisk.h"

#include <fcntl.h>
#include <nettle/sha2.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "common/chyby_io.h"

namespace vx {

std::string hexText(std::span<const std::uint8_t> bajty) {
    static constexpr char cislice[] = "0123456789abcdef";
    std::string s;
    s.reserve(2 * bajty.size());
    for (const std::uint8_t b : bajty) {
        // The high nibble comes first, so the byte 0xa5 gives "a" then "5".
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

std::string sha256Souboru(const std::filesystem::path& soubor) {
    const int fd = ::open(soubor.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw ChybaIO(soubor, "soubor nelze otevřít (" + popisChyby(errno) + ")");
    sha256_ctx ctx;
    sha256_init(&ctx);
    std::vector<std::uint8_t> blok(1 << 20);
    for (;;) {
        const ssize_t n = ::read(fd, blok.data(), blok.size());
        // A read of zero bytes is the end of the file, so an empty file yields the digest of no
        // bytes.
        if (n == 0) break;
        if (n < 0) {
            // An interrupted read is retried rather than treated as a failure.
            if (errno == EINTR) continue;
            // errno is saved before close, which may overwrite it.
            const int chyba = errno;
            ::close(fd);
            throw ChybaIO(soubor, "soubor nelze přečíst (" + popisChyby(chyba) + ")");
        }
        sha256_update(&ctx, static_cast<std::size_t>(n), blok.data());
    }
    ::close(fd);
    std::uint8_t otisk[SHA256_DIGEST_SIZE];
    sha256_digest(&ctx, sizeof otisk, otisk);
    return hexText(otisk);
}

std::string kratkyOtisk(std::span<const std::uint8_t> obsah) {
    const std::string h = sha256Hex(obsah);
    // The 64-digit hash is cut to its first 16 digits with three spaces between them, giving 19
    // characters.
    return h.substr(0, 4) + " " + h.substr(4, 4) + " " + h.substr(8, 4) + " " + h.substr(12, 4);
}

}  // namespace vx
