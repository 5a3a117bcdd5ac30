// Set-up of a matching screen: banks and providers, the mode, the shuffles, the bindings and the clock.
#include <gtest/gtest.h>

#include "matching_screen.h"

namespace matching_test {
namespace {

TEST(MatchingSetup, PictureBankWinsWhenBothBanksHoldPairs) {
    MatchingScreen s({.mode = Mode::Texts, .bankSize = 5});
    // The options fill the text bank with five pairs and this line fills the picture bank with
    // three, so the six buttons counted below can come from the pictures alone.
    s.controller().pairs = std::make_shared<std::vector<zipai::Sprite>>(pictures(3));
    s.start();
    auto& c = s.controller();
    EXPECT_EQ(c.pairsType, "ImageText");
    ASSERT_EQ(s.board().size(), 6u);
    EXPECT_EQ(pictureName(s.board()[0]), "紅色");
    EXPECT_EQ(c.pairsLeft, 3);
}

// pairsType is not set by the test. The controller works it out at the start from which bank holds
// pairs.
TEST(MatchingSetup, ModeFollowsTheFilledBank) {
    for (Mode mode : {Mode::Pictures, Mode::Texts}) {
        MatchingScreen s({.mode = mode, .bankSize = 2});
        s.start();
        EXPECT_EQ(s.controller().pairsType, mode == Mode::Pictures ? "ImageText" : "TextText")
            << modeName(mode);
    }
}

TEST(MatchingSetup, BothBanksEmptyBuildNothingAndTheTimeUpEndsTheGame) {
    MatchingScreen s({.bankSize = 0});
    s.start();
    auto& c = s.controller();
    EXPECT_EQ(c.pairsType, "");
    EXPECT_TRUE(c.pairsArray.empty());
    EXPECT_EQ(s.first.childCount(), 0);
    EXPECT_TRUE(s.button.active()) << "with nothing to build the template is left alone";
    EXPECT_EQ(s.tree().find("LevelText").get<zipai::TextLabel>()->text(), "") << "no builder ran";
    // The clock starts at 30 s even with no board, so 30.1 s runs past its end. The game is over
    // at once, but the panel follows half a second later, which the further 0.6 s covers.
    s.host->stepSeconds(30.1);
    EXPECT_TRUE(c.isGameOver);
    s.host->stepSeconds(0.6);
    EXPECT_TRUE(s.gameOver.active());
}

TEST(MatchingSetup, ClockStartsTwentySecondsAboveTime) {
    struct Case {
        float time;
        float expected;
    };
    // The twenty seconds are added whatever the size of time, as in 0.5 + 20 = 20.5. There is no
    // minimum and no rounding.
    for (Case k : {Case{10.0f, 30.0f}, Case{45.0f, 65.0f}, Case{0.5f, 20.5f}}) {
        MatchingScreen s;
        s.controller().time = k.time;
        s.host->setFrameDuration(0.0);  // set-up only: the clock must not run yet
        s.start();
        EXPECT_FLOAT_EQ(s.controller().timeLeft, k.expected) << k.time;
    }
}

TEST(MatchingSetup, ProviderReplacesTheControllersBankAndItsListIsTheOneShuffled) {
    for (Mode mode : {Mode::Pictures, Mode::Texts}) {
        MatchingScreen s({.mode = mode, .bankSize = 6, .randomize = true, .viaProvider = true});
        auto& c = s.controller();
        // The provider ran at creation; the controller's own list was replaced, not merged.
        if (mode == Mode::Pictures) {
            auto* provider = s.controllerNode.get<Pairboard::PBDPairsImageText>();
            // This compares the shared pointers and not their contents. Controller and provider
            // hold one list, so a shuffle through the controller is also seen through the
            // provider.
            EXPECT_EQ(c.pairs, provider->pairs);
            // A copy of the contents, because the shuffle works in place and would otherwise
            // change the list it is compared with.
            auto before = *provider->pairs;
            s.start();
            EXPECT_EQ(c.pairs, provider->pairs);
            EXPECT_NE(*provider->pairs, before) << "seed 7 reorders six pictures";
            // A different order alone could also mean lost or doubled entries. The permutation
            // check rules that out.
            EXPECT_TRUE(std::is_permutation(before.begin(), before.end(), provider->pairs->begin()));
        } else {
            auto* provider = s.controllerNode.get<Pairboard::PBDPairsTextText>();
            EXPECT_EQ(c.pairsTextText, provider->pairsTextText);
            auto before = *provider->pairsTextText;
            s.start();
            EXPECT_EQ(c.pairsTextText, provider->pairsTextText);
            EXPECT_NE(*provider->pairsTextText, before);
            EXPECT_TRUE(std::is_permutation(before.begin(), before.end(), provider->pairsTextText->begin()));
        }
    }
}

TEST(MatchingSetup, ProviderReplacesANonEmptyControllerBank) {
    MatchingScreen s({.mode = Mode::Texts, .bankSize = 0});
    // The provider's list is assigned after the component is added. The batch holds back the
    // hand-over until endBatch(), by which time both components are on the node and filled.
    s.tree().beginBatch();
    SceneNode n = s.tree().createNode("Other");
    auto& c = n.add<PBDGameController>();
    c.pairsTextText = std::make_shared<std::vector<PairTextText>>(textPairs(5));
    auto provided = std::make_shared<std::vector<PairTextText>>(std::vector<PairTextText>{{"甲", "乙"}});
    n.add<Pairboard::PBDPairsTextText>().pairsTextText = provided;
    s.tree().endBatch();
    // The pointers are equal, so the five pairs set above are dropped and not joined with the
    // provided one.
    EXPECT_EQ(c.pairsTextText, provided);
}

TEST(MatchingSetup, ProviderWithoutControllerDoesNothing) {
    MatchingScreen s;
    s.tree().beginBatch();
    SceneNode n = s.tree().createNode("Lonely");
    // This node has a provider but no controller. The screen's own controller sits on another node
    // and must keep its ten pairs, so a provider serves its own node and does not search the tree.
    n.add<Pairboard::PBDPairsTextText>().pairsTextText =
        std::make_shared<std::vector<PairTextText>>(textPairs(3));
    s.tree().endBatch();
    s.start();
    EXPECT_EQ(s.controller().pairsTextText->size(), 10u);
}

// The shuffle swaps each position with one drawn from itself to the end: n draws, in increasing order.
template <class List>
List expectedShuffle(List list, zipai::Random random) {
    // The generator comes in by value, so the draws made here leave the engine's generator where
    // it was. The real shuffle then gets the same numbers.
    const int n = static_cast<int>(list.size());
    // With three entries the draws are range(0, 3), range(1, 3) and range(2, 3), the upper end
    // excluded. The last can give just 2 and swaps the entry with itself, but it still counts as a
    // draw.
    for (int i = 0; i < n; ++i)
        std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(random.range(i, n))]);
    return list;
}

