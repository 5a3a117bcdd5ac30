/*
 * Checks how one screen replaces another. load() only accepts or refuses a name; the swap itself
 * comes with the next host.step(), where the old nodes go and the new screen is built. The fixture
 * puts KW_A on screen and empties the journal first, so each test starts from a running screen and
 * sees only its own entries.
 */
#include <gmock/gmock.h>

#include <map>

#include "test_components.h"

namespace zipai::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Screens built in code: each one is a canvas with a probe named after the screen.
class CodeScreens : public ScreenSource {
  public:
    bool has(std::string_view name) const override { return name == "KW_A" || name == "KW_B"; }
    // The tree is filled directly through the engine, and the empty string returned lets the load
    // go through; a text would be an error, as in BrokenScreens below.
    std::string build(std::string_view name, Engine& engine) override {
        SceneNode canvas = engine.tree().createNode("Canvas");
        engine.tree().createNode(std::string(name), canvas).add<Probe>();
        return {};
    }
    std::vector<std::string> names() const override { return {"KW_A", "KW_B"}; }
};

class Loader : public EngineTest {
  protected:
    Loader() {
        engine().setScreenSource(&screens);
        engine().screens().load("KW_A");
        host.step();
        journal().clear();
    }
    // The engine gets the address of this object, so it has to live as long as screens are loaded
    // from it.
    CodeScreens screens;
};

TEST_F(Loader, RefusesEmptyPathLikeAndUnknownNamesWithALogLineAndKeepsTheScreen) {
    SceneNode canvas = tree().find("Canvas");
    // has() compares whole names and case, so "kw_b" is as unknown as "KW_C". Each refusal must
    // add exactly one log line and leave no load pending.
    for (const char* name : {"", "../KW_B", "screens/KW_B", "KW_B/", "..\\KW_B", "..", "KW_C", "kw_b"}) {
        size_t logged = host.log().messages().size();
        EXPECT_FALSE(engine().screens().load(name)) << name;
        ASSERT_EQ(host.log().messages().size(), logged + 1) << name;
        EXPECT_THAT(host.log().messages().back(), HasSubstr("refused"));
        EXPECT_FALSE(engine().screens().pending());
    }
    host.step();
    EXPECT_EQ(engine().screens().activeName(), "KW_A");
    EXPECT_TRUE(canvas);
    // The single event is the fixture's own load of KW_A.
    EXPECT_TRUE(host.trace().eventsNamed("screen.load").size() == 1);
}

TEST_F(Loader, LoadHappensAtTheStartOfTheNextFrameAndRunsTheNewScreensStepsInThatFrame) {
    SceneNode oldCanvas = tree().find("Canvas");
    EXPECT_TRUE(engine().screens().load("KW_B"));
    EXPECT_EQ(engine().screens().activeName(), "KW_A") << "not before the next frame";
    EXPECT_TRUE(oldCanvas);
    host.step();
    EXPECT_EQ(engine().screens().activeName(), "KW_B");
    EXPECT_FALSE(oldCanvas);
    EXPECT_TRUE(tree().find("Canvas/KW_B"));
    EXPECT_FALSE(tree().find("KW_A"));
    // The list is exact: the new probe goes from create to its first frame within one step, and
    // the old screen's probe adds nothing.
    EXPECT_THAT(journal(), ElementsAre("KW_B.create", "KW_B.enable", "KW_B.setup", "KW_B.frame"));
    auto loads = host.trace().eventsNamed("screen.load");
    ASSERT_EQ(loads.size(), 2u);
    EXPECT_EQ(loads.back()["name"], "KW_B");
}

TEST_F(Loader, KeptNodesSurviveWithTheirSequencesWhileTheOldScreensSequencesDie) {
    SceneNode music = tree().createNode("Music");
    Probe& keeper = music.add<Probe>();
    music.keepAcrossScreens();
    keeper.startSequence("Count");
    Probe& screenProbe = *tree().find("Canvas/KW_A").get<Probe>();
    // Both waits need 30 frames. Five pass before the load and 60 after it, so they would have
    // fired had they outlived their screen.
    screenProbe.startSequence("CountFor", 0.5f);
    screenProbe.invoke("Ping", 0.5f);
    host.step(5);
    int before = keeper.counted;
    engine().screens().load("KW_B");
    host.step(60);
    EXPECT_TRUE(music);
    EXPECT_TRUE(tree().find("Music"));
    // Count adds one per frame, the frame of the swap included, so the kept sequence misses none.
    EXPECT_EQ(keeper.counted, before + 60);
    EXPECT_EQ(journalCount("KW_A.CountFor done"), 0);
    EXPECT_EQ(journalCount("KW_A.Ping"), 0);
    EXPECT_EQ(journalCount("Music.setup"), 1) << "a kept node is not set up again";
}

TEST_F(Loader, TimeScaleCarriesOverToTheNextScreen) {
    engine().setTimeScale(0.0f);
    engine().screens().load("KW_B");
    host.step();
    EXPECT_EQ(engine().clock().timeScale(), 0.0f);
    EXPECT_EQ(engine().clock().deltaTime(), 0.0f);
}

class BrokenScreens : public CodeScreens {
  public:
    std::string prepare(std::string_view name) override {
        return name == "KW_B" ? "KW_B.json: /nodes/0: expected an object" : "";
    }
};

TEST_F(Loader, ScreenThatFailsToPrepareIsNotLoadedAndTheCurrentOneStays) {
    // has() still knows KW_B, so load() returns true; the error text from prepare() stops the swap
    // during the step and ends up in the log.
    BrokenScreens broken;
    engine().setScreenSource(&broken);
    EXPECT_TRUE(engine().screens().load("KW_B"));
    host.step();
    EXPECT_EQ(engine().screens().activeName(), "KW_A");
    EXPECT_TRUE(tree().find("Canvas/KW_A"));
    EXPECT_THAT(host.log().messages().back(), HasSubstr("/nodes/0"));
}

}  // namespace
}  // namespace zipai::test
