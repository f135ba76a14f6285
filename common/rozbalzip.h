#pragma once
// Extracting a ZIP archive (the installation archive) into a folder.
#include <filesystem>

namespace vx {

// Extracts every entry of `archiv` into `adresar` (created when missing), replacing files
// of the same name. Any failure gives false: an archive that cannot be opened or read, a
// damaged entry, a file that cannot be written. Safe form: an archive with an entry whose
// name is absolute (also "C:…" or "\…"), contains a ".." part or a ":", or that is a
// symbolic link or another special file is refused whole before anything is written; paths
// are followed inside `adresar` without following symbolic links found there, so nothing
// is ever written outside it.
bool RozbalZip(const std::filesystem::path& archiv, const std::filesystem::path& adresar) noexcept;

}  // namespace vx
