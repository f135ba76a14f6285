#pragma once
// Conversion between the program's UTF-8 strings and the windows-1250 bytes of the
// record files, and the counted texts text[N] stored in them.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vx {

// windows-1250 bytes -> UTF-8. Bytes with no character (0x81, 0x83, ...) become "?".
std::string z1250(std::string_view cp1250);
// UTF-8 -> windows-1250. A character with no windows-1250 form becomes "?";
// invalid UTF-8 bytes also become "?".
std::string do1250(std::string_view utf8);

// Counted text text[N]: a length byte L followed by N bytes; the first min(L, N) are the text.
// Reading never looks past the N + 1 bytes of the field, also when L is damaged.
std::string ctiText(std::span<const std::uint8_t> pole, std::size_t n);
// Writes at most N characters (cut after conversion), sets the length byte, and zeroes
// the rest of the field.
void zapisText(std::span<std::uint8_t> pole, std::size_t n, std::string_view utf8);

// Number of characters of a UTF-8 string (code points).
std::size_t delkaZnaku(std::string_view utf8);
// Lower-case form for comparing names without regard to case (ASCII and the Latin letters
// of windows-1250).
std::string malymi(std::string_view utf8);
// First n characters of a UTF-8 string.
std::string prvnichZnaku(std::string_view utf8, std::size_t n);

// Appends the UTF-8 form of one code point.
void pridejUtf8(std::string& s, char32_t c);
// Decodes the code point at s[i] and advances i past it. An invalid or cut sequence gives
// U+FFFD and advances by one byte.
char32_t dalsiZnak(std::string_view s, std::size_t& i);

}  // namespace vx
