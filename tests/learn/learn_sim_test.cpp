// End to end through `zipai sim` on the shipped screens: a new player solves an idiom, finds it in 詞庫
// and meets it again in 複習, once with touches only and once with keys only; the player's file keeps the
// book for the next run of the game.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "platform/word_book_store.h"
#include "row_totals.h"
#include "support/zipai_run.h"

namespace {

namespace fs = std::filesystem;
using zipai::testing::quote;
using zipai::testing::runZipai;

const fs::path kFixtures = fs::path(ZIPAI_TEST_DIR) / "learn" / "fixtures";

// A preferences file of the test's own, removed when it ends.
struct PlayerFile {
    PlayerFile() {
        std::random_device seed;
        dir = fs::temp_directory_path() / ("zipai-learn-" + std::to_string(seed()) + std::to_string(seed()));
        fs::create_directories(dir);
    }
    ~PlayerFile() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    std::string path() const { return (dir / "prefs.sqlite").string(); }
    fs::path dir;
};

std::string sim(const std::string& screen, const std::string& script, const std::string& prefs) {
    return "sim --screen " + screen + " --content " + quote(ZIPAI_CONTENT_DIR) + " --script " +
           quote((kFixtures / script).string()) + " --prefs " + quote(prefs);
}

class LearnByHand : public ::testing::TestWithParam<const char*> {};

TEST_P(LearnByHand, ANewPlayerSolvesAnIdiomFindsItInTheBookAndMeetsItAgainInReview) {
    PlayerFile file;
    auto r = runZipai(sim("KW_GameCY", GetParam(), file.path()), "learn_by_hand");
    ASSERT_EQ(r.status, 0) << r.err << (r.out.empty() ? "" : r.out.back());
    EXPECT_EQ(r.values("screen.load", "name"),
              (std::vector<std::string>{"KW_GameCY", "KW_LevelsCY", "KW_StartMenu", "KW_WordBook",
                                        "KW_StartMenu", "KW_Review", "KW_ReviewCY"}));
    // Solved on the level, then in review: one entry of the book, twice.
    EXPECT_EQ(r.values("wordbook.solve", "text"), (std::vector<std::string>{"層出不窮", "層出不窮"}));
    // The book's tap (or Enter) on the entry says it, between the two solves' own speech.
    EXPECT_EQ(r.values("speech.queue", "text"),
              (std::vector<std::string>{"層出不窮", "層出不窮", "層出不窮"}));

    zipai::SqliteWordBookStore book(file.path());
    auto entries = book.entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].text, "層出不窮");
    EXPECT_EQ(entries[0].kind, "word");
    EXPECT_EQ(entries[0].meaning, "接連出現，沒有窮盡");
    EXPECT_EQ(entries[0].screen, "KW_GameCY") << "a review keeps the screen the entry was first solved on";
    EXPECT_EQ(entries[0].timesSolved, 2);
    EXPECT_GT(entries[0].seconds, 0.0f);

    // The touches visit the proverbs' tab and come back: none of the row met, then one of the idioms.
    if (std::string(GetParam()).find("touch") != std::string::npos) {
        std::vector<std::string> counts;
        for (const auto& e : r.events("text"))
            if (e.value("node", "") == "Canvas/CountText") counts.push_back(e.value("text", ""));
        EXPECT_EQ(counts, (std::vector<std::string>{
                              "已學 0 / " + std::to_string(learn_test::shippedRowTotal("KW_GameYY")),
                              "已學 1 / " + std::to_string(learn_test::shippedRowTotal("KW_GameCY"))}));
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, LearnByHand, ::testing::Values("learn_by_touch.sim", "learn_by_keys.sim"),
                         [](const auto& info) {
                             return std::string(info.param).find("touch") != std::string::npos ? "TouchOnly"
                                                                                               : "KeysOnly";
                         });

// The book read by the next run of the game: solved in one process, listed by the word book of the next.
TEST(LearnSim, TheBookOfOneRunIsListedByTheNext) {
    PlayerFile file;
    {
        zipai::SqliteWordBookStore book(file.path());
        book.recordSolved({"word", "一心一意", "", "心思專一", "KW_GameCY2", 4.0f});
        book.recordSolved({"pair", "外甥打燈籠", "照舊", "", "KW_GameXHY", 3.0f});
    }
    auto r = runZipai(sim("KW_WordBook", "book_after_restart.sim", file.path()), "learn_restart");
    EXPECT_EQ(r.status, 0) << r.err << (r.out.empty() ? "" : r.out.back());
}

}  // namespace
