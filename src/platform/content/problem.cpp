/*
 * Formats a problem as one line of text, a known line number taking precedence over the JSON
 * pointer, and tells whether a list holds errors.
 */
#include "platform/content/problem.h"

#include <algorithm>

namespace zipai::content {

std::string Problem::format(const std::string& folderPrefix) const {
    std::string out = folderPrefix + file;
    if (line > 0)
        out += ":" + std::to_string(line);
    else if (!pointer.empty())
        out += "#" + pointer;
    out += ": ";
    if (warning) out += "warning: ";
    out += message;
    return out;
}

// False for an empty list or one with warnings alone.
bool hasErrors(const Problems& problems) {
    return std::any_of(problems.begin(), problems.end(), [](const Problem& p) { return !p.warning; });
}

}  // namespace zipai::content
