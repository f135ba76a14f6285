#pragma once
// Sealed files: the content packed with zlib behind a 20-byte header, enciphered with
// Blowfish (16-byte key) in CFB mode with 8-bit segments and a register of eight zero bytes
// running across the whole file, and written as Base64 text with CR LF after every 76
// characters.
//
// The four steps work file to file, as the programs use them through the intermediates
// "data.temp" (plain content) and "data.comp" (packed content); the same steps exist on
// bytes in memory for tools that must leave no intermediates behind.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/chyby_io.h"
#include "common/nastaveni.h"

namespace vx {

namespace fs = std::filesystem;

inline constexpr std::string_view kSouborDataTemp = "data.temp";
inline constexpr std::string_view kSouborDataComp = "data.comp";
inline constexpr std::string_view kJmenoPolozky = "data.dmp";
inline constexpr std::size_t kDelkaHlavicky = 20;  // 1, 8, "data.dmp", plain length
inline constexpr std::size_t kZnakuNaRadek = 76;   // Base64 characters before each CR LF

// A file that is not a sealed, packed or result file as expected: bad Base64, a header that
// does not fit, a damaged zlib stream (also what a wrong key gives), a short or foreign
// result line. Its message names the file and the cause in Czech.
class ChybaPeceti : public ChybaIO {
public:
    ChybaPeceti(const fs::path& soubor, const std::string& pricina);
    const char* what() const noexcept override { return zprava_.c_str(); }

private:
    std::string zprava_;
};

// ---- On bytes ----
// `soubor` only names the file in error messages.

// Packed layout: 1, 8, "data.dmp", the plain length (all unsigned 32-bit little-endian),
// then the content as one zlib stream at the default level.
std::vector<std::uint8_t> zabal(std::span<const std::uint8_t> obsah);
// The content of a packed layout. Reads the first word and the name length N (both not
// used), skips min(N, 255) name bytes, reads the plain length L and inflates exactly L
// bytes; bytes after the end of the zlib stream are not looked at. ChybaPeceti when the
// header does not fit the bytes, the stream is damaged or does not give exactly L bytes.
std::vector<std::uint8_t> rozbal(std::span<const std::uint8_t> zabalene, const fs::path& soubor = {});

// The bytes completed with zero filler bytes to a multiple of 8, enciphered with CFB-8.
std::vector<std::uint8_t> zasifruj(std::span<const std::uint8_t> data, const KlicBlowfish& klic);
// CFB-8 deciphering of all bytes (filler included).
std::vector<std::uint8_t> desifruj(std::span<const std::uint8_t> data, const KlicBlowfish& klic);

// Base64 (RFC 4648 alphabet, "=" padding) with CR LF after every 19th complete group of four
// characters; a last group padded with "=" never gets a line end.
std::string doBase64(std::span<const std::uint8_t> data);
// Decodes Base64 skipping CR and LF. ChybaPeceti for any other character outside the
// alphabet, a misplaced "=" or a length that is not a multiple of four.
std::vector<std::uint8_t> zBase64(std::string_view text, const fs::path& soubor = {});

// The whole way from plain content to the text of a sealed file, and back.
std::string zapecet(std::span<const std::uint8_t> obsah, const KlicBlowfish& klic);
std::vector<std::uint8_t> otevri(std::string_view zapecetene, const KlicBlowfish& klic, const fs::path& soubor = {});

// A sealed file opened whole in memory (ChybaIO, ChybaPeceti naming it). With `ponechat` its
// content is kept for the next opening of the same bytes with the same key, which then gets
// it without deciphering and inflating again (the code list a wizard checks, and then the
// working folder unpacks); that opening takes it, nothing stays after.
std::vector<std::uint8_t> otevriSoubor(const fs::path& soubor, const KlicBlowfish& klic, bool ponechat = false);

// The first line of a content: up to the first CR or LF (all of it when there is none).
std::string prvniRadek(std::span<const std::uint8_t> obsah);

// ---- File to file ----
// ChybaIO when a file cannot be read or written; ChybaPeceti (naming the input file) when
// its content is not what the step expects.

void Zabal(const fs::path& plny, const fs::path& zabaleny);
void Rozbal(const fs::path& zabaleny, const fs::path& plny);
// Writes the sealed file crash-safely (temporary file beside it, flushed, renamed into
// place); `predPrejmenovanim` runs after the flush, before the rename.
void Zasifruj(const fs::path& zabaleny, const fs::path& zapeceteny, const KlicBlowfish& klic,
              const std::function<void()>& predPrejmenovanim = {});
void Desifruj(const fs::path& zapeceteny, const fs::path& zabaleny, const KlicBlowfish& klic);

// Sealing a text through the intermediates of `pracovni`: the text into "data.temp",
// packed into "data.comp", sealed into `cil`. Both intermediates are deleted afterwards,
// also when a step fails.
void zapecetText(const fs::path& pracovni, std::string_view text, const fs::path& cil, const KlicBlowfish& klic,
                 const std::function<void()>& predPrejmenovanim = {});
// Unsealing through the intermediates of `pracovni`: "data.comp", then "data.temp"; the
// result is the first line of "data.temp". Both intermediates are deleted afterwards, also
// when a step fails.
std::string otevriText(const fs::path& pracovni, const fs::path& zdroj, const KlicBlowfish& klic);

}  // namespace vx
