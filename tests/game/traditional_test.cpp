// Every text of the shipped content, screens and banks alike, is written in Traditional characters:
// tools/check_traditional.sh runs each file through OpenCC's Simplified-to-Traditional conversion and
// reports any character the conversion would change.
#include <gtest/gtest.h>

#include <future>
#include <vector>

#include "game_run.h"

namespace {

using namespace game_test;

const fs::path kScript = fs::path(ZIPAI_CONTENT_DIR).parent_path() / "tools" / "check_traditional.sh";

// The files go to several runs of the script at once: it starts OpenCC once a file.
TEST(Traditional, EveryTextOfTheShippedContentIsTraditional) {
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(ZIPAI_CONTENT_DIR))
        if (entry.is_regular_file() &&
            (entry.path().extension() == ".json" || entry.path().extension() == ".tsv"))
            files.push_back(entry.path().string());
    ASSERT_GT(files.size(), 90u) << "the screens and banks of the game";
    constexpr size_t kRuns = 8;
    TempDir dir;
    std::vector<std::future<CommandResult>> runs;
    for (size_t k = 0; k < kRuns; ++k) {
        std::string command = quote(kScript.string());
        for (size_t i = k; i < files.size(); i += kRuns)
            command += " " + quote(files[i]);
        fs::path own = dir.path() / std::to_string(k);
        fs::create_directories(own);
        runs.push_back(std::async(std::launch::async, [command, own] { return runCommand(command, own); }));
    }
    for (auto& run : runs) {
        CommandResult r = run.get();
        EXPECT_EQ(r.status, 0) << r.out << r.err;
        EXPECT_NE(r.out.find("all Traditional"), std::string::npos) << r.out << r.err;
    }
}

// The check is only worth its pass if it fails on a simplified text in a screen, where labels live.
TEST(Traditional, ASimplifiedLabelInAScreenIsReportedWithItsLine) {
    TempDir dir;
    fs::path screen = dir.path() / "screens" / "T_Screen.json";
    fs::create_directories(screen.parent_path());
    std::ofstream(screen) << "{\n  \"nodes\": [{\"name\": \"Canvas\",\n"
                             "    \"components\": {\"TextLabel\": {\"text\": \"游戏结束\"}}}]\n}\n";
    CommandResult r =
        runCommand(quote(kScript.string()) + " " + quote((dir.path() / "screens").string()), dir.path());
    EXPECT_EQ(r.status, 1) << r.out << r.err;
    EXPECT_NE(r.out.find("T_Screen.json:3: simplified character"), std::string::npos) << r.out;
}

// Taiwan's standard writes 臺, 汙, 梁 where 台, 污, 樑 are also seen: the game keeps one form, and the check
// names the standard form of a variant wherever it stands (OpenCC alone lets both pass).
TEST(Traditional, AVariantFormIsReportedWithItsStandardForm) {
    TempDir dir;
    fs::path bank = dir.path() / "banks" / "yy_test.tsv";
    fs::create_directories(bank.parent_path());
    std::ofstream(bank) << "word\ttextHint\timageHint\n上梁 不正 下梁 歪\t\t\n上樑 不正 下樑 歪\t舞台\t\n";
    CommandResult r = runCommand(quote(kScript.string()) + " " + quote(bank.string()), dir.path());
    EXPECT_EQ(r.status, 1) << r.out << r.err;
    EXPECT_NE(r.out.find("yy_test.tsv:3: variant form 樑 (Taiwan standard: 梁)"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("yy_test.tsv:3: variant form 台 (Taiwan standard: 臺)"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("yy_test.tsv:2:"), std::string::npos) << r.out;
}

}  // namespace
