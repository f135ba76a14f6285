#pragma once
// Fingerprints of files: SHA-256 of the bytes, and the short form the commission and the
// take-over point compare at a glance.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace vx {

// Lower-case hexadecimal digits of the bytes.
std::string hexText(std::span<const std::uint8_t> bajty);

// SHA-256 of the bytes as 64 hexadecimal digits.
std::string sha256Hex(std::span<const std::uint8_t> obsah);

// SHA-256 of a file's bytes as 64 hexadecimal digits, read in pieces (files of tens of
// megabytes are not held whole). ChybaIO naming the file when it cannot be opened or read.
std::string sha256Souboru(const std::filesystem::path& soubor);

// The first 16 hexadecimal digits of the SHA-256 in groups of four: "ba78 16bf 8f01 cfea".
std::string kratkyOtisk(std::span<const std::uint8_t> obsah);

}  // namespace vx
