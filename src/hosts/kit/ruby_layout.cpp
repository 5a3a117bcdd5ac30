#include "hosts/kit/ruby_layout.h"

#include <algorithm>
#include <array>

#include "platform/ruby_label.h"
#include "platform/utf8.h"

namespace zipai::kit {

namespace {

// Proportions of a character's size F: the reading's letters are 0.3 F, in a column 0.05 F right of the
// character, with half a letter's width beside them for the tone mark; characters stand 0.1 F apart,
// words another 0.35 F, lines 1.3 F.
constexpr float kLetter = 0.3f;
constexpr float kColumnGap = 0.05f;
constexpr float kToneWidth = 0.5f * kLetter;
constexpr float kCharacterGap = 0.1f;
constexpr float kWordGap = 0.35f;
constexpr float kLineHeight = 1.3f;
constexpr float kLetterPitch = 0.95f;  // of a letter's size, top to top
constexpr float kSmallest = 16.0f;

bool isToneMark(char32_t cp) {
    return cp == U'ˊ' || cp == U'ˇ' || cp == U'ˋ' || cp == U'˙';
}

struct Character {
    std::string text;
    bool han = false;
    std::string reading;  // empty: none
};

// The text's words, each a run of characters with the reading of each Han one.
std::vector<std::vector<Character>> wordsOf(std::string_view text, std::string_view readings) {
    std::vector<std::string> syllables;
    for (size_t i = 0; i < readings.size();) {
        size_t end = readings.find(' ', i);
        if (end == std::string_view::npos) end = readings.size();
        if (end > i) syllables.emplace_back(readings.substr(i, end - i));
        i = end + 1;
    }
    std::vector<std::vector<Character>> words(1);
    size_t next = 0;
    char32_t cp = 0;
    for (size_t i = 0; i < text.size();) {
        size_t len = decodeUtf8(text, i, cp);
        if (cp == U' ') {
            if (!words.back().empty()) words.emplace_back();
        } else {
            Character c{std::string(text.substr(i, len)), isHanCharacter(cp), {}};
            if (c.han && next < syllables.size()) {
                if (syllables[next] != "?") c.reading = syllables[next];
                ++next;
            }
            words.back().push_back(std::move(c));
        }
        i += len;
    }
    if (words.back().empty()) words.pop_back();
    return words;
}

// A character's advance, in units of F: a Han character keeps room for its reading whether or not it has
// one, so the characters of a line stand evenly.
float advanceOf(const Character& c) {
    return c.han ? 1.0f + kColumnGap + kLetter + kToneWidth + kCharacterGap : 1.0f;
}

struct Line {
    std::vector<const Character*> characters;
    std::vector<bool> wordStarts;
    float width = 0.0f;  // in units of F, without the last character's gap
};

// Greedy lines of at most `maxWidth` units of F; a word goes whole onto a line when it fits one.
std::vector<Line> breakLines(const std::vector<std::vector<Character>>& words, float maxWidth) {
    std::vector<Line> lines;
    auto widthOf = [](const std::vector<Character>& word) {
        float w = 0.0f;
        for (const Character& c : word)
            w += advanceOf(c);
        return w;
    };
    Line line;
    float used = 0.0f;  // advance so far, gaps included
    auto flush = [&] {
        if (line.characters.empty()) return;
        line.width = used - (line.characters.back()->han ? kCharacterGap : 0.0f);
        lines.push_back(std::move(line));
        line = {};
        used = 0.0f;
    };
    for (const auto& word : words) {
        float w = widthOf(word);
        float gap = line.characters.empty() ? 0.0f : kWordGap;
        if (!line.characters.empty() && used + gap + w - kCharacterGap > maxWidth) {
            flush();
            gap = 0.0f;
        }
        used += gap;
        bool first = true;
        for (const Character& c : word) {
            // A word wider than a whole line breaks between its characters.
            if (!line.characters.empty() && !first && used + advanceOf(c) - kCharacterGap > maxWidth) flush();
            line.characters.push_back(&c);
            line.wordStarts.push_back(first);
            used += advanceOf(c);
            first = false;
        }
    }
    flush();
    return lines;
}

void placeReading(const std::string& reading, float columnX, float centreY, float f,
                  std::vector<RubyGlyph>& out) {
    ZhuyinParts parts = splitZhuyin(reading);
    std::vector<std::string> letters;
    char32_t cp = 0;
    for (size_t i = 0; i < parts.letters.size();) {
        size_t len = decodeUtf8(parts.letters, i, cp);
        letters.emplace_back(parts.letters.substr(i, len));
        i += len;
    }
    if (letters.empty()) return;
    const float size = kLetter * f;
    const float pitch = kLetterPitch * size;
    const float top = centreY - (pitch * static_cast<float>(letters.size() - 1) + size) / 2.0f;
    for (size_t k = 0; k < letters.size(); ++k)
        out.push_back({letters[k], {columnX, top + pitch * static_cast<float>(k), size, size}, size, true});
    if (parts.tone.empty()) return;
    if (parts.tone == "˙") {
        out.push_back({parts.tone, {columnX, top - 0.7f * size, size, size}, size, true});
        return;
    }
    // Right of the last letter, clear of it, a little above its middle.
    const float lastTop = top + pitch * static_cast<float>(letters.size() - 1);
    out.push_back({parts.tone, {columnX + size * 0.75f, lastTop + 0.05f * size, size, size}, size, true});
}

}  // namespace

ZhuyinParts splitZhuyin(std::string_view syllable) {
    ZhuyinParts parts;
    char32_t cp = 0;
    for (size_t i = 0; i < syllable.size();) {
        size_t len = decodeUtf8(syllable, i, cp);
        (isToneMark(cp) ? parts.tone : parts.letters) += syllable.substr(i, len);
        i += len;
    }
    return parts;
}

std::vector<RubyGlyph> layoutRuby(std::string_view text, std::string_view readings, const CanvasRect& box,
                                  float maxFontSize) {
    std::vector<RubyGlyph> out;
    const auto words = wordsOf(text, readings);
    if (words.empty() || box.w <= 0.0f || box.h <= 0.0f) return out;

    float f = std::max(maxFontSize, 1.0f);
    std::vector<Line> lines;
    while (true) {
        lines = breakLines(words, box.w / f);
        bool fits = static_cast<float>(lines.size()) * kLineHeight * f <= box.h;
        for (const Line& l : lines)
            fits = fits && l.width * f <= box.w;
        if (fits || f <= kSmallest) break;
        f = std::max(kSmallest, f - 2.0f);
    }

    const float lineHeight = kLineHeight * f;
    float y = box.y + (box.h - lineHeight * static_cast<float>(lines.size())) / 2.0f;
    for (const Line& l : lines) {
        float x = box.x + (box.w - l.width * f) / 2.0f;
        const float centreY = y + lineHeight / 2.0f;
        for (size_t k = 0; k < l.characters.size(); ++k) {
            const Character& c = *l.characters[k];
            if (k > 0 && l.wordStarts[k]) x += kWordGap * f;
            out.push_back({c.text, {x, centreY - 0.6f * f, f, 1.2f * f}, f, false});
            if (!c.reading.empty()) placeReading(c.reading, x + (1.0f + kColumnGap) * f, centreY, f, out);
            x += advanceOf(c) * f;
        }
        y += lineHeight;
    }
    return out;
}

const std::vector<RubyGlyph>& rubyLayoutOf(const RubyLabel& label, const CanvasRect& box, float fontScale) {
    struct Kept {
        std::string text;
        std::string readings;
        CanvasRect box;
        float fontSize = -1.0f;
        std::vector<RubyGlyph> glyphs;
    };
    static thread_local std::array<Kept, 4> kept;
    static thread_local size_t nextSlot = 0;
    static const std::vector<RubyGlyph> none;
    const float fontSize = label.fontSize * fontScale;
    if (!(fontSize >= 1.0f)) return none;
    for (const Kept& k : kept)
        if (k.fontSize == fontSize && k.box.x == box.x && k.box.y == box.y && k.box.w == box.w &&
            k.box.h == box.h && k.text == label.text && k.readings == label.readings)
            return k.glyphs;
    Kept& k = kept[nextSlot];
    nextSlot = (nextSlot + 1) % kept.size();
    k.text = label.text;
    k.readings = label.readings;
    k.box = box;
    k.fontSize = fontSize;
    k.glyphs = layoutRuby(label.text, label.readings, box, fontSize);
    return k.glyphs;
}

}  // namespace zipai::kit
