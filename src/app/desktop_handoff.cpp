/*
 * Replaces the running process with the desktop program found in the same directory, keeping the
 * arguments.
 */
#include "app/desktop_handoff.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace zipai::app {

int handOffToDesktop(int argc, char** argv) {
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) self = std::filesystem::absolute(argv[0], ec);
    std::string desktop = (self.parent_path() / "zipai-desktop").string();
    std::vector<char*> args(argv, argv + argc);
    // execv finds the end of the arguments by this null pointer.
    args.push_back(nullptr);
    args[0] = desktop.data();
    ::execv(desktop.c_str(), args.data());
    // Reached only when execv failed, since on success it does not return.
    std::fprintf(stderr, "zipai: cannot start the window program %s: %s\n", desktop.c_str(),
                 std::strerror(errno));
    return 127;
}

}  // namespace zipai::app
