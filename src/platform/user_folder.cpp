/*
 * Finds a per-user base folder from the environment alone; an empty or relative variable falls
 * through to HOME, as if unset.
 */
#include "platform/user_folder.h"

#include <cstdlib>

namespace zipai {

std::filesystem::path userFolder(const char* variable, const char* underHome) {
    if (const char* set = std::getenv(variable); set && *set && std::filesystem::path(set).is_absolute())
        return set;
    if (const char* home = std::getenv("HOME"); home && *home) return std::filesystem::path(home) / underHome;
    return {};
}

}  // namespace zipai
