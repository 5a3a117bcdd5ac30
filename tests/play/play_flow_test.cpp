#include <functional>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "fake_controller.h"
#include "hosts/headless/headless_host.h"
#include "play/number_text.h"
#include "play/prefs_keys.h"

using zipai::SceneNode;
using zipai::TextLabel;
namespace play = zipai::play;

namespace {

struct Registry {
    zipai::ComponentRegistry registry;
    Registry() {
        zipai::registerPlatformComponents(registry);
        registry.add<FakeController>("FakeController");
    }
};

SceneNode labelNode(zipai::SceneTree& tree, const std::string& name, SceneNode parent) {
    SceneNode n = tree.createNode(name, parent);
    n.add<TextLabel>();
    return n;
}

// A screen with the controller, a timer, a score label, a sound node and a game-over panel.
struct Screen {
    Registry reg;
    zipai::headless::HeadlessHost host{reg.registry, 3};
    FakeController* c = nullptr;
    SceneNode panel;

    Screen() {
        auto& tree = host.engine().tree();
        host.engine().screens().setActive("KW_GameFake");
        tree.beginBatch();
        SceneNode gc = tree.createNode("GameController");
        c = &gc.add<FakeController>();
        SceneNode timer = tree.createNode("TimerIcon");
        SceneNode bar = tree.createNode("Bar", timer);
        bar.add<zipai::ImageView>();
        SceneNode text = labelNode(tree, "Text", timer);
        SceneNode score = labelNode(tree, "ScoreText", {});
        SceneNode sound = tree.createNode("SoundNode");
        sound.add<zipai::AudioSource>();
        panel = tree.createNode("GameOverCanvas");
        labelNode(tree, "TextTitle", panel);
        SceneNode texts = tree.createNode("ScoreTexts", panel);
        labelNode(tree, "TextScore", texts);
        labelNode(tree, "TextHighScore", texts);
        panel.setActive(false);
        tree.endBatch();
        c->timerIcon = timer;
        c->timerBar.bind(bar);
        c->timerText.bind(text);
        c->scoreText.bind(score);
        c->soundSource = sound;
        c->gameOverCanvas = panel;
        c->soundTimeUp = zipai::makeSoundClip("timeup");
        c->soundGameOver = zipai::makeSoundClip("gameover");
        c->eventSystem = &host.engine().focus();
        play::startClock(*c);
    }
    std::string text(const char* path) { return play::labelAt(panel, path)->text(); }
};

}  // namespace

TEST(PlayNumbers, TimerLabelRoundsHalvesToEven) {
    struct Case {
        float seconds;
        const char* shown;
    };
    for (Case k : {Case{2.5f, "2"},
                   {3.5f, "4"},
                   {0.3f, "0"},
                   {-0.2f, "0"},
                   {-0.5f, "0"},
                   {-13.4f, "-13"},
                   {-1.5f, "-2"},
                   {40.0f, "40"},
                   {39.51f, "40"}})
        EXPECT_EQ(play::wholeSecondsText(k.seconds), k.shown) << k.seconds;
}

TEST(PlayNumbers, ScoreLabelShowsTheCeiling) {
    EXPECT_EQ(play::scoreCountText(99.2f), "100");
    EXPECT_EQ(play::scoreCountText(0.0f), "0");
    EXPECT_EQ(play::scoreCountText(33.33f), "34");
    EXPECT_EQ(play::scoreCountText(-0.4f), "0");
}

TEST(PlayNumbers, EndPanelNumbersInGeneralFormat) {
    struct Case {
        float value;
        const char* shown;
    };
    for (Case k : {Case{1500.0f, "1500"},
                   {0.0f, "0"},
                   {-0.0f, "0"},
                   {12.5f, "12.5"},
                   {0.1f, "0.1"},
                   {1234567.0f, "1234567"},
                   {-3.25f, "-3.25"}})
        EXPECT_EQ(play::generalNumberText(k.value), k.shown) << k.value;
}

TEST(PlayPrefs, HighScoreKeyIsTheScreenNameFollowedByHighScore) {
    EXPECT_EQ(zipai::prefs::highScoreKey("KW_GameCY"), "KW_GameCYHighScore");
    EXPECT_EQ(zipai::prefs::highScoreKey("KW_GameTextText9"), "KW_GameTextText9HighScore");
    EXPECT_EQ(zipai::prefs::kSoundVolume, "SoundVolume");
}

TEST(PlayFlow, CountUpUsesTheControllersFactorAndNeverCountsDown) {
    Screen s;
    s.c->score = 100;
    s.host.step();                            // set-up frame: the frame step runs too
    EXPECT_EQ(s.c->scoreText->text(), "17");  // 100 * (1/60 * 10), ceiling
    play::changeScore(*s.c, -90.0f);          // a negative change lowers the score, not the label
    s.host.step();
    EXPECT_EQ(s.c->scoreText->text(), "17");
}

