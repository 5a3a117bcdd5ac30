#pragma once

#include <string>
#include <vector>

namespace zipai::content {

// One thing wrong with the content, told the way an editor can jump to it: the file (relative to the
// content folder), then a line when known, else a JSON pointer, then what was expected.
struct Problem {
    std::string file;     // "screens/KW_GameCY3.json"
    int line = 0;         // 1-based; 0 when unknown
    std::string pointer;  // "/override/Canvas~1Timer/components"; used when there is no line
    std::string message;
    bool warning = false;

    // "FILE:LINE: message", "FILE#/pointer: message" or "FILE: message" (with "warning: " before a warning).
    std::string format(const std::string& folderPrefix = {}) const;
};

using Problems = std::vector<Problem>;

bool hasErrors(const Problems& problems);

}  // namespace zipai::content
