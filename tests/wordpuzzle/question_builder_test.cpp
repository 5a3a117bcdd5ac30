/*
 * Checks how a bank entry becomes a question and how one question leads to the next. An entry is
 * split into tiles, which are scrambled into the grid beside a hidden template; its hints are set,
 * and the entry is used up. NextQuestion then clears the tiles and goes on within the level, up to
 * the next tile count, or to the victory when no entry is left for it. Tests that rely on a
 * sequence switch randomize off, so that entries are taken in bank order.
 */
#include <gtest/gtest.h>

#include <set>

#include "word_screen.h"

using zipai::SceneNode;

TEST(QuestionBuilder, AFourCharacterWordMakesFourOneCharacterTilesAndKeepsTheCellSize) {
    WordScreen s({.bank = wordsOf({"一心一意"})});
    s.untilPlayable();
    auto texts = s.tileTexts();
    ASSERT_EQ(texts.size(), 4u);
    // The order is scrambled and 一 occurs twice. A multiset ignores the order but still notices a
    // lost copy, which a plain set would not.
    std::multiset<std::string> got(texts.begin(), texts.end());
    EXPECT_EQ(got, (std::multiset<std::string>{"一", "心", "一", "意"}));
    EXPECT_EQ(s.c->currentWord, "一心一意");
    EXPECT_EQ(s.c->completeWord, "一心一意");
    EXPECT_EQ(s.grid.get<zipai::GridLayout>()->cellSize(), (zipai::Vec2{100, 100}));
    for (SceneNode t : s.tiles())
        EXPECT_EQ(t.name(), "Letter(Clone)");
    EXPECT_FALSE(s.letter.active());
    EXPECT_EQ(s.c->wordFoundIndex, 5);  // four tiles and the template
}

TEST(QuestionBuilder, SayingsGetOneTilePerWordAndACellWidthFromTheirLength) {
    struct Case {
        const char* saying;
        size_t tiles;
        const char* currentWord;
        float width;
    };
    // Spaces decide the split: the first saying has eleven characters but only four words, so four
    // tiles. Cells are 60 high here instead of a word's 100, and only the width differs between
    // the two sayings.
    for (Case k : {Case{"千里之行 始於足下 滴水 穿", 4, "千里之行始於足下滴水穿", 82},
                   Case{"一石 二鳥 三思而行", 3, "一石二鳥三思而行", 80}}) {
        WordScreen s({.bank = wordsOf({k.saying})});
        s.untilPlayable();
        EXPECT_EQ(s.tiles().size(), k.tiles) << k.saying;
        EXPECT_EQ(s.c->currentWord, k.currentWord);
        EXPECT_EQ(s.c->completeWord, k.saying);
        EXPECT_EQ(s.grid.get<zipai::GridLayout>()->cellSize(), (zipai::Vec2{k.width, 60})) << k.saying;
    }
}

TEST(QuestionBuilder, TheEntryIsUsedUpInTheProvidersBankToo) {
    WordScreen s({.bank = wordsOf({"一心一意", "三心二意"}), .randomize = false});
    s.untilPlayable();
    // Provider and controller hold the same bank, not a copy each, so an entry used by one is gone
    // for the other.
    EXPECT_EQ(s.provider->wordsWithHints.get(), s.c->wordsWithHints.get());
    // A used entry keeps its place with an empty word, so the entries after it do not move.
    EXPECT_EQ((*s.provider->wordsWithHints)[0].word, "");
    EXPECT_EQ((*s.provider->wordsWithHints)[1].word, "三心二意");
}

TEST(QuestionBuilder, ScrambledTilesNeverReadTheAnswerWhenAnotherOrderExists) {
    // Over many seeds the scramble lands on the answer order now and then, also with the hidden template
    // first; the question must still start unsolved.
    for (std::uint64_t seed = 1; seed <= 300; ++seed) {
        // "一二" has just two orders, so chance alone would give the answer half the time. For "ab a
        // b" two of the six orders read abab (ab, a, b and a, b, ab), so it is the reading that
        // must be compared, not the order of the tiles.
        for (const char* word : {"一二", "一一二", "ab a b"}) {
            WordScreen s({.bank = wordsOf({word}), .seed = seed});
            s.untilPlayable();
            ASSERT_NE(s.c->readTiles(), s.c->currentWord) << word << " seed " << seed;
        }
    }
}

