#pragma once

#include <string>

namespace zipai {

// Escapes one key for a JSON pointer, so a message can point at it ("Canvas/Timer" -> "Canvas~1Timer").
inline std::string pointerToken(const std::string& key) {
    std::string out;
    for (char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

}  // namespace zipai