TEST(MatchingSetup, ShufflesDrawExactlyOneNumberPerEntry) {
    // Zero and one are the edge cases: an empty list draws nothing, and a single entry still costs
    // one draw. A change in the number of draws would shift whatever is drawn at random
    // afterwards.
    for (int n : {0, 1, 2, 7, 16}) {
        MatchingScreen s({.bankSize = 0});
        auto& c = s.controller();
        auto& random = s.engine().random();

        std::vector<zipai::Sprite> sprites = pictures(n);
        // The expected order has to be worked out before the controller shuffles, while the
        // generator is still in the state the controller will start from.
        auto expectSprites = expectedShuffle(sprites, random);
        int before = random.draws();
        auto& returned = c.ShuffleSpritePairs(sprites);
        EXPECT_EQ(&returned, &sprites) << "the same list comes back";
        EXPECT_EQ(random.draws() - before, n);
        EXPECT_EQ(c.index, n);
        EXPECT_EQ(sprites, expectSprites) << n;

        std::vector<PairTextText> texts = textPairs(n);
        // The generator has moved on by n draws, so the expectation for the texts is taken from
        // its new state.
        auto expectTexts = expectedShuffle(texts, random);
        before = random.draws();
        c.ShuffleTextTextPairs(texts);
        EXPECT_EQ(random.draws() - before, n);
        EXPECT_EQ(texts, expectTexts) << n;
    }
}

TEST(MatchingSetup, OneEntryBankIsUnchangedByTheShuffle) {
    MatchingScreen s({.mode = Mode::Texts, .bankSize = 1, .randomize = true});
    s.start();
    EXPECT_EQ(*s.controller().pairsTextText, textPairs(1));
}