TEST(QuestionBuilder, TextHintIsOfferedThroughTheButtonOrShownAtStart) {
    for (bool atStart : {false, true}) {
        WordScreenOptions o{.bank = {{"一心一意", "專心", {}}}, .showHintAtStart = atStart};
        WordScreen s(o);
        s.untilPlayable();
        SceneNode hint = s.c->textHintObject.node();
        EXPECT_EQ(s.c->textHintObject->text(), "專心");
        EXPECT_EQ(hint.active(), atStart);
        EXPECT_TRUE(s.hintButton.active());  // offered, or left as the content has it
    }
}

TEST(QuestionBuilder, PictureHintIsSetAndAnEntryWithoutHintsHidesBoth) {
    zipai::Sprite picture = zipai::makeSprite("紅色");
    WordScreen s({.bank = {{"紅色的", {}, picture}, {"三心二意", {}, {}}},
                  .randomize = false,
                  .showHintAtStart = true});
    s.h().step(2);
    EXPECT_EQ(s.c->imageHintObject->sprite, picture);
    EXPECT_TRUE(s.c->imageHintObject.node().active());
    // The entry has a picture but no text hint, so the text label stays hidden even though hints
    // are shown at the start.
    EXPECT_FALSE(s.c->textHintObject.node().active());
}

TEST(QuestionBuilder, FocusGoesToTheFirstTileWhenTheTilesAreEnabled) {
    WordScreen s({.bank = wordsOf({"一心一意"})});
    s.untilPlayable();
    // The template is named "Letter" and its copies "Letter(Clone)", so this lookup cannot return
    // the hidden template.
    EXPECT_EQ(s.h().engine().focus().focused(), s.grid.childNamed("Letter(Clone)"));
}

TEST(QuestionBuilder, WithoutClipsTilesAreEnabledAfterAQuarterSecond) {
    WordScreen s({.bank = wordsOf({"一心一意"})});
    s.letter.get<zipai::UiButton>()->enabled = false;  // the copies start disabled, as content may make them
    s.h().step(2);                                     // set-up, then the end-of-frame read
    ASSERT_TRUE(s.c->timeRunning);
    EXPECT_FALSE(s.tiles().front().get<zipai::UiButton>()->enabled);
    // The tiles are still disabled 0.2 s on and enabled at 0.2 + 0.1 = 0.3 s, which brackets the
    // quarter second. The clock is already running during this wait.
    s.h().stepSeconds(0.2);
    EXPECT_FALSE(s.tiles().front().get<zipai::UiButton>()->enabled);
    s.h().stepSeconds(0.1);
    EXPECT_TRUE(s.tiles().front().get<zipai::UiButton>()->enabled);
}

TEST(QuestionBuilder, NextQuestionClearsTheTilesAndBuildsTheNextOfTheLevel) {
    WordScreen s({.bank = wordsOf({"一心一意", "三心二意"}), .randomize = false});
    s.untilPlayable();
    s.solve();
    ASSERT_TRUE(s.c->isPaused);
    s.c->NextQuestion();
    // Checked before any frame is stepped: NextQuestion itself has to lift the pause and restore
    // the time scale that solving had set to 0.
    EXPECT_FALSE(s.c->isPaused);
    EXPECT_EQ(s.h().engine().clock().timeScale(), 1.0f);
    EXPECT_EQ(s.c->wordsCount, 2);
    EXPECT_FALSE(s.question.childNamed("ButtonNext").active());
    EXPECT_TRUE(s.hintButton.active());
    s.untilPlayable();
    EXPECT_EQ(s.tiles().size(), 4u);
    EXPECT_EQ(s.c->currentWord, "三心二意");
    // Four new tiles and the template make five; with the old tiles still there it would be nine.
    EXPECT_EQ(s.grid.childCount(), 5);  // the old tiles are gone
}

