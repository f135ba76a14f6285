#include "pomocne.h"

#include <unistd.h>

#include <cstdlib>

namespace vx::tisk::test {

DocasnaSlozka::DocasnaSlozka() {
    std::string vzor = (std::filesystem::temp_directory_path() / "vx-print-XXXXXX").string();
    if (!::mkdtemp(vzor.data())) std::abort();
    cesta_ = vzor;
}

DocasnaSlozka::~DocasnaSlozka() {
    std::error_code ec;
    std::filesystem::remove_all(cesta_, ec);
}

}  // namespace vx::tisk::test
