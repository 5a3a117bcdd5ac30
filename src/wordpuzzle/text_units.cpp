/*
 * Splits, measures and lowers UTF-8 text for the word puzzle, and tells whether a set of tiles can
 * be scrambled at all. Text is walked one code point at a time through decode. An entry with a
 * space is a saying with one tile per word; any other entry has one tile per character. These
 * splits must match the way the question builder lays out tiles, or the bank checks would judge
 * other tiles than the player sees.
 */
#include "wordpuzzle/text_units.h"

#include <cstdint>

#include "platform/utf8.h"

namespace Tilemix::text {

namespace {

// Returns the bytes used at i and puts the code point in cp. The loops below advance by that
// length, so it must be at least 1.
size_t decode(std::string_view s, size_t i, char32_t& cp) {
    return zipai::decodeUtf8(s, i, cp);
}

// Appends cp as one to four bytes of UTF-8. For 0xE9 the second branch gives 0xC3 (0xC0 | 3) and
// 0xA9 (0x80 | 0x29).
void encode(char32_t cp, std::string& out) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

char32_t lowerLatin(char32_t cp) {
    if (cp >= U'A' && cp <= U'Z') return cp + 0x20;
    if (cp >= 0xC0 && cp <= 0xDE && cp != 0xD7) return cp + 0x20;  // À..Þ, not ×
    if (cp >= 0xFF21 && cp <= 0xFF3A) return cp + 0x20;            // full-width Ａ..Ｚ
    // Must come before the pairing rule, which would turn this even value into 0x179.
    if (cp == 0x178) return 0xFF;                                  // Ÿ
    // Latin Extended-A pairs capitals and small letters as even/odd, except in two runs that are odd/even.
    bool oddCapitals = (cp >= 0x139 && cp <= 0x148) || (cp >= 0x179 && cp <= 0x17E);
    // The exclusions keep letters without a neighbour as partner: 0x130 and 0x138 are even and
    // would otherwise move up by one.
    if (cp >= 0x100 && cp <= 0x17F && cp != 0x130 && cp != 0x131 && cp != 0x138 && cp != 0x149 &&
        cp != 0x17F) {
        if (oddCapitals ? (cp % 2 == 1) : (cp % 2 == 0)) return cp + 1;
    }
    return cp;
}

// The shortest string whose repeats make `s` ("abab" -> "ab").
std::string_view primitiveRoot(std::string_view s) {
    // Lengths are tried from the shortest, so the first that fits is the root. "aba" has no
    // fitting length and is its own root.
    for (size_t len = 1; len <= s.size() / 2; ++len) {
        if (s.size() % len != 0) continue;
        bool repeats = true;
        for (size_t i = len; i < s.size() && repeats; ++i)
            repeats = s[i] == s[i - len];
        if (repeats) return s.substr(0, len);
    }
    return s;
}

}  // namespace

// The pieces are views into s, so s must outlive them. A combining mark is a code point of its own
// and becomes a separate piece.
std::vector<std::string_view> splitCharacters(std::string_view s) {
    std::vector<std::string_view> out;
    char32_t cp = 0;
    for (size_t i = 0; i < s.size();) {
        size_t len = decode(s, i, cp);
        out.push_back(s.substr(i, len));
        i += len;
    }
    return out;
}

// A letter followed by one character above 0xFFFF measures 3 here, though splitCharacters gives 2
// pieces. The question builder compares this length with lettersCount.
int utf16Length(std::string_view s) {
    int units = 0;
    char32_t cp = 0;
    for (size_t i = 0; i < s.size();) {
        i += decode(s, i, cp);
        units += cp >= 0x10000 ? 2 : 1;
    }
    return units;
}

// Counting bytes is enough, since no multi-byte UTF-8 character contains the byte of a space.
int countSpaces(std::string_view s) {
    int n = 0;
    for (char c : s)
        n += c == ' ' ? 1 : 0;
    return n;
}

bool containsSpace(std::string_view s) {
    return s.find(' ') != std::string_view::npos;
}

std::string lowerForSpeech(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    char32_t cp = 0;
    for (size_t i = 0; i < s.size();) {
        size_t len = decode(s, i, cp);
        char32_t lower = lowerLatin(cp);
        // A valid character of 0x80 or more takes at least two bytes, so a length of 1 marks a bad
        // byte, which is copied rather than encoded as a letter.
        if (lower == cp || (len == 1 && cp >= 0x80))
            out.append(s.substr(i, len));  // unchanged, bad bytes included
        else
            encode(lower, out);
        i += len;
    }
    return out;
}

// "a  b" gives "a", "" and "b", while "a b " gives just "a" and "b": the loop ends when nothing
// follows the last space.
std::vector<std::string> sayingTiles(std::string_view saying) {
    std::vector<std::string> tiles;
    size_t i = 0;
    while (i < saying.size()) {
        size_t space = saying.find(' ', i);
        if (space == std::string_view::npos) space = saying.size();
        tiles.emplace_back(saying.substr(i, space - i));
        i = space + 1;
    }
    return tiles;
}

std::vector<std::string> tileReadings(std::string_view entry) {
    std::vector<std::string> readings;
    if (containsSpace(entry)) {
        readings = sayingTiles(entry);
    } else {
        for (std::string_view c : splitCharacters(entry))
            readings.emplace_back(c);
    }
    // A tile without text reads as one space, the same reading unsolveTiles gives it.
    for (auto& r : readings)
        if (r.empty()) r.assign(1, ' ');
    return readings;
}

bool everyOrderReadsTheSame(const std::vector<std::string>& readings) {
    // No tiles or one tile have a single order; this also keeps front() off an empty list.
    if (readings.size() < 2) return true;
    // Two texts read the same in either order exactly when they are repeats of one root; for a whole set,
    // every order reads the same exactly when all share that root.
    std::string_view root = primitiveRoot(readings.front());
    for (const auto& r : readings)
        if (primitiveRoot(r) != root) return false;
    return true;
}

}  // namespace Tilemix::text
