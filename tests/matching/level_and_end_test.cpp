// The matching level-up, victory when the bank is used up, game over at the time-up, and the play flow's
// matching-specific values (count-up factor, clock start, delays).
#include <gtest/gtest.h>

#include "matching_screen.h"

namespace matching_test {
namespace {

std::string panelText(SceneNode panel, const char* path) {
    SceneNode n = panel;
    std::string p = path;
    size_t at = 0;
    while (n && at <= p.size()) {
        size_t slash = p.find('/', at);
        n = n.childNamed(p.substr(at, slash == std::string::npos ? std::string::npos : slash - at));
        // No slash left means the last name has just been taken; going on would compute the next
        // start from npos.
        if (slash == std::string::npos) break;
        at = slash + 1;
    }
    auto* l = n.get<zipai::TextLabel>();
    return l ? l->text() : "<none>";
}

class EndByMode : public ::testing::TestWithParam<Mode> {};

// The boards hold 4 and 6 pairs, which uses up all 10. The second after the last match is made of
// two waits: half a second until the level-up finds the bank empty and ends the game, and half a
// second more until the panel opens.
TEST_P(EndByMode, TenPairsMakeTwoBoardsThenVictoryOneSecondAfterTheLastMatch) {
    MatchingScreen s({.mode = GetParam(), .bankSize = 10, .randomize = true});
    s.host->services().setInterstitialReady(true);
    s.start();
    auto& c = s.controller();
    s.clearBoard();
    s.host->stepSeconds(0.5);
    EXPECT_EQ(c.pairsLeft, 6);
    s.clearBoard();
    EXPECT_EQ(c.currentPair, 10);
    s.host->stepSeconds(0.5);
    EXPECT_TRUE(c.isGameOver) << "the level-up found the bank used up";
    // The level stays at 2, since a level-up that finds no pairs left ends the game instead of
    // raising it.
    EXPECT_EQ(c.currentLevel, 2);
    EXPECT_FALSE(s.victory.active());
    s.host->stepSeconds(0.5);
    ASSERT_TRUE(s.victory.active());
    EXPECT_EQ(panelText(s.victory, "TextTitle"), "恭喜過關");
    EXPECT_EQ(panelText(s.victory, "ScoreTexts/TextScore"), "分數 1000");
    EXPECT_EQ(panelText(s.victory, "ScoreTexts/TextHighScore"), "最高得分 1000");
    auto writes = s.host->trace().eventsNamed("prefs.write");
    // No high score was stored before, so 1000 is a new record and is written exactly once. The
    // key is the screen's name followed by "HighScore".
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0]["key"], "KW_GameTextTextHighScore");
    EXPECT_EQ(writes[0]["value"], 1000.0);
    EXPECT_EQ(s.host->trace().eventsNamed("ad.interstitial.show").size(), 1u);
    EXPECT_EQ(s.eventValues("sound", "clip").back(), "victory");
}

TEST_P(EndByMode, TimeUpStartsGameOverAfterHalfASecond) {
    MatchingScreen s({.mode = GetParam(), .bankSize = 10});
    s.engine().prefs().setFloat("KW_GameTextTextHighScore", 1000);
    s.start();
    auto& c = s.controller();
    c.score = 1200;
    // A frame lasts about 0.0167 seconds, so 0.01 runs out within the single step that follows.
    c.timeLeft = 0.01f;
    s.host->step();
    EXPECT_TRUE(c.isGameOver);
    EXPECT_EQ(s.eventValues("sound", "clip").back(), "timeup");
    // The two steps of 0.45 and 0.05 seconds close in on the half-second delay: the panel is still
    // hidden after the first and open after the second.
    s.host->stepSeconds(0.45);
    EXPECT_FALSE(s.gameOver.active());
    s.host->stepSeconds(0.05);
    ASSERT_TRUE(s.gameOver.active());
    EXPECT_EQ(panelText(s.gameOver, "TextTitle"), "遊戲結束");
    EXPECT_EQ(panelText(s.gameOver, "ScoreTexts/TextScore"), "分數 1200");
    EXPECT_EQ(panelText(s.gameOver, "ScoreTexts/TextHighScore"), "最高得分 1200");
    EXPECT_FLOAT_EQ(s.engine().prefs().getFloat("KW_GameTextTextHighScore", 0), 1200);
    EXPECT_EQ(s.eventValues("sound", "clip").back(), "gameover");
    // The interstitial had not loaded: it is asked for again, not shown.
    EXPECT_TRUE(s.host->trace().eventsNamed("ad.interstitial.show").empty());
    EXPECT_EQ(s.host->trace().eventsNamed("ad.interstitial.load").size(), 2u);
}

