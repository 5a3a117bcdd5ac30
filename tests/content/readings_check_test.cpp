// The pronunciation table: its lookup by queued text, and what `zipai check` says of readings.
#include <gtest/gtest.h>

#include <functional>

#include "content_fixture.h"
#include "platform/content/readings_file.h"

namespace zipai::content {
namespace {

// Tabs separate the columns, spaces the readings within a cell. The two cells pair up by position:
// for 行, xing2 goes with ㄒㄧㄥˊ and hang2 with ㄏㄤˊ. 黑 is left out, which one of the refused rows
// below relies on.
const char* kCharacters =
    "character\tpinyin\tzhuyin\n"
    "行\txing2 hang2\tㄒㄧㄥˊ ㄏㄤˊ\n"
    "出\tchu1\tㄔㄨ\n"
    "狀\tzhuang4\tㄓㄨㄤˋ\n"
    "元\tyuan2\tㄩㄢˊ\n"
    "紅\thong2\tㄏㄨㄥˊ\n"
    "色\tse4\tㄙㄜˋ\n";

// The problems of the readings in a folder of these files (the base fixture's banks left out).
std::vector<std::string> readingProblems(const Files& files) {
    Files all = {
        {"banks/words.tsv", "<remove>"}, {"banks/pairs.tsv", "<remove>"}, {"banks/pictures.tsv", "<remove>"}};
    // A file given by the test replaces the removal mark under the same path, so that bank is
    // written instead of deleted.
    for (const auto& [rel, text] : files)
        all[rel] = text;
    ContentFixture fixture(all);
    ContentFolder folder(fixture.dir());
    std::vector<std::string> out;
    for (const auto& p : readingsProblems(folder))
        out.push_back(p.format());
    return out;
}

TEST(PronunciationTable, FindsASayingWithOrWithoutTheSpacesBetweenItsWords) {
    PronunciationTable table;
    table.add("行行 出 狀元", {"hang2 hang2 chu1 zhuang4 yuan2", "ㄏㄤˊ ㄏㄤˊ ㄔㄨ ㄓㄨㄤˋ ㄩㄢˊ"});
    ASSERT_NE(table.find("行行出狀元"), nullptr);
    // Spaces may be dropped in one place and kept in another; the pinyin comes back as it was
    // added, with its own spaces.
    EXPECT_EQ(table.find("行行 出狀元")->pinyin, "hang2 hang2 chu1 zhuang4 yuan2");
    EXPECT_EQ(table.find("行行出"), nullptr);
}

// A session hands the table a filler instead of parsing the readings files at its start: the files are
// read at the first lookup of any kind, and only once.
TEST(PronunciationTable, IsFilledAtItsFirstLookupAndOnlyThen) {
    using Lookup = std::function<void(const PronunciationTable&)>;
    const std::pair<const char*, Lookup> lookups[] = {
        {"find", [](const PronunciationTable& t) { EXPECT_NE(t.find("行行"), nullptr); }},
        {"readingsOf", [](const PronunciationTable& t) { EXPECT_NE(t.readingsOf("行"), nullptr); }},
        {"size", [](const PronunciationTable& t) { EXPECT_EQ(t.size(), 1u); }},
        {"empty", [](const PronunciationTable& t) { EXPECT_FALSE(t.empty()); }},
    };
    // Each kind of lookup gets a table of its own, since a table already filled by another kind
    // would not show that this one fills it too.
    for (const auto& [what, lookup] : lookups) {
        int fills = 0;
        PronunciationTable table;
        // One saying and one character are added, yet size must answer 1: characters are not
        // counted. The filler holds a reference to fills, which is declared before the table and
        // so outlives it.
        table.fillOnFirstUse([&fills](PronunciationTable& t) {
            ++fills;
            t.add("行行", {"hang2 hang2", "ㄏㄤˊ ㄏㄤˊ"});
            t.addCharacter("行", {{"xing2", "ㄒㄧㄥˊ"}, {"hang2", "ㄏㄤˊ"}});
        });
        EXPECT_EQ(fills, 0) << what;
        lookup(table);
        // The second lookup is answered from the filled table; another fill would make the count
        // 2.
        lookup(table);
        EXPECT_EQ(fills, 1) << what;
    }
}

TEST(ReadingsCheck, AcceptsReadingsThatFitTheirCharactersAndCoverEverySpokenText) {
    // The text red has no Han characters and no row in readings.tsv, yet no problem is expected
    // for it.
    auto problems = readingProblems({
        {"banks/words.tsv", "word\ttextHint\timageHint\n行行 出 狀元\t\t\n"},
        {"banks/pairs.tsv", "firstText\tsecondText\tpun\nred\t紅色\tx\n"},
        {"readings.tsv",
         "text\tpinyin\tzhuyin\n行行 出 狀元\thang2 hang2 chu1 zhuang4 yuan2\t"
         "ㄏㄤˊ ㄏㄤˊ ㄔㄨ ㄓㄨㄤˋ ㄩㄢˊ\n紅色\thong2 se4\tㄏㄨㄥˊ ㄙㄜˋ\n"},
        {"char_readings.tsv", kCharacters},
    });
    EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
}

TEST(ReadingsCheck, RefusesASpokenTextWithoutAReading) {
    auto problems = readingProblems({
        {"banks/words.tsv", "word\ttextHint\timageHint\n行行 出 狀元\t\t\nok\t\t\n"},
        {"banks/pairs.tsv", "firstText\tsecondText\tpun\n紅色\t紅色\t\n"},
        {"readings.tsv", "text\tpinyin\tzhuyin\n紅色\thong2 se4\tㄏㄨㄥˊ ㄙㄜˋ\n"},
        {"char_readings.tsv", kCharacters},
    });
    ASSERT_EQ(problems.size(), 1u) << ::testing::PrintToString(problems);
    EXPECT_EQ(problems[0],
              "banks/words.tsv:2: the game speaks \"行行 出 狀元\" but readings.tsv has no reading for it "
              "(tools/content/readings_table.py writes it)");
}

TEST(ReadingsCheck, RefusesReadingsWhoseSyllablesDoNotFitTheirCharacters) {
    struct Case {
        const char* row;
        const char* problem;
    };
    const Case cases[] = {
        {"行行出狀元\thang2 chu1 zhuang4 yuan2\tㄏㄤˊ ㄔㄨ ㄓㄨㄤˋ ㄩㄢˊ",
         "readings.tsv:2: \"行行出狀元\" has 5 Han characters but 4 pinyin and 4 注音 syllables; expected "
         "one "
         "syllable per character"},
        {"行行出狀元\thang2 hang2 chu1 zhuang4 yuan2\tㄏㄤˊ ㄏㄤˊ ㄔㄨ ㄓㄨㄤˋ",
         "readings.tsv:2: \"行行出狀元\" has 5 Han characters but 5 pinyin and 4 注音 syllables; expected "
         "one "
         "syllable per character"},
        {"行行出狀元\thang4 hang2 chu1 zhuang4 yuan2\tㄏㄤˋ ㄏㄤˊ ㄔㄨ ㄓㄨㄤˋ ㄩㄢˊ",
         "readings.tsv:2: \"行行出狀元\" reads 行 as hang4 ㄏㄤˋ; expected one of its readings: xing2 "
         "ㄒㄧㄥˊ, "
         "hang2 ㄏㄤˊ"},
        // The pinyin and the 注音 of one syllable must be the same reading.
        {"行行出狀元\thang2 xing2 chu1 zhuang4 yuan2\tㄏㄤˊ ㄏㄤˊ ㄔㄨ ㄓㄨㄤˋ ㄩㄢˊ",
         "readings.tsv:2: \"行行出狀元\" reads 行 as xing2 ㄏㄤˊ; expected one of its readings: xing2 "
         "ㄒㄧㄥˊ, "
         "hang2 ㄏㄤˊ"},
        {"紅黑\thong2 hei1\tㄏㄨㄥˊ ㄏㄟ",
         "readings.tsv:2: the character 黑 of \"紅黑\" is not in char_readings.tsv; expected its readings "
         "there"},
    };
    for (const auto& c : cases) {
        auto problems = readingProblems({
            {"readings.tsv", std::string("text\tpinyin\tzhuyin\n") + c.row + "\n"},
            {"char_readings.tsv", kCharacters},
        });
        // A row with a wrong count gives that one problem and is not compared character by
        // character as well, though in the first case the shift would put chu1 on the second 行.
        ASSERT_EQ(problems.size(), 1u) << c.row << ::testing::PrintToString(problems);
        EXPECT_EQ(problems[0], c.problem);
    }
}

TEST(ReadingsCheck, TheShippedContentHasAReadingForEveryTextItSpeaks) {
    ContentFolder folder(ZIPAI_CONTENT_DIR);
    // A folder from which nothing was read would have no problems either; the floor of 100 rules
    // that out.
    EXPECT_GT(loadPronunciations(folder).size(), 100u);
    Problems problems = readingsProblems(folder);
    // The message is built only when the expectation fails, so problems[0] is not touched on an
    // empty list.
    EXPECT_TRUE(problems.empty()) << problems.size() << " problems, the first: " << problems[0].format();
}

TEST(BankTable, TwoPartSayingsMayExplainTheirPunInAThirdColumn) {
    Bank bank =
        parseBank("firstText\tsecondText\tpun\n外甥打燈籠\t照舊\t「舅」與「舊」同音\n竹籃打水\t一場空\n",
                  "banks/xhy.tsv", [](const std::string&) { return true; });
    EXPECT_TRUE(bank.problems.empty()) << bank.problems[0].message;
    EXPECT_EQ(bank.kind, BankKind::TextPairs);
    ASSERT_EQ(bank.table.rows.size(), 2u);
    // The second saying has only two cells. Its missing pun must read as an empty cell, so the row
    // has to be filled up far enough for this index to exist.
    EXPECT_EQ(bank.table.rows[1][static_cast<size_t>(bank.table.column("pun"))], "");

    // The third column is accepted for its name, not its place: with note instead of pun the kind
    // stays Unknown.
    Bank wrong = parseBank("firstText\tsecondText\tnote\na\tb\tc\n", "banks/xhy.tsv",
                           [](const std::string&) { return true; });
    ASSERT_EQ(wrong.problems.size(), 1u);
    EXPECT_EQ(wrong.kind, BankKind::Unknown);
}

}  // namespace
}  // namespace zipai::content
