/*
 * Drives tile selection and swapping through SelectLetter and checks the controller's flags, the
 * trace and the order of the tiles. The tests run untilPlayable first, since a touch before play
 * is refused. A first touch stores the tile in letterCurrent, a second touch on it clears that
 * again, and a touch on another tile sets isSwapping and starts a movement that advances with the
 * frames. Both fields are reset only when the movement ends, so frames must run before the final
 * order is read.
 */
#include <gtest/gtest.h>

#include "word_screen.h"

using zipai::SceneNode;

namespace {

// Only for screens built with letterClips; other tiles are given no AnimationPlayer to ask.
std::string playing(SceneNode tile) {
    return tile.get<zipai::AnimationPlayer>()->playing();
}

}  // namespace

TEST(SelectLetter, TouchingTheSameTileTwiceSelectsAndDropsIt) {
    WordScreen s({.bank = wordsOf({"一心一意"}), .letterClips = true});
    s.untilPlayable();
    SceneNode a = s.tiles()[0];
    // Drops what set-up traced, so that the sounds compared below come from the two touches alone.
    s.h().trace().clear();
    s.c->SelectLetter(a);
    EXPECT_EQ(s.c->letterCurrent, a);
    EXPECT_EQ(playing(a), "LetterSelect");
    s.c->SelectLetter(a);
    EXPECT_FALSE(s.c->letterCurrent);
    EXPECT_EQ(playing(a), "LetterIdle");
    EXPECT_EQ(s.events("sound"), (std::vector<std::string>{"select", "select"}));
    EXPECT_FALSE(s.c->isSwapping);
}

TEST(SelectLetter, ATouchOnAnotherTileSwapsAndSoundsSwapThenSelect) {
    WordScreen s({.bank = wordsOf({"一心一意"}), .letterClips = true});
    s.untilPlayable();
    SceneNode a = s.tiles()[0];
    SceneNode b = s.tiles()[2];
    s.h().trace().clear();
    s.c->SelectLetter(a);
    s.c->SelectLetter(b);
    EXPECT_TRUE(s.c->isSwapping);
    EXPECT_EQ(s.c->letterCurrent, a);  // kept until the swap ends
    EXPECT_EQ(playing(a), "LetterIdle");
    EXPECT_EQ(s.events("sound"), (std::vector<std::string>{"select", "swap", "select"}));
}

TEST(SelectLetter, RefusedWhileSwappingAfterTheGameAndBeforePlayWithoutASound) {
    struct Case {
        const char* what;
        void (*arrange)(WordScreen&);
    };
    // Each case changes one flag on a screen that is otherwise playable, so a failure points at
    // that flag. The lambdas capture nothing, which lets them convert to the plain function
    // pointer in Case.
    const Case cases[] = {
        {"swapping", [](WordScreen& s) { s.c->isSwapping = true; }},
        {"game over", [](WordScreen& s) { s.c->isGameOver = true; }},
        {"not playable", [](WordScreen& s) { s.c->timeRunning = false; }},
    };
    for (const Case& k : cases) {
        WordScreen s({.bank = wordsOf({"一心一意"})});
        s.untilPlayable();
        k.arrange(s);
        s.h().trace().clear();
        s.c->SelectLetter(s.tiles()[0]);
        EXPECT_FALSE(s.c->letterCurrent) << k.what;
        EXPECT_TRUE(s.events("sound").empty()) << k.what;
    }
}

TEST(SwapLetters, ExchangesExactlyTheTwoPlacesWhicheverComesFirst) {
    // Each pair is run in both orders, because moving one node among its siblings shifts the
    // places in between. For 0 and 3, the tiles at 1 and 2 must end where they began.
    for (auto [first, second] : {std::pair{0, 3}, {3, 0}, {1, 2}, {2, 1}}) {
        WordScreen s({.bank = wordsOf({"甲乙丙丁戊"}), .randomize = false});
        s.untilPlayable();
        // Holds all children of the grid, the hidden template included, so places here are sibling
        // indexes and not positions in tiles().
        std::vector<SceneNode> before = s.grid.children();
        auto t = s.tiles();
        SceneNode a = t[static_cast<size_t>(first)];
        SceneNode b = t[static_cast<size_t>(second)];
        int ia = a.siblingIndex();
        int ib = b.siblingIndex();
        s.swap(static_cast<size_t>(first), static_cast<size_t>(second));
        std::vector<SceneNode> after = s.grid.children();
        ASSERT_EQ(after.size(), before.size());
        for (size_t i = 0; i < after.size(); ++i) {
            if (static_cast<int>(i) == ia)
                EXPECT_EQ(after[i], b);
            else if (static_cast<int>(i) == ib)
                EXPECT_EQ(after[i], a);
            else
                EXPECT_EQ(after[i], before[i]) << "place " << i << " moved";
        }
        EXPECT_FALSE(s.c->isSwapping);
        EXPECT_FALSE(s.c->letterCurrent);
    }
}

TEST(SwapLetters, TakesTwentyFixedStepsAndEndsOnTheTargets) {
    WordScreen s({.bank = wordsOf({"甲乙丙丁戊"})});
    s.untilPlayable();
    s.h().setFrameDuration(0.02);  // one fixed step a frame
    auto t = s.tiles();
    SceneNode a = t[0], b = t[4];
    zipai::Vec3 pa = a.position(), pb = b.position();
    // Gives the target a z of its own to tell two rules apart: z is taken over whole in the first
    // movement, while x covers a fifth of the distance, for example 20 of 100.
    b.setPosition({pb.x, pb.y, 5.0f});
    s.c->SelectLetter(a);
    s.c->SelectLetter(b);
    s.h().step();  // first movement: z jumps to the target's
    EXPECT_FLOAT_EQ(a.position().z, 5.0f);
    EXPECT_NEAR(a.position().x, pa.x + (pb.x - pa.x) * 0.2f, 1e-3);
    // With the step above this makes 19 movements, and the swap must still be on; the 20th ends
    // it.
    s.h().step(18);
    EXPECT_TRUE(s.c->isSwapping);
    s.h().step();
    EXPECT_FALSE(s.c->isSwapping);
}

TEST(SwapLetters, StandsStillWhilePlayIsFrozen) {
    WordScreen s({.bank = wordsOf({"甲乙丙丁戊"})});
    s.untilPlayable();
    s.c->SelectLetter(s.tiles()[0]);
    s.c->SelectLetter(s.tiles()[1]);
    s.c->Pause(false);
    // Far more frames than a swap needs, as the 30 after Unpause show, so the standstill comes
    // from the pause.
    s.h().step(120);
    EXPECT_TRUE(s.c->isSwapping);
    s.c->Unpause();
    s.h().step(30);
    EXPECT_FALSE(s.c->isSwapping);
}
