#pragma once
// A ZIP archive whose one entry announces another size than its data unpack to, written
// byte by byte (no archive library writes such a thing): a gigabyte announced by a few
// bytes, or a few bytes announced for data that keep growing.
#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/tests/pomocne_testu.h"

namespace vx::test {

inline void zapisZipSOhlasenim(const std::filesystem::path& cesta, std::string_view jmeno,
                               std::uint32_t ohlasenaVelikost, std::string_view obsah) {
    // Raw deflate data of the content.
    std::vector<std::uint8_t> data(compressBound(static_cast<uLong>(obsah.size())) + 64);
    z_stream z{};
    deflateInit2(&z, 9, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(obsah.data()));
    z.avail_in = static_cast<uInt>(obsah.size());
    z.next_out = data.data();
    z.avail_out = static_cast<uInt>(data.size());
    deflate(&z, Z_FINISH);
    data.resize(z.total_out);
    deflateEnd(&z);
    const auto crc = static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(obsah.data()), static_cast<uInt>(obsah.size())));

    std::vector<std::uint8_t> b;
    auto u16 = [&](std::uint32_t v) {
        b.push_back(static_cast<std::uint8_t>(v));
        b.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    auto u32 = [&](std::uint32_t v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    };
    auto jmenoBajty = [&] { b.insert(b.end(), jmeno.begin(), jmeno.end()); };
    auto spolecne = [&] {  // version needed, flags, method, time, date, CRC, sizes, name length
        u16(20);
        u16(0);
        u16(8);
        u16(0);
        u16(0x21);
        u32(crc);
        u32(static_cast<std::uint32_t>(data.size()));
        u32(ohlasenaVelikost);
        u16(static_cast<std::uint32_t>(jmeno.size()));
    };
    u32(0x04034b50);
    spolecne();
    u16(0);
    jmenoBajty();
    b.insert(b.end(), data.begin(), data.end());
    const auto adresar = static_cast<std::uint32_t>(b.size());
    u32(0x02014b50);
    u16((3 << 8) | 20);
    spolecne();
    u16(0);
    u16(0);
    u16(0);
    u16(0);
    u32(static_cast<std::uint32_t>(0100644) << 16);
    u32(0);
    jmenoBajty();
    const auto velikostAdresare = static_cast<std::uint32_t>(b.size()) - adresar;
    u32(0x06054b50);
    u16(0);
    u16(0);
    u16(1);
    u16(1);
    u32(velikostAdresare);
    u32(adresar);
    u16(0);
    zapisBajty(cesta, b);
}

}  // namespace vx::test
