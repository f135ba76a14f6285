/*
 * Implements the record's field accessors: each first checks that the field's bytes lie inside the
 * record, then moves text through the windows-1250 helpers or builds and splits a 32-bit integer
 * byte by byte, low byte first.
 */
#include "common/zaznam.h"

#include <stdexcept>

#include "common/text1250.h"

namespace vx {

namespace {
// A field may end exactly at the record's end: offset 6, width 4, size 10 passes; offset 7 throws
// std::out_of_range.
void hlidejMeze(std::size_t offset, std::size_t sirka, std::size_t velikost) {
    if (offset + sirka > velikost) throw std::out_of_range("pole mimo záznam");
}
}  // namespace

std::string Zaznam::text(std::size_t offset, std::size_t n) const {
    // The length byte plus n characters, so n + 1 bytes.
    hlidejMeze(offset, n + 1, b_.size());
    return ctiText(std::span<const std::uint8_t>(b_).subspan(offset, n + 1), n);
}

void Zaznam::setText(std::size_t offset, std::size_t n, std::string_view utf8) {
    hlidejMeze(offset, n + 1, b_.size());
    zapisText(std::span<std::uint8_t>(b_).subspan(offset, n + 1), n, utf8);
}

std::int32_t Zaznam::i32(std::size_t offset) const {
    hlidejMeze(offset, 4, b_.size());
    // Bytes 01 00 00 80 give 0x80000001, which the cast turns into a negative value.
    const std::uint32_t u = static_cast<std::uint32_t>(b_[offset]) | (static_cast<std::uint32_t>(b_[offset + 1]) << 8) |
                            (static_cast<std::uint32_t>(b_[offset + 2]) << 16) |
                            (static_cast<std::uint32_t>(b_[offset + 3]) << 24);
    return static_cast<std::int32_t>(u);
}

void Zaznam::setI32(std::size_t offset, std::int32_t v) {
    hlidejMeze(offset, 4, b_.size());
    const auto u = static_cast<std::uint32_t>(v);
    for (int k = 0; k < 4; ++k) b_[offset + k] = static_cast<std::uint8_t>(u >> (8 * k));
}

}  // namespace vx