// Only 0.1 seconds remain when the 0.5-second wait for the next board begins, so the clock runs
// out in the middle of it. The pending level-up is not cancelled: level 2 with its 6 pairs is
// built, and the game-over panel still follows.
TEST_P(EndByMode, TimeUpDuringTheLevelUpsWaitStillBuildsTheNextBoard) {
    MatchingScreen s({.mode = GetParam(), .bankSize = 10});
    s.start();
    auto& c = s.controller();
    s.clearBoard();
    c.timeLeft = 0.1f;
    s.host->stepSeconds(0.5);
    EXPECT_TRUE(c.isGameOver);
    EXPECT_EQ(c.currentLevel, 2);
    EXPECT_EQ(c.pairsLeft, 6);
    s.host->stepSeconds(0.5);
    EXPECT_TRUE(s.gameOver.active());
}

TEST_P(EndByMode, LevelUpWithoutSoundSourcePlaysNothingAndStillBuilds) {
    MatchingScreen s({.mode = GetParam(), .bankSize = 10, .withSound = false});
    s.start();
    s.clearBoard();
    s.host->stepSeconds(0.5);
    EXPECT_EQ(s.controller().currentLevel, 2);
    EXPECT_TRUE(s.host->trace().eventsNamed("sound").empty());
}

// The generator turns each mode into a readable test name such as EndByMode.…/Pictures instead of
// a bare index.
INSTANTIATE_TEST_SUITE_P(BothModes, EndByMode, ::testing::Values(Mode::Pictures, Mode::Texts),
                         [](const auto& info) { return std::string(modeName(info.param)); });

TEST(MatchingLevelUp, LooksOnlyAtTheBankOnShow) {
    // The picture bank wins over the text-text bank; counting the unseen text pairs would build boards with
    // nothing on them and strand the player until the time runs out.
    MatchingScreen s({.mode = Mode::Pictures, .bankSize = 2});
    auto& c = s.controller();
    // The 20 text pairs would be enough for more boards, but only the 2 pictures count. Clearing
    // them ends the game at level 1, and victory follows after the usual second.
    c.pairsTextText = std::make_shared<std::vector<PairTextText>>(textPairs(20));
    s.start();
    s.clearBoard();
    s.host->stepSeconds(0.5);
    EXPECT_TRUE(c.isGameOver);
    EXPECT_EQ(c.currentLevel, 1);
    s.host->stepSeconds(0.5);
    EXPECT_TRUE(s.victory.active());
}

TEST(MatchingPlayFlow, ScoreCountsUpAtTheMatchingRate) {
    MatchingScreen s({.mode = Mode::Texts, .bankSize = 4});
    s.start();
    auto& c = s.controller();
    // Selecting directly, without click(), lets no frame pass between the match and the first look
    // at the label, so it still reads 0.
    c.SelectObject(c.pairsArray[0]);
    c.SelectObject(c.pairsArray[1]);
    EXPECT_EQ(c.scoreText.get()->text(), "0") << "the label shows the displayed count";
    s.host->step();
    // The gap is 100 after one match, and a sixth of it is 16.7, shown as 17.
    EXPECT_EQ(c.scoreText.get()->text(), "17") << "a sixth of the gap per frame at 60 frames a second";
}

TEST(MatchingPlayFlow, ClockRunsFromTheFirstFrameAndPauseFreezesIt) {
    MatchingScreen s({.mode = Mode::Texts, .bankSize = 4});
    s.start();
    auto& c = s.controller();
    // start() has already run one frame, so the clock stands one sixtieth of a second below 30.
    EXPECT_NEAR(c.timeLeft, 30.0f - 1.0f / 60.0f, 1e-4);
    // The press is handled in the step that follows, and the time is read only after it, so the
    // frozen value already includes whatever that frame took.
    s.host->press("Cancel");
    s.host->step();
    EXPECT_TRUE(c.isPaused);
    EXPECT_TRUE(s.pause.active());
    const float frozen = c.timeLeft;
    s.host->stepSeconds(2.0);
    EXPECT_FLOAT_EQ(c.timeLeft, frozen);
    c.Unpause();
    s.host->stepSeconds(1.0);
    EXPECT_NEAR(c.timeLeft, frozen - 1.0f, 1e-3);
    // Four pairs fill slots 0 to 7, so the focus returns to the last button on the board.
    EXPECT_EQ(s.engine().focus().focused(), c.pairsArray[7]) << "the focus before the pause comes back";
}

}  // namespace
}  // namespace matching_test
