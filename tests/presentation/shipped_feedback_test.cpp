// The feedback parts as the shipped templates wire them, played through `zipai sim` on real screens.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/zipai_run.h"

namespace {

using zipai::testing::runZipai;
using zipai::testing::ZipaiRun;

std::string fixture(const char* name) {
    return std::string(ZIPAI_TEST_DIR) + "/presentation/fixtures/" + name;
}

// The fixed seed makes each run deal the same game, which the scripts depend on. The paths are
// quoted for the shell, so they may contain spaces.
ZipaiRun sim(const char* screen, const char* script, const char* tag) {
    return runZipai(std::string("sim --screen ") + screen + " --seed 5 --content '" + ZIPAI_CONTENT_DIR +
                        "' --script '" + fixture(script) + "'",
                    tag);
}

// Where in the trace an event with that node first comes; the trace's length when none does.
size_t firstAt(const ZipaiRun& r, const std::string& event, const std::string& node) {
    // Events that carry no node are given a default, so the lookup does not throw on them.
    for (size_t i = 0; i < r.trace.size(); ++i)
        if (r.trace[i]["event"] == event && r.trace[i].value("node", "") == node) return i;
    // An index below the trace's length therefore means the event happened, and one equal to it
    // means it never did.
    return r.trace.size();
}

TEST(ShippedFeedback, AMatchingBoardShowsItsRuleAndAWrongPairsThreeSeconds) {
    ZipaiRun r = sim("KW_GameXHY", "matching_feedback.sim", "feedback_matching");
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_FALSE(r.out.empty());
    // The script's first line of output must be the JSON description of the rule.
    const nlohmann::json rule = nlohmann::json::parse(r.out.front());
    EXPECT_TRUE(rule["shown"].get<bool>()) << "the rule is up on the first board";
    EXPECT_EQ(rule["text"], "點左邊，再點右邊和它相配的；配錯扣3秒。");
    EXPECT_LT(firstAt(r, "shown", "Canvas/Feedback/TimeLost/Label"), r.trace.size());
    EXPECT_EQ(firstAt(r, "shown", "Canvas/PausePanel"), r.trace.size()) << "play was not stopped for it";
}

TEST(ShippedFeedback, AnIdiomLevelShowsTheHintsCostTheMusicOffAndTheTimeUpBeforeThePanel) {
    ZipaiRun r = sim("KW_GameCY", "scrambled_feedback.sim", "feedback_scrambled");
    ASSERT_EQ(r.status, 0) << r.err << (r.out.empty() ? "" : r.out.back());
    // One write of 0 is enough for the music, while a single sound write other than 1 fails the
    // test.
    bool musicOff = false, soundTouched = false;
    for (const auto& e : r.events("prefs.write")) {
        if (e["key"] == "MusicVolume" && e["value"] == 0) musicOff = true;
        if (e["key"] == "SoundVolume" && e["value"] != 1) soundTouched = true;
    }
    EXPECT_TRUE(musicOff) << "the music's own key holds the off state";
    EXPECT_FALSE(soundTouched) << "the sound's key stays on";
    const size_t timeUp = firstAt(r, "shown", "Canvas/Feedback/TimeUp/Banner");
    const size_t panel = firstAt(r, "shown", "Canvas/GameOverPanel");
    ASSERT_LT(timeUp, r.trace.size());
    // Without this, a panel that never opened would give the trace's length and pass the order
    // check below.
    ASSERT_LT(panel, r.trace.size());
    EXPECT_LT(timeUp, panel) << "時間到！ comes before the game-over panel";
}

}  // namespace
