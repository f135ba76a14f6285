#pragma once
// The unattended mode of the installer, for administrators who prepare many computers: the
// command line gives what the wizard's fields would hold, the wizard's rules decide, and
// the same installation runs. Messages go to standard error; the exit status is 0 after
// "Konec instalace", 1 after a stop message or a failure, 2 for a wrong command line.
#include <filesystem>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "installer/instalace.h"
#include "installer/pravidla.h"

namespace vx::instalator {

// The command line of the installer at `programCesta` (its own file: the kit folder and the
// uninstaller copy are found from it). `argumenty` are the arguments after the program name.
int HlavniInstalace(const fs::path& programCesta, const std::vector<std::string>& argumenty, std::ostream& vystup,
                    std::ostream& chyby, const Prostredi& prostredi);

// The text of --help.
std::string NapovedaInstalace();

}  // namespace vx::instalator