TEST(QuestionBuilder, AFullLevelStartsTheLevelUpAndTheNextSize) {
    // Two words fill a level, so both entries of two characters belong to level 1. Level 2 asks
    // for three tiles, which only "五六七" gives.
    WordScreen s({.bank = wordsOf({"一二", "三四", "五六七"}), .randomize = false, .wordsPerLevel = 2});
    s.untilPlayable();
    s.solve();
    s.c->NextQuestion();
    s.untilPlayable();
    s.solve();
    float before = s.c->timeLeft;  // frozen while the answer is shown
    s.c->NextQuestion();           // the level's quota is done
    EXPECT_EQ(s.c->wordsCount, 1);
    EXPECT_FLOAT_EQ(s.c->timeLeft - before, 5.0f);  // the bonus comes at once
    s.untilPlayable();
    EXPECT_EQ(s.c->currentLevel, 2);
    EXPECT_EQ(s.c->lettersCount, 3);
    EXPECT_EQ(s.c->currentWord, "五六七");
}

TEST(QuestionBuilder, ALevelRunsOutEarlyAndTheNextLevelStarts) {
    WordScreen s({.bank = wordsOf({"一二", "五六七"}), .randomize = false});
    s.untilPlayable();
    s.solve();
    // The quota is not reached, but one question of this level has been played, so running out of
    // entries moves on to level 2 instead of ending the game.
    s.c->NextQuestion();  // no second entry of two characters
    s.untilPlayable();
    EXPECT_EQ(s.c->currentLevel, 2);
    EXPECT_EQ(s.c->wordsCount, 1);
    EXPECT_EQ(s.c->currentWord, "五六七");
}

TEST(QuestionBuilder, NoEntryForTheFirstQuestionOfALevelIsAVictory) {
    // Larger entries remain, but the size after "一二" is 3 and none has it.
    WordScreen s({.bank = wordsOf({"一二", "五六七八"}), .randomize = false, .wordsPerLevel = 1});
    s.untilPlayable();
    s.solve();
    // Here the level's quota is done, so a new level begins, and it has no entry even for its
    // first question. That ends the game, although "五六七八" is still unused.
    s.c->NextQuestion();
    s.h().stepSeconds(0.4);
    EXPECT_EQ(s.c->lettersCount, 3);
    EXPECT_FALSE(s.c->timeRunning);
    EXPECT_TRUE(s.c->isGameOver);
    EXPECT_FALSE(s.victoryPanel.active());
    // The game is over by 0.4 s with the panel still hidden; at 0.4 + 0.6 = 1.0 s the panel must
    // be on show.
    s.h().stepSeconds(0.6);
    EXPECT_TRUE(s.victoryPanel.active());
    EXPECT_EQ(s.text(s.victoryPanel, "TextTitle"), "恭喜過關");
}

TEST(QuestionBuilder, AWordAfterASayingIsStillOneTilePerCharacter) {
    // Both entries make two tiles, the saying from its two words and the word from its two
    // characters.
    WordScreen s({.bank = wordsOf({"一石 二鳥", "三心"}), .randomize = false});
    s.untilPlayable();
    EXPECT_EQ(s.tiles().size(), 2u);
    EXPECT_EQ(s.c->currentWord, "一石二鳥");
    s.solve();
    s.c->NextQuestion();
    s.untilPlayable();
    EXPECT_EQ(s.c->currentWord, "三心");
    EXPECT_EQ(s.tiles().size(), 2u);
    std::multiset<std::string> got;
    for (const auto& t : s.tileTexts())
        got.insert(t);
    // Were the split by spaces carried over from the saying, "三心" would come out as a single tile.
    EXPECT_EQ(got, (std::multiset<std::string>{"三", "心"}));
}
