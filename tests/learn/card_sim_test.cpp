// A player solves the first idiom of the shipped idioms row and reads its card, once with touches only and
// once with keys only (`zipai sim` scripts in fixtures/, each failing on a wrong card text).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/zipai_run.h"

namespace {

using zipai::testing::quote;

zipai::testing::ZipaiRun play(const std::string& script) {
    return zipai::testing::runZipai("sim --screen KW_GameCY --seed 7 --content " + quote(ZIPAI_CONTENT_DIR) +
                                        " --script " +
                                        quote(std::string(ZIPAI_TEST_DIR) + "/learn/fixtures/" + script),
                                    "learn_" + script);
}

// The card comes up with the freeze and goes with 下一題: its node shows after play stood still, and
// the time runs again only once it is hidden.
void expectTheCardWithinTheFreeze(const zipai::testing::ZipaiRun& r) {
    long frozenAt = -1, cardUp = -1, cardDown = -1, runsAgain = -1;
    for (const auto& e : r.trace) {
        const std::string event = e["event"];
        const long frame = e["frame"];
        if (event == "timescale" && e["value"] == 0.0 && cardUp < 0 && frame > 10) frozenAt = frame;
        if (event == "timescale" && e["value"] == 1.0 && cardUp >= 0 && runsAgain < 0) runsAgain = frame;
        if (event == "shown" && e["node"] == "Canvas/QuestionObject/LearnCard/Card") cardUp = frame;
        if (event == "hidden" && e["node"] == "Canvas/QuestionObject/LearnCard/Card") cardDown = frame;
    }
    ASSERT_GT(frozenAt, 0);
    EXPECT_GE(cardUp, frozenAt);
    EXPECT_LE(cardUp, frozenAt + 1) << "the card follows the freeze at once";
    EXPECT_GT(cardDown, cardUp);
    EXPECT_EQ(runsAgain, cardDown) << "下一題 closes the card and resumes play in one frame";
}

TEST(CardSim, ATouchOnlyPlayerSolvesAnIdiomReadsItsCardAndHearsIt) {
    auto r = play("card_touch.sim");
    ASSERT_EQ(r.status, 0) << r.err;
    expectTheCardWithinTheFreeze(r);
    auto spoken = r.values("speech.queue", "text");
    ASSERT_EQ(spoken.size(), 2u) << "the answer at the solve, again from the voice button on the card";
    EXPECT_EQ(spoken[1], "雪中送炭");
    auto writes = r.values("prefs.write", "key");
    EXPECT_NE(std::find(writes.begin(), writes.end(), "ShowPinyin"), writes.end());
}

TEST(CardSim, AKeysOnlyPlayerSolvesAnIdiomReadsItsCardAndGoesOn) {
    auto r = play("card_keys.sim");
    ASSERT_EQ(r.status, 0) << r.err;
    expectTheCardWithinTheFreeze(r);
    bool toggleFocused = false;
    for (const auto& e : r.events("focus"))
        toggleFocused = toggleFocused || e["node"] == "Canvas/QuestionObject/LearnCard/Card/ButtonPinyin";
    EXPECT_TRUE(toggleFocused) << "the arrows reach the pinyin toggle";
}

}  // namespace
