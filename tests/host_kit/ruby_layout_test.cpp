// The ruby layout both real hosts draw: characters with their 注音 in a column to the right.
#include <gtest/gtest.h>

#include <map>

#include "hosts/headless/headless_host.h"
#include "hosts/kit/draw_list.h"
#include "hosts/kit/ruby_layout.h"
#include "platform/engine.h"
#include "platform/ruby_label.h"

namespace zipai::kit {
namespace {

// The pointers refer into the vector passed in, so it must be kept in a variable and not resized
// while they are used.
std::vector<const RubyGlyph*> characters(const std::vector<RubyGlyph>& glyphs) {
    std::vector<const RubyGlyph*> out;
    for (const RubyGlyph& g : glyphs)
        if (!g.reading) out.push_back(&g);
    return out;
}

float centreY(const CanvasRect& r) {
    return r.y + r.h / 2;
}
bool inside(const CanvasRect& r, const CanvasRect& box) {
    return r.x >= box.x - 0.01f && r.y >= box.y - 0.01f && r.x + r.w <= box.x + box.w + 0.01f &&
           r.y + r.h <= box.y + box.h + 0.01f;
}

TEST(RubyLayout, EachCharacterHasItsLettersStackedToItsRightAndTheToneBesideTheLast) {
    const CanvasRect box{0, 0, 640, 200};
    // Glyphs come character by character: the character, its letters from top to bottom, then its
    // tone mark if it has one. The indexes below rely on that order. 公 has no mark, so it gives 4
    // glyphs, and the whole text gives 4 + 4 + 4 + 5 = 17.
    auto glyphs = layoutRuby("葉公好龍", "ㄧㄝˋ ㄍㄨㄥ ㄏㄠˋ ㄌㄨㄥˊ", box, 96);
    std::vector<std::string> texts;
    for (const RubyGlyph& g : glyphs)
        texts.push_back(g.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"葉", "ㄧ", "ㄝ", "ˋ", "公", "ㄍ", "ㄨ", "ㄥ", "好", "ㄏ",
                                               "ㄠ", "ˋ", "龍", "ㄌ", "ㄨ", "ㄥ", "ˊ"}));
    auto chars = characters(glyphs);
    ASSERT_EQ(chars.size(), 4u);
    EXPECT_FLOAT_EQ(chars[0]->fontSize, 96) << "four characters fit at the full size";
    // 葉: its letters ㄧ ㄝ top to bottom, right of the character and centred on it; ˋ right of ㄝ.
    const RubyGlyph &ye = glyphs[0], &i = glyphs[1], &e = glyphs[2], &tone = glyphs[3];
    EXPECT_FLOAT_EQ(i.fontSize, 0.3f * 96);
    EXPECT_GT(i.rect.x, ye.rect.x + ye.rect.w - 0.01f);
    EXPECT_FLOAT_EQ(i.rect.x, e.rect.x);
    EXPECT_LT(i.rect.y, e.rect.y);
    EXPECT_NEAR((centreY(i.rect) + centreY(e.rect)) / 2, centreY(ye.rect), 0.5f);
    EXPECT_GE(tone.rect.x, e.rect.x + 0.5f * e.rect.w) << "the tone mark stands clear of its letter";
    EXPECT_LT(tone.rect.x + tone.rect.w, chars[1]->rect.x) << "and of the next character";
    EXPECT_NEAR(centreY(tone.rect), centreY(e.rect), 0.25f * e.rect.h) << "beside the last letter";
    // One line, centred, evenly spaced.
    for (const RubyGlyph* c : chars)
        EXPECT_FLOAT_EQ(c->rect.y, chars[0]->rect.y);
    EXPECT_NEAR(chars[1]->rect.x - chars[0]->rect.x, chars[3]->rect.x - chars[2]->rect.x, 0.01f);
    const RubyGlyph& lastTone = glyphs.back();
    // The left gap is measured to the first character and the right gap from the last tone mark,
    // so the readings count as part of the centred line; the gaps may differ by up to 20 units.
    EXPECT_NEAR(chars[0]->rect.x - box.x, box.x + box.w - (lastTone.rect.x + lastTone.rect.w), 20.0f);
    for (const RubyGlyph& g : glyphs)
        EXPECT_TRUE(inside(g.rect, box)) << g.text;
}