TEST(MatchingSetup, WithoutRandomizeThePairsComeInBankOrderLevelAfterLevel) {
    for (Mode mode : {Mode::Pictures, Mode::Texts}) {
        MatchingScreen s({.mode = mode, .bankSize = 10});
        s.start();
        std::vector<std::string> shown;
        // Two levels use up the bank of ten: four pairs on the first board and six on the second.
        for (int level = 0; level < 2; ++level) {
            // A copy, since clearing the board and waiting brings in the next level's buttons.
            auto slots = s.controller().pairsArray;
            // Stepping by two reads the first button of each pair. The loop ends early at a slot
            // that holds no node.
            for (size_t k = 0; k + 1 < slots.size() && slots[k]; k += 2)
                shown.push_back(mode == Mode::Pictures ? pictureName(slots[k]) : text(slots[k], "Text"));
            s.clearBoard();
            // The level-up waits half a second after the last match, so the next board exists
            // after this step.
            s.host->stepSeconds(0.5);
        }
        std::vector<std::string> expected;
        for (int i = 0; i < 10; ++i)
            expected.push_back(mode == Mode::Pictures ? pictures(10)[static_cast<size_t>(i)].name()
                                                      : textPairs(10)[static_cast<size_t>(i)].firstText);
        EXPECT_EQ(shown, expected) << modeName(mode);
    }
}

TEST(MatchingSetup, BindsTheScreensNodesAndHidesPanelsAndCursor) {
    MatchingScreen s;
    // The panels are shown first, so that finding them hidden afterwards is the work of the
    // set-up.
    s.gameOver.setActive(true);
    s.victory.setActive(true);
    s.pause.setActive(true);
    // Stored before start(), because the set-up reads the high score once into the controller.
    s.engine().prefs().setFloat("KW_GameTextTextHighScore", 1200);
    s.start();
    auto& c = s.controller();
    EXPECT_FALSE(s.gameOver.active());
    EXPECT_FALSE(s.victory.active());
    EXPECT_FALSE(s.pause.active());
    EXPECT_FALSE(s.cursor.active());
    EXPECT_EQ(c.cursor, s.cursor);
    EXPECT_EQ(c.soundSource, s.sound);
    EXPECT_EQ(c.eventSystem, &s.engine().focus());
    // Set-up also changes a setting of the engine itself: multi-touch is off while pairs are being
    // selected.
    EXPECT_FALSE(s.engine().input().multiTouchEnabled());
    EXPECT_FLOAT_EQ(c.highScore, 1200);
    EXPECT_EQ(c.scoreText.get()->text(), "0");
    EXPECT_TRUE(c.timerIcon);
    EXPECT_TRUE(c.timerBar);
    EXPECT_TRUE(c.timerText);
}

TEST(MatchingSetup, InterstitialIsCreatedAndLoadedWithTheContentRating) {
    MatchingScreen s;
    s.start();
    auto created = s.host->trace().eventsNamed("ad.interstitial.create");
    auto loads = s.host->trace().eventsNamed("ad.interstitial.load");
    ASSERT_EQ(created.size(), 1u);
    ASSERT_EQ(loads.size(), 1u);
    // The load must name the interstitial that was just created, and the controller keeps the same
    // number for later use.
    EXPECT_EQ(loads[0]["interstitial"], created[0]["interstitial"]);
    EXPECT_EQ(loads[0]["extras"], (nlohmann::json{{"max_ad_content_rating", "T"}}));
    EXPECT_EQ(s.controller().interstitial, created[0]["interstitial"].get<int>());
}

TEST(MatchingSetup, MissingTimerNodeLeavesTheClockDisplayUnbound) {
    MatchingScreen s({.withTimer = false});
    s.start();
    auto& c = s.controller();
    EXPECT_FALSE(c.timerIcon);
    EXPECT_FALSE(c.timerBar);
    // The clock starts at 30 s, so 31 s takes it below zero. Counting down goes on without the
    // timer node, but the end of the game depends on that node.
    s.host->stepSeconds(31.0);
    EXPECT_LT(c.timeLeft, 0.0f);
    EXPECT_FALSE(c.isGameOver) << "without a timer there is no time-up";
}

}  // namespace
}  // namespace matching_test
