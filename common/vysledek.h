#pragma once
// The result record of the precinct and its sealed "E" / "O" file.
#include <array>
#include <cstdint>
#include <string>

namespace vx {

inline constexpr std::size_t kDelkaRadkuVysledku = 356;

// Identification of the precinct: it only serves the file name.
struct IdentOkrsku {
    std::string Obec;  // text[6]
    std::int32_t Okrsek = 0;
};

struct TVysledek {
    std::int32_t Verze = 0;
    std::int32_t Oprava = 0;
    std::int32_t ChybaZjistena = 0;
    std::int32_t Obec = 0;
    std::int32_t Okrsek = 0;
    std::int32_t T1KC_1 = 0;
    std::int32_t Kolo = 0;
    std::int32_t ZapsOsoby = 0;
    std::int32_t VydObalky = 0;
    std::int32_t OdevzdObalky = 0;
    std::int32_t PlatneHlasy = 0;
    std::int32_t T1KC_2 = 0;
    std::array<std::int32_t, 20> Hlasy{};  // Hlasy[0] is candidate 1
    std::int64_t T1KC_3 = 0;
    std::int64_t T1KC_4 = 0;
    std::int32_t PoslKand = 0;
    std::int64_t KontrolniSoucet = 0;
    std::string SeznamChyb;    // text[50]: two-digit error codes one after another
    std::string DatumVypoctu;  // text[8] "yyyymmdd"
    std::string CasVypoctu;    // text[6] "hhnnss"
    std::int32_t Puvod = 0;
    std::int32_t KodSystemu = 0;
    std::int32_t NahodneCislo = 0;
    double Pecet = 0;

    bool operator==(const TVysledek&) const = default;
};

}  // namespace vx
