// The content tools under tools/content: the one-right-answer check and the per-level frequencies, over
// small banks that show each finding and over the shipped banks.
#include <gtest/gtest.h>

#include <fstream>
#include <utility>

#include "game_run.h"

namespace {

using namespace game_test;

const fs::path kTools = fs::path(ZIPAI_CONTENT_DIR).parent_path() / "tools" / "content";

CommandResult oneAnswer(const fs::path& banks, const TempDir& dir) {
    return runCommand(
        "python3 " + quote((kTools / "one_answer.py").string()) + " --check " + quote(banks.string()),
        dir.path());
}

void write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

TEST(OneAnswer, FindsEntriesWhosePartsReadRightInAnotherOrder) {
    TempDir dir;
    fs::path banks = dir.path() / "banks";
    write(banks / "cy_01.tsv",
          "word\ttextHint\timageHint\n"
          "風調雨順\t\t\n"          // 2: another entry's order
          "雨順風調\t\t\n"          // 3: the same, seen from the other side
          "合久必分分久必合\t\t\n"  // 4: halves of the same characters
          "日月如梭光陰似箭\t\t\n"  // 5: two idioms side by side
          "一心一意\t\t\n");        // 6: parallel halves of an idiom: no finding
    write(banks / "yy_01.tsv",
          "word\ttextHint\timageHint\n"
          "曲 不離 口 拳 不離 手\t\t\n");  // 2: clauses with the same words at the same places
    CommandResult r = oneAnswer(banks, dir);
    EXPECT_EQ(r.status, 1) << r.out << r.err;
    const char* expected[] = {
        "banks/cy_01.tsv:2: error: 風調雨順 also reads 雨順風調",
        "banks/cy_01.tsv:3: error: 雨順風調 also reads 風調雨順",
        "banks/cy_01.tsv:4: warning: 合久必分分久必合: the halves 合久必分 / 分久必合 are parallel",
        "banks/cy_01.tsv:5: warning: 日月如梭光陰似箭: the halves 日月如梭 / 光陰似箭 are parallel",
        "banks/yy_01.tsv:2: warning: 曲 不離 口 拳 不離 手: the halves 曲不離口 / 拳不離手 are parallel",
    };
    for (const char* line : expected)
        EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;
    EXPECT_EQ(r.out.find("cy_01.tsv:6:"), std::string::npos) << r.out;
}

TEST(OneAnswer, FindsPairTextsThatCouldPartnerCrosswise) {
    TempDir dir;
    fs::path banks = dir.path() / "banks";
    write(banks / "texttext_09.tsv",
          "firstText\tsecondText\n"
          "雪\t白色\n"      // 2
          "牛奶\t乳白色\n"  // 3: holds 白色
          "熊\t洞穴\n"      // 4
          "蝙蝠\t山洞\n"    // 5: shares 洞 with nothing but 洞穴
          "兔子\t蘿蔔\n"    // 6
          "獅子\t肉\n");    // 7: 子 names no category
    write(banks / "pictures_test.tsv", "sprite\n紅色\n粉紅色\n");
    CommandResult r = oneAnswer(banks, dir);
    EXPECT_EQ(r.status, 0) << "warnings only\n" << r.out << r.err;
    EXPECT_NE(r.out.find("banks/texttext_09.tsv:3: warning: 乳白色 holds 白色 (line 2)"), std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("洞穴 (line 4), 山洞 (line 5) share 洞"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("banks/pictures_test.tsv:3: warning: 粉紅色 holds 紅色 (line 2)"), std::string::npos)
        << r.out;
    EXPECT_EQ(r.out.find("share 子"), std::string::npos) << r.out;
}

TEST(OneAnswer, TheShippedBanksHaveNoEntryThatReadsRightInAnotherOrder) {
    TempDir dir;
    CommandResult r = oneAnswer(fs::path(ZIPAI_CONTENT_DIR) / "banks", dir);
    EXPECT_EQ(r.status, 0) << r.out << r.err;
}

// The polyphones a Taiwanese listener hears wrong when a voice guesses: each text's reading, as the
// reading tool gives it from the phrase table and the hand-checked fixes.
TEST(ReadingTool, ReadsThePolyphonesAsTaiwansStandardDoes) {
    const std::pair<const char*, const char*> cases[] = {
        {"行行出狀元", "hang2 hang2 chu1 zhuang4 yuan2"},
        {"葉公好龍", "ye4 gong1 hao4 long2"},
        {"朝三暮四", "zhao1 san1 mu4 si4"},
        {"吃一塹長一智", "chi1 yi2 qian4 zhang3 yi2 zhi4"},
        {"有借無還", "you3 jie4 wu2 huan2"},
        {"塞翁失馬", "sai4 weng1 shi1 ma3"},
        {"眾口難調", "zhong4 kou3 nan2 tiao2"},
        {"一將難求", "yi2 jiang4 nan2 qiu2"},
        {"種瓜得瓜", "zhong4 gua1 de2 gua1"},
        {"摸不著頭腦", "mo1 bu4 zhao2 tou2 nao3"},
        {"一乾二淨", "yi4 gan1 er4 jing4"},
    };
    std::string command = "python3 " + quote((kTools / "reading.py").string());
    for (const auto& [text, pinyin] : cases)
        command += std::string(" ") + text;
    TempDir dir;
    CommandResult r = runCommand(command, dir.path());
    ASSERT_EQ(r.status, 0) << r.err;
    for (const auto& [text, pinyin] : cases)
        EXPECT_NE(r.out.find(std::string(text) + "\t" + pinyin + "\t"), std::string::npos) << text << "\n"
                                                                                           << r.out;
}

// How the hand-checked fixes decide a reading. 好還 is a fix the phrase table lacks, and 好借好還再借不難
// splits into as few pieces with it as without it: the fix must still win. 還 alone (the partner of 借) is
// fixed as huán, but a lone 還 inside a longer text is read by its use there, not by that fix.
TEST(ReadingTool, AFixWinsAnEquallyShortSplitAndAOneCharacterFixOnlyReadsThatCharacterAlone) {
    const std::pair<const char*, const char*> cases[] = {
        {"好借好還再借不難", "hao3 jie4 hao3 huan2 zai4 jie4 bu4 nan2"},
        {"還", "huan2"},
        {"他還", "ta1 hai2"},
    };
    std::string command = "python3 " + quote((kTools / "reading.py").string());
    for (const auto& [text, pinyin] : cases)
        command += std::string(" ") + text;
    TempDir dir;
    CommandResult r = runCommand(command, dir.path());
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string lines = "\n" + r.out;  // each text's line starts after a newline, the first one too
    for (const auto& [text, pinyin] : cases)
        EXPECT_NE(lines.find(std::string("\n") + text + "\t" + pinyin + "\t"), std::string::npos)
            << text << "\n"
            << r.out;
}

// Every polyphone the tool cannot settle from the phrase table was read by a person and settled in
// readings_fixes.tsv: a bank line whose reading is a guess is caught here, named with its bank and line.
TEST(ReadingTool, NoSpokenTextOfTheShippedBanksHasAnUnsettledPolyphone) {
    TempDir dir;
    CommandResult r =
        runCommand("python3 " + quote((kTools / "readings_table.py").string()) + " --flags", dir.path());
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "") << r.out;
}

// The pronunciation table is what the tool writes from the banks and the fixes: a fix or a bank line changed
// without rewriting it is caught here.
TEST(ReadingTool, TheShippedPronunciationTableIsUpToDate) {
    TempDir dir;
    CommandResult r =
        runCommand("python3 " + quote((kTools / "readings_table.py").string()) + " --check", dir.path());
    EXPECT_EQ(r.status, 0) << r.out << r.err;
}

// Each row's levels are ordered from common to rare entries: the median frequency of a level's entries
// falls from every level to the next.
TEST(LevelFrequency, EveryRowsMedianFrequencyFallsLevelByLevel) {
    TempDir dir;
    CommandResult r =
        runCommand("python3 " + quote((kTools / "level_frequency.py").string()) + " --check", dir.path());
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("| 10 |"), std::string::npos) << r.out;
}

}  // namespace
