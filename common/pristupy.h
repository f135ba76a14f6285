#pragma once
// The sealed lists of a take-over point installation, kept in its program directory: the
// access list "Pristupy.T" (one line of 83-character user entries) and the precinct list
// "Seznam.T"; the password digest of the access list.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "common/nastaveni.h"

namespace vx {

namespace fs = std::filesystem;

inline constexpr std::string_view kSouborPristupy = "Pristupy.T";
inline constexpr std::string_view kSouborSeznam = "Seznam.T";
inline constexpr std::size_t kDelkaPristupu = 83;

struct TPristup {
    std::string Jmeno;        // up to 15 characters
    std::string Heslo;        // password digest, up to 64 characters
    std::string Uroven;       // access level, one character
    std::string Novy;         // new-user mark, one character
    std::string Blok;         // blocked mark, one character
    std::int32_t Pozice = 0;  // position of the entry in the list line, from 1 (set by UlozPristup)
};

// List texts are the bytes of the line as they stand (windows-1250).

// The 83 characters of an entry: name (in windows-1250) padded with blanks to 15, digest padded to 64, the
// three marks (a missing one becomes a blank, only the first character of a longer one
// counts), ";". Longer name or digest are cut.
std::string zaznamPristupu(const TPristup& p);

// The access list of `adresar`. A missing "Pristupy.T" is created empty; a missing or empty
// file gives an empty text and false. Otherwise the file is unsealed with `klicSeznamu`
// through the intermediates of `adresar` (deleted afterwards) and its first line is the
// text; true. ChybaPeceti for a foreign or damaged file, ChybaIO for other failures.
bool NactiPristupy(const fs::path& adresar, const KlicBlowfish& klicSeznamu, std::string& seznam);

// Adds or replaces the user's entry in `seznam` and stores the list as "Pristupy.T"
// (sealed crash-safely), then ZapisOtiskPristupu. An entry of the same user (the padded
// name at the start of an entry) keeps its place; a new user is appended. `p.Pozice` gets
// the entry's position. Always true; failures throw ChybaIO.
bool UlozPristup(const fs::path& adresar, const KlicBlowfish& klicSeznamu, TPristup& p, std::string& seznam);

// When `adresar` holds "Stanice.rcd": its field MD5Pristupy becomes the MD5 digest of the
// file "PRISTUPY.T" of the same folder (32 lower-case hexadecimal digits); every other
// byte of the record stays as it was. ChybaIO on failure.
void ZapisOtiskPristupu(const fs::path& adresar);

// SHA-256 of the UTF-8 bytes of the salt's prefix, the password and the salt's suffix, as
// 64 lower-case hexadecimal digits.
std::string HashHesla(std::string_view heslo, const SulHesla& sul);

// MD5 digest of a whole file as 32 lower-case hexadecimal digits. ChybaIO when unreadable.
std::string md5Souboru(const fs::path& soubor);

// The precinct list "Seznam.T" of `adresar`, as NactiPristupy.
bool NactiSeznam(const fs::path& adresar, const KlicBlowfish& klicSeznamu, std::string& seznam);

}  // namespace vx