TEST(RubyLayout, TheNeutralToneDotSitsAboveTheFirstLetter) {
    auto glyphs = layoutRuby("子", "ㄗ˙", {0, 0, 300, 200}, 96);
    ASSERT_EQ(glyphs.size(), 3u);
    const RubyGlyph &z = glyphs[1], &dot = glyphs[2];
    EXPECT_EQ(dot.text, "˙");
    EXPECT_FLOAT_EQ(dot.rect.x, z.rect.x);
    EXPECT_LT(centreY(dot.rect), centreY(z.rect));
}

TEST(RubyLayout, ACharacterWithoutAReadingKeepsItsRoomAndPunctuationHasNone) {
    // Readings are handed out in order to characters that are not punctuation. The ? goes to 一 and
    // gives no glyphs, ㄐㄧˋ goes to 技, the comma takes none and ㄓ goes to 之. Room for a reading
    // makes a step of 1.6 x 80 = 128 units, while the comma's step is 80.
    auto glyphs = layoutRuby("一技，之", "? ㄐㄧˋ ㄓ", {0, 0, 720, 200}, 80);
    auto chars = characters(glyphs);
    ASSERT_EQ(chars.size(), 4u);
    EXPECT_EQ(glyphs[1].text, "技") << "一 has no letters";
    EXPECT_NEAR(chars[1]->rect.x - chars[0]->rect.x, 1.6f * 80, 0.01f);
    EXPECT_NEAR(chars[3]->rect.x - chars[2]->rect.x, 80, 0.01f) << "the comma is as wide as a character";
    EXPECT_EQ(glyphs.back().text, "ㄓ");
}

TEST(RubyLayout, ALongSayingBreaksBetweenItsWordsAndShrinksUntilItFits) {
    const std::string saying = "一個和尚 挑水喝 兩個和尚 抬水喝 三個和尚 沒水喝";
    const std::string readings =
        "ㄧˊ ㄍㄜ˙ ㄏㄜˊ ㄕㄤ˙ ㄊㄧㄠ ㄕㄨㄟˇ ㄏㄜ ㄌㄧㄤˇ ㄍㄜ˙ ㄏㄜˊ ㄕㄤ˙ ㄊㄞˊ ㄕㄨㄟˇ ㄏㄜ ㄙㄢ ㄍㄜ˙ "
        "ㄏㄜˊ ㄕㄤ˙ "
        "ㄇㄟˊ ㄕㄨㄟˇ ㄏㄜ";
    struct Case {
        CanvasRect box;
        float maxFont;
    };
    // A character with room for its reading takes 1.6 x 96 = 153.6 units at full size, so 21 of
    // them need about 3226 on one line. A four-character word needs about 614, which is more than
    // the 400-wide box, so there the size must also drop to keep words whole.
    for (const Case& c :
         {Case{{40, 200, 600, 330}, 96}, Case{{0, 0, 400, 300}, 96}, Case{{0, 0, 640, 600}, 96}}) {
        auto glyphs = layoutRuby(saying, readings, c.box, c.maxFont);
        auto chars = characters(glyphs);
        ASSERT_EQ(chars.size(), 21u);
        EXPECT_LT(chars[0]->fontSize, c.maxFont) << "21 characters do not fit at 96 in " << c.box.w;
        for (const RubyGlyph& g : glyphs)
            EXPECT_TRUE(inside(g.rect, c.box)) << g.text << " in a box " << c.box.w << " x " << c.box.h;
        // Every word stays on one line: the characters of a word share their top.
        const size_t wordEnds[] = {4, 7, 11, 14, 18, 21};
        size_t start = 0;
        for (size_t end : wordEnds) {
            for (size_t k = start + 1; k < end; ++k)
                EXPECT_FLOAT_EQ(chars[k]->rect.y, chars[start]->rect.y) << "character " << k;
            start = end;
        }
        EXPECT_GT(chars[20]->rect.y, chars[0]->rect.y) << "more than one line";
    }
}

