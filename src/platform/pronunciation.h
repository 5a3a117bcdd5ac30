#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zipai {

// How a text is read aloud: one syllable per Han character, in Taiwan's standard pronunciation.
struct Pronunciation {
    std::string pinyin;  // tone numbers, syllables separated by spaces: "hang2 hang2 chu1 zhuang4 yuan2"
    std::string zhuyin;  // the same in 注音: "ㄏㄤˊ ㄏㄤˊ ㄔㄨ ㄓㄨㄤˋ ㄩㄢˊ"
};

// The readings of the texts the game speaks, looked up by the text as it is queued. A saying is queued
// with the spaces between its words and written in the table with or without them: spaces never count.
// The speech services read this table; the game itself queues the plain text.
class PronunciationTable {
  public:
    // Fills the table the first time it is read, not before: a start that reads nothing aloud does not
    // parse the readings files (a quarter of a second of a phone browser's start).
    void fillOnFirstUse(std::function<void(PronunciationTable&)> fill) { fill_ = std::move(fill); }

    void add(std::string_view text, Pronunciation reading);
    // The reading of a queued text, or nullptr when the table has none.
    const Pronunciation* find(std::string_view text) const;
    bool empty() const {
        fill();
        return byText_.empty();
    }
    size_t size() const {
        fill();
        return byText_.size();
    }

    // Every known reading of a character (char_readings.tsv), for a text the table does not read whole.
    void addCharacter(std::string_view character, std::vector<Pronunciation> readings);
    // The character's readings in the order of the table; nullptr when it has none.
    const std::vector<Pronunciation>* readingsOf(std::string_view character) const;

    // The text as the table keys it: ASCII spaces left out.
    static std::string key(std::string_view text);

  private:
    void fill() const;

    mutable std::function<void(PronunciationTable&)> fill_;
    // Hashed: a bot run fills both before it forks its workers, thousands of texts, and nothing lists them.
    std::unordered_map<std::string, Pronunciation> byText_;
    std::unordered_map<std::string, std::vector<Pronunciation>> byCharacter_;
};

}  // namespace zipai
