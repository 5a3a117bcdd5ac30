// Boards: clones of the template button in the two groups, their content by mode, the slots, the
// scramble within the groups, the focus and the level label.
#include <gtest/gtest.h>

#include <algorithm>

#include "matching_screen.h"

namespace matching_test {
namespace {

// Every test below runs once with pictures and once with texts, so what it expects must hold for
// both unless it asks for the mode.
class BoardByMode : public ::testing::TestWithParam<Mode> {};

TEST_P(BoardByMode, FirstBoardHoldsPairsCountPairsInTwoSlotsEach) {
    MatchingScreen s({.mode = GetParam(), .bankSize = 10});
    s.start();
    auto& c = s.controller();
    // Four pairs at two slots each; even slots hold first halves and odd slots second halves.
    ASSERT_EQ(c.pairsArray.size(), 8u);
    EXPECT_EQ(c.pairsLeft, 4);
    // The place in the bank where the next board will begin, so after the first board it equals
    // the number of pairs dealt.
    EXPECT_EQ(c.currentPair, 4);
    EXPECT_TRUE(c.firstOfPair);
    EXPECT_FALSE(s.button.active()) << "the template is hidden";
    for (size_t slot = 0; slot < 8; ++slot) {
        SceneNode b = c.pairsArray[slot];
        ASSERT_TRUE(b) << slot;
        EXPECT_EQ(b.name(), "PairButton(Clone)");
        EXPECT_TRUE(b.shown());
        EXPECT_EQ(b.parent(), slot % 2 == 0 ? s.first : s.second) << slot;
        EXPECT_EQ(b.localScale().x, 1.5f) << "the template's scale is copied";
    }
    EXPECT_EQ(s.first.childCount(), 4);
    EXPECT_EQ(s.second.childCount(), 4);
}

TEST_P(BoardByMode, EachCloneIsFilledByItsModeAndGroup) {
    const Mode mode = GetParam();
    // A bank of exactly one board in its given order, so pair k of the bank lies in slots 2k and
    // 2k + 1.
    MatchingScreen s({.mode = mode, .bankSize = 4});
    s.start();
    auto& c = s.controller();
    for (size_t k = 0; k < 4; ++k) {
        SceneNode first = c.pairsArray[2 * k];
        SceneNode second = c.pairsArray[2 * k + 1];
        if (mode == Mode::Pictures) {
            const std::string name = pictures(4)[k].name();
            EXPECT_EQ(pictureName(first), name);
            EXPECT_TRUE(pictureShown(first));
            EXPECT_TRUE(first.get<zipai::ImageView>()->enabled) << "its own image is switched on";
            EXPECT_FALSE(textShown(first, "Text"));
            EXPECT_EQ(text(first, "Text"), "模板字") << "the template's text stays, undrawn";
            // The two picture-mode clones carry different markers in Text2, unlike the text mode,
            // where both carry the same key.
            EXPECT_EQ(text(first, "Text2"), "Text1");
            EXPECT_FALSE(pictureShown(second));
            // The second clone keeps the template's picture but does not show it, the mirror of
            // the first clone's undrawn text.
            EXPECT_EQ(pictureName(second), "模板圖");
            EXPECT_TRUE(textShown(second, "Text"));
            EXPECT_EQ(text(second, "Text"), name) << "the picture's name, exactly";
            EXPECT_EQ(text(second, "Text2"), "Text2");
        } else {
            const PairTextText pair = textPairs(4)[k];
            for (SceneNode b : {first, second}) {
                EXPECT_FALSE(pictureShown(b));
                EXPECT_TRUE(textShown(b, "Text"));
                EXPECT_EQ(text(b, "Text2"), pair.secondText) << "both carry the second text as key";
            }
            EXPECT_EQ(text(first, "Text"), pair.firstText);
            EXPECT_EQ(text(second, "Text"), pair.secondText);
        }
    }
}

TEST_P(BoardByMode, FocusRestsOnTheLastCloneAndTheLevelLabelReadsLevelOne) {
    MatchingScreen s({.mode = GetParam(), .bankSize = 10});
    s.start();
    auto& c = s.controller();
    // Slot 7 is the clone made last. The scramble may have moved it elsewhere in its group, so the
    // focus goes by slot and not by place on the screen.
    EXPECT_EQ(s.engine().focus().focused(), c.pairsArray[7]);
    EXPECT_EQ(s.tree().find("LevelText").get<zipai::TextLabel>()->text(), "Level 1");
}

TEST_P(BoardByMode, ScrambleDrawsAThenBAndMovesWithinTheButtonsOwnGroup) {
    MatchingScreen s({.mode = GetParam(), .bankSize = 10});
    // The bank is not shuffled, so the board's draws are the scramble's alone; replay them on a copy.
    zipai::Random replay = s.engine().random();
    int drawsBefore = s.engine().random().draws();
    s.start();
    auto& c = s.controller();
    const int n = static_cast<int>(c.pairsArray.size());
    // One pass for each k from 7 down to 1 with two draws a pass makes 14 draws for 8 slots. A
    // draw taken anywhere else while the board is built would break the replay.
    EXPECT_EQ(s.engine().random().draws() - drawsBefore, 2 * (n - 1));

    // The order before the scramble: clones stand in their group in the order of their slots,
    // which the scramble does not change.
    std::vector<SceneNode> firstOrder, secondOrder;
    for (int slot = 0; slot < n; ++slot)
        (slot % 2 == 0 ? firstOrder : secondOrder).push_back(c.pairsArray[static_cast<size_t>(slot)]);
    // Does to a list what the scramble does to a button: takes it out and puts it first or last
    // among those of its own group. The other group keeps its order.
    auto move = [&](SceneNode b, bool toFront) {
        auto& order = b.parent() == s.first ? firstOrder : secondOrder;
        order.erase(std::find(order.begin(), order.end(), b));
        if (toFront)
            order.insert(order.begin(), b);
        else
            order.push_back(b);
    };
    // Must follow the builder draw for draw: k counts down, and in each pass the first draw moves
    // a button to the front and the second moves one to the back. Any other order would use the
    // same numbers for different moves.
    for (int k = n - 1; k >= 1; --k) {
        move(c.pairsArray[static_cast<size_t>(replay.range(0, k))], true);
        move(c.pairsArray[static_cast<size_t>(replay.range(0, k))], false);
    }
    EXPECT_EQ(s.first.children(), firstOrder);
    EXPECT_EQ(s.second.children(), secondOrder);
}

TEST_P(BoardByMode, BoardSizesGrowFourSixEightEight) {
    MatchingScreen s({.mode = GetParam(), .bankSize = 16, .randomize = true});
    s.start();
    std::vector<int> sizes, slots, levels;
    std::vector<std::string> labels;
    auto& c = s.controller();
    // Enough time that the loop ends because the bank runs out and not because the clock does.
    c.timeLeft = 1000;
    while (!c.isGameOver) {
        // Noted before the board is cleared, since pairsLeft falls with every match.
        sizes.push_back(c.pairsLeft);
        slots.push_back(static_cast<int>(c.pairsArray.size()));
        levels.push_back(c.currentLevel);
        labels.push_back(s.tree().find("LevelText").get<zipai::TextLabel>()->text());
        s.clearBoard();
        // The next board comes after a delay, so time has to pass before the loop looks again.
        s.host->stepSeconds(0.5);
    }
    // The bank of 16 gives 4, then 6, and has 6 left for a board that asks for 8.
    EXPECT_EQ(sizes, (std::vector<int>{4, 6, 6}));
    // The slots follow the size asked for, so the third board has 16 slots with 12 of them filled.
    EXPECT_EQ(slots, (std::vector<int>{8, 12, 16})) << "the third board asks for 8 and gets the 6 left";
    EXPECT_EQ(levels, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(labels, (std::vector<std::string>{"Level 1", "Level 2", "Level 3"}));
}

TEST_P(BoardByMode, ShortBankLeavesTheRemainingSlotsEmpty) {
    MatchingScreen s({.mode = GetParam(), .bankSize = 7});
    s.start();
    s.clearBoard();
    s.host->stepSeconds(0.5);
    auto& c = s.controller();
    // The second board asks for 6 pairs, which makes 12 slots, but the bank of 7 has 3 left after
    // the first 4.
    ASSERT_EQ(c.pairsArray.size(), 12u);
    EXPECT_EQ(c.pairsLeft, 3);
    EXPECT_EQ(c.currentPair, 7);
    // Three missing pairs leave 6 slots holding an empty node. Code that walks pairsArray has to
    // check each slot before using it.
    EXPECT_EQ(std::count(c.pairsArray.begin(), c.pairsArray.end(), SceneNode{}), 6);
    // The empty slots all lie at the end: three pairs fill slots 0 to 5.
    EXPECT_TRUE(c.pairsArray[5] && !c.pairsArray[6]);
    // The earlier board's buttons are hidden, not destroyed; they still share the groups.
    EXPECT_EQ(s.first.childCount(), 7);
    // Four hidden buttons from the first board and three new ones make the 7 children, of which 3
    // are active.
    auto children = s.first.children();
    EXPECT_EQ(std::count_if(children.begin(), children.end(), [](SceneNode b) { return b.active(); }), 3);
}

TEST_P(BoardByMode, WithoutGroupsClonesStayAtTheTopLevelWhereTheyWereCloned) {
    MatchingScreen s({.mode = GetParam(), .bankSize = 2, .withGroups = false});
    s.start();
    auto& c = s.controller();
    // The bank holds 2 pairs, so 4 of the 8 slots are filled, with or without groups.
    ASSERT_EQ(c.pairsArray.size(), 8u);
    EXPECT_EQ(c.pairsLeft, 2);
    for (SceneNode b : s.board()) {
        EXPECT_FALSE(b.parent());
        EXPECT_TRUE(b.shown());
        EXPECT_EQ(b.position().y, 1150.0f);
    }
}

TEST_P(BoardByMode, ZeroPairBoardsAreRaisedToOnePair) {
    // With pairsMaximum 0 the level-up asks for boards of 0 pairs; pairsCount 0 or below asks at once.
    struct Case {
        int count, increase, maximum;
    };
    for (Case k : {Case{0, 2, 8}, Case{-3, 2, 8}, Case{4, 2, 0}}) {
        MatchingScreen s({.mode = GetParam(), .bankSize = 6});
        auto& c = s.controller();
        // Set before start, which builds the first board from these values.
        c.pairsCount = k.count;
        c.pairsIncrease = k.increase;
        c.pairsMaximum = k.maximum;
        c.timeLeft = 1000;
        s.start();
        std::vector<int> sizes;
        for (int level = 0; level < 2; ++level) {
            sizes.push_back(c.pairsLeft);
            // pairsCount is raised itself, not just the number dealt, so the slots agree with it
            // even when the count asked for was 0 or less.
            EXPECT_EQ(c.pairsArray.size(), 2u * static_cast<size_t>(c.pairsCount));
            s.clearBoard();
            s.host->stepSeconds(0.5);
        }
        EXPECT_GE(c.pairsCount, 1);
        // 0 and -3 become 1, while 4 is kept even with a maximum of 0: the maximum plays no part
        // in the first board.
        EXPECT_EQ(sizes[0], k.count >= 1 ? k.count : 1) << k.count << " " << k.maximum;
        // With a maximum of 0 the second board drops to 0 and is raised to 1. Otherwise the raised
        // 1 grows by 2 to 3, which fits into the 5 pairs left.
        EXPECT_EQ(sizes[1], k.maximum == 0 ? 1 : std::min(6 - sizes[0], std::max(1, sizes[0] + 2)));
        // At most 5 of the 6 pairs have been dealt after two boards, so there is still one to
        // play.
        EXPECT_FALSE(c.isGameOver);
    }
}

TEST_P(BoardByMode, OnePairBoardMovesItsFirstButtonFirstThenLast) {
    MatchingScreen s({.mode = GetParam(), .bankSize = 2});
    auto& c = s.controller();
    // With no increase the second board is also a single pair, the smallest board the scramble can
    // meet.
    c.pairsCount = 1;
    c.pairsIncrease = 0;
    s.start();
    // Taken after the first board is up, so the difference counts the second board's draws alone.
    const int before = s.engine().random().draws();
    SceneNode old = c.pairsArray[0];
    s.clearBoard();
    s.host->stepSeconds(0.5);
    ASSERT_EQ(c.pairsArray.size(), 2u);
    EXPECT_EQ(s.engine().random().draws() - before, 2) << "one pass: k = 1";
    // The hidden button of the first board is still in the group and takes part in the order. The
    // new one, moved to the front and then to the back, ends up behind it.
    EXPECT_EQ(s.first.children(), (std::vector<SceneNode>{old, c.pairsArray[0]}));
}

TEST_P(BoardByMode, NoTemplateButtonChangesOnlyTheLevelLabel) {
    MatchingScreen s({.mode = GetParam(), .bankSize = 4});
    // With no button to clone, the board is skipped but the level is still announced, here with a
    // prefix of its own and a space before the number.
    s.controller().defaultButton = {};
    s.controller().levelNamePrefix = "第";
    s.start();
    EXPECT_TRUE(s.controller().pairsArray.empty());
    // No pairs are dealt although the bank has 4, so nothing is counted that the player could not
    // match.
    EXPECT_EQ(s.controller().pairsLeft, 0);
    EXPECT_EQ(s.tree().find("LevelText").get<zipai::TextLabel>()->text(), "第 1");
}

// The mode's name ends each test's name, so a failure says which of the two modes it came from.
INSTANTIATE_TEST_SUITE_P(BothModes, BoardByMode, ::testing::Values(Mode::Pictures, Mode::Texts),
                         [](const auto& info) { return std::string(modeName(info.param)); });

}  // namespace
}  // namespace matching_test
