#include <gtest/gtest.h>

#include "hosts/kit/text_layout.h"

namespace zipai::kit {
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
}  // namespace zipai::kit
