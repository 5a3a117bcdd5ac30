/*
 * Lays text out by trial: `fitText` picks a size and a break mode, `linesThatFit` wraps at that
 * size and checks the result against the box, and `wrapText` fills lines with the units that
 * `splitUnits` cuts. Text stays UTF-8 bytes throughout and is decoded only to classify or measure
 * characters. Widths and line skips come from the caller's `TextMeasure`, so the same search
 * serves a real font or the estimate at the end.
 */
#include "platform/text_layout.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace zipai {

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

bool isSpace(char32_t c) {
    return c == U' ' || c == U'\u3000';
}

// Splits one paragraph into units that never break inside: a Latin word with its trailing spaces, a run
// of Han characters up to a space or punctuation (with `Characters`, each Han character), and the
// punctuation that must stay beside them.
std::vector<std::string> splitUnits(std::string_view text, LineBreaks breaks) {
    std::vector<std::string> units;
    std::string current;
    char32_t last = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t start = pos;
        char32_t c = nextCodePoint(text, pos);
        std::string_view bytes = text.substr(start, pos - start);
        bool breakBefore = false;
        // The order of the tests matters: the bans on a break come first and override the
        // permissions below. "「你好」世界" gives "「你好」" and "世界" with `Words`, but "「你", "好」", "世" and
        // "界" with `Characters`. Spaces join the unit before them, so a wrapped line does not
        // start with one.
        if (!current.empty()) {
            if (closesLine(c) || opensLine(last) || isSpace(c))
                breakBefore = false;
            else if (isSpace(last) || closesLine(last) || opensLine(c))
                breakBefore = true;
            else if (breaks == LineBreaks::Characters && (isWide(c) || isWide(last)))
                breakBefore = true;
        }
        if (breakBefore) {
            units.push_back(std::move(current));
            current.clear();
        }
        // The source bytes are kept rather than the decoded value, so an invalid byte passes
        // through unchanged.
        current.append(bytes);
        last = c;
    }
    if (!current.empty()) units.push_back(std::move(current));
    return units;
}

// Removes both kinds of space in any mix. The ideographic one takes three bytes in UTF-8, which
// must go together or a broken character would remain.
std::string trimRight(std::string s) {
    while (true) {
        if (!s.empty() && s.back() == ' ')
            s.pop_back();
        else if (s.size() >= 3 && s.compare(s.size() - 3, 3, "\xE3\x80\x80") == 0)  // ideographic space
            s.resize(s.size() - 3);
        else
            return s;
    }
}

// The lines of `text` at `size` if they fit the box, else nothing.
std::optional<std::vector<std::string>> linesThatFit(std::string_view text, int boxWidth, int boxHeight,
                                                     int size, LineBreaks breaks, TextMeasure& measure) {
    auto width = [&](const std::string& run) { return measure.width(run, size); };
    std::vector<std::string> lines = wrapText(text, boxWidth, width, breaks);
    // `wrapText` lets a unit wider than the box stand alone on its line, so the widths have to be
    // checked again here.
    if (boxWidth > 0)
        for (const std::string& line : lines)
            if (width(line) > boxWidth) return std::nullopt;
    // `wrapText` returns at least one line, so the subtraction cannot wrap around. Three lines at
    // size 20 with a skip of 29 need 2 * 29 + 20 = 78.
    const int height = static_cast<int>(lines.size() - 1) * measure.lineSkip(size) + size;
    if (boxHeight > 0 && height > boxHeight) return std::nullopt;
    return lines;
}

}  // namespace

