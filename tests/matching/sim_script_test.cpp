// End to end: `zipai sim` plays the fixture text-text screen from a script, through hit testing, and the
// trace shows what a player would notice.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/zipai_run.h"

namespace {

namespace fs = std::filesystem;

const std::string kFixtures = std::string(ZIPAI_TEST_DIR) + "/matching/fixtures";

using zipai::testing::quote;
using zipai::testing::runZipai;
using SimRun = zipai::testing::ZipaiRun;

// The fixed seed makes random draws come out the same on each run, which the exact sequences of
// sounds and words expected below rely on.
SimRun sim(const std::string& script) {
    return runZipai("sim --screen Fixture_TextText --seed 7 --content " + quote(kFixtures + "/content") +
                        " --script " + quote(kFixtures + "/" + script),
                    script);
}

TEST(MatchingSim, ShippedExamplesPlayTheirBanksMode) {
    struct Case {
        const char* screen;
        const char* mode;
    };
    // The mode is not passed on the command line. The script's expect lines check it inside the
    // simulator, and a failed expectation shows up here as a status other than 0.
    for (const Case& k :
         {Case{"Example_Matching", "TextText"}, Case{"Example_MatchingPictures", "ImageText"}}) {
        // The process id in the name keeps test processes running at the same time from
        // overwriting each other's script.
        fs::path script =
            fs::temp_directory_path() / ("zipai_matching_example_" + std::to_string(::getpid()));
        // The stream is a temporary that ends with this statement, so the file is written out and
        // closed before the simulator opens it. A named stream would have to be closed first.
        std::ofstream(script) << "frames 1\n"
                              << "expect Canvas/GameController PBDGameController pairsType \"" << k.mode
                              << "\"\n"
                              << "expect Canvas/GameController PBDGameController pairsLeft 4\n";
        SimRun r = runZipai(std::string("sim --screen ") + k.screen + " --script " + quote(script.string()),
                            k.screen);
        // Removed before the check, so a failing case leaves no file behind.
        fs::remove(script);
        EXPECT_EQ(r.status, 0) << k.screen << ": " << r.err;
    }
}

TEST(MatchingSim, FixtureContentPassesTheCheck) {
    // Error output is joined to the normal output, so the checker's messages land in the test's
    // log.
    std::string cmd = quote(ZIPAI_BINARY) + " check --content " + quote(kFixtures + "/content") + " 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
}

TEST(MatchingSim, ClicksClearBoardsAWrongPairCostsThreeSecondsAndTheUsedUpBankWins) {
    SimRun r = sim("victory.sim");
    ASSERT_EQ(r.status, 0) << r.err;
    // The script prints three values: the clock before and after the wrong pair, and the list of
    // the second board's buttons. The assertion keeps the indexing below within bounds.
    ASSERT_EQ(r.out.size(), 3u);
    // The wrong pair's click frame also runs the clock for one frame.
    EXPECT_NEAR(std::stof(r.out[0]) - std::stof(r.out[1]), 3.0f + 1.0f / 60.0f, 1e-4);
    // The second board's buttons, first and second of each pair in turn.
    auto slots = nlohmann::json::parse(r.out[2]);
    ASSERT_EQ(slots.size(), 8u);
    for (size_t i = 0; i < slots.size(); ++i)
        EXPECT_EQ(slots[i], i % 2 == 0 ? "Canvas/FirstGroup/PairButton(Clone)"
                                       : "Canvas/SecondGroup/PairButton(Clone)");

    // The first board has two pairs and the second four. The last match is followed by victory and
    // not by another levelup, because the bank of six is used up.
    EXPECT_EQ(r.values("sound", "clip"),
              (std::vector<std::string>{"select", "wrong", "select", "correct", "select", "correct",
                                        "levelup", "select", "correct", "select", "correct", "select",
                                        "correct", "select", "correct", "victory"}));
    // One word for each of the six matches and none for the wrong pair.
    EXPECT_EQ(r.values("speech.queue", "text"),
              (std::vector<std::string>{"右", "下", "熱", "白", "矮", "地"}));
    ASSERT_EQ(r.events("ad.interstitial.create").size(), 1u);
    EXPECT_EQ(r.events("ad.interstitial.create")[0]["unit"], "test/interstitial-pairboard");
    EXPECT_EQ(r.events("ad.interstitial.show").size(), 1u);
    auto writes = r.events("prefs.write");
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0]["key"], "Fixture_TextTextHighScore");
    // Six matches at 100 points each. The wrong pair took time but no points. The key is the
    // screen's name followed by HighScore, and it is written once.
    EXPECT_EQ(writes[0]["value"], 600.0);
    // The panel and its ad come one second after the last match: the level-up's wait, then the victory's.
    auto lastCorrect = r.events("sound")[14];
    // Two waits of half a second are 30 frames each at 60 frames a second, which gives the 60.
    EXPECT_EQ(r.events("ad.interstitial.show")[0]["frame"].get<int>() - lastCorrect["frame"].get<int>(), 60);
}

TEST(MatchingSim, TimeUpEndsInGameOverKeepingTheHigherStoredScore) {
    SimRun r = sim("game_over.sim");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.values("sound", "clip"),
              (std::vector<std::string>{"select", "correct", "timeup", "gameover"}));
    EXPECT_EQ(r.values("speech.queue", "text"), (std::vector<std::string>{"下"}));
    EXPECT_TRUE(r.events("prefs.write").empty()) << "100 does not beat the stored 5000";
    EXPECT_TRUE(r.events("ad.interstitial.show").empty()) << "the interstitial never loaded";
    // The first request comes from the set-up. Since it brought no ad, the end of the game asks
    // again and shows nothing.
    EXPECT_EQ(r.events("ad.interstitial.load").size(), 2u) << "it is asked for again at the end";
    // Entries 2 and 3 are timeup and gameover. The first marks the clock running out, the second
    // the panel appearing.
    auto timeUp = r.events("sound")[2];
    auto gameOver = r.events("sound")[3];
    EXPECT_EQ(gameOver["frame"].get<int>() - timeUp["frame"].get<int>(), 30) << "half a second";
    EXPECT_EQ(r.values("screen.load", "name"),
              (std::vector<std::string>{"Fixture_TextText", "KW_StartMenu"}));
}

}  // namespace
