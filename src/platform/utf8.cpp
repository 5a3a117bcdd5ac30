/*
 * Decodes UTF-8 one character at a time and tests code points for Han ranges.
 */
#include "platform/utf8.h"

namespace zipai {

size_t decodeUtf8(std::string_view s, size_t i, char32_t& cp) {
    auto b = static_cast<unsigned char>(s[i]);
    size_t len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    if (len == 0 || i + len > s.size()) {
        cp = b;
        return 1;
    }
    cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
    for (size_t k = 1; k < len; ++k) {
        auto c = static_cast<unsigned char>(s[i + k]);
        if ((c >> 6) != 0x2) {
            cp = b;
            return 1;
        }
        // Each continuation byte adds six bits: E4 B8 AD starts as 0x4, grows to 0x138, then to
        // 0x4E2D, with length 3.
        cp = (cp << 6) | (c & 0x3F);
    }
    return len;
}

bool isHanCharacter(char32_t cp) {
    return (cp >= 0x4E00 && cp <= 0x9FFF) || (cp >= 0x3400 && cp <= 0x4DBF) ||
           (cp >= 0x20000 && cp <= 0x2FFFF) || (cp >= 0xF900 && cp <= 0xFAFF);
}

}  // namespace zipai
