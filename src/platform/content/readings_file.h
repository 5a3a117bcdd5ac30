#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/content/content_folder.h"
#include "platform/content/problem.h"
#include "platform/pronunciation.h"

namespace zipai::content {

// The pronunciation table of the content folder, readings.tsv: `text<TAB>pinyin<TAB>zhuyin`, one text the
// game speaks a line, with one syllable per Han character (tools/content/readings_table.py writes it).
struct ReadingsFile {
    struct Row {
        std::string text;
        Pronunciation reading;
        int line = 0;
    };
    std::vector<Row> rows;
    Problems problems;  // of the file's form: header, columns, repeats
};
ReadingsFile parseReadings(std::string_view text, const std::string& rel);

// The known readings of each character, char_readings.tsv: `character<TAB>pinyin<TAB>zhuyin`, the
// readings as two space-separated lists in the same order.
struct CharacterReadings {
    // character -> its readings, (pinyin, zhuyin) each
    std::unordered_map<std::string, std::vector<std::pair<std::string, std::string>>> byCharacter;
    Problems problems;
};
CharacterReadings parseCharacterReadings(std::string_view text, const std::string& rel);

inline constexpr const char* kReadingsFile = "readings.tsv";
inline constexpr const char* kCharacterReadingsFile = "char_readings.tsv";

// The folder's pronunciation table, with the characters' readings; empty when there is none. Problems of the
// file go to `problems`.
PronunciationTable loadPronunciations(const ContentFolder& folder, Problems* problems = nullptr);

// What the check says of the readings: the two files' form, every reading against the characters of its
// text (one syllable per Han character, each a known reading of its character), and every text the game
// can speak (a word bank's words, a text-pair bank's second texts, a picture bank's names) that holds a Han
// character without a reading.
// A folder without readings.tsv (one made for a test) has none to check.
Problems readingsProblems(const ContentFolder& folder);

// The Han characters of a text, each a view of its UTF-8 bytes.
std::vector<std::string_view> hanCharacters(std::string_view text);

}  // namespace zipai::content
