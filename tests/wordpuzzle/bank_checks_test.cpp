/*
 * Checks the rules that decide which bank entries cannot be played, and the text handling beneath
 * them. The tests go from the reason given for a single entry, through the check that a registered
 * component type runs over its whole bank, to the helpers that split text into tiles, lower it for
 * speech and read a bank from JSON. A problem is either an error or a warning, and problems are
 * expected in the order of the entries.
 */
#include <gtest/gtest.h>

#include "support/no_content.h"
#include "word_screen.h"
#include "wordpuzzle/bank_checks.h"
#include "wordpuzzle/text_units.h"

using Tilemix::text::everyOrderReadsTheSame;
using Tilemix::text::tileReadings;

TEST(BankChecks, EntriesWhoseTilesReadTheSameInEveryOrderAreUnplayable) {
    struct Case {
        const char* entry;
        bool unplayable;
    };
    // An entry is unplayable when no order of its tiles reads differently from the answer. "哈 哈哈"
    // gives 哈 and 哈哈, which read 哈哈哈 either way, and "ab abab" reads ababab either way. "ab ba"
    // can read abba or baab, so it passes, and the empty entry gets no reason at all.
    for (Case k : {Case{"一心一意", false},
                   {"人人人人", true},
                   {"一", true},
                   {"哈哈 哈哈", true},
                   {"哈 哈哈", true},
                   {"ab abab", true},
                   {"ab ba", false},
                   {"千里之行 始於足下", false},
                   {"", false}})
        EXPECT_EQ(!Tilemix::unplayableEntryReason(k.entry).empty(), k.unplayable) << k.entry;
}

TEST(BankChecks, DoubledOrLeadingSpacesMakeASayingUnsolvable) {
    // A doubled space leaves a tile that is itself a space, as tileReadings shows below for "a
    // b".
    for (const char* entry : {"一寸  光陰", " 一寸 光陰", "一 二  三"})
        EXPECT_NE(Tilemix::unplayableEntryReason(entry), "") << entry;
    // A space at the end adds no tile, so the saying can still be solved; it is only questionable,
    // which the provider's check turns into a warning.
    EXPECT_EQ(Tilemix::unplayableEntryReason("一寸 光陰 "), "");
    EXPECT_NE(Tilemix::questionableEntryReason("一寸 光陰 "), "");
}

TEST(BankChecks, TheProviderCheckNamesEachBadEntryAndWarnsOfTrailingSpaces) {
    zipai::ComponentRegistry registry;
    zipai::registerPlatformComponents(registry);
    Tilemix::registerWordPuzzleComponents(registry);
    const zipai::ComponentType* type = registry.find("TMXWordsWithHints");
    // The test stops here if the type has no check, since the call below needs one.
    ASSERT_TRUE(type && type->check);
    Tilemix::TMXWordsWithHints w;
    *w.wordsWithHints = wordsOf({"一心一意", "人人人人", "一寸  光陰", "一寸 光陰 "});
    std::vector<zipai::ContentProblem> problems;
    type->check(w, problems);
    // Four entries give three problems: the first is fine, the next two are errors and the
    // trailing space is a warning. The index in a message is the entry's place in the bank,
    // counted from 0.
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_FALSE(problems[0].warning);
    EXPECT_NE(problems[0].message.find("wordsWithHints[1] \"人人人人\""), std::string::npos);
    EXPECT_FALSE(problems[1].warning);
    EXPECT_NE(problems[1].message.find("wordsWithHints[2]"), std::string::npos);
    EXPECT_TRUE(problems[2].warning);

    const zipai::ComponentType* words = registry.find("TMXWords");
    Tilemix::TMXWords list;
    // The plain word list is checked too: 三三 reads the same in both orders.
    list.words = {"三三"};
    problems.clear();
    words->check(list, problems);
    EXPECT_EQ(problems.size(), 1u);
}

// Sixty characters: three lines even at 30 units, more than a 110-unit label holds.
std::string longMeaning() {
    std::string s;
    for (int i = 0; i < 5; ++i)
        s += "心思專一，沒有別的念頭，";
    return s;
}

// The provider's check measures each tile text (a character, or a saying's word) in the template tile's
// label and each meaning in the hint label, and warns of those that cannot fit at the labels' floors.
TEST(BankChecks, TheProviderCheckWarnsOfTileTextsAndMeaningsThatCannotFit) {
    zipai::ComponentRegistry registry;
    zipai::registerPlatformComponents(registry);
    Tilemix::registerWordPuzzleComponents(registry);
    zipai::headless::HeadlessHost host(registry);
    zipai::SceneTree& tree = host.engine().tree();
    // Sets the box a text has to fit and the smallest font size it may shrink to.
    auto label = [&](zipai::SceneNode node, zipai::Vec2 size, float fontSize, float floor) {
        node.setSize(size);
        auto& l = node.add<zipai::TextLabel>();
        l.fontSize = fontSize;
        l.minFontSize = floor;
    };
    // The messages name the labels by their paths, so these node names and their nesting are part
    // of what is tested.
    zipai::SceneNode grid = tree.createNode("LettersGrid");
    zipai::SceneNode letter = tree.createNode("Letter", grid);
    // With characters as wide as the font size, a line at the floor of 44 holds 248 / 44 = 5.6, so
    // five of them. Words of four characters fit, while "千里之行始於" has six and does not.
    label(tree.createNode("Text", letter), {248, 100}, 56, 44);
    // At the floor of 30 a line holds 660 / 30 = 22 characters, so the sixty of longMeaning need
    // three lines.
    label(tree.createNode("TextHint"), {660, 110}, 44, 30);
    zipai::SceneNode controller = tree.createNode("GameController");
    auto& w = controller.add<Tilemix::TMXWordsWithHints>();
    *w.wordsWithHints = {{"千里之行 始於足下", "從小處做起", {}},
                         {"千里之行始於 足下", "一步一步來", {}},
                         {"一心一意", longMeaning(), {}}};
    std::vector<zipai::ContentProblem> problems;
    registry.find("TMXWordsWithHints")->check(w, problems);
    // Entry 0 fits throughout. Entry 1 fails on its six-character word and entry 2 on its meaning,
    // one warning each.
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_TRUE(problems[0].warning);
    EXPECT_NE(
        problems[0].message.find("wordsWithHints[1] \"千里之行始於\" cannot fit LettersGrid/Letter/Text"),
        std::string::npos)
        << problems[0].message;
    EXPECT_NE(problems[1].message.find("wordsWithHints[2] \"心思專一"), std::string::npos)
        << problems[1].message;
    EXPECT_NE(problems[1].message.find("TextHint"), std::string::npos);
}

