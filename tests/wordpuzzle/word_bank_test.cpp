#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "wordpuzzle/word_bank.h"

using Tilemix::WordBank;
using Tilemix::WordWithHints;

namespace {

template <class List>
std::vector<std::string> wordsIn(const List& list) {
    std::vector<std::string> out;
    for (const auto& e : list)
        out.push_back(e.word);
    return out;
}

}  // namespace

// Whatever a game does to its bank, it reads as a list of its own that had the same done to it would.
TEST(WordBank, ReadsAsAListOfItsOwnAfterSwapsAndUsedUpWords) {
    struct Step {
        char op;  // 's': swap a and b; 'w': give position a the word "" (b == 0) or "改" (b == 1)
        size_t a, b;
    };
    const std::vector<std::vector<Step>> cases = {
        {},
        {{'s', 0, 3}},
        {{'w', 2, 0}},
        {{'w', 2, 0}, {'s', 2, 0}},  // a used-up word travels with its entry
        {{'s', 1, 4}, {'w', 1, 0}, {'w', 4, 0}, {'s', 1, 4}},
        {{'w', 0, 1}, {'w', 0, 0}, {'s', 0, 0}},  // a word changed twice; a swap with itself
        {{'s', 0, 1}, {'s', 1, 2}, {'s', 2, 3}, {'s', 3, 4}, {'w', 4, 0}},
    };
    auto shared = std::make_shared<const WordBank::Rows>(WordBank::Rows{
        {"甲", "一", {}}, {"乙", "二", {}}, {"丙", "", {}}, {"丁", "四", {}}, {"戊", "五", {}}});
    for (size_t c = 0; c < cases.size(); ++c) {
        WordBank bank(shared);
        WordBank::Rows list = *shared;
        for (const Step& s : cases[c]) {
            if (s.op == 's') {
                bank.swapEntries(s.a, s.b);
                std::swap(list[s.a], list[s.b]);
            } else {
                bank.setWord(s.a, s.b ? "改" : "");
                list[s.a].word = s.b ? "改" : "";
            }
        }
        ASSERT_EQ(bank.size(), list.size()) << "case " << c;
        for (size_t i = 0; i < list.size(); ++i) {
            EXPECT_EQ(bank[i].word, list[i].word) << "case " << c << ", position " << i;
            EXPECT_EQ(bank[i].textHint, list[i].textHint) << "case " << c << ", position " << i;
        }
        EXPECT_EQ(zipai::FieldTraits<WordBank>::toJson(bank),
                  zipai::FieldTraits<std::vector<WordWithHints>>::toJson(list))
            << "case " << c;
    }
}

// The rows a table's loads share are never changed by one of them.
TEST(WordBank, ALoadsChangesStayWithThatLoad) {
    auto shared = std::make_shared<const WordBank::Rows>(
        WordBank::Rows{{"甲", "一", {}}, {"乙", "二", {}}, {"丙", "三", {}}});
    WordBank first(shared), second(shared);
    first.swapEntries(0, 2);
    first.setWord(0, "");
    WordBank copy = first;  // a copy keeps the order and the used-up words, and changes on its own
    copy.setWord(1, "");
    EXPECT_EQ(wordsIn(first), (std::vector<std::string>{"", "乙", "甲"}));
    EXPECT_EQ(wordsIn(copy), (std::vector<std::string>{"", "", "甲"}));
    EXPECT_EQ(wordsIn(second), (std::vector<std::string>{"甲", "乙", "丙"}));
    EXPECT_EQ(wordsIn(*shared), (std::vector<std::string>{"甲", "乙", "丙"}));
    EXPECT_EQ(first[0].textHint, "三");
}

TEST(WordBank, AnEntryAddedComesLastInTheCurrentOrder) {
    WordBank bank{{"甲", {}, {}}, {"乙", {}, {}}};
    bank.swapEntries(0, 1);
    bank.setWord(0, "");
    bank.push_back({"丙", "三", {}});
    EXPECT_EQ(wordsIn(bank), (std::vector<std::string>{"", "甲", "丙"}));
    EXPECT_TRUE(WordBank().empty());
}
