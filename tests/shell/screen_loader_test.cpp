/*
 * Drives the screen loader components in a headless host, on two small screens that are built by
 * code. A test sets the flags and the configure function of LoaderScreens, then calls start, which
 * installs the screens, loads the first and steps once. It then clicks the button or calls an
 * operation on the loader, steps time past the delay, and reads the outcome from the trace, the
 * log, the active screen name or the recorded service calls. Since the builders read the settings
 * at each load, settings made after start do not reach the screen already built.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/audio_source.h"
#include "platform/ui_button.h"
#include "shell/code_screens.h"
#include "shell/screen_loader.h"

namespace {

using zipai::SceneNode;
using zipai::headless::HeadlessHost;
using zipai::testing::CodeScreens;
using zipai::testing::countEvents;
using zipai::testing::makeNode;

// Counts the "StartGame" messages its node receives.
class StartGameProbe : public zipai::Component {
  public:
    // Messages find the method by this registered name, so the string, not the C++ name, has to
    // match what the loader sends.
    static void describe(zipai::SchemaBuilder<StartGameProbe>& s) {
        s.op("StartGame", &StartGameProbe::StartGame);
    }
    void StartGame() { ++received; }
    int received = 0;
};

// Built once on first use and then shared by the tests that ask for it. It is a registry of its
// own, holding the game's components plus the probe, so the probe need not be added to the one
// from gameRegistry().
zipai::ComponentRegistry& registryWithProbe() {
    static zipai::ComponentRegistry r = [] {
        zipai::ComponentRegistry reg;
        zipai::registerAllComponents(reg);
        reg.add<StartGameProbe>("StartGameProbe");
        return reg;
    }();
    return r;
}

// Two screens, "Menu" and "Game"; each has a sound node and a loader on a button. The test fills in
// the loader's fields through `configure`.
struct LoaderScreens {
    CodeScreens screens;
    std::function<void(Tilemix::TMXLoadLevel&)> configure = [](Tilemix::TMXLoadLevel&) {};
    bool withSoundNode = true;
    bool withController = false;

    // The builders capture `this` and run again at every load, so the object must stay where it is
    // and outlive the last load; a copy would still build from the original's settings.
    LoaderScreens() {
        for (const char* name : {"Menu", "Game"}) {
            screens.add(name, [this](zipai::Engine& e) {
                SceneNode canvas = makeNode(e, "Canvas");
                if (withSoundNode) {
                    SceneNode sound = makeNode(e, "SoundFx", canvas);
                    sound.addTag("Sound");
                    sound.add<zipai::AudioSource>();
                }
                // The probe is added by its registered name, so a test that sets withController
                // needs a host made with registryWithProbe().
                if (withController) {
                    SceneNode controller = makeNode(e, "Controller", canvas);
                    controller.addTag("GameController");
                    controller.add("StartGameProbe");
                }
                SceneNode loaderNode = makeNode(e, "Loader", canvas);
                auto& loader = loaderNode.add<Tilemix::TMXLoadLevel>();
                loader.soundLoad = zipai::makeSoundClip("confirm");
                // Runs after the default sound is set, so a test can replace that too, and while
                // the screen is still being built, so the fields are in place before the first
                // step.
                configure(loader);
                SceneNode button = makeNode(e, "Go", canvas, {200, 200, 0});
                // The click is wired as node, component name and operation name, the form content
                // uses, so a click also tests that "LoadLevel" is registered.
                button.add<zipai::UiButton>().onClick.push_back(
                    {loaderNode, "TMXLoadLevel", "LoadLevel", {}});
            });
        }
    }
};

// Looks the loader up anew at each call because a load replaces the node; a reference kept across
// a load would dangle. The screen must hold a "Loader" node, as the result is dereferenced
// unchecked.
Tilemix::TMXLoadLevel& loaderOf(HeadlessHost& host) {
    return *host.engine().tree().findByName("Loader").get<Tilemix::TMXLoadLevel>();
}

// A failed ASSERT here leaves only this function, not the calling test, which then runs on without
// a loaded screen.
void start(HeadlessHost& host, LoaderScreens& s, const char* first = "Menu") {
    host.engine().setScreenSource(&s.screens);
    ASSERT_TRUE(host.engine().screens().load(first));
    host.step();
}

TEST(ScreenLoader, LoadsAfterItsDelayWithTheSoundAtTheCall) {
    HeadlessHost host(zipai::testing::gameRegistry());
    LoaderScreens s;
    s.configure = [](Tilemix::TMXLoadLevel& l) { l.levelName = "Game"; };
    start(host, s);
    host.click(host.engine().tree().findByName("Go"));
    host.step();
    auto sounds = host.trace().eventsNamed("sound");
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0]["clip"], "confirm");
    // The sound belongs to the frame of the click's step, not to the later load.
    EXPECT_EQ(sounds[0]["frame"], host.engine().frameCount());
    // The two checks, at 0.95 s and 1.05 s after the click's step, bracket a default delay of
    // about one second.
    host.stepSeconds(0.95);
    EXPECT_EQ(host.engine().screens().activeName(), "Menu");
    host.stepSeconds(0.1);
    EXPECT_EQ(host.engine().screens().activeName(), "Game");
}

TEST(ScreenLoader, DelayRunsInGameTimeEvenWhenPlayWasFrozen) {
    HeadlessHost host(zipai::testing::gameRegistry());
    LoaderScreens s;
    s.configure = [](Tilemix::TMXLoadLevel& l) {
        l.levelName = "Game";
        l.loadDelay = 0.5f;
    };
    start(host, s);
    // A paused game may leave the time scale at 0, where a delay in game time would never run out.
    // LoadLevel therefore has to put the scale back to 1, which is checked right after the call.
    host.engine().setTimeScale(0.0f);
    host.stepSeconds(2.0);  // frozen play: game time stands still
    double requestedAt = host.engine().clock().time();
    loaderOf(host).LoadLevel();
    EXPECT_EQ(host.engine().clock().timeScale(), 1.0f);
    host.stepSeconds(0.4);
    EXPECT_EQ(host.engine().screens().activeName(), "Menu");
    host.stepSeconds(0.2);
    EXPECT_EQ(host.engine().screens().activeName(), "Game");
    auto loads = host.trace().eventsNamed("screen.load");
    ASSERT_EQ(loads.size(), 2u);
    // Entry 0 is the load made by start, entry 1 the requested one. The tolerance is two frames of
    // 1/60 s, about 0.033 s, because a load can only happen on a frame step.
    EXPECT_NEAR(loads[1]["time"].get<double>() - requestedAt, 0.5, 2.0 / 60.0);
}

TEST(ScreenLoader, TwoPressesWithinTheDelayPlayTwiceAndLoadTwice) {
    HeadlessHost host(zipai::testing::gameRegistry());
    LoaderScreens s;
    s.configure = [](Tilemix::TMXLoadLevel& l) { l.levelName = "Menu"; };
    start(host, s);
    loaderOf(host).LoadLevel();
    host.step(10);
    loaderOf(host).LoadLevel();
    EXPECT_EQ(countEvents(host, "sound"), 2);
    // The first load replaces the screen, and the second request goes with the loader that made it.
    host.stepSeconds(1.5);
    // The two loads are the one from start and the one from the first press; had the second
    // request outlived its loader, there would be three.
    EXPECT_EQ(countEvents(host, "screen.load"), 2);
}

TEST(ScreenLoader, RestartLoadsTheActiveScreenAgain) {
    HeadlessHost host(zipai::testing::gameRegistry());
    LoaderScreens s;
    start(host, s, "Game");
    // The handle is taken before the restart. It turns false once its node is gone, which tells a
    // rebuilt screen from one that merely kept its name.
    SceneNode before = host.engine().tree().findByName("Loader");
    loaderOf(host).RestartLevel();
    host.stepSeconds(1.1);
    EXPECT_EQ(host.engine().screens().activeName(), "Game");
    EXPECT_EQ(countEvents(host, "screen.load"), 2);
    EXPECT_FALSE(before);  // the screen was built afresh
}

struct RefusedName {
    const char* levelName;
    const char* logged;
};

class RefusedScreenNames : public ::testing::TestWithParam<RefusedName> {};

// After more than the full delay the old screen must still stand: same name, same loader node and
// no load beyond the one from start. The refusal has to be the last message logged, since only
// that one is searched.
TEST_P(RefusedScreenNames, AreRefusedWithALogLineAndTheScreenStays) {
    HeadlessHost host(zipai::testing::gameRegistry());
    LoaderScreens s;
    std::string name = GetParam().levelName;
    s.configure = [name](Tilemix::TMXLoadLevel& l) { l.levelName = name; };
    start(host, s);
    SceneNode loaderNode = host.engine().tree().findByName("Loader");
    loaderOf(host).LoadLevel();
    host.stepSeconds(1.5);
    EXPECT_EQ(host.engine().screens().activeName(), "Menu");
    EXPECT_TRUE(loaderNode);
    EXPECT_EQ(countEvents(host, "screen.load"), 1);
    ASSERT_FALSE(host.log().messages().empty());
    EXPECT_NE(host.log().messages().back().find(GetParam().logged), std::string::npos)
        << host.log().messages().back();
}

// The second field is a piece of text the log line must contain. Both path cases end in "Menu", a
// screen that exists, so they show that a name with path parts is refused as such and not reduced
// to its last part.
INSTANTIATE_TEST_SUITE_P(ScreenLoader, RefusedScreenNames,
                         ::testing::Values(RefusedName{"", "empty"}, RefusedName{"KW_Nowhere", "KW_Nowhere"},
                                           RefusedName{"../Menu", "path"},
                                           RefusedName{"screens/Menu", "path"}));

TEST(ScreenLoader, OpensAWebAddressAfterTheDelayWithoutASoundNode) {
    HeadlessHost host(zipai::testing::gameRegistry());
    LoaderScreens s;
    // Without a tagged sound node the request stays silent but must still go through.
    s.withSoundNode = false;
    s.configure = [](Tilemix::TMXLoadLevel& l) { l.urlName = "https://example.org/more?from=zipai"; };
    start(host, s);
    loaderOf(host).LoadURL();
    EXPECT_EQ(countEvents(host, "sound"), 0);
    // Nothing may open at 0.9 s, and exactly one address must have opened by 1.1 s.
    host.stepSeconds(0.9);
    EXPECT_TRUE(host.services().urlsOpened().empty());
    host.stepSeconds(0.2);
    ASSERT_EQ(host.services().urlsOpened().size(), 1u);
    EXPECT_EQ(host.services().urlsOpened()[0], "https://example.org/more?from=zipai");
}

class RefusedAddresses : public ::testing::TestWithParam<const char*> {};

// The wait runs past the delay, so an address that was merely postponed would be caught as well.
TEST_P(RefusedAddresses, AreNotHandedToTheOpener) {
    HeadlessHost host(zipai::testing::gameRegistry());
    LoaderScreens s;
    std::string address = GetParam();
    s.configure = [address](Tilemix::TMXLoadLevel& l) { l.urlName = address; };
    start(host, s);
    loaderOf(host).LoadURL();
    host.stepSeconds(1.5);
    EXPECT_TRUE(host.services().urlsOpened().empty());
    ASSERT_FALSE(host.log().messages().empty());
    EXPECT_NE(host.log().messages().back().find("not opened"), std::string::npos)
        << host.log().messages().back();
}

// The cases cover an empty address, text that a command could read as an option, a missing scheme,
// a space or line break inside, schemes other than web ones, a missing host, missing slashes, and
// a user part before the host.
INSTANTIATE_TEST_SUITE_P(ScreenLoader, RefusedAddresses,
                         ::testing::Values("", "--help", "-a https://example.org", "example.org",
                                           "https://example.org/a b", "https://example.org/\nrm",
                                           "file:///etc/passwd", "javascript:alert(1)", "https://",
                                           "https:example.org", "http://trusted.example@evil.example/"));

TEST(ScreenLoader, AWebAddressWithChineseTextIsOpenedPercentEncoded) {
    HeadlessHost host(zipai::testing::gameRegistry());
    LoaderScreens s;
    s.configure = [](Tilemix::TMXLoadLevel& l) { l.urlName = "https://example.org/搜尋?q=成語"; };
    start(host, s);
    loaderOf(host).LoadURL();
    host.stepSeconds(1.5);
    ASSERT_EQ(host.services().urlsOpened().size(), 1u);
    // Each Chinese character becomes its three UTF-8 bytes, so 搜 turns into %E6%90%9C, while the
    // ASCII parts, "?" and "=" included, stay as they are.
    EXPECT_EQ(host.services().urlsOpened()[0], "https://example.org/%E6%90%9C%E5%B0%8B?q=%E6%88%90%E8%AA%9E");
}

TEST(ScreenLoader, ASoundSourceSetByContentIsKept) {
    HeadlessHost host(zipai::testing::gameRegistry());
    LoaderScreens s;
    s.configure = [](Tilemix::TMXLoadLevel& l) {
        // The screen also has its tagged "SoundFx" node, so the event naming "OwnSpeaker" proves
        // that a source already set is not replaced by the tag lookup.
        SceneNode own = l.engine().tree().createNode("OwnSpeaker");
        own.add<zipai::AudioSource>();
        l.soundSource = own;
        l.levelName = "Game";
    };
    start(host, s);
    loaderOf(host).LoadLevel();
    auto sounds = host.trace().eventsNamed("sound");
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0]["node"], "OwnSpeaker");
}

TEST(ScreenLoader, StartGameMessagesTheControllerAtOnce) {
    HeadlessHost host(registryWithProbe());
    LoaderScreens s;
    s.withController = true;
    start(host, s);
    // No step follows before the probe is read: the message has to arrive during the call itself,
    // with neither delay nor confirmation sound.
    loaderOf(host).StartGame();
    auto* probe = host.engine().tree().findByName("Controller").get<StartGameProbe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->received, 1);
    EXPECT_EQ(countEvents(host, "sound"), 0);
}

TEST(ScreenLoader, StartGameWithoutAControllerDoesNothing) {
    HeadlessHost host(zipai::testing::gameRegistry());
    LoaderScreens s;
    start(host, s);
    loaderOf(host).StartGame();
    host.step(5);
    // The lookup by tag leaves an empty handle when no node carries the tag, and the call must
    // cope with that.
    EXPECT_FALSE(loaderOf(host).gameController);
    EXPECT_EQ(host.engine().screens().activeName(), "Menu");
    EXPECT_EQ(countEvents(host, "sound"), 0);
}

TEST(ScreenLoader, ALoaderOnTheControllerNodeDeliversStartGameOnce) {
    HeadlessHost host(registryWithProbe());
    auto& tree = host.engine().tree();
    tree.beginBatch();
    SceneNode controller = makeNode(host.engine(), "Controller");
    // The loader sits on the node it sends to and has a "StartGame" operation of its own. Were
    // that one to answer the message too, it would send again, so the probe must count exactly
    // one.
    controller.addTag("GameController");
    auto& probe = controller.add<StartGameProbe>();
    auto& loader = controller.add<Pairboard::PBDLoadLevel>();
    tree.endBatch();
    host.step();
    loader.StartGame();
    EXPECT_EQ(probe.received, 1);
}

TEST(ScreenLoader, ExitGameQuitsAtOnceWithoutSound) {
    HeadlessHost host(zipai::testing::gameRegistry());
    LoaderScreens s;
    start(host, s);
    // The quit is counted without any step in between, so unlike a load it has no delay.
    loaderOf(host).ExitGame();
    EXPECT_EQ(host.services().quitCount(), 1);
    EXPECT_EQ(countEvents(host, "sound"), 0);
}

// Content names operations by string, and a lookup of an unregistered name gives null. Both
// loaders must therefore offer the shared names, while "ExitGame" may exist on one alone.
TEST(ScreenLoader, OnlyTheScrambledWordLoaderOffersExitGame) {
    EXPECT_NE(zipai::testing::gameRegistry().find("TMXLoadLevel")->op("ExitGame"), nullptr);
    EXPECT_EQ(zipai::testing::gameRegistry().find("PBDLoadLevel")->op("ExitGame"), nullptr);
    for (const char* op : {"LoadLevel", "RestartLevel", "LoadURL", "StartGame", "ExecuteLoadLevel",
                           "ExecuteRestartLevel", "ExecuteLoadURL"}) {
        EXPECT_NE(zipai::testing::gameRegistry().find("TMXLoadLevel")->op(op), nullptr) << op;
        EXPECT_NE(zipai::testing::gameRegistry().find("PBDLoadLevel")->op(op), nullptr) << op;
    }
}

}  // namespace
