/*
 * Runs the seal tool on the arguments and standard streams, giving it the running executable's
 * path, or argv[0] when /proc cannot resolve it.
 */
#include <unistd.h>

#include <filesystem>
#include <iostream>

#include "tools/vxpecet/vxpecet.h"

int main(int argc, char** argv) {
    std::vector<std::string> argumenty(argv + 1, argv + argc);
    std::error_code ec;
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) program = argv[0];
    std::ios::sync_with_stdio(false);
    return vx::pecet::spust(argumenty, std::cin, std::cout, std::cerr, program);
}
