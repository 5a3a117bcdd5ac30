/*
 * Checks what the controller has found, hidden, loaded and counted by the end of its set-up. The
 * controller tests build a WordScreen, whose constructor already runs the creation steps, and set
 * any preference or setting they need before the first step() carries out the rest. Results are
 * then read straight from the controller through s.c, or from the trace. The provider tests that
 * build a screen need no step, because the bank is handed over during construction.
 */
#include <gtest/gtest.h>

#include "word_screen.h"

using zipai::SceneNode;

TEST(BankScan, SizesComeFromTheSmallestEntryAndTheLongestCount) {
    struct Case {
        std::vector<const char*> words;
        int lettersCount, longest;
    };
    // Two separate results per bank: the smallest number of letters or words in an entry, and the
    // greatest length in sixteen-bit units with spaces included. In the second bank the first
    // entry counts as three words and the other as five letters, so the minimum is 3, while the
    // length is the larger of 2+1+2+1+2 = 8 and 5. Empty entries do not pull the minimum down to
    // 0; with nothing else in the bank it keeps its starting value of 10000.
    const std::vector<Case> cases = {
        {{"一心一意", "三心二意"}, 4, 4},
        {{"一石 二鳥 三思", "五顏六色的"}, 3, 8},  // three words, eight units with the spaces
        {{"", "三心二"}, 3, 3},
        {{"", ""}, 10000, 0},
        {{"五顏六色的", "一 二 三 四 五 六"}, 5, 11},
    };
    for (const auto& k : cases) {
        WordScreenOptions o;
        for (const char* w : k.words)
            o.bank.push_back({w, {}, {}});
        o.randomize = false;
        WordScreen s(o);
        s.h().step();
        EXPECT_EQ(s.c->lettersCount, k.lettersCount) << k.words[0];
        EXPECT_EQ(s.c->longestWordLength, k.longest) << k.words[0];
    }
}

// The first string is twelve bytes in UTF-8 but 4 units, so a byte count would fail here.
// splitCharacters works in whole characters, which is why the last string has 3 units but only 2
// pieces.
TEST(BankScan, LengthsCountSixteenBitUnits) {
    EXPECT_EQ(Tilemix::text::utf16Length("一心一意"), 4);
    EXPECT_EQ(Tilemix::text::utf16Length("abc"), 3);
    EXPECT_EQ(Tilemix::text::utf16Length("𠀋一"), 3);  // beyond the Basic Multilingual Plane: two units
    EXPECT_EQ(Tilemix::text::splitCharacters("𠀋一").size(), 2u);
}

TEST(ShuffleWords, KeepsEveryEntryAndLeavesAOneEntryBankAsItIs) {
    // The screen only supplies a controller and its random source; ShuffleWords is called directly
    // and no frame is run.
    WordScreen s({.bank = wordsOf({"一"})});
    auto one = std::make_shared<Tilemix::WordBank>(Tilemix::WordBank{{"甲", {}, {}}});
    EXPECT_EQ(s.c->ShuffleWords(one), one);
    EXPECT_EQ((*one)[0].word, "甲");

    auto bank = std::make_shared<Tilemix::WordBank>();
    for (const char* w : {"甲", "乙", "丙", "丁", "戊", "己"})
        bank->push_back({w, {}, {}});
    int before = s.h().engine().random().draws();
    auto same = s.c->ShuffleWords(bank);
    EXPECT_EQ(same.get(), bank.get());
    EXPECT_EQ(s.h().engine().random().draws() - before, 6);  // one draw per position, the last one fixed
    // The new order depends on the seed, so only the contents are compared. A multiset also
    // catches an entry that was lost or written over another.
    std::multiset<std::string> got;
    for (const auto& e : *bank)
        got.insert(e.word);
    EXPECT_EQ(got, (std::multiset<std::string>{"甲", "乙", "丙", "丁", "戊", "己"}));
}

