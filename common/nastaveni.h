#pragma once
// Settings files in the INI form (sections "[Nazev]", lines "nazev=hodnota", comments
// beginning with ";" or "#"), section and value names looked up without regard to case,
// and the key settings of an installation ("KLICE.INI"): the Blowfish keys of the sealed
// files and the password salt.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/chyby_io.h"

namespace vx {

namespace fs = std::filesystem;

// A setting that is missing or malformed. Its message names the setting and the file.
class ChybaNastaveni : public ChybaIO {
public:
    ChybaNastaveni(const fs::path& soubor, const std::string& pricina);
    const char* what() const noexcept override { return zprava_.c_str(); }

private:
    std::string zprava_;
};

// An INI file read whole. Names and values are trimmed of blanks and tabs; a value in
// double quotes loses them. A line without "=" inside a section counts as a name with an
// empty value. Sections of the same name are joined; of two values with the same name the
// first counts. A UTF-8 byte-order mark at the start is skipped. Values are the file's
// bytes as they stand.
class Nastaveni {
public:
    using Radek = std::pair<std::string, std::string>;  // name, value

    // ChybaIO when the file cannot be read.
    static Nastaveni zeSouboru(const fs::path& soubor);
    static Nastaveni zTextu(std::string_view text, const fs::path& soubor = {});

    std::optional<std::string> hodnota(std::string_view sekce, std::string_view nazev) const;
    bool maSekci(std::string_view sekce) const;
    // The lines of a section in the order of the file (empty when there is no such section).
    std::vector<Radek> radky(std::string_view sekce) const;
    const fs::path& soubor() const { return soubor_; }

private:
    struct Sekce {
        std::string nazev;
        std::vector<Radek> radky;
    };
    const Sekce* najdiSekci(std::string_view sekce) const;
    std::vector<Sekce> sekce_;
    fs::path soubor_;
};

// ---- Key settings ----

inline constexpr std::string_view kSouborKlicu = "KLICE.INI";
inline constexpr std::string_view kSekceKlicu = "Klice";
inline constexpr std::size_t kDelkaKlice = 16;
inline constexpr std::size_t kDelkaPredponySoli = 3;
inline constexpr std::size_t kDelkaPriponySoli = 5;

using KlicBlowfish = std::array<std::uint8_t, kDelkaKlice>;

enum class Klic {
    Vysledku,         // KlicVysledku: the result files "E…" / "O…"
    Seznamu,          // KlicSeznamu: "Pristupy.T" and "Seznam.T"
    CiselnikuOkrsku,  // KlicCiselnikuOkrsku: code-list packages of a precinct installation
    CiselnikuPM,      // KlicCiselnikuPM: code-list packages of a take-over point
};

// The setting's name in KLICE.INI ("KlicVysledku", ...).
std::string_view nazevKlice(Klic k);
// The key whose setting is named so (without regard to case).
std::optional<Klic> klicPodleNazvu(std::string_view nazev);

// The password salt: the text put before the password and the text put after it.
// In KLICE.INI it is the setting "SulHesla" of 8 characters, 3 before and 5 after.
struct SulHesla {
    std::string predpona;  // 3 characters
    std::string pripona;   // 5 characters
};

// KLICE.INI of a folder, found without regard to case.
fs::path souborKlicu(const fs::path& adresar);

// One key from a settings file. ChybaNastaveni (a ChybaIO) when the file cannot be read, when
// the setting is missing or when it is not exactly 16 single-byte characters (printable ASCII).
KlicBlowfish nactiKlic(const fs::path& soubor, Klic k);
KlicBlowfish nactiKlic(const Nastaveni& nastaveni, Klic k);
// The salt, 8 single-byte characters; errors as nactiKlic.
SulHesla nactiSul(const fs::path& soubor);
SulHesla nactiSul(const Nastaveni& nastaveni);

}  // namespace vx
