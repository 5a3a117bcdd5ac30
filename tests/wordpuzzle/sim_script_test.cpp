// End to end: `zipai sim` plays the fixture scrambled-word screen from scripts, through hit testing, and
// the trace shows the sounds, speech, ad calls and preference writes in the order a player meets them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/zipai_run.h"

namespace {

const std::string kFixtures = std::string(ZIPAI_TEST_DIR) + "/wordpuzzle/fixtures";

using zipai::testing::quote;
using SimRun = zipai::testing::ZipaiRun;

// The player-noticeable effects this test follows, one short line each, in trace order.
std::vector<std::string> effects(const SimRun& run) {
    std::vector<std::string> out;
    for (const auto& e : run.trace) {
        std::string event = e["event"];
        if (event == "sound")
            out.push_back("sound " + e["clip"].get<std::string>());
        else if (event == "speech.queue")
            out.push_back("speak " + e["text"].get<std::string>());
        else if (event == "speech.stop")
            out.push_back("speech stop");
        else if (event.rfind("ad.interstitial.", 0) == 0)
            out.push_back(event.substr(3));
        else if (event == "prefs.write")
            out.push_back("prefs " + e["key"].get<std::string>() + " " + e["value"].dump());
        else if (event == "screen.load")
            out.push_back("load " + e["name"].get<std::string>());
    }
    return out;
}

SimRun sim(const std::string& script) {
    return zipai::testing::runZipai("sim --screen Fixture_Words --seed 7 --content " +
                                        quote(kFixtures + "/content") + " --script " +
                                        quote(kFixtures + "/" + script),
                                    "words_" + script);
}

}  // namespace

TEST(WordPuzzleSim, AWonGamePlaysItsSoundsSpeechAdAndHighScoreInOrder) {
    SimRun r = sim("victory.sim");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> expected = {
        "load Fixture_Words",
        "interstitial.create",
        "interstitial.load",
        // level 1: select, then the swap sounds both the swap and the select
        "sound select",
        "sound swap",
        "sound select",
        "speak 甲乙",
        "sound correct",
        // the voice button speaks again; the next-question button stops speech
        "speech stop",
        "speak 甲乙",
        "speech stop",
        // level 2, after the hint and the pause
        "sound select",
        "sound swap",
        "sound select",
        "speak 丙丁戊",
        "sound correct",
        "speech stop",
        // victory: the loaded interstitial first, then the new high score, then the sound
        "interstitial.show",
        "prefs Fixture_WordsHighScore 200.0",
        "sound victory",
    };
    EXPECT_EQ(effects(r), expected);
}

TEST(WordPuzzleSim, ALostGameStoresTheHigherScoreAndRestartsOnConfirm) {
    SimRun r = sim("game_over.sim");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> expected = {
        "load Fixture_Words",
        "interstitial.create",
        "interstitial.load",
        "sound select",
        "sound swap",
        "sound select",
        "speak 甲乙",
        "sound correct",
        "speech stop",
        "sound timeup",
        // not loaded at the end: asked to load again, and nothing is shown
        "interstitial.load",
        "prefs Fixture_WordsHighScore 100.0",
        "sound gameover",
        "load Fixture_Words",
        "interstitial.create",
        "interstitial.load",
    };
    EXPECT_EQ(effects(r), expected);
}

// The game queues the answer as written; the trace says which reading of the content's pronunciation
// table the voice was given for it.
TEST(WordPuzzleSim, TheSpokenAnswerCarriesItsReadingFromThePronunciationTable) {
    SimRun r = sim("victory.sim");
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::string> spoken;
    for (const auto& e : r.trace)
        if (e["event"] == "speech.queue")
            spoken.push_back(e["text"].get<std::string>() + " " + e.value("reading", std::string("(none)")));
    ASSERT_FALSE(spoken.empty());
    EXPECT_EQ(spoken.front(), "甲乙 jia3 yi3");
    EXPECT_NE(std::find(spoken.begin(), spoken.end(), "丙丁戊 bing3 ding1 wu4"), spoken.end());
}