TEST(ShuffleWords, WithoutRandomizeTheQuestionsFollowTheContentOrder) {
    WordScreen s({.bank = wordsOf({"三心二意", "一心一意", "五顏六色"}), .randomize = false});
    s.untilPlayable();
    EXPECT_EQ(s.c->currentWord, "三心二意");
}

TEST(ControllerSetUp, BindsTheNodesHidesWhatStartsHiddenAndStartsTheClockAt40) {
    WordScreen s({.bank = wordsOf({"一心一意"})});
    // Has to be stored before the first step, which reads it. The key is the active screen name,
    // KW_GameTest by default, followed by HighScore.
    s.h().prefs().setFloat("KW_GameTestHighScore", 700);
    s.h().step();
    auto* c = s.c;
    EXPECT_FLOAT_EQ(c->timeLeft, 40.0f - 0.0f);
    EXPECT_FLOAT_EQ(c->highScore, 700.0f);
    EXPECT_TRUE(c->scoreText && c->levelText && c->timerBar && c->timerText && c->timeBonusText);
    EXPECT_EQ(c->scoreText->text(), "0");
    EXPECT_FALSE(c->timeBonusText.node().active());
    EXPECT_FALSE(c->cursor.active());
    EXPECT_FALSE(c->textHintObject.node().active());
    EXPECT_FALSE(c->imageHintObject.node().active());
    EXPECT_EQ(c->buttonHintText->text(), "Hint (-15s)");
    EXPECT_EQ(c->soundSource, s.soundNode);
    EXPECT_EQ(c->eventSystem, &s.h().engine().focus());
    EXPECT_FALSE(s.h().engine().input().multiTouchEnabled());
    // The fixture hides none of these buttons, nor the panels below, so it is the controller that
    // does it.
    for (const char* b : {"ButtonVoice", "ButtonShare", "ButtonNext"})
        EXPECT_FALSE(s.question.childNamed(b).active());
    for (SceneNode p : {s.gameOverPanel, s.victoryPanel, s.pausePanel})
        EXPECT_FALSE(p.active());
}

TEST(ControllerSetUp, MakesAndLoadsTheInterstitialFirstWithTheRatingExtra) {
    WordScreen s({.bank = wordsOf({"一心一意"})});
    // The unit is read when the first step creates the ad, so the setting must be in place by
    // then.
    s.h().engine().setSetting("ads.tilemixInterstitialUnit", "unit/scrambled");
    s.h().step();
    const auto& events = s.h().trace().events();
    // Guards the indexing below. Since positions 0 and 1 are fixed, the test also fails if set-up
    // traces anything ahead of the ad calls.
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[0]["event"], "ad.interstitial.create");
    EXPECT_EQ(events[0]["unit"], "unit/scrambled");
    EXPECT_EQ(events[1]["event"], "ad.interstitial.load");
    EXPECT_EQ(events[1]["extras"], (nlohmann::json{{"max_ad_content_rating", "T"}}));
}

TEST(ControllerSetUp, BothHintNodesGiveTheHintButtonOneCallback) {
    struct Case {
        bool text, image;
        int callbacks;
    };
    // One hint node is enough to give the button its callback, and a second node must not add
    // another. The cost of a click shows the difference: with both nodes it takes 15 off the
    // clock, not 30, and with neither it takes nothing.
    for (Case k : {Case{true, true, 1}, {true, false, 1}, {false, true, 1}, {false, false, 0}}) {
        WordScreen s({.bank = wordsOf({"一心一意"}), .textHint = k.text, .imageHint = k.image});
        s.h().step();
        EXPECT_EQ(s.hintButton.get<zipai::UiButton>()->listenerCount(), k.callbacks);
        float before = s.c->timeLeft;
        s.hintButton.get<zipai::UiButton>()->click();
        EXPECT_FLOAT_EQ(before - s.c->timeLeft, 15.0f * static_cast<float>(k.callbacks));
    }
}