TEST(RubyLayout, AWordWiderThanTheBoxBreaksBetweenItsCharacters) {
    // With no spaces this is one word, and eight characters at 96 take at least 768 units against
    // a width of 300. No readings are given, so the result holds characters only and needs no
    // filter.
    auto chars = layoutRuby("一二三四五六七八", "", {0, 0, 300, 400}, 96);
    ASSERT_EQ(chars.size(), 8u);
    EXPECT_GT(chars.back().rect.y, chars.front().rect.y);
    for (const RubyGlyph& g : chars)
        EXPECT_TRUE(inside(g.rect, {0, 0, 300, 400})) << g.text;
}

TEST(RubyLayout, NothingToLayOutGivesNoGlyphs) {
    EXPECT_TRUE(layoutRuby("", "ㄧ", {0, 0, 300, 300}, 96).empty());
    EXPECT_TRUE(layoutRuby("   ", "", {0, 0, 300, 300}, 96).empty());
    EXPECT_TRUE(layoutRuby("字", "ㄗˋ", {0, 0, 0, 300}, 96).empty());
}

TEST(RubyLayout, TheDrawListCarriesARubyLabelAsTextItemsInItsColours) {
    ComponentRegistry registry;
    registerPlatformComponents(registry);
    headless::HeadlessHost host(registry);
    SceneNode n = host.engine().tree().createNode("Entry");
    n.setPosition({360, 300, 0});
    n.setSize({600, 200});
    auto& ruby = n.add<RubyLabel>();
    ruby.text = "行行 出 狀元";
    ruby.readings = "ㄏㄤˊ ㄏㄤˊ ㄔㄨ ㄓㄨㄤˋ ㄩㄢˊ";
    ruby.fontSize = 80;
    ruby.color = {0, 0, 0, 1};
    ruby.rubyColor = {1, 0, 0, 1};
    host.step();
    DrawList list = buildDrawList(host.engine(), {});
    std::map<std::string, int> byColour;
    std::string shown;
    for (const DrawItem& item : list.items) {
        // Red tells the kinds apart: it is 1 in rubyColor and 0 in color. The spaces between words
        // give no items, so the characters join up without them.
        ASSERT_EQ(item.kind, DrawKind::Text);
        byColour[item.color.r == 1 ? "reading" : "character"]++;
        if (item.color.r == 0) shown += item.text;
    }
    EXPECT_EQ(shown, "行行出狀元");
    // Tone marks are items of their own and are counted with the letters, 15 in all.
    EXPECT_EQ(byColour["reading"], 3 + 3 + 2 + 4 + 3);
    auto before = list.hash();
    // The host is not stepped again: the list is built from the label's present fields. Only one
    // reading changes, from three glyphs to four, and the hash must follow it.
    ruby.readings = "ㄒㄧㄥˊ ㄏㄤˊ ㄔㄨ ㄓㄨㄤˋ ㄩㄢˊ";
    EXPECT_NE(buildDrawList(host.engine(), {}).hash(), before);
    ruby.enabled = false;
    EXPECT_TRUE(buildDrawList(host.engine(), {}).items.empty());
}

TEST(RubyLayout, ZhuyinSplitsIntoLettersAndToneWhereverTheToneIsWritten) {
    struct Case {
        const char* syllable;
        const char* letters;
        const char* tone;
    };
    // The dot may be written before or after the letter and both split alike; a syllable without a
    // mark has an empty tone.
    const Case cases[] = {
        {"ㄏㄤˊ", "ㄏㄤ", "ˊ"}, {"ㄍㄨㄥ", "ㄍㄨㄥ", ""}, {"ㄕㄨㄟˇ", "ㄕㄨㄟ", "ˇ"},
        {"ㄗ˙", "ㄗ", "˙"},     {"˙ㄗ", "ㄗ", "˙"},       {"ㄓㄨㄤˋ", "ㄓㄨㄤ", "ˋ"},
    };
    for (const Case& c : cases) {
        ZhuyinParts p = splitZhuyin(c.syllable);
        EXPECT_EQ(p.letters, c.letters) << c.syllable;
        EXPECT_EQ(p.tone, c.tone) << c.syllable;
    }
}

}  // namespace
}  // namespace zipai::kit
