/*
 * Plays single questions up to the moment the tiles are judged and checks what follows: score,
 * speech, locked tiles, the pause, the price of the hint and a time-up that falls in between. Each
 * test builds its own WordScreen on a small bank, steps until the tiles are playable, then swaps
 * tiles or calls the controller. Results are read from the controller's fields, the scene and the
 * trace of events. The trace keeps growing, so some tests clear it first to compare only later
 * events.
 */
#include <gtest/gtest.h>

#include "word_screen.h"

using zipai::SceneNode;

TEST(CheckWord, ARightReadingScoresSpeaksLocksAndFreezesPlay) {
    WordScreen s({.bank = {{"Hello Wörld ÀB", {}, {}}}, .letterClips = true});
    s.untilPlayable();
    // Drops the events of the set-up, so the lists below hold only what solving causes.
    s.h().trace().clear();
    s.solve();
    EXPECT_FLOAT_EQ(s.c->score, 100.0f);
    EXPECT_TRUE(s.c->isPaused);
    EXPECT_EQ(s.h().engine().clock().timeScale(), 0.0f);
    EXPECT_EQ(s.events("speech.queue"), (std::vector<std::string>{"hello wörld àb"}));
    EXPECT_FALSE(s.hintButton.active());
    for (SceneNode t : s.tiles())
        EXPECT_FALSE(t.get<zipai::UiButton>()->enabled);
    EXPECT_TRUE(s.question.childNamed("ButtonVoice").active());
    EXPECT_TRUE(s.question.childNamed("ButtonNext").active());
    EXPECT_FALSE(s.question.childNamed("ButtonShare").active());
    EXPECT_EQ(s.events("sound").back(), "correct");
    float frozen = s.c->timeLeft;
    // With the time scale at 0, sixty more frames must take nothing off the clock.
    s.h().step(60);
    EXPECT_FLOAT_EQ(s.c->timeLeft, frozen);
}

TEST(CheckWord, TheFreezeWaitsForTheCorrectClip) {
    WordScreen s({.bank = wordsOf({"甲乙"}), .letterClips = true});
    s.untilPlayable();
    s.swap(0, 1);  // two tiles: one swap solves
    ASSERT_FLOAT_EQ(s.c->score, 100.0f);
    EXPECT_FALSE(s.c->isPaused);
    // The two waits bracket the freeze: play still runs 0.45 s after the swap and is frozen by
    // 0.45 + 0.1 = 0.55 s.
    s.h().stepSeconds(0.45);
    EXPECT_FALSE(s.c->isPaused);
    s.h().stepSeconds(0.1);
    EXPECT_TRUE(s.c->isPaused);
}

TEST(CheckWord, AWrongReadingChangesNothing) {
    WordScreen s({.bank = wordsOf({"甲乙丙丁"})});
    s.untilPlayable();
    s.h().trace().clear();
    // A swap whose reading is still wrong.
    auto texts = s.tileTexts();
    // Keeps tile 0 and tries partners 1, 2 and 3 until the swapped reading differs from the
    // answer. The four characters are all different, so at most one partner can solve the word: if
    // 1 would, 2 is taken, and b stays inside the list.
    size_t a = 0, b = 1;
    for (; b < texts.size(); ++b) {
        auto swapped = texts;
        std::swap(swapped[a], swapped[b]);
        std::string reading;
        for (const auto& t : swapped)
            reading += t;
        if (reading != s.c->currentWord) break;
    }
    s.swap(a, b);
    EXPECT_FLOAT_EQ(s.c->score, 0.0f);
    EXPECT_FALSE(s.c->isPaused);
    EXPECT_TRUE(s.events("speech.queue").empty());
    // Comparing the whole list also proves that no "correct" sound was played.
    EXPECT_EQ(s.events("sound"), (std::vector<std::string>{"select", "swap", "select"}));
    EXPECT_TRUE(s.tiles()[0].get<zipai::UiButton>()->enabled);
}

TEST(CheckWord, TilesOfTheSameCharacterAreInterchangeable) {
    WordScreen s({.bank = wordsOf({"一心一意"})});
    s.untilPlayable();
    // The word holds 一 twice. Whichever copy lands in the first or the third place, the reading is
    // the same, so it must score.
    s.solve();
    EXPECT_FLOAT_EQ(s.c->score, 100.0f);
}

TEST(CheckWord, ASayingIsReadWithoutSpacesAndSpokenWithThem) {
    WordScreen s({.bank = wordsOf({"千里之行 始於 足下"})});
    s.untilPlayable();
    s.solve();
    EXPECT_EQ(s.c->readTiles(), "千里之行始於足下");
    EXPECT_EQ(s.events("speech.queue"), (std::vector<std::string>{"千里之行 始於 足下"}));
}

