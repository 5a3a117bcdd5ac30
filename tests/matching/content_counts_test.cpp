// Counts that content gives the matching screen are kept to their ranges where the content is read: a
// board of 2147483647 pairs once passed the check and then aborted the game when its first board was built.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>

#include "support/zipai_run.h"

namespace {

namespace fs = std::filesystem;
using zipai::testing::quote;
using zipai::testing::readAll;
using zipai::testing::runZipai;

// A copy of the fixture content whose text-text screen gives its controller other counts.
class CountedContent {
  public:
    // The folder name carries only the process id, so two objects alive at once in one process
    // would wipe each other's files; each test therefore holds a single one. Leftovers of an
    // earlier run are removed before the fixture is copied.
    explicit CountedContent(const std::map<std::string, long long>& counts) {
        dir_ = fs::temp_directory_path() / ("zipai_counts_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::copy(std::string(ZIPAI_TEST_DIR) + "/matching/fixtures/content", dir_,
                 fs::copy_options::recursive);
        fs::path screen = dir_ / "screens" / "Fixture_TextText.json";
        std::string text = readAll(screen);
        for (const auto& [field, value] : counts) {
            // A field already in the file has its number replaced, minus sign included; an absent
            // one is inserted as the first key of the controller's object. With pairsCount 100,
            // "pairsCount": 4 would become "pairsCount": 100.
            std::regex written("\"" + field + "\": *-?[0-9]+");
            std::string given = "\"" + field + "\": " + std::to_string(value);
            text = std::regex_search(text, written)
                       ? std::regex_replace(text, written, given)
                       : std::regex_replace(text, std::regex("\"PBDGameController\": \\{"),
                                            "\"PBDGameController\": {" + given + ", ");
        }
        // The unnamed stream closes at the end of its statement, so the text is on disk before the
        // game is launched.
        std::ofstream(screen, std::ios::binary) << text;
        std::ofstream(dir_ / "script.txt") << "frames 2\n";
    }
    ~CountedContent() { fs::remove_all(dir_); }
    std::string dir() const { return dir_.string(); }

  private:
    fs::path dir_;
};

TEST(MatchingCounts, AHugePairsCountIsReportedByTheCheckAndRefusedByTheGame) {
    CountedContent content({{"pairsCount", 2147483647}});
    const std::string reason = "PBDGameController.pairsCount: expected a whole number from 1 to 100";
    const std::string out = content.dir() + "/check.txt";
    // Standard error is sent after standard output into the same file, so the reason is found on
    // whichever stream it is printed. The raw value is a wait status, which WEXITSTATUS turns into
    // the exit code.
    int raw = std::system(
        (quote(ZIPAI_BINARY) + " check --content " + quote(content.dir()) + " >" + quote(out) + " 2>&1")
            .c_str());
    EXPECT_EQ(WEXITSTATUS(raw), 1);
    EXPECT_NE(readAll(out).find(reason), std::string::npos) << readAll(out);

    auto r = runZipai("sim --screen Fixture_TextText --content " + quote(content.dir()) + " --script " +
                          quote(content.dir() + "/script.txt"),
                      "huge_pairs");
    // The game refuses the content with exit code 2, while the check reports it with 1.
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_NE(r.err.find(reason), std::string::npos) << r.err;
}

TEST(MatchingCounts, TheEndsOfEachRangeAreAccepted) {
    // A negative increase is legal: the range check looks at each number alone, and the run only
    // has to get through the script's two frames.
    CountedContent content({{"pairsCount", 100}, {"pairsIncrease", -100}, {"pairsMaximum", 1}});
    auto r = runZipai("sim --screen Fixture_TextText --content " + quote(content.dir()) + " --script " +
                          quote(content.dir() + "/script.txt"),
                      "range_ends");
    EXPECT_EQ(r.status, 0) << r.err;
}

}  // namespace
