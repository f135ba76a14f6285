#pragma once
// The station record "STANICE.RCD" of a precinct installation and the three working
// directories of the commission program.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

namespace fs = std::filesystem;

inline constexpr std::string_view kSouborStanice = "STANICE.RCD";
inline constexpr std::size_t kVelikostStanice = 232;

// Working directories. On Linux they are plain folder paths (no trailing separator needed).
struct Adresare {
    fs::path program;  // folder of the running program: code lists, error catalogue, "Export"
    fs::path stanice;  // STANICE.RCD for state updates, KANDIDAT.RCD, data.temp, data.comp
    fs::path data;     // STANICE.RCD at start-up, OKRSKY.RCD for the precinct, results, HLASO, KOMISE
};

// The state of the precinct's data the station record keeps (its byte: "", "N", "A").
enum class StavStanice {
    Zadny,        // "": nothing entered since the installation
    Porizeno,     // "N": entered or checked since the last export
    Exportovano,  // "A": exported
};

// The round of the election the station record keeps (its byte: "1", "2").
enum class KoloVoleb {
    Prvni,  // "1"
    Druhe,  // "2"
    Jine,   // any other byte (a damaged or foreign record): no round the program knows
};

struct TStanice {
    std::string Stanice;  // text[2]
    std::string CisloPM;  // text[3]
    std::string Nazev;    // text[40]
    std::string Obec;     // text[6]
    std::int32_t Okrsek = 0;
    std::string Okres;                 // text[4]
    std::string NazevOkresu;           // text[25]
    KoloVoleb Kolo = KoloVoleb::Jine;  // text[1]: "1", "2"; another byte (or none) reads as Jine
    std::string MD5Prog;               // text[32]
    std::string MD5Pristupy;           // text[32]
    std::string Rezerva1;              // text[10]
    std::array<std::uint8_t, 51> Rezerva2{};
    std::string PriponaFontu;               // text[3]
    std::string KodSystemu;                 // text[2]
    StavStanice Stav = StavStanice::Zadny;  // text[1]: "", "N", "A"; another byte reads as ""

    bool operator==(const TStanice&) const = default;
};

std::array<std::uint8_t, kVelikostStanice> zakodujStanici(const TStanice& s);
TStanice dekodujStanici(std::span<const std::uint8_t> bajty);  // needs 232 bytes

// Special precinct: municipality "999997" (abroad) or take-over point "999".
bool jeZvlastniOkrsek(const TStanice& s);
// Round letter of the file names: "R" for round "1", "Z" otherwise.
char pismenoKola(const TStanice& s);

// Reads record 0 of the data directory's STANICE.RCD. ChybaIO when missing or short.
TStanice NactiStanici(const Adresare& adr);
// Re-reads the station directory's STANICE.RCD into `stanice`, sets Stav and writes the
// record back (all other bytes exactly as read). ChybaIO on failure; `stanice` then keeps
// what it held before.
void ZapisStav(const Adresare& adr, TStanice& stanice, StavStanice stav);

// The state's text in the record, and the state of a text ("" for one it does not know).
std::string_view textStavu(StavStanice s);
StavStanice stavZTextu(std::string_view text);
// The round's text in the record ("" for Jine), the round of a text (Jine for one it does
// not know) and its number (1, 2; 0 for Jine, as a text that is not a number counts).
std::string_view textKola(KoloVoleb k);
KoloVoleb koloZTextu(std::string_view text);
std::int32_t cisloKola(KoloVoleb k);
// Writes a whole station record (the installer's job; tests and tools use it too).
void ZapisStanici(const fs::path& soubor, const TStanice& s);

// Outcome of the start-up choice of the working directories.
struct VolbaAdresaru {
    bool ok = false;
    Adresare adresare;
    std::string zprava;   // message to show when !ok
    std::string titulek;  // its caption
};

// The start-up choice of the directories. `programovySoubor` is the path of the running
// program; `argumenty` are the command-line arguments without the program name.
// An argument that is not a plain folder name (empty, absolute, with a separator, "." or
// "..") counts as a folder without a station record and never reaches the file system.
VolbaAdresaru ZvolAdresare(const fs::path& programovySoubor, const std::vector<std::string>& argumenty);

inline constexpr std::string_view kZpravaNenalezenKonfig =
    "Nenalezen konfigurační soubor!!!\r\rProgram bude ukončen - proveďte novou instalaci!!!";
inline constexpr std::string_view kZpravaSpousteni = "Program je nutno pouštět ikonou na ploše nebo z nabídky Start!";
inline constexpr std::string_view kTitulekSpusteni = "Spuštění aplikace";

}  // namespace vx
