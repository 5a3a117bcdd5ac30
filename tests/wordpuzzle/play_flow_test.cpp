/*
 * Drives the screen frame by frame and checks what surrounds the puzzle: the countdown and its
 * bar, the score's count-up, the end of a game with its panel, high score and adverts, pausing,
 * and the focus cursor. Tests that need a certain moment write score or timeLeft straight into the
 * controller, then step on and read labels, panels and the trace. A frame is 1/60 second, and a
 * delay is checked by stopping just before and just after its end.
 */
#include <gtest/gtest.h>

#include "word_screen.h"

using zipai::SceneNode;

TEST(ScrambledClock, RunsOnlyWhileAQuestionIsPlayable) {
    WordScreen s({.bank = wordsOf({"甲乙丙"})});
    // Starts from a stopped clock, so the set-up frame costs no time and exactly 40 seconds are
    // left after it.
    s.c->timeRunning = false;
    s.h().step();  // set-up: the builder sets timeRunning at the end of this frame
    EXPECT_FLOAT_EQ(s.c->timeLeft, 40.0f);
    s.h().step(60);
    EXPECT_NEAR(s.c->timeLeft, 39.0f, 1e-3);
    EXPECT_EQ(s.c->timerText->text(), "39");
    EXPECT_FLOAT_EQ(s.c->timerBar->fillAmount(), 1.0f);  // full while at least `time` is left
    s.c->timeLeft = 5.0f;
    s.h().step();
    // The bar shows the share of 10 seconds that is left. One frame after 5 it is (5 - 0.0167) /
    // 10, about 0.498.
    EXPECT_NEAR(s.c->timerBar->fillAmount(), (5.0f - 1.0f / 60) / 10.0f, 1e-4);
}

TEST(ScrambledClock, TheCountUpClosesAThirdOfTheGapAtSixtyFrames) {
    WordScreen s({.bank = wordsOf({"甲乙丙"})});
    s.untilPlayable();
    s.c->score = 100;
    s.h().step();
    // A third of the gap from 0 to 100 is 33.3, and the label must read the next whole number
    // above it.
    EXPECT_EQ(s.c->scoreText->text(), "34");
}

TEST(ScrambledTimeUp, WritesTheAnswerRaisesOnceAndShowsTheGameOverPanelAfterTwoSeconds) {
    WordScreen s({.bank = wordsOf({"甲乙丙"})});
    // The stored 1000 is below the 1200 set further down, which makes this a new record and causes
    // the one prefs.write expected at the end.
    s.h().prefs().setFloat("KW_GameTestHighScore", 1000);
    s.untilPlayable();
    s.c->score = 1200;
    // Less than one frame of 1/60 s, so the next step ends the game.
    s.c->timeLeft = 0.001f;
    s.h().step();
    EXPECT_TRUE(s.c->isGameOver);
    EXPECT_EQ(s.c->textHintObject->text(), "甲乙丙");
    EXPECT_FALSE(s.c->textHintObject.node().active());
    EXPECT_EQ(s.events("sound"), (std::vector<std::string>{"timeup"}));
    // 1.9 s and then 0.2 s more bracket the delay: the panel is still hidden at 1.9 and shown at
    // 2.1.
    s.h().stepSeconds(1.9);
    EXPECT_FALSE(s.gameOverPanel.active());
    s.h().stepSeconds(0.2);
    EXPECT_TRUE(s.gameOverPanel.active());
    EXPECT_EQ(s.text(s.gameOverPanel, "TextTitle"), "遊戲結束");
    EXPECT_EQ(s.text(s.gameOverPanel, "ScoreTexts/TextScore"), "分數 1200");
    EXPECT_EQ(s.text(s.gameOverPanel, "ScoreTexts/TextHighScore"), "最高得分 1200");
    EXPECT_EQ(s.events("prefs.write"), (std::vector<std::string>{"KW_GameTestHighScore"}));
    EXPECT_EQ(s.events("sound"), (std::vector<std::string>{"timeup", "gameover"}));
    EXPECT_EQ(s.events("ad.interstitial.load").size(), 2u);  // not ready: asked again
    EXPECT_TRUE(s.events("ad.interstitial.show").empty());
}

TEST(ScrambledTimeUp, StoresOnlyAStrictlyHigherScore) {
    struct Case {
        float stored, score;
        const char* high;
        bool written;
    };
    // An equal score is not written. A stored value of -1 means that the key is never set: the
    // high score then reads 0, and a score of 0 does not beat it. 12.5 keeps its fraction on the
    // label.
    for (Case k : {Case{1000, 800, "最高得分 1000", false},
                   {1000, 1000, "最高得分 1000", false},
                   {-1, 0, "最高得分 0", false},
                   {0, 12.5f, "最高得分 12.5", true}}) {
        WordScreen s({.bank = wordsOf({"甲乙丙"})});
        if (k.stored >= 0) s.h().prefs().setFloat("KW_GameTestHighScore", k.stored);
        s.untilPlayable();
        // Leaves only the end sequence in the trace before the writes are counted.
        s.h().trace().clear();
        s.c->score = k.score;
        s.c->timeLeft = 0;
        s.h().stepSeconds(2.1);
        EXPECT_EQ(s.text(s.gameOverPanel, "ScoreTexts/TextHighScore"), k.high);
        EXPECT_EQ(s.events("prefs.write").size(), k.written ? 1u : 0u) << k.score;
    }
}

