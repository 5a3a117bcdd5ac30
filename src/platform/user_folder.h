#pragma once

#include <filesystem>

namespace zipai {

// The folder of this user's files of a kind, as the desktop's conventions place it: the absolute path in
// the environment variable `variable` (XDG_DATA_HOME, XDG_CACHE_HOME), else `underHome` in the home
// folder (".local/share", ".cache"); empty when neither is set.
std::filesystem::path userFolder(const char* variable, const char* underHome);

}  // namespace zipai
