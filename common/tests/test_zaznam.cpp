// The layout tables of fixed-length records: the checks of a table and the conversion of
// each field kind, on a small record of its own.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "common/tests/pomocne_testu.h"
#include "common/zaznam.h"

using namespace vx;
using namespace vx::test;

namespace {

struct Vzor {
    std::string A;
    std::int32_t B = 0;
    std::string C;
    std::array<std::uint8_t, 3> D{};
    bool operator==(const Vzor&) const = default;
};

using PoleVzoru = PoleZaznamu<Vzor, std::string, std::int32_t, std::array<std::uint8_t, 3>>;
using K = KodovaniPole;

constexpr PoleVzoru kVzor[] = {
    {"A", 0, 3, K::Text, &Vzor::A},
    {"B", 4, 4, K::Cislo32, &Vzor::B},
    {"C", 8, 4, K::TextSMezerami, &Vzor::C},
    {"D", 13, 3, K::Bajty, &Vzor::D},
};
constexpr std::size_t kVelikostVzoru = 16;
static_assert(platneRozlozeni(kVzor, kVelikostVzoru));
static_assert(poleZaznamu(kVzor, &Vzor::C).offset == 8);

struct Rozbite {
    const char* proc;
    std::vector<PoleVzoru> pole;
    std::size_t velikost;
};

}  // namespace

TEST(RozlozeniZaznamu, ByteExactInBothDirections) {
    const Vzor v{"Řád", -2, "ab", {7, 8, 9}};
    const std::vector<std::uint8_t> bajty{3, 0xD8, 0xE1, 'd', 0xFE, 0xFF, 0xFF, 0xFF, 2, 'a', 'b', ' ', ' ', 7, 8, 9};
    const auto b = zakodujZaznam<kVelikostVzoru>(kVzor, v);
    EXPECT_EQ(std::vector<std::uint8_t>(b.begin(), b.end()), bajty);
    EXPECT_EQ((dekodujZaznam<Vzor, kVelikostVzoru>(kVzor, bajty)), v);
}

TEST(RozlozeniZaznamu, TablesThatDoNotDescribeARecordAreRefused) {
    const Rozbite pripady[] = {
        {"text past the end", {{"A", 14, 3, K::Text, &Vzor::A}}, kVelikostVzoru},
        {"number past the end", {{"B", 14, 4, K::Cislo32, &Vzor::B}}, kVelikostVzoru},
        {"overlapping fields", {{"A", 0, 3, K::Text, &Vzor::A}, {"B", 3, 4, K::Cislo32, &Vzor::B}}, kVelikostVzoru},
        {"one member twice", {{"A", 0, 3, K::Text, &Vzor::A}, {"A", 8, 3, K::Text, &Vzor::A}}, kVelikostVzoru},
        {"number of another width", {{"B", 0, 2, K::Cislo32, &Vzor::B}}, kVelikostVzoru},
        {"text stored as a number", {{"A", 0, 4, K::Cislo32, &Vzor::A}}, kVelikostVzoru},
        {"number stored as a text", {{"B", 0, 4, K::Text, &Vzor::B}}, kVelikostVzoru},
        {"bytes of another length", {{"D", 0, 4, K::Bajty, &Vzor::D}}, kVelikostVzoru},
        {"text without characters", {{"A", 0, 0, K::Text, &Vzor::A}}, kVelikostVzoru},
    };
    for (const auto& p : pripady) EXPECT_FALSE(platneRozlozeni(p.pole, p.velikost)) << p.proc;
    const std::vector<PoleVzoru> cele(std::begin(kVzor), std::end(kVzor));
    EXPECT_TRUE(platneRozlozeni(cele, kVelikostVzoru));
    EXPECT_FALSE(platneRozlozeni(cele, kVelikostVzoru - 1));
}
