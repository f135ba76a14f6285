#pragma once
// File helpers: names looked up case-insensitively, whole-file reads, crash-safe
// rewrites, and files of fixed-size records.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

namespace vx {

namespace fs = std::filesystem;

// The entry of `adresar` whose name equals `jmeno` ignoring case (ASCII and Czech letters);
// when there is none (or the folder does not exist), adresar / jmeno with the spelling given.
fs::path najdi(const fs::path& adresar, std::string_view jmeno);
// Whether such an entry exists (any type).
bool existuje(const fs::path& adresar, std::string_view jmeno);

// Whole file; ChybaIO when it cannot be opened or read.
std::vector<std::uint8_t> nactiSoubor(const fs::path& soubor);

// Crash-safe rewrite: writes the content to a temporary file beside the target, flushes it
// to disk, renames it over the target and flushes the folder. Killed at any moment, the
// target is either the old or the new file, whole. ChybaIO on failure (the old file stays).
// `predPrejmenovanim` is called after the flush, before the rename (tests use it to die there).
void zapisBezpecne(const fs::path& soubor, std::span<const std::uint8_t> obsah,
                   const std::function<void()>& predPrejmenovanim = {});
// The same for a text (its bytes as they stand).
void zapisBezpecne(const fs::path& soubor, std::string_view obsah);

// Creates a folder with its missing parents (nothing when it exists). ChybaIO on failure.
void vytvorSlozky(const fs::path& slozka);
// Copies a file over the target (with the source's permission bits): the copy is written
// beside the target under a temporary name and renamed over it, so the target is the old
// file or the whole copy whenever the copy stops. ChybaIO naming the target and the source
// on failure (the target is then as it was).
void kopirujSoubor(const fs::path& z, const fs::path& na);
// Renames a file, replacing the target in one step, and flushes the target's folder.
// ChybaIO naming the file on failure (nothing changed then).
void prejmenuj(const fs::path& z, const fs::path& na);

// Appends bytes at the end of a file (created when missing), flushed. ChybaIO on failure.
void pripoj(const fs::path& soubor, std::span<const std::uint8_t> obsah);

// Deletes a file when present; returns whether something was deleted. Failures are ignored.
bool smazPokudJe(const fs::path& soubor);

// A file of fixed-size records read whole. The record count is size / recordSize (a tail
// shorter than one record is not a record).
class SouborZaznamu {
public:
    SouborZaznamu(const fs::path& soubor, std::size_t velikostZaznamu);
    std::size_t pocet() const { return pocet_; }
    // Record i; ChybaIO ("čtení za koncem souboru") when i >= pocet().
    std::span<const std::uint8_t> zaznam(std::size_t i) const;
    const fs::path& cesta() const { return cesta_; }

private:
    fs::path cesta_;
    std::size_t velikost_;
    std::size_t pocet_;
    std::vector<std::uint8_t> data_;
};

}  // namespace vx