// `pos` must be below `text.size()` on entry. Each call moves it at least one byte, which is what
// ends the callers' loops.
char32_t nextCodePoint(std::string_view text, size_t& pos) {
    auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char b = byte(pos);
    // The lead byte's high bits tell how many continuation bytes follow; -1 marks a byte that
    // cannot start a character.
    int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
    // A bad lead byte or a sequence cut off by the end of the text consumes one byte only, so
    // decoding resumes at the very next one.
    if (extra < 0 || (extra > 0 && pos + static_cast<size_t>(extra) >= text.size())) {
        ++pos;
        return 0xFFFD;
    }
    // The mask keeps the lead byte's payload bits, and each continuation byte adds six more: E4 BD
    // A0 gives 0x4, then 0x13D, then 0x4F60.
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
                                  const std::function<int(const std::string&)>& measure, LineBreaks breaks) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        size_t newline = text.find('\n', start);
        std::string_view paragraph =
            text.substr(start, newline == std::string_view::npos ? std::string_view::npos : newline - start);
        // Handles CRLF line ends: the '\r' would otherwise be measured and kept as a character.
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);
        std::string line;
        for (std::string& unit : splitUnits(paragraph, breaks)) {
            std::string candidate = line + unit;
            // The width is taken without trailing spaces, so a space hanging past the edge forces
            // no break. The first unit of a line is accepted whatever its width, since moving it
            // down would gain nothing.
            if (!line.empty() && maxWidth > 0 && measure(trimRight(candidate)) > maxWidth) {
                lines.push_back(trimRight(std::move(line)));
                line = std::move(unit);
            } else {
                line = std::move(candidate);
            }
        }
        // Runs for an empty paragraph too, so blank lines survive, "" gives one empty line and
        // "a\n" gives two lines.
        lines.push_back(trimRight(std::move(line)));
        if (newline == std::string_view::npos) break;
        start = newline + 1;
    }
    return lines;
}

FittedText fitText(std::string_view text, int boxWidth, int boxHeight, int size, int floor,
                   TextMeasure& measure) {
    size = std::max(1, size);
    floor = std::clamp(floor, 1, size);
    // The whole size range is tried with `Words` before `Characters`, so a smaller text with its
    // words whole wins over a larger one broken inside them.
    for (LineBreaks breaks : {LineBreaks::Words, LineBreaks::Characters}) {
        // Fitting only gets easier as the size falls: the largest size that fits, by halving.
        auto at = [&](int s) { return linesThatFit(text, boxWidth, boxHeight, s, breaks, measure); };
        if (auto lines = at(size)) return {size, std::move(*lines), breaks, true};
        // If even the floor fails, no size between is tried in this mode.
        auto best = at(floor);
        if (!best) continue;
        int low = floor, high = size;  // fits at low, not at high
        // With sizes 20 to 48 and 30 the largest that fits, the middles are 34 (no), 27 (yes), 30
        // (yes), 32 (no) and 31 (no), leaving `low` at 30. `best` always holds the lines for
        // `low`.
        while (high - low > 1) {
            const int mid = low + (high - low) / 2;
            if (auto lines = at(mid)) {
                low = mid;
                best = std::move(lines);
            } else {
                high = mid;
            }
        }
        return {low, std::move(*best), breaks, true};
    }
    // Neither mode fits, so the floor's lines are still returned for the caller to use, with
    // `fits` false.
    auto width = [&](const std::string& run) { return measure.width(run, floor); };
    return {floor, wrapText(text, boxWidth, width, LineBreaks::Characters), LineBreaks::Characters, false};
}

double EstimatedMeasure::advance(char32_t c) {
    // The face's advances of the printable ASCII characters, in thousandths of an em, from U+0020.
    static constexpr short kAscii[95] = {
        224, 323, 474, 555, 555, 921, 680, 278, 338, 338, 467, 555, 278, 347, 278, 392, 555, 555, 555,
        555, 555, 555, 555, 555, 555, 555, 278, 278, 555, 555, 555, 474, 946, 608, 657, 638, 688, 589,
        552, 689, 728, 293, 535, 646, 543, 812, 723, 742, 633, 742, 635, 596, 599, 721, 575, 878, 573,
        533, 603, 338, 392, 338, 555, 559, 606, 563, 618, 510, 620, 554, 356, 564, 607, 275, 319, 552,
        284, 926, 610, 606, 620, 620, 390, 468, 377, 607, 521, 802, 498, 521, 475, 338, 270, 338, 555,
    };
    if (c >= 0x20 && c < 0x7F) return kAscii[c - 0x20] / 1000.0;
    if (isWide(c) || c == U'\u2026' || c == U'\u2014' || c == U'\u2212') return 1.0;
    return 0.62;  // other letters: Latin with accents, Greek, Cyrillic
}

int EstimatedMeasure::width(const std::string& run, int size) {
    double ems = 0.0;
    size_t pos = 0;
    while (pos < run.size())
        ems += advance(nextCodePoint(run, pos));
    // Rounds up so that a fraction counts against the box: "你a" at 20 is 1.563 * 20 = 31.26, hence
    // 32. The tiny subtraction stops floating-point noise just above a whole number from adding a
    // unit.
    return static_cast<int>(std::ceil(ems * size - 1e-6));
}

int EstimatedMeasure::lineSkip(int size) {
    return static_cast<int>(std::lround(size * 1.448));
}

}  // namespace zipai
