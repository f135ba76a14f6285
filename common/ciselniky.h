#pragma once
// The code lists read by the commission program: municipalities (OKRSKY.RCD), candidates
// (KANDIDAT.RCD), special precincts abroad (RZVO.RCD) and voters in the roll (VXRVOK.RCD).
// Every lookup reads its file anew, so a list replaced on disk is seen at once.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "common/stanice.h"

namespace vx {

inline constexpr std::string_view kSouborObci = "OKRSKY.RCD";
inline constexpr std::string_view kSouborKandidatu = "KANDIDAT.RCD";
inline constexpr std::string_view kSouborZvlOkrsku = "RZVO.RCD";
inline constexpr std::string_view kSouborVolicu = "VXRVOK.RCD";

inline constexpr std::size_t kVelikostObce = 91;
inline constexpr std::size_t kVelikostKandidata = 85;
inline constexpr std::size_t kVelikostZvlOkrsku = 64;
inline constexpr std::size_t kVelikostVolicu = 16;
inline constexpr int kPocetKandidatu = 20;

struct TObec {
    std::string Obec;         // text[6]
    std::string NazevObce;    // text[40]
    std::string MinOkrsek;    // text[5]
    std::string MaxOkrsek;    // text[5]
    std::string Okres;        // text[4]
    std::string NazevOkresu;  // text[25]
    bool operator==(const TObec&) const = default;
};

struct TKandidat {
    std::string CKand;     // text[2], " 1" .. "20"
    std::string Jmeno;     // text[40]
    std::string Prijmeni;  // text[40]
    bool operator==(const TKandidat&) const = default;
};

struct TZvlOkrsek {
    std::string Obec;  // text[6]
    std::int32_t Okrsek = 0;
    std::string NazevOkrsku;  // text[25], blanks after the text
    std::string NazevZeme;    // text[25], blanks after the text
    bool operator==(const TZvlOkrsek&) const = default;
};

struct TVolici {
    std::string Obec;  // text[6]
    std::int32_t Okrsek = 0;
    std::int32_t VolSeznam = 0;
    bool operator==(const TVolici&) const = default;
};

std::array<std::uint8_t, kVelikostObce> zakodujObec(const TObec& o);
TObec dekodujObec(std::span<const std::uint8_t> b);
std::array<std::uint8_t, kVelikostKandidata> zakodujKandidata(const TKandidat& k);
TKandidat dekodujKandidata(std::span<const std::uint8_t> b);
std::array<std::uint8_t, kVelikostZvlOkrsku> zakodujZvlOkrsek(const TZvlOkrsek& z);
TZvlOkrsek dekodujZvlOkrsek(std::span<const std::uint8_t> b);
std::array<std::uint8_t, kVelikostVolicu> zakodujVolice(const TVolici& v);
TVolici dekodujVolice(std::span<const std::uint8_t> b);

// The candidate table: slots 1..20 (index 0 is slot 1).
using TKandidati = std::array<TKandidat, kPocetKandidatu>;

// Each lookup throws ChybaIO for a missing or unreadable file, and for an empty file where
// the first record is read before the end test.
bool JeObec(const Adresare& adr, std::string_view obec);                         // program dir
bool JeOkrsek(const Adresare& adr, std::string_view obec, std::int32_t okrsek);  // data dir
bool JeZvlastniOkrsek(const Adresare& adr, std::string_view obec, std::int32_t okrsek, TObec& obecVystup);
std::int32_t PocetVolicu(const Adresare& adr, std::string_view obec, std::int32_t okrsek);
int PocetKandidatu(const Adresare& adr);  // station dir
void NactiKandidaty(const Adresare& adr, TKandidati& kandidati);
TKandidat VratKandidata(const TKandidati& kandidati, int slot);  // slot 1..20

}  // namespace vx