TEST(TextUnits, TileReadingsSplitWordsByCharacterAndSayingsBySpace) {
    EXPECT_EQ(tileReadings("一心"), (std::vector<std::string>{"一", "心"}));
    EXPECT_EQ(tileReadings("一寸 光陰"), (std::vector<std::string>{"一寸", "光陰"}));
    // The first space ends "a" and the second becomes a tile of its own, whereas a single space at
    // the end adds none.
    EXPECT_EQ(tileReadings("a  b"), (std::vector<std::string>{"a", " ", "b"}));
    EXPECT_EQ(tileReadings("a b "), (std::vector<std::string>{"a", "b"}));
    // Every order of these three reads abababab. The next set can read abab or, as ab, b, a, abba.
    EXPECT_TRUE(everyOrderReadsTheSame({"ab", "abab", "ab"}));
    EXPECT_FALSE(everyOrderReadsTheSame({"ab", "a", "b"}));
}

TEST(TextUnits, SpeechLowersLatinLettersOnly) {
    EXPECT_EQ(Tilemix::text::lowerForSpeech("ABC Ünïcode ŁÓDŹ Ｇ"), "abc ünïcode łódź ｇ");
    EXPECT_EQ(Tilemix::text::lowerForSpeech("一心一意"), "一心一意");
    // × (U+00D7) lies among the accented capitals, so lowering that range by simply adding 32
    // would turn it into ÷.
    EXPECT_EQ(Tilemix::text::lowerForSpeech("×ß"), "×ß");
    // The literal is split because \xff followed directly by B would be read as one longer hex
    // escape.
    std::string bad =
        "A\xff"
        "B";
    EXPECT_EQ(Tilemix::text::lowerForSpeech(bad),
              "a\xff"
              "b");
}

TEST(TextUnits, BadBytesSplitAsSingleCharactersWithoutReadingPastTheEnd) {
    // Of the three bytes of 心 the last is missing. The two that remain count as one character
    // each, so the total is 1 + 2 = 3, in the split and in the UTF-16 length alike.
    std::string cut = "一\xe5\xbf";  // the start of 心, cut short
    auto chars = Tilemix::text::splitCharacters(cut);
    ASSERT_EQ(chars.size(), 3u);
    EXPECT_EQ(chars[0], "一");
    EXPECT_EQ(Tilemix::text::utf16Length(cut), 3);
}

TEST(WordBankField, ReadsAnInlineArrayAndRefusesUnknownKeys) {
    // Here every sprite name succeeds and every table name gives the same two rows; the other
    // lookups still fail as in NoContent.
    struct BankOnly : zipai::testing::NoContent {
        zipai::Sprite sprite(std::string_view name, std::string&) const override {
            return zipai::makeSprite(std::string(name));
        }
        std::shared_ptr<const zipai::Table> table(std::string_view, std::string& e) const override {
            zipai::Table t;
            t.file = "banks/cy.tsv";
            t.header = {"word", "textHint", "imageHint"};
            t.rows = {{"一心一意", "專心", ""}, {"紅色", "", "紅色"}};
            t.lines = {2, 3};
            e.clear();
            return std::make_shared<zipai::Table>(std::move(t));
        }
    } ctx;
    using Traits = zipai::FieldTraits<std::vector<Tilemix::WordWithHints>>;
    std::vector<Tilemix::WordWithHints> bank;
    // fromJson returns the error text, so an empty string means that the bank was read.
    EXPECT_EQ(Traits::fromJson(nlohmann::json::parse(R"([{"word": "一心一意", "textHint": "專心"},
                                                         {"word": "紅色", "imageHint": "紅色"}])"),
                               bank, ctx),
              "");
    ASSERT_EQ(bank.size(), 2u);
    EXPECT_EQ(bank[0].textHint, "專心");
    EXPECT_EQ(bank[1].imageHint.name(), "紅色");
    EXPECT_NE(Traits::fromJson(nlohmann::json::parse(R"([{"wrod": "x"}])"), bank, ctx), "");
    EXPECT_NE(Traits::fromJson(42, bank, ctx), "");
    // A string is taken as the name of a table. Its two rows must replace what the bank held, and
    // an empty imageHint cell leaves the picture unset.
    EXPECT_EQ(Traits::fromJson("cy", bank, ctx), "");
    ASSERT_EQ(bank.size(), 2u);
    EXPECT_EQ(bank[0].word, "一心一意");
    EXPECT_FALSE(bank[0].imageHint);
    EXPECT_EQ(bank[1].imageHint.name(), "紅色");
}
