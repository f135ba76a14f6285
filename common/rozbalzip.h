#pragma once
// Extracting a ZIP archive (the installation archive) into a folder.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vx {

// The most that the entries of an archive may announce together. An installation archive
// holds two programs, the key settings and the help pages: a few tens of megabytes.
inline constexpr std::uint64_t kNejvetsiRozbaleni = std::uint64_t{256} << 20;

// One entry as the archive's directory announces it.
struct PolozkaZipu {
    std::string jmeno;
    std::uint64_t velikost = 0;  // bytes it unpacks to
};

// The entries of an archive from its directory, nothing unpacked; none when the archive
// cannot be opened or read, or an entry does not announce its size.
std::optional<std::vector<PolozkaZipu>> ObsahZipu(const std::filesystem::path& archiv) noexcept;

// Why an unpacking stopped when a file or folder could not be written: the errno value of the
// failed call and the path; `kod` 0 when the archive itself was at fault.
struct ChybaRozbaleni {
    int kod = 0;
    std::filesystem::path soubor;
};

// Extracts every entry of `archiv` into `adresar` (created when missing), replacing files
// of the same name. Any failure gives false: an archive that cannot be opened or read, a
// damaged entry, a file that cannot be written (then told in `chyba`, a full disk apart from
// a damaged archive). Safe form: an archive with an entry whose
// name is absolute (also "C:…" or "\…"), contains a ".." part or a ":", or that is a
// symbolic link or another special file is refused whole before anything is written; paths
// are followed inside `adresar` without following symbolic links found there, so nothing
// is ever written outside it. An archive whose entries announce more than
// kNejvetsiRozbaleni in all is refused before anything is written, and an entry that grows
// past the size it announced stops the unpacking.
bool RozbalZip(const std::filesystem::path& archiv, const std::filesystem::path& adresar,
               ChybaRozbaleni* chyba = nullptr) noexcept;

}  // namespace vx
