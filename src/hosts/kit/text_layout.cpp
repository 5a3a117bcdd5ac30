/*
 * Wraps UTF-8 text in two stages: each paragraph is cut into units that must stay whole, then
 * units are added to a line until the measured width passes the limit. Code points are decoded
 * only to choose the breaks; the lines are built from the original bytes, so an invalid byte
 * passes through unchanged.
 */
#include "hosts/kit/text_layout.h"

namespace zipai::kit {

namespace {

bool isWide(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

bool closesLine(char32_t c) {  // may not begin a line
    static constexpr std::u32string_view kClosing = U"，。、！？；：」』）》〉】〕,.!?;:)]}…";
    return kClosing.find(c) != std::u32string_view::npos;
}

bool opensLine(char32_t c) {  // may not end a line
    static constexpr std::u32string_view kOpening = U"「『（《〈【〔([{";
    return kOpening.find(c) != std::u32string_view::npos;
}

// Splits one paragraph into units that never break inside: a Latin word with its trailing spaces, or a
// Han character with the punctuation that must stay beside it.
std::vector<std::string> splitUnits(std::string_view text) {
    std::vector<std::string> units;
    std::string current;
    char32_t last = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t start = pos;
        char32_t c = nextCodePoint(text, pos);
        std::string_view bytes = text.substr(start, pos - start);
        bool breakBefore = false;
        if (!current.empty()) {
            // Tested before width, because many of these marks also count as wide and would
            // otherwise be split off. "你好，abc def" gives "你", "好，", "abc " and "def".
            if (closesLine(c) || opensLine(last))
                breakBefore = false;
            else if (isWide(c) || isWide(last))
                breakBefore = true;
            else if (last == U' ' && c != U' ')
                breakBefore = true;
        }
        if (breakBefore) {
            units.push_back(std::move(current));
            current.clear();
        }
        current.append(bytes);
        last = c;
    }
    if (!current.empty()) units.push_back(std::move(current));
    return units;
}

std::string trimRight(std::string s) {
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

}  // namespace

char32_t nextCodePoint(std::string_view text, size_t& pos) {
    auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char b = byte(pos);
    int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
    // Needs pos < text.size() on entry. A bad lead byte or a sequence cut off by the end of the
    // text consumes one byte, so a caller's loop moves on and can pick up at the next valid
    // character.
    if (extra < 0 || (extra > 0 && pos + static_cast<size_t>(extra) >= text.size())) {
        ++pos;
        return 0xFFFD;
    }
    // The mask keeps the lead byte's payload: 5, 4 or 3 bits for 1, 2 or 3 further bytes. E4 B8 AD
    // starts as 4, becomes 0x138, then 0x4E2D.
    char32_t c = extra == 0 ? b : (b & (0x3F >> extra));
    for (int i = 1; i <= extra; ++i) {
        unsigned char n = byte(pos + static_cast<size_t>(i));
        if ((n & 0xC0) != 0x80) {
            ++pos;
            return 0xFFFD;
        }
        c = (c << 6) | (n & 0x3F);
    }
    pos += static_cast<size_t>(extra) + 1;
    return c;
}

std::vector<std::string> wrapText(std::string_view text, int maxWidth,
                                  const std::function<int(const std::string&)>& measure) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        size_t newline = text.find('\n', start);
        std::string_view paragraph =
            text.substr(start, newline == std::string_view::npos ? std::string_view::npos : newline - start);
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);
        std::string line;
        for (std::string& unit : splitUnits(paragraph)) {
            std::string candidate = line + unit;
            // Trailing spaces are left out of the measured width, so a word that fits is not
            // pushed down by the space after it. A maxWidth of 0 or less turns wrapping off,
            // leaving only the explicit newlines.
            if (!line.empty() && maxWidth > 0 && measure(trimRight(candidate)) > maxWidth) {
                lines.push_back(trimRight(std::move(line)));
                line = std::move(unit);
            } else {
                line = std::move(candidate);
            }
        }
        // Pushed even when empty, which keeps blank lines: "" gives one empty line, and "a\n"
        // gives "a" and "".
        lines.push_back(trimRight(std::move(line)));
        if (newline == std::string_view::npos) break;
        start = newline + 1;
    }
    return lines;
}

}  // namespace zipai::kit
