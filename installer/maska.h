#pragma once
// File masks with "*" and "?" as the installer uses them to find the delivered lists
// ("VXRK1*.XML", "VX*1K*.kxml"). Letters are compared without regard to case.
#include <filesystem>
#include <optional>
#include <string_view>

namespace vx::instalator {

namespace fs = std::filesystem;

// Whether a file name matches the mask ("*": any run of characters, "?": one character).
bool odpovidaMasce(std::string_view jmeno, std::string_view maska);

// The first regular file of the folder (in the order of the names, ignoring case) whose name
// matches the mask; none when there is no such file or the folder cannot be read.
std::optional<fs::path> najdiPrvni(const fs::path& adresar, std::string_view maska);

}  // namespace vx::instalator
