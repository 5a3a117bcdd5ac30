// Selecting pairs by clicks: the first selection, a cancel, a match and a wrong pair, in both modes.
#include <gtest/gtest.h>

#include "matching_screen.h"

namespace matching_test {
namespace {

// A test with this fixture begins on a freshly started first board of four pairs taken from a
// ten-pair bank. Slots 2k and 2k+1 of pairsArray hold the two buttons of pair k, so slot 2 belongs
// with slot 3, while slots 0 and 3 make a wrong pair.
class SelectionByMode : public ::testing::TestWithParam<Mode> {
  protected:
    void SetUp() override {
        s = std::make_unique<MatchingScreen>(ScreenOptions{.mode = GetParam(), .bankSize = 10});
        s->start();
        // Starting the screen records events of its own. Dropping them here lets sounds() and the
        // event checks count from the test's first click.
        s->host->trace().clear();
    }
    PBDGameController& c() { return s->controller(); }
    // The button is looked up anew on each call, so after a level-up the same index gives a button
    // of the new board. A test that needs an old button must keep its node beforehand.
    SceneNode slot(size_t i) { return c().pairsArray[i]; }
    std::vector<std::string> sounds() { return s->eventValues("sound", "clip"); }
    std::unique_ptr<MatchingScreen> s;
};

// firstOfPair is true while the controller waits for the first button of a pair. It turns false
// once a button is held in firstObject, and true again after a cancel, a match or a wrong pair.
TEST_P(SelectionByMode, FirstSelectionMarksTheButtonAndPlaysTheSelectSound) {
    s->click(slot(2));
    EXPECT_FALSE(c().firstOfPair);
    EXPECT_EQ(c().firstObject, slot(2));
    EXPECT_EQ(playingClip(slot(2)), "PairSelect");
    EXPECT_EQ(sounds(), (std::vector<std::string>{"select"}));
}

TEST_P(SelectionByMode, SameButtonTwiceCancelsWithNoScoreTimeOrSoundAndAThirdClickSelectsAgain) {
    s->click(slot(2));
    const float time = c().timeLeft;
    s->click(slot(2));
    EXPECT_TRUE(c().firstOfPair);
    EXPECT_EQ(playingClip(slot(2)), "PairIdle");
    EXPECT_FLOAT_EQ(c().score, 0);
    // A click also runs one frame, so the clock loses 1/60 s although the cancel itself costs
    // nothing. The time was read after the first click, which leaves a single frame in between.
    EXPECT_NEAR(c().timeLeft, time - 1.0f / 60.0f, 1e-4);
    EXPECT_EQ(sounds(), (std::vector<std::string>{"select"}));
    s->click(slot(2));
    EXPECT_FALSE(c().firstOfPair);
    EXPECT_EQ(sounds(), (std::vector<std::string>{"select", "select"}));
}

TEST_P(SelectionByMode, PartnerMatchesInEitherOrderScoresLocksAndSpeaks) {
    // Each order gets its own screen, because a matched pair is locked and could not be matched a
    // second time. With secondFirst set, slot 3 is clicked before slot 2.
    for (bool secondFirst : {false, true}) {
        MatchingScreen m({.mode = GetParam(), .bankSize = 10});
        m.start();
        auto& mc = m.controller();
        SceneNode a = mc.pairsArray[secondFirst ? 3 : 2];
        SceneNode b = mc.pairsArray[secondFirst ? 2 : 3];
        m.click(a);
        m.click(b);
        EXPECT_TRUE(mc.firstOfPair);
        EXPECT_FLOAT_EQ(mc.score, 100);
        EXPECT_EQ(mc.pairsLeft, 3);
        for (SceneNode x : {a, b}) {
            EXPECT_EQ(playingClip(x), "PairCorrect");
            // Locking has two parts, and both are checked on both buttons: the button stops being
            // interactable and its click listeners are gone.
            EXPECT_FALSE(x.get<zipai::UiButton>()->interactable);
            EXPECT_EQ(x.get<zipai::UiButton>()->listenerCount(), 0);
        }
        EXPECT_EQ(m.eventValues("sound", "clip"), (std::vector<std::string>{"select", "correct"}));
        // A text pair says its second text; a picture pair says the picture's name.
        const std::string said =
            GetParam() == Mode::Texts ? textPairs(10)[1].secondText : pictures(10)[1].name();
        // Both orders expect the same words, so what is spoken depends on the pair and not on
        // which button was clicked last. Index 1 is the pair in slots 2 and 3.
        EXPECT_EQ(m.eventValues("speech.queue", "text"), (std::vector<std::string>{said})) << secondFirst;
    }
}

TEST_P(SelectionByMode, MatchedButtonsCannotBeSelectedAgain) {
    s->click(slot(0));
    s->click(slot(1));
    // The match itself played sounds. Without this clear, the empty list expected below could not
    // show that the third click was silent.
    s->host->trace().clear();
    s->click(slot(0));
    EXPECT_TRUE(c().firstOfPair) << "the click went nowhere";
    EXPECT_TRUE(sounds().empty());
}

TEST_P(SelectionByMode, WrongPairCostsThreeSecondsAndKeepsBothSelectable) {
    s->click(slot(0));
    // Read after the first click, so that the difference holds just the 3 s penalty and the one
    // frame of the second click.
    const float before = c().timeLeft;
    s->click(slot(3));
    EXPECT_TRUE(c().firstOfPair);
    EXPECT_NEAR(c().timeLeft, before - 3.0f - 1.0f / 60.0f, 1e-4);
    EXPECT_FLOAT_EQ(c().score, 0);
    EXPECT_EQ(playingClip(slot(0)), "PairWrong");
    EXPECT_EQ(playingClip(slot(3)), "PairWrong");
    EXPECT_EQ(sounds(), (std::vector<std::string>{"select", "wrong"}));
    EXPECT_TRUE(s->eventValues("speech.queue", "text").empty());
    EXPECT_TRUE(slot(0).get<zipai::UiButton>()->interactable);
    EXPECT_TRUE(slot(3).get<zipai::UiButton>()->interactable);
}

// SelectObject is called directly because click would run a frame and take 1/60 s more. The clock
// then moves by penalties alone: 1 - 3 = -2, then -2 - 3 = -5, with no stop at zero.
TEST_P(SelectionByMode, WrongPairMayTakeTheClockBelowZero) {
    c().timeLeft = 1.0f;
    c().SelectObject(slot(0));
    c().SelectObject(slot(3));
    EXPECT_FLOAT_EQ(c().timeLeft, -2.0f);
    c().SelectObject(slot(0));
    c().SelectObject(slot(5));
    EXPECT_FLOAT_EQ(c().timeLeft, -5.0f) << "exactly 3 seconds per attempt";
}

// Volume zero and a missing sound source are different cases. Here the sound requests still appear
// in the trace, carrying volume 0, while the speech is left out altogether.
TEST_P(SelectionByMode, SoundSwitchedOffSpeaksNothingButStillAsksForSounds) {
    s->sound.get<zipai::AudioSource>()->setVolume(0.0f);
    s->click(slot(0));
    s->click(slot(1));
    EXPECT_TRUE(s->eventValues("speech.queue", "text").empty());
    auto played = s->host->trace().eventsNamed("sound");
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[1]["clip"], "correct");
    EXPECT_EQ(played[1]["volume"], 0.0);
}

TEST_P(SelectionByMode, LastPairStartsOneLevelUpHalfASecondLater) {
    // Three of the four pairs go here. The last is clicked separately so that its button can be
    // kept first.
    for (size_t k = 0; k < 6; k += 2) {
        s->click(slot(k));
        s->click(slot(k + 1));
    }
    // The level-up replaces the contents of pairsArray, so slot(6) would then name a new button.
    // This handle still refers to the old one.
    SceneNode last = slot(6);
    s->click(slot(6));
    s->click(slot(7));
    EXPECT_EQ(c().pairsLeft, 0);
    // At 60 frames a second the two waits are 27 and 3 frames, together the 30 frames of the half
    // second. Checking on both sides of the boundary catches a level-up that comes early as well
    // as one that comes late.
    s->host->stepSeconds(0.45);
    EXPECT_TRUE(last.active()) << "the cleared board stays during the wait";
    EXPECT_EQ(c().currentLevel, 1);
    s->host->stepSeconds(0.05);
    EXPECT_FALSE(last.active());
    EXPECT_EQ(c().currentLevel, 2);
    // The first board used four of the ten pairs, and the second takes the remaining six.
    EXPECT_EQ(c().pairsLeft, 6);
    EXPECT_EQ(s->eventValues("sound", "clip").back(), "levelup");
    s->host->stepSeconds(2.0);
    EXPECT_EQ(c().currentLevel, 2) << "exactly one level-up";
}

TEST_P(SelectionByMode, WithoutSoundSourceNothingIsPlayedOrSpoken) {
    s->sound.remove();
    s->host->step();
    s->click(slot(0));
    s->click(slot(1));
    // The score still rises, so matching does not depend on the sound source being there.
    EXPECT_FLOAT_EQ(c().score, 100);
    EXPECT_TRUE(s->host->trace().eventsNamed("sound").empty());
    EXPECT_TRUE(s->host->trace().eventsNamed("speech.queue").empty());
}

// Each TEST_P above runs once per mode, and the mode's name ends the test's name in the results.
INSTANTIATE_TEST_SUITE_P(BothModes, SelectionByMode, ::testing::Values(Mode::Pictures, Mode::Texts),
                         [](const auto& info) { return std::string(modeName(info.param)); });

TEST(MatchingTextText, SameGroupButtonsMatchWhenTheirSecondTextsAreEqual) {
    MatchingScreen s({.mode = Mode::Texts, .bankSize = 0});
    // The bank is put in place before start(), which builds the buttons from it. The first two
    // pairs share their second text, and slots 0 to 3 are their buttons.
    s.controller().pairsTextText = std::make_shared<std::vector<PairTextText>>(
        std::vector<PairTextText>{{"日", "太陽"}, {"曰", "太陽"}, {"月", "月亮"}, {"星", "星星"}});
    s.start();
    auto& c = s.controller();
    auto slot = [&](size_t i) { return c.pairsArray[i]; };
    // Two first-group buttons whose pairs share a second text.
    c.SelectObject(slot(0));
    c.SelectObject(slot(2));
    EXPECT_EQ(c.pairsLeft, 3);
    // Each of the shared buttons matches either partner; different second texts never match across.
    c.SelectObject(slot(1));
    c.SelectObject(slot(5));
    EXPECT_EQ(c.pairsLeft, 3);
    EXPECT_FLOAT_EQ(c.score, 100);
    // Slots 3 and 1 are both second-group buttons left over from the first match. They still match
    // each other, which brings the count from 3 to 2.
    c.SelectObject(slot(3));
    c.SelectObject(slot(1));
    EXPECT_EQ(c.pairsLeft, 2);
}

TEST(MatchingTextText, ComparisonIsExactAndCaseSensitive) {
    MatchingScreen s({.mode = Mode::Texts, .bankSize = 0});
    s.controller().pairsTextText = std::make_shared<std::vector<PairTextText>>(
        std::vector<PairTextText>{{"a", "Sun"}, {"b", "sun"}, {"c", "臺灣"}, {"d", "台灣"}});
    s.start();
    auto& c = s.controller();
    auto slot = [&](size_t i) { return c.pairsArray[i]; };
    c.SelectObject(slot(0));
    c.SelectObject(slot(3));
    c.SelectObject(slot(4));
    c.SelectObject(slot(7));
    EXPECT_EQ(c.pairsLeft, 4);
    // The clock starts at 30 s, start() runs one frame, and the two wrong pairs cost 3 s each. The
    // direct calls add no frames.
    EXPECT_FLOAT_EQ(c.timeLeft, 30.0f - 1.0f / 60.0f - 6.0f);
}

TEST(MatchingPictures, TwoPictureButtonsMatchOnlyThroughTheTemplatesText) {
    struct Case {
        std::string templateText;
        bool match;
    };
    // A picture button is compared by its picture's name against the other button's text. Its own
    // text stays what the template had, so with 橙色 as template text slot 0 matches the picture of
    // slot 2, and with 模板字 it does not.
    for (const Case& k : {Case{"模板字", false}, Case{"橙色", true}}) {
        MatchingScreen s({.mode = Mode::Pictures, .bankSize = 4});
        // The template must be changed before start(), since the buttons are copied from it there.
        s.button.childNamed("Text").get<zipai::TextLabel>()->setText(k.templateText);
        s.start();
        auto& c = s.controller();
        c.SelectObject(c.pairsArray[0]);  // 紅色's picture; its undrawn text is the template's
        c.SelectObject(c.pairsArray[2]);  // 橙色's picture
        EXPECT_EQ(c.pairsLeft, k.match ? 3 : 4) << k.templateText;
    }
}

TEST(MatchingPictures, TwoTextButtonsMatchOnlyThroughTheTemplatesPicture) {
    for (bool named : {false, true}) {
        MatchingScreen s({.mode = Mode::Pictures, .bankSize = 4});
        // This name reaches the text buttons as their hidden picture. Slot 1 then holds a picture
        // named 橙色, which equals the text of slot 3, and the two match.
        if (named) s.button.childNamed("Image").get<zipai::ImageView>()->sprite = zipai::makeSprite("橙色");
        s.start();
        auto& c = s.controller();
        c.SelectObject(c.pairsArray[1]);  // the text 紅色
        c.SelectObject(c.pairsArray[3]);  // the text 橙色, over a hidden picture named like it when `named`
        EXPECT_EQ(c.pairsLeft, named ? 3 : 4);
    }
}

TEST(MatchingPictures, PictureWithoutSpriteHasNoName) {
    MatchingScreen s({.mode = Mode::Pictures, .bankSize = 2});
    s.start();
    auto& c = s.controller();
    // The sprite is taken away after the board is built, so slots 0 and 1 are true partners that
    // no longer match, and both pairs remain.
    c.pairsArray[0].childNamed("Image").get<zipai::ImageView>()->sprite = {};
    c.pairsArray[1].childNamed("Text").get<zipai::TextLabel>()->setText("");
    c.SelectObject(c.pairsArray[0]);
    c.SelectObject(c.pairsArray[1]);
    EXPECT_EQ(c.pairsLeft, 2);
}

TEST(MatchingSelection, ButtonsWithoutAnimationPlayerMatchAsUsual) {
    MatchingScreen s({.mode = Mode::Texts, .bankSize = 4, .withAnimation = false});
    s.start();
    s.click(s.controller().pairsArray[0]);
    s.click(s.controller().pairsArray[1]);
    EXPECT_EQ(s.controller().pairsLeft, 3);
    EXPECT_TRUE(s.host->trace().eventsNamed("anim").empty());
}

TEST(MatchingSelection, ARemovedButtonIsIgnored) {
    MatchingScreen s({.mode = Mode::Texts, .bankSize = 4});
    s.start();
    auto& c = s.controller();
    // An empty node must leave the selection untouched. If it were taken as a first button,
    // firstOfPair would turn false and the next click would be judged against nothing.
    c.SelectObject(SceneNode{});
    EXPECT_TRUE(c.firstOfPair);
}

}  // namespace
}  // namespace matching_test
