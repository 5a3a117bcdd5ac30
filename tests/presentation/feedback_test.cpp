/*
 * Checks the feedback watchers at two levels. The first test gives comparePlay pairs of readings
 * and checks the changes it reports. The others play word and matching screens on the headless
 * host, change the game through its controller, clicks or registry writes, step the host, and read
 * the labels held by FeedbackNodes. The nodes are built before play begins, so the watchers are
 * there for the first change.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "feedback_nodes.h"
#include "matching/matching_screen.h"
#include "presentation/first_round_note.h"
#include "presentation/play_reading.h"
#include "support/no_content.h"
#include "wordpuzzle/word_screen.h"

namespace {

using zipai::SceneNode;
using zipai::presentation::comparePlay;
using zipai::presentation::PlayChanges;
using zipai::presentation::PlayReading;

// The clock falls both by running and by penalties, so comparePlay is told how far it can have
// run. A fall within that allowance is no loss; a larger one is reported in whole seconds. From 30
// to 27 - 1/60 with an allowance of 1/60, the loss is 3.
TEST(PlayChanges, TellPenaltiesAndBonusesFromTheClockRunningDown) {
    constexpr float frame = 1.0f / 60.0f;
    struct Case {
        const char* what;
        PlayReading before, now;
        float clockRun;  // the most the clock ran between the readings
        float scoreGained;
        int secondsLost, secondsGained;
        bool levelRose, timeUp;
    };
    // Each reading gives the score, seconds left, level and whether the game is over. The frozen
    // hint is the case where the clock did not use its allowance: the fall from 30 to 15 must
    // still give 15, not 14. The last four cases separate the ways of being over: time-up needs
    // the game to end between the readings with the clock run out, so a victory at 12 s and a game
    // that was over before both report false.
    const Case cases[] = {
        {"the clock running", {0, 30, 1, false}, {0, 30 - frame, 1, false}, frame, 0, 0, 0, false, false},
        {"a slow frame runs it further",
         {0, 30, 1, false},
         {0, 29.7f, 1, false},
         1.0f / 3.0f,
         0,
         0,
         0,
         false,
         false},
        {"a wrong pair in a running frame",
         {0, 30, 1, false},
         {0, 27 - frame, 1, false},
         frame,
         0,
         3,
         0,
         false,
         false},
        {"a hint bought while frozen", {0, 30, 1, false}, {0, 15, 1, false}, frame, 0, 15, 0, false, false},
        {"a level's time bonus", {0, 30, 1, false}, {0, 35, 1, false}, frame, 0, 0, 5, false, false},
        {"a right answer", {200, 30, 1, false}, {300, 30, 1, false}, frame, 100, 0, 0, false, false},
        {"a fractional score", {0, 30, 1, false}, {12.5f, 30, 1, false}, frame, 12.5f, 0, 0, false, false},
        {"the next level", {0, 30, 1, false}, {0, 30, 2, false}, frame, 0, 0, 0, true, false},
        {"the time running out", {0, 0.01f, 1, false}, {0, -0.006f, 1, true}, frame, 0, 0, 0, false, true},
        {"a penalty ending the game", {0, 2, 1, false}, {0, -1, 1, true}, frame, 0, 3, 0, false, true},
        {"a victory with time left", {0, 12, 3, false}, {0, 12, 3, true}, frame, 0, 0, 0, false, false},
        {"a game already over", {0, -1, 1, true}, {0, -1, 1, true}, frame, 0, 0, 0, false, false},
    };
    for (const Case& c : cases) {
        const PlayChanges got = comparePlay(c.before, c.now, c.clockRun);
        // Scores can be fractional, as in the 12.5 case, so this is compared as a float while the
        // seconds are whole numbers.
        EXPECT_FLOAT_EQ(got.scoreGained, c.scoreGained) << c.what;
        EXPECT_EQ(got.secondsLost, c.secondsLost) << c.what;
        EXPECT_EQ(got.secondsGained, c.secondsGained) << c.what;
        EXPECT_EQ(got.levelRose, c.levelRose) << c.what;
        EXPECT_EQ(got.timeUp, c.timeUp) << c.what;
    }
}

TEST(RightAnswer, TheTilesCelebrateThePointsFlyToTheScoreAndAPraiseComesUp) {
    WordScreen s({.bank = wordsOf({"甲乙丙"}), .letterClips = true});
    zipai::registerPresentationComponents(s.registry);
    FeedbackNodes f(s.h().engine(), s.grid);
    s.c->bonusPerLevel = 250;  // the label says what the answer really gave
    s.untilPlayable();
    // Drops the events from setting up, so the count below covers only the solving.
    s.h().trace().clear();
    s.solve();
    // The real-time checks below mean something only if the answer has paused play.
    ASSERT_TRUE(s.c->isPaused);

    int correct = 0;
    for (const auto& e : s.h().trace().eventsNamed("anim"))
        if (e["clip"] == "LetterCorrect") ++correct;
    EXPECT_EQ(correct, 3) << "every tile bounces once";
    EXPECT_EQ(FeedbackNodes::textOf(f.pointsLabel), "+250");
    EXPECT_EQ(FeedbackNodes::textOf(f.praiseLabel), "答對了！");
    EXPECT_TRUE(f.praiseLabel.shown());

    // Play is frozen now; the flight goes on and lands on the score, then the label goes.
    const zipai::Vec3 grid = s.grid.position(), score = f.scoreAnchor.position();
    const zipai::Vec3 at = f.pointsLabel.position();
    EXPECT_TRUE(f.pointsLabel.shown());
    // Smaller y is higher on the screen: the score anchor is at y 100, so a rising label has
    // already dropped below the grid's y value.
    EXPECT_LT(at.y, grid.y) << "on its way up";
    // With the time scale at 0, a flight on game time would never end; landing within this wait
    // shows that it runs on real time.
    s.h().stepSeconds(0.4);
    EXPECT_EQ(s.h().engine().clock().timeScale(), 0.0f);
    EXPECT_FALSE(f.pointsLabel.shown()) << "landed and gone while play stayed frozen";
    // The hidden label keeps its last position, so the landing point can still be read.
    EXPECT_LE(std::abs(f.pointsLabel.position().x - score.x), 0.01f);
    EXPECT_LE(std::abs(f.pointsLabel.position().y - score.y), 0.01f);
    s.h().stepSeconds(1.0);
    EXPECT_FALSE(f.praiseLabel.shown()) << "the praise fades on real time too";
}

TEST(RightAnswer, PraiseLinesComeInTurn) {
    // Four words for three praise lines, so the last answer shows the return to the first line.
    WordScreen s({.bank = wordsOf({"甲乙", "丙丁", "戊己", "庚辛"}), .randomize = false});
    zipai::registerPresentationComponents(s.registry);
    FeedbackNodes f(s.h().engine(), s.grid);
    s.untilPlayable();
    std::vector<std::string> said;
    for (int i = 0; i < 4; ++i) {
        s.solve();
        ASSERT_TRUE(s.c->isPaused) << i;
        // Read before moving on, because the next answer replaces the text.
        said.push_back(FeedbackNodes::textOf(f.praiseLabel));
        s.c->NextQuestion();
        s.untilPlayable();
    }
    EXPECT_EQ(said, (std::vector<std::string>{"答對了！", "太棒了！", "好厲害！", "答對了！"}));
}

TEST(TimeLost, ABoughtHintShowsItsFifteenSecondsLeavingTheClock) {
    WordScreen s({.bank = wordsOf({"甲乙丙"})});
    zipai::registerPresentationComponents(s.registry);
    FeedbackNodes f(s.h().engine(), s.grid);
    s.untilPlayable();
    // Lets the clock run for a while first, so a watcher that took ordinary running for a penalty
    // would show its label here.
    s.h().step(30);
    EXPECT_FALSE(f.timeLostLabel.shown()) << "the clock running down is no loss";
    s.c->ShowHint();
    // The watcher compares readings as frames pass, so the hint's cost appears only after a step.
    s.h().step();
    EXPECT_TRUE(f.timeLostLabel.shown());
    EXPECT_EQ(FeedbackNodes::textOf(f.timeLostLabel), "−15秒");
    // On the frame that shows it, the label is still exactly at the start of its flight.
    EXPECT_EQ(f.timeLostLabel.position(), f.clockAnchor.position());
    // Longer than the 0.9 s flight, so the label has reached the drop anchor and gone.
    s.h().stepSeconds(1.0);
    EXPECT_FALSE(f.timeLostLabel.shown());
    EXPECT_EQ(f.timeLostLabel.position(), f.dropAnchor.position());
}

// What `zipai sim set` does: a write through the registry, which the controller does not count itself.
void writeField(zipai::Component& c, const char* field, nlohmann::json value) {
    const zipai::testing::NoContent none;
    // A failed ASSERT returns only from this helper, and the calling test goes on.
    ASSERT_EQ(c.type().field(field)->set(c, value, none), "");
}

// The watchers must work from the controller's values and not from its own calls, since a registry
// write passes those by.
TEST(Watchers, SeeTheClockAndTheScoreWrittenThroughTheRegistry) {
    WordScreen s({.bank = wordsOf({"甲乙丙"})});
    zipai::registerPresentationComponents(s.registry);
    FeedbackNodes f(s.h().engine(), s.grid);
    s.untilPlayable();
    s.h().step(30);
    EXPECT_FALSE(f.timeLostLabel.shown());
    // Seven seconds is far more than one step can run the clock, so it counts as a loss.
    writeField(*s.c, "timeLeft", s.c->timeLeft - 7.0f);
    s.h().step();
    EXPECT_TRUE(f.timeLostLabel.shown());
    EXPECT_EQ(FeedbackNodes::textOf(f.timeLostLabel), "−7秒");
    // A fall of the clock must not set off the score's watcher; the score is changed separately
    // below.
    EXPECT_FALSE(f.pointsLabel.shown());
    writeField(*s.c, "score", s.c->score + 40.0f);
    s.h().step();
    EXPECT_TRUE(f.pointsLabel.shown());
    EXPECT_EQ(FeedbackNodes::textOf(f.pointsLabel), "+40");
}

TEST(LevelBanner, AScrambledWordLevelUpShowsTheNewLevelItsBonusAndPlaysTheSound) {
    // One word per level makes each answer but the last a level-up with play still to come.
    WordScreen s({.bank = wordsOf({"甲乙", "丙丁戊", "己庚辛壬"}), .wordsPerLevel = 1});
    zipai::registerPresentationComponents(s.registry);
    FeedbackNodes f(s.h().engine(), s.grid);
    // FeedbackNodes leaves the banner without a sound; this name tells it from the controller's
    // own sounds.
    f.levelBanner().sound = zipai::makeSoundClip("banner-levelup");
    s.untilPlayable();
    for (int level = 2; level <= 3; ++level) {
        s.solve();
        // Cleared after solving, so the exact match below sees only the sounds of the level
        // change.
        s.h().trace().clear();
        s.c->NextQuestion();
        s.untilPlayable();
        ASSERT_EQ(s.c->currentLevel, level);
        EXPECT_TRUE(f.levelLabel.shown()) << level;
        // 5 s for completing level 1, 10 s for level 2: the clock's own gain.
        EXPECT_EQ(FeedbackNodes::textOf(f.levelLabel),
                  "回合 " + std::to_string(level) + "　+" + std::to_string(5 * (level - 1)) + "秒");
        EXPECT_EQ(s.events("sound"), (std::vector<std::string>{"banner-levelup"})) << level;
    }
    s.h().stepSeconds(2.0);
    EXPECT_FALSE(f.levelLabel.shown());
}

TEST(LevelBanner, ALevelUpThatEndsInVictoryShowsNoBanner) {
    // The only word is also the whole level, so moving on from it ends the game instead of opening
    // level 2.
    WordScreen s({.bank = wordsOf({"甲乙"}), .wordsPerLevel = 1});
    zipai::registerPresentationComponents(s.registry);
    FeedbackNodes f(s.h().engine(), s.grid);
    s.untilPlayable();
    s.solve();
    s.c->NextQuestion();
    s.h().stepSeconds(1.0);
    ASSERT_TRUE(s.c->isGameOver);
    EXPECT_FALSE(f.levelLabel.shown());
    EXPECT_FALSE(f.timeUpBanner.shown()) << "a victory is no time-up";
    EXPECT_TRUE(s.victoryPanel.active());
}

TEST(TimeUpBanner, ShowsWhenTheClockRunsOutAndStaysUntilThePanel) {
    WordScreen s({.bank = wordsOf({"甲乙丙"})});
    zipai::registerPresentationComponents(s.registry);
    FeedbackNodes f(s.h().engine(), s.grid);
    s.untilPlayable();
    s.c->timeLeft = 0.05f;
    // At 60 frames a second four steps take about 0.067 s, enough to carry the clock past the 0.05
    // s left.
    s.h().step(4);
    ASSERT_TRUE(s.c->isGameOver);
    EXPECT_TRUE(f.timeUpBanner.shown());
    EXPECT_FALSE(s.gameOverPanel.active()) << "the banner comes first, during the game-over wait";
    // Outlasts the game-over wait, after which the panel opens.
    s.h().stepSeconds(2.1);
    EXPECT_TRUE(s.gameOverPanel.active());
    EXPECT_TRUE(f.timeUpBanner.shown()) << "the panel covers it";
}

TEST(MatchingFeedback, AWrongPairCostsThreeSecondsAMatchScoresAndTheNextBoardShowsItsRound) {
    matching_test::MatchingScreen m({.bankSize = 10});
    // Without a tile grid there is no celebration, and points start from the fixed board anchor.
    FeedbackNodes f(m.engine(), {});
    SceneNode rule = m.tree().createNode("Rule");
    // The note is watched from a separate node, so hiding the rule does not switch off its
    // watcher.
    m.tree().createNode("Watcher").add<zipai::presentation::FirstRoundNote>().note = rule;
    m.start();
    m.host->step();
    auto& c = m.controller();
    // Partners sit side by side: 0 goes with 1 and 2 with 3, so 0 and 3 make a wrong pair.
    ASSERT_EQ(c.pairsArray.size(), 8u);
    m.click(c.pairsArray[0]);
    m.click(c.pairsArray[3]);  // the second pair's partner
    EXPECT_EQ(FeedbackNodes::textOf(f.timeLostLabel), "−3秒");
    EXPECT_TRUE(f.timeLostLabel.shown());
    EXPECT_FALSE(f.pointsLabel.shown());
    EXPECT_TRUE(rule.shown()) << "the first round's rule";
    EXPECT_LT(c.timeLeft, c.time + 20.0f) << "and the clock runs under it";

    // A matched pair's points start at the button just picked.
    f.points.get<zipai::presentation::FlyingNumber>()->fromFocus = true;
    // The handle is taken before the clicks, so the position check does not depend on the array
    // after the match.
    SceneNode partner = c.pairsArray[1];
    m.click(c.pairsArray[0]);
    m.click(partner);
    EXPECT_EQ(FeedbackNodes::textOf(f.pointsLabel), "+100");
    EXPECT_EQ(f.pointsLabel.position(), partner.position());

    // From here the trace holds only the clearing of the board and the step to round 2.
    m.host->trace().clear();
    m.clearBoard();
    EXPECT_EQ(FeedbackNodes::textOf(f.pointsLabel), "+100");
    EXPECT_TRUE(f.pointsLabel.shown());
    m.host->stepSeconds(0.6);
    ASSERT_EQ(c.currentLevel, 2);
    EXPECT_TRUE(f.levelLabel.shown());
    // The clock gained nothing, so the banner appends no seconds to its format.
    EXPECT_EQ(FeedbackNodes::textOf(f.levelLabel), "回合 2") << "a matching level-up adds no time";
    EXPECT_FALSE(rule.shown()) << "gone with the first round";
    int levelUps = 0;
    for (const auto& e : m.host->trace().eventsNamed("sound"))
        if (e["clip"] == "levelup") ++levelUps;
    EXPECT_EQ(levelUps, 1) << "the controller's own sound, and nothing from a banner without one";
}

}  // namespace