TEST(PlayFlow, TimeUpIsRaisedOnceAndTheGameOverPanelFollowsAfterTheDelay) {
    Screen s;
    s.host.prefs().setFloat("KW_GameFakeHighScore", 1000);
    play::readHighScore(*s.c);
    s.c->score = 1200;
    s.c->timeLeft = 0.01f;
    s.host.step();
    EXPECT_TRUE(s.c->isGameOver);
    EXPECT_EQ(s.c->timeUpPreSteps, 1);
    EXPECT_EQ(s.c->timerText->text(), "0");
    EXPECT_EQ(s.host.trace().eventsNamed("sound").size(), 1u);
    EXPECT_FALSE(s.panel.active());
    s.host.stepSeconds(0.6);
    EXPECT_EQ(s.c->timeUpPreSteps, 1);
    EXPECT_TRUE(s.panel.active());
    EXPECT_EQ(s.text("TextTitle"), "遊戲結束");
    EXPECT_EQ(s.text("ScoreTexts/TextScore"), "分數 1200");
    EXPECT_EQ(s.text("ScoreTexts/TextHighScore"), "最高得分 1200");
    EXPECT_EQ(s.host.prefs().getFloat("KW_GameFakeHighScore", 0), 1200);
    auto sounds = s.host.trace().eventsNamed("sound");
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_EQ(sounds[1]["clip"], "gameover");
}

TEST(PlayFlow, ClockConditionComesFromTheTraits) {
    Screen s;
    s.c->clockOn = false;
    s.host.step(30);
    EXPECT_FLOAT_EQ(s.c->timeLeft, 30.0f);
    s.c->clockOn = true;
    s.host.step(30);
    EXPECT_NEAR(s.c->timeLeft, 29.5f, 1e-4);
}

TEST(PlayFlow, PauseButtonPausesWithTheMenuAndStopsTheFrameStep) {
    Screen s;
    s.host.step();
    s.host.press("Cancel");
    s.host.step();
    EXPECT_TRUE(s.c->isPaused);
    EXPECT_EQ(s.host.engine().clock().timeScale(), 0.0f);
    EXPECT_FALSE(s.c->node().active());
    s.host.press("Cancel");  // the frame step no longer runs
    s.host.step();
    EXPECT_TRUE(s.c->isPaused);
    play::unpause(*s.c);
    EXPECT_FALSE(s.c->isPaused);
    EXPECT_TRUE(s.c->node().active());
    EXPECT_EQ(s.host.engine().clock().timeScale(), 1.0f);
}

TEST(PlayFlow, TheCountdownLabelIsWrittenWhenItsSecondsChangeAndAgainAfterAnyOtherWrite) {
    Screen s;
    s.c->timeLeft = 12.2f;
    s.host.step();
    TextLabel& label = *s.c->timerText.get();
    EXPECT_EQ(label.text(), "12");
    label.setText("hello");  // someone else writes the label; the next frame puts the seconds back
    s.host.step();
    EXPECT_EQ(label.text(), "12");
    s.host.step(45);  // the clock passes 11.5
    EXPECT_EQ(label.text(), "11");
}

// The cursor is put again only when something may have moved: each case moves something, then the
// cursor must stand on the focused control as a placement every frame would put it.
TEST(CursorPlacement, FollowsTheFocusedControlThroughEveryKindOfMove) {
    Registry reg;
    zipai::headless::HeadlessHost host{reg.registry, 3};
    auto& tree = host.engine().tree();
    SceneNode panel = tree.createNode("Panel");
    SceneNode a = tree.createNode("A", panel);
    SceneNode b = tree.createNode("B");
    SceneNode holder = tree.createNode("Holder");
    SceneNode cursor = tree.createNode("Cursor", holder);
    a.setLocalPosition({10, 20, 0});
    b.setPosition({300, 40, 0});
    play::CursorPlacement placement;
    SceneNode focused = a;
    const std::vector<std::pair<const char*, std::function<void()>>> moves = {
        {"first placement", [] {}},
        {"nothing moved", [] {}},
        {"the focus moves to another control", [&] { focused = b; }},
        {"the control moves",
         [&] {
             b.setPosition({320, 60, 0});
         }},
        {"the focus comes back to a control whose parent moved",
         [&] {
             panel.setLocalPosition({5, 5, 0});
             focused = a;
         }},
        {"the cursor's own parent moves",
         [&] {
             holder.setLocalPosition({-40, 7, 0});
         }},
        {"the control moves to another parent", [&] { a.setParent(holder); }},
        {"the cursor is put somewhere else by hand",
         [&] {
             cursor.setLocalPosition({0, 0, 0});
         }},
        {"the cursor's parent is kept across screens", [&] { holder.keepAcrossScreens(); }},
    };
    for (const auto& [what, move] : moves) {
        move();
        placement.put(cursor, focused);
        EXPECT_EQ(cursor.position(), focused.position()) << what;
    }
}
