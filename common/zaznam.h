#pragma once
// Fixed-length records read and written byte by byte at fixed offsets, little-endian,
// independent of the compiler's struct packing.
//
// A record type is described once, by its layout: a table of rows (field, offset, length,
// encoding). Encoding and decoding both walk that table, and the lookups that read a single
// field straight from a file's bytes take its place from the same table (poleZaznamu).
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <variant>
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

// How a field's value lies in the record.
enum class KodovaniPole {
    Text,           // text[delka]: a length byte, then the windows-1250 characters, zero bytes after them
    TextSMezerami,  // text[delka] whose unused characters are blanks instead of zero bytes
    Cislo32,        // 32-bit two's complement integer, little-endian (delka 4)
    Bajty,          // delka bytes copied as they are
};

// One row of a record layout: field `misto` of T lies at `offset`, `delka` long, encoded as
// `kodovani`. Typy are the member types the record's fields have.
template <class T, class... Typy>
struct PoleZaznamu {
    std::string_view nazev;
    std::size_t offset;
    std::size_t delka;
    KodovaniPole kodovani;
    std::variant<Typy T::*...> misto;
};

// ---- The conversion between a field value and its bytes: one pair per value type. ----
// A new field type (an enumeration stored as text, say) gets its own pair here, next to
// these, and every layout that holds such a field uses it.

inline void zapisHodnotu(Zaznam& z, KodovaniPole k, std::size_t offset, std::size_t delka, const std::string& v) {
    z.setText(offset, delka, v);
    if (k == KodovaniPole::TextSMezerami) {
        auto b = z.bajty();
        std::fill(b.begin() + static_cast<std::ptrdiff_t>(offset + 1 + b[offset]),
                  b.begin() + static_cast<std::ptrdiff_t>(offset + 1 + delka), static_cast<std::uint8_t>(' '));
    }
}
inline void ctiHodnotu(const Zaznam& z, KodovaniPole, std::size_t offset, std::size_t delka, std::string& v) {
    v = z.text(offset, delka);
}

inline void zapisHodnotu(Zaznam& z, KodovaniPole, std::size_t offset, std::size_t, std::int32_t v) {
    z.setI32(offset, v);
}
inline void ctiHodnotu(const Zaznam& z, KodovaniPole, std::size_t offset, std::size_t, std::int32_t& v) {
    v = z.i32(offset);
}

template <std::size_t N>
void zapisHodnotu(Zaznam& z, KodovaniPole, std::size_t offset, std::size_t, const std::array<std::uint8_t, N>& v) {
    std::copy(v.begin(), v.end(), z.bajty().subspan(offset, N).begin());
}
template <std::size_t N>
void ctiHodnotu(const Zaznam& z, KodovaniPole, std::size_t offset, std::size_t, std::array<std::uint8_t, N>& v) {
    const auto b = z.bajty().subspan(offset, N);
    std::copy(b.begin(), b.end(), v.begin());
}

// ---- One row ----

template <class T, class... Typy>
void zapisPole(Zaznam& z, const PoleZaznamu<T, Typy...>& p, const T& o) {
    std::visit([&](auto T::*m) { zapisHodnotu(z, p.kodovani, p.offset, p.delka, o.*m); }, p.misto);
}

template <class T, class... Typy>
void ctiPole(const Zaznam& z, const PoleZaznamu<T, Typy...>& p, T& o) {
    std::visit([&](auto T::*m) { ctiHodnotu(z, p.kodovani, p.offset, p.delka, o.*m); }, p.misto);
}

// ---- A whole record ----

template <std::size_t N, class Rozlozeni, class T>
std::array<std::uint8_t, N> zakodujZaznam(const Rozlozeni& rozlozeni, const T& o) {
    Zaznam z(N);
    for (const auto& p : rozlozeni) zapisPole(z, p, o);
    std::array<std::uint8_t, N> a{};
    std::copy(z.bajty().begin(), z.bajty().end(), a.begin());
    return a;
}

// Decodes the first N bytes of `bajty` (the caller makes sure there are N).
template <class T, std::size_t N, class Rozlozeni>
T dekodujZaznam(const Rozlozeni& rozlozeni, std::span<const std::uint8_t> bajty) {
    const Zaznam z(bajty.first(N));
    T o{};
    for (const auto& p : rozlozeni) ctiPole(z, p, o);
    return o;
}

// ---- Checks of a layout, made by the compiler ----

namespace detail {

template <class M>
struct JePoleBajtu : std::false_type {};
template <std::size_t N>
struct JePoleBajtu<std::array<std::uint8_t, N>> : std::true_type {};

// Bytes the row occupies, 0 when its encoding does not suit the member's type or length.
template <class T, class... Typy>
constexpr std::size_t sirkaPole(const PoleZaznamu<T, Typy...>& p) {
    return std::visit(
        [&]<class M>(M T::*) -> std::size_t {
            if constexpr (std::is_same_v<M, std::string> || std::is_enum_v<M>)  // an enumeration as its text
                return p.kodovani == KodovaniPole::Text || p.kodovani == KodovaniPole::TextSMezerami
                           ? (p.delka >= 1 && p.delka <= 255 ? p.delka + 1 : 0)
                           : 0;
            else if constexpr (std::is_same_v<M, std::int32_t>)
                return p.kodovani == KodovaniPole::Cislo32 && p.delka == 4 ? 4 : 0;
            else if constexpr (JePoleBajtu<M>::value)
                return p.kodovani == KodovaniPole::Bajty && p.delka == std::tuple_size_v<M> ? p.delka : 0;
            else
                return 0;
        },
        p.misto);
}

}  // namespace detail

// True when every row suits its member, lies inside a record of `velikost` bytes, overlaps no
// other row and names a member no other row names.
template <class Rozlozeni>
constexpr bool platneRozlozeni(const Rozlozeni& rozlozeni, std::size_t velikost) {
    for (const auto& p : rozlozeni) {
        const std::size_t s = detail::sirkaPole(p);
        if (s == 0 || p.offset + s > velikost) return false;
        for (const auto& q : rozlozeni) {
            if (&p == &q) continue;
            if (p.misto == q.misto) return false;
            if (p.offset < q.offset + detail::sirkaPole(q) && q.offset < p.offset + s) return false;
        }
    }
    return true;
}

// The row of member `m` (a lookup that reads one field straight from the bytes takes its
// place from here). A member the layout does not hold does not compile.
template <class Rozlozeni, class T, class M>
consteval auto poleZaznamu(const Rozlozeni& rozlozeni, M T::*m) {
    for (const auto& p : rozlozeni)
        if (p.misto == decltype(p.misto)(m)) return p;
    throw "člen není v rozložení záznamu";
}

}  // namespace vx
