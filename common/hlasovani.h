#pragma once
// Section I of the record (the voting record "HLASO.RCD"), the names of the other members
// present ("KOMISE.RCD") and the administrative log "MONITOR.RCD".
#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/stanice.h"

namespace vx {

inline constexpr std::string_view kSouborHlasovani = "HLASO.RCD";
inline constexpr std::string_view kSouborKomise = "KOMISE.RCD";
inline constexpr std::string_view kSouborMonitor = "MONITOR.RCD";
inline constexpr std::size_t kVelikostHlasovani = 1194;
inline constexpr std::size_t kVelikostClena = 51;
inline constexpr std::size_t kVelikostMonitoru = 55;

struct THlasovani {
    std::string DatumVoleb;                                  // text[10]
    std::string Zahajeno1, Ukonceno1, Zahajeno2, Ukonceno2;  // text[5]
    std::string Odroceno;                                    // text[1] "B"/"N"
    std::string OdrocenoD;                                   // text[23]
    std::string OdrocenoH, OdrocenoM;                        // text[2]
    std::string DuvodOdroc;                                  // text[200]
    std::string Prodlouzeno;                                 // text[1]
    std::string ProdlouzD;                                   // text[23]
    std::string ProdlouzH, ProdlouzM;                        // text[2]
    std::string DuvodProdl;                                  // text[200]
    std::string Preruseno;                                   // text[1]
    std::string PrerusD;                                     // text[23]
    std::string PrerusOd, PrerusDo;                          // text[5]
    std::string DuvodPrer;                                   // text[200]
    std::string Stiznosti;                                   // text[1]
    std::string StizListu;                                   // text[2]
    std::string Schranka;                                    // text[1]
    std::string ClenuOVKC;                                   // text[2]
    std::string ClenuOVKP;                                   // text[2]
    std::string Ostatni;                                     // text[200]
    std::string PoverPred;                                   // text[200]
    std::string Zapisovat;                                   // text[35]
    bool operator==(const THlasovani&) const = default;
};

std::array<std::uint8_t, kVelikostHlasovani> zakodujHlasovani(const THlasovani& h);
THlasovani dekodujHlasovani(std::span<const std::uint8_t> b);

// The member array: names of the other members present, text[50] each.
using TKomise = std::vector<std::string>;

// Writes HLASO.RCD of the data directory anew (crash-safe), one record.
void UlozHlasovani(const Adresare& adr, const THlasovani& h);
THlasovani NactiHlasovani(const Adresare& adr);

// Sets the array length to n modulo 256 (new slots empty).
void NastavPocetClenu(TKomise& komise, int n);
// Writes every element in order (crash-safe); the list must not be empty.
void UlozKomisi(const Adresare& adr, const TKomise& komise);
// Reads all records; the array gets the file's record count.
void NactiKomisi(const Adresare& adr, TKomise& komise);

// The number of members present as the loading and saving rules read it: ClenuOVKP with
// blanks removed; 0 when the rules load and save nothing (empty, "0" or "1", or not a number).
int PritomnychClenu(const THlasovani& h);
// Loading the commission list (entry window, checks): with more than one member present,
// the array gets that length and, when KOMISE.RCD is not empty, the file's records.
void NactiSeznamKomise(const Adresare& adr, const THlasovani& h, TKomise& komise);
// Saving the commission list (entry window): with more than one member present, the first
// ClenuOVKP - 1 names of `jmena` (missing ones empty) are written; otherwise nothing.
void UlozSeznamKomise(const Adresare& adr, const THlasovani& h, const std::vector<std::string>& jmena, TKomise& komise);

struct TMonitor {
    std::string Akce;     // text[2]
    std::string Datum;    // text[8] "yyyymmdd"
    std::string Cas;      // text[8] "hh:nn:ss"
    std::string Kdo;      // text[15]
    std::string Predmet;  // text[17]
    bool operator==(const TMonitor&) const = default;
};

std::array<std::uint8_t, kVelikostMonitoru> zakodujMonitor(const TMonitor& m);
TMonitor dekodujMonitor(std::span<const std::uint8_t> b);
// Appends one record at the end of MONITOR.RCD in `adresar`.
void PridejMonitor(const fs::path& adresar, const TMonitor& m);

}  // namespace vx