TEST(ControllerSetUp, AnEmptyBankHidesTheGridAndBuildsNothing) {
    for (bool wordList : {false, true}) {
        WordScreen s({.bank = {}, .useWordList = wordList});
        s.h().step(30);
        EXPECT_TRUE(s.tiles().empty());
        EXPECT_FALSE(s.letter.active());
        EXPECT_FALSE(s.c->timeRunning);
        EXPECT_EQ(s.c->lettersCount, 10000);
        EXPECT_EQ(s.h().engine().random().draws(), 0);
    }
}

TEST(ControllerSetUp, WithoutTheGridNoQuestionIsBuilt) {
    WordScreen s({.bank = wordsOf({"一心一意"}), .grid = false});
    s.h().step(30);
    EXPECT_FALSE(s.c->lettersGrid);
    EXPECT_FALSE(s.c->timeRunning);
    EXPECT_EQ(s.c->lettersCount, 10000);  // set-up stopped before the scan
}

TEST(ControllerSetUp, AStartPanelFreezesPlayFromTheCreationStep) {
    WordScreen s({.bank = wordsOf({"一心一意"}), .startPanel = true});
    // No step has run yet, so the pause comes from the creation steps inside the constructor. The
    // fixture leaves startPanel inactive, which means the controller must have shown it.
    EXPECT_TRUE(s.c->isPaused);
    EXPECT_EQ(s.h().engine().clock().timeScale(), 0.0f);
    EXPECT_TRUE(s.startPanel.active());
    s.h().step(60);
    // The first question is laid out behind the panel, but its wait stands still: tiles stay disabled.
    EXPECT_EQ(s.tiles().size(), 4u);
    EXPECT_FLOAT_EQ(s.c->timeLeft, 40.0f);
    s.c->Unpause();
    EXPECT_EQ(s.h().engine().focus().focused(), SceneNode{});  // nothing was focused when it paused
    s.untilPlayable();
    EXPECT_TRUE(s.startPanel.active());  // the panel's own content hides it
    EXPECT_EQ(s.h().engine().focus().focused(), s.grid.childNamed("Letter(Clone)"));
}

TEST(Providers, WordListGivesTheControllerNewEntriesWithoutHints) {
    WordScreen s({.bank = wordsOf({"一心一意", "三心二意"}), .useWordList = true});
    ASSERT_EQ(s.c->wordsWithHints->size(), 2u);
    EXPECT_EQ((*s.c->wordsWithHints)[1].word, "三心二意");
    EXPECT_TRUE((*s.c->wordsWithHints)[1].textHint.empty());
    EXPECT_FALSE((*s.c->wordsWithHints)[1].imageHint);
}

TEST(Providers, WordsWithHintsHandsOverTheSameArrayAndItsSettings) {
    WordScreenOptions o{.bank = wordsOf({"一心一意"}), .showHintAtStart = true};
    WordScreen s(o);
    // Compares pointers, not contents: controller and provider share one array, so a change made
    // through one is seen through the other.
    EXPECT_EQ(s.c->wordsWithHints.get(), s.provider->wordsWithHints.get());
    EXPECT_TRUE(s.c->showHintAtStart);
    // showHintAtStart is on, yet the loss is still 0.5, because nothing has called
    // onContentEdited; that call is what raises it to 1, as the next test shows.
    EXPECT_FLOAT_EQ(s.c->hintBonusLoss, 0.5f);
}

TEST(Providers, ContentEditsMakeAHintShownAtStartCostNothing) {
    Tilemix::TMXWordsWithHints w;
    w.showHintAtStart = true;
    w.onContentEdited();
    EXPECT_FLOAT_EQ(w.hintBonusLoss, 1.0f);
    Tilemix::TMXWordsWithHints other;
    other.onContentEdited();
    EXPECT_FLOAT_EQ(other.hintBonusLoss, 0.5f);
}