TEST(ScrambledTimeUp, ALoadedInterstitialIsShownBeforeThePanelIsFilled) {
    WordScreen s({.bank = wordsOf({"甲乙丙"})});
    s.h().services().setInterstitialReady(true);
    s.untilPlayable();
    s.c->timeLeft = 0;
    s.h().stepSeconds(2.1);
    // An advert that is ready is shown, and no second load is asked for. When it was not ready,
    // the test of the game-over panel saw two loads and no show.
    EXPECT_EQ(s.events("ad.interstitial.show").size(), 1u);
    EXPECT_EQ(s.events("ad.interstitial.load").size(), 1u);
}

TEST(ScrambledTimeUp, WithoutAGameOverPanelNothingFollowsTheStop) {
    WordScreen s({.bank = wordsOf({"甲乙丙"}), .endPanels = false});
    s.untilPlayable();
    // This would beat the high score, as none is stored. Without the panel the sequence ends after
    // the time-up, so nothing is written and the second advert request does not come either.
    s.c->score = 500;
    s.c->timeLeft = 0;
    s.h().stepSeconds(3);
    EXPECT_TRUE(s.c->isGameOver);
    EXPECT_TRUE(s.events("prefs.write").empty());
    EXPECT_EQ(s.events("ad.interstitial.load").size(), 1u);
}

TEST(ScrambledEnd, ConfirmAndPauseButtonsRestartOrLeaveFromTheStartOfTheSequence) {
    struct Case {
        std::vector<const char*> buttons;
        const char* loaded;
    };
    // Submit plays again and Cancel leaves for the menu. With both pressed in the same frame the
    // menu wins.
    for (const Case& k : {Case{{"Submit"}, "KW_GameTest"},
                          {{"Cancel"}, "KW_StartMenu"},
                          {{"Submit", "Cancel"}, "KW_StartMenu"}}) {
        WordScreen s({.bank = wordsOf({"甲乙丙"})});
        s.untilPlayable();
        s.c->timeLeft = 0;
        // This frame ends the game; the buttons are pressed only after it, so they act on the end
        // sequence and not on play.
        s.h().step();
        for (const char* b : k.buttons)
            s.h().press(b);
        s.h().step();  // during the two-second delay
        ASSERT_TRUE(s.h().engine().screens().pending());
        EXPECT_EQ(*s.h().engine().screens().pending(), k.loaded);
        EXPECT_FALSE(s.gameOverPanel.active());
    }
}

TEST(ScrambledEnd, AVictoryPanelWithoutTheHighScoreLabelShowsNoScores) {
    WordScreen s({.bank = wordsOf({"甲乙"}), .wordsPerLevel = 1});
    // The scores on the panel depend on this label: without it TextScore stays empty as well and
    // no high score is stored.
    s.victoryPanel.find("ScoreTexts/TextHighScore").remove();
    s.h().step();
    s.untilPlayable();
    s.solve();
    // The only entry is solved and the level's quota is one word, so asking for the next question
    // leads to the victory.
    s.c->NextQuestion();
    s.h().stepSeconds(1.0);
    EXPECT_TRUE(s.victoryPanel.active());
    EXPECT_EQ(s.text(s.victoryPanel, "TextTitle"), "恭喜過關");
    EXPECT_EQ(s.text(s.victoryPanel, "ScoreTexts/TextScore"), "");
    EXPECT_TRUE(s.events("prefs.write").empty());
    EXPECT_EQ(s.events("sound").back(), "victory");
}

TEST(ScrambledPause, ThePauseButtonShowsThePanelAndFreezesTheClock) {
    WordScreen s({.bank = wordsOf({"甲乙丙"})});
    s.untilPlayable();
    SceneNode focused = s.h().engine().focus().focused();
    ASSERT_TRUE(focused);
    s.h().press("Cancel");
    s.h().step();
    EXPECT_TRUE(s.pausePanel.active());
    // Pausing switches off the controller's own node, and its clock stands still with it.
    EXPECT_FALSE(s.controllerNode.active());
    float frozen = s.c->timeLeft;
    // Clears the focus, so that Unpause has to bring back the remembered element and cannot simply
    // find it still focused.
    s.h().engine().focus().clear();
    s.h().step(30);
    EXPECT_FLOAT_EQ(s.c->timeLeft, frozen);
    s.c->Unpause();
    EXPECT_FALSE(s.pausePanel.active());
    EXPECT_EQ(s.h().engine().focus().focused(), focused);
}

TEST(ScrambledPause, ThePauseButtonOnASolvedQuestionRestartsTheClock) {
    WordScreen s({.bank = wordsOf({"甲乙"})});
    s.untilPlayable();
    s.solve();
    ASSERT_TRUE(s.c->isPaused);
    float frozen = s.c->timeLeft;
    s.h().press("Cancel");  // paused without the menu: the button resumes
    s.h().step();
    EXPECT_FALSE(s.c->isPaused);
    s.h().step(60);
    // Sixty frames cost about one second; the bound of 0.9 leaves some room. The question stays
    // solved, with its next button on show, while the clock runs.
    EXPECT_LT(s.c->timeLeft, frozen - 0.9f);
    EXPECT_TRUE(s.question.childNamed("ButtonNext").active());
}

TEST(ScrambledCursor, FollowsTheFocusAndHidesOnPointerInput) {
    WordScreen s({.bank = wordsOf({"甲乙丙"})});
    s.untilPlayable();
    s.h().axis("Horizontal", 1.0f);
    s.h().step();
    EXPECT_TRUE(s.c->cursor.active());
    EXPECT_EQ(s.c->cursor.position(), s.h().engine().focus().focused().position());
    // Lets go of the axis first, so that the mouse movement is the only input of the next frame.
    s.h().axis("Horizontal", 0.0f);
    s.h().mouseMove(1, 0);
    s.h().step();
    EXPECT_FALSE(s.c->cursor.active());
}
