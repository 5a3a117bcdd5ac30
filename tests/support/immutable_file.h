#pragma once

#include <cstdlib>
#include <string>

// Makes a file refuse every write, even root's (chattr +i), or takes that back. False where the file
// system cannot (tmpfs without the attribute): the test that needs it is skipped there.
namespace zipai::testing {

inline bool setImmutable(const std::string& path, bool on) {
    std::string cmd = std::string("chattr ") + (on ? "+i " : "-i ") + "'" + path + "' 2>/dev/null";
    return std::system(cmd.c_str()) == 0;
}

}  // namespace zipai::testing
