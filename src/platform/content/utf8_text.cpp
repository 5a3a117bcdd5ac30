#include "platform/content/utf8_text.h"

#include <cstdio>

namespace zipai::content {

namespace {

// The length of the valid UTF-8 sequence that starts at `i`, or 0 when the byte there starts none.
size_t sequenceAt(std::string_view s, size_t i) {
    auto c = static_cast<unsigned char>(s[i]);
    int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    if (extra < 0 || i + static_cast<size_t>(extra) >= s.size()) return 0;
    unsigned cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k <= extra; ++k) {
        auto n = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
        if ((n >> 6) != 0x2) return 0;
        cp = (cp << 6) | (n & 0x3F);
    }
    // Overlong forms, surrogates and values past the last code point are not UTF-8.
    if ((extra == 1 && cp < 0x80) || (extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000) ||
        (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF)
        return 0;
    return static_cast<size_t>(extra) + 1;
}

}  // namespace

bool validUtf8(std::string_view s) {
    for (size_t i = 0, n = 0; i < s.size(); i += n)
        if ((n = sequenceAt(s, i)) == 0) return false;
    return true;
}

std::string shownAsUtf8(std::string_view s) {
    std::string out;
    for (size_t i = 0; i < s.size();) {
        if (size_t n = sequenceAt(s, i)) {
            out.append(s.substr(i, n));
            i += n;
            continue;
        }
        char hex[5];
        std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned char>(s[i]));
        out += hex;
        ++i;
    }
    return out;
}

}  // namespace zipai::content