TEST(CheckWord, WithTheSoundOffNothingIsSpoken) {
    WordScreen s({.bank = wordsOf({"甲乙"})});
    s.soundNode.get<zipai::AudioSource>()->setVolume(0.0f);
    s.untilPlayable();
    s.swap(0, 1);
    s.c->Pronounce();
    EXPECT_FLOAT_EQ(s.c->score, 100.0f);
    EXPECT_TRUE(s.events("speech.queue").empty());
    // Sounds may still be traced while the source is silent; each one must carry volume 0.
    for (const auto& e : s.h().trace().eventsNamed("sound"))
        EXPECT_EQ(e["volume"], 0.0f);
}

TEST(CheckWord, ASwapThatEndsAfterTheTimeUpIsStillJudged) {
    WordScreen s({.bank = wordsOf({"甲乙"})});
    s.untilPlayable();
    // Selects the two tiles by hand, so that the time can be set to 0 while the swap is still
    // under way. The 40 frames then let both the time-up and the swap finish.
    s.c->SelectLetter(s.tiles()[0]);
    s.c->SelectLetter(s.tiles()[1]);
    s.c->timeLeft = 0.0f;
    s.h().step(40);
    EXPECT_TRUE(s.c->isGameOver);
    EXPECT_FLOAT_EQ(s.c->score, 100.0f);
}

TEST(CheckWord, TimeRunningOutDuringTheCorrectClipStillReachesTheEndPanel) {
    WordScreen s({.bank = wordsOf({"甲乙"}), .letterClips = true});
    s.untilPlayable();
    s.c->timeLeft = 0.2f;  // runs out inside the correct clip's wait
    s.swap(0, 1);
    ASSERT_FLOAT_EQ(s.c->score, 100.0f);
    // Long enough for the rest of the clip's wait and the two-second delay before the panel. A
    // pause left over from the right answer would hold the time scale at 0, so both are checked
    // below.
    s.h().stepSeconds(3.0);
    EXPECT_TRUE(s.c->isGameOver);
    EXPECT_FALSE(s.c->isPaused);
    EXPECT_EQ(s.h().engine().clock().timeScale(), 1.0f);
    EXPECT_TRUE(s.gameOverPanel.active());
    EXPECT_FALSE(s.question.childNamed("ButtonNext").active());
    EXPECT_FALSE(s.question.childNamed("ButtonVoice").active());
}

TEST(ShowHint, CostsFifteenSecondsRevealsTheAnswerAndHidesTheButton) {
    WordScreen s({.bank = {{"一寸 光陰", "時間寶貴", {}}}});
    s.untilPlayable();
    s.c->timeLeft = 40.0f;
    s.hintButton.get<zipai::UiButton>()->click();
    // The price is taken on the click itself, with no frame stepped: 40 - 15 = 25.
    EXPECT_FLOAT_EQ(s.c->timeLeft, 25.0f);
    EXPECT_EQ(s.c->textHintObject->text(), "一寸 光陰");
    EXPECT_FALSE(s.hintButton.active());
    EXPECT_FALSE(s.c->textHintObject.node().active());  // showing it is the content's wiring
    s.solve();
    EXPECT_FLOAT_EQ(s.c->score, 100.0f);  // the hint costs time, not points
    s.c->NextQuestion();
    EXPECT_TRUE(s.hintButton.active());
}

TEST(ShowHint, WithTenSecondsLeftTheClockGoesNegativeAndTheGameEnds) {
    WordScreen s({.bank = wordsOf({"甲乙丙"})});
    s.untilPlayable();
    s.c->timeLeft = 10.0f;
    s.c->ShowHint();
    // 10 - 15 = -5, and the next frame finds the time used up. The label shows the negative rest
    // instead of 0, and further frames must not move it.
    s.h().step();
    EXPECT_EQ(s.c->timerText->text(), "-5");
    EXPECT_TRUE(s.c->isGameOver);
    EXPECT_EQ(s.c->textHintObject->text(), "甲乙丙");  // the answer at time-up
    s.h().step(10);
    EXPECT_EQ(s.c->timerText->text(), "-5");
}

TEST(Pronounce, StopsSpeechAndSpeaksTheAnswerAgain) {
    WordScreen s({.bank = wordsOf({"ABC DEF"})});
    s.untilPlayable();
    s.c->Pronounce();
    s.c->Pronounce();
    // Two calls give two stops, yet the queue holds the answer once: speech is stopped before the
    // answer is queued, so repeated calls do not pile up.
    EXPECT_EQ(s.events("speech.stop").size(), 2u);
    EXPECT_EQ(s.h().services().speechQueue(), (std::vector<std::string>{"abc def"}));
}
