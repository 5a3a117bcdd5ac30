#include <gtest/gtest.h>

#include "platform/text_layout.h"

namespace zipai {
namespace {

// Every code point is one unit wide, so widths are easy to read.
int codePoints(const std::string& s) {
    int n = 0;
    size_t pos = 0;
    while (pos < s.size()) {
        nextCodePoint(s, pos);
        ++n;
    }
    return n;
}

TEST(WrapText, LinesBreakAsChineseTextIsLaidOut) {
    struct Case {
        const char* text;
        int width;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"一寸光陰一寸金", 4, {"一寸光陰", "一寸金"}},
        {"一寸光陰一寸金", 0, {"一寸光陰一寸金"}},       // no width: one line
        {"你好，世界", 2, {"你", "好，", "世界"}},       // a comma never starts a line
        {"「好」字", 2, {"「好」", "字"}},               // an opening mark never ends one
        {"hello big world", 9, {"hello big", "world"}},  // Latin breaks at spaces only
        {"extraordinary", 4, {"extraordinary"}},         // a unit wider than a line stands alone
        {"第一行\n第二行", 10, {"第一行", "第二行"}},    // explicit newlines
        {"ab 中文", 3, {"ab", "中文"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(wrapText(c.text, c.width, codePoints), c.lines) << c.text;
}

TEST(WrapText, AtWordsOnlyARunOfHanCharactersStaysWhole) {
    struct Case {
        const char* text;
        int width;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"一寸光陰一寸金", 4, {"一寸光陰一寸金"}},       // no space, no punctuation: one word
        {"一寸光陰 一寸金", 5, {"一寸光陰", "一寸金"}},  // a saying's words break at their spaces
        {"點兩個字牌交換位置，排出正確的詞句。", 10, {"點兩個字牌交換位置，", "排出正確的詞句。"}},
        {"排字成詞　配對闖關", 5, {"排字成詞", "配對闖關"}},  // the ideographic space too
        {"看「字牌」吧", 4, {"看", "「字牌」", "吧"}},        // before an opening mark, after a closing one
        {"你好，世界", 2, {"你好，", "世界"}},                // after a comma, never before it
        {"1000分解鎖", 4, {"1000分解鎖"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(wrapText(c.text, c.width, codePoints, LineBreaks::Words), c.lines) << c.text;
}

// A face whose every code point is `size` wide, with lines 1.5 sizes apart.
class EvenMeasure : public TextMeasure {
  public:
    int width(const std::string& run, int size) override { return codePoints(run) * size; }
    int lineSkip(int size) override { return size + size / 2; }
};

TEST(FitText, ShrinksToTheLargestSizeThatFitsBeforeBreakingInsideAWord) {
    struct Case {
        const char* what;
        const char* text;
        int boxWidth, boxHeight, size, floor;
        FittedText want;
    };
    using L = LineBreaks;
    const Case cases[] = {
        {"fits as it is", "字牌", 100, 100, 40, 20, {40, {"字牌"}, L::Words, true}},
        {"an idiom too wide: smaller, on one line",
         "一寸光陰一寸金",
         280,
         60,
         48,
         20,
         {40, {"一寸光陰一寸金"}, L::Words, true}},
        {"a second line at a comma, at its own size",
         "你好，世界",
         60,
         100,
         20,
         10,
         {20, {"你好，", "世界"}, L::Words, true}},
        {"a saying broken at its space",
         "一寸光陰 一寸金",
         100,
         200,
         25,
         20,
         {25, {"一寸光陰", "一寸金"}, L::Words, true}},
        {"too tall for a second line: smaller instead",
         "你好，世界",
         60,
         30,
         20,
         10,
         {12, {"你好，世界"}, L::Words, true}},
        {"no word break fits above the floor: between characters",
         "一寸光陰一寸金",
         100,
         200,
         40,
         30,
         {36, {"一寸", "光陰", "一寸", "金"}, L::Characters, true}},
        {"nothing fits: at the floor, as well as it goes",
         "一寸光陰一寸金",
         20,
         20,
         40,
         30,
         {30, {"一", "寸", "光", "陰", "一", "寸", "金"}, L::Characters, false}},
        {"a box without a height bounds the width only",
         "一寸光陰一寸金",
         70,
         0,
         10,
         5,
         {10, {"一寸光陰一寸金"}, L::Words, true}},
        {"a floor above the size is the size",
         "一寸光陰一寸金",
         35,
         100,
         10,
         40,
         {10, {"一寸光", "陰一寸", "金"}, L::Characters, true}},
    };
    EvenMeasure measure;
    for (const Case& c : cases) {
        FittedText got = fitText(c.text, c.boxWidth, c.boxHeight, c.size, c.floor, measure);
        EXPECT_EQ(got.size, c.want.size) << c.what;
        EXPECT_EQ(got.lines, c.want.lines) << c.what;
        EXPECT_EQ(got.breaks, c.want.breaks) << c.what;
        EXPECT_EQ(got.fits, c.want.fits) << c.what;
    }
}

TEST(EstimatedMeasure, HanIsOneEmAndDigitsAndLettersTheirAverage) {
    EstimatedMeasure m;
    EXPECT_EQ(m.width("字牌", 50), 100);
    EXPECT_EQ(m.width("，。「」", 10), 40) << "full-width punctuation is an em too";
    EXPECT_EQ(m.width("1000分解鎖", 20), 105);  // 4 x 0.555 + 3 ems = 5.22 ems
    EXPECT_EQ(m.width("", 20), 0);
    EXPECT_EQ(m.lineSkip(100), 145);
}

TEST(NextCodePoint, ReadsUtf8AndReplacesBrokenBytes) {
    std::string text = "字a\xE5\xAD";  // a character, a letter, then a cut-off character
    size_t pos = 0;
    EXPECT_EQ(nextCodePoint(text, pos), U'字');
    EXPECT_EQ(nextCodePoint(text, pos), U'a');
    EXPECT_EQ(nextCodePoint(text, pos), U'\xFFFD');
    EXPECT_EQ(nextCodePoint(text, pos), U'\xFFFD');
    EXPECT_EQ(pos, text.size());
}

}  // namespace
}  // namespace zipai
