#pragma once
// Fixed-length records read and written byte by byte at fixed offsets, little-endian,
// independent of the compiler's struct packing.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

class Zaznam {
public:
    explicit Zaznam(std::size_t velikost) : b_(velikost, 0) {}
    explicit Zaznam(std::span<const std::uint8_t> bajty) : b_(bajty.begin(), bajty.end()) {}

    // text[n] at offset (the field occupies n + 1 bytes)
    std::string text(std::size_t offset, std::size_t n) const;
    void setText(std::size_t offset, std::size_t n, std::string_view utf8);
    std::int32_t i32(std::size_t offset) const;
    void setI32(std::size_t offset, std::int32_t v);

    std::span<const std::uint8_t> bajty() const { return b_; }
    std::span<std::uint8_t> bajty() { return b_; }
    std::size_t velikost() const { return b_.size(); }

private:
    std::vector<std::uint8_t> b_;
};

}  // namespace vx
