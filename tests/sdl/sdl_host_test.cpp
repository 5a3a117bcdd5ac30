#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>
#include <vector>

#include "hosts/kit/ad_overlay.h"
#include "hosts/kit/notice_banner.h"
#include "hosts/sdl/sdl_driver.h"
#include "platform/image_view.h"
#include "platform/prefs_store.h"
#include "platform/scheduler.h"
#include "platform/text_label.h"
#include "platform/ui_button.h"

namespace zipai::sdl {
namespace {

// Sees, from inside the game, what a frame's input held and whether the app-quit step ran.
class Watcher : public Component {
  public:
    static void describe(SchemaBuilder<Watcher>& s) { s.op("Ping", &Watcher::ping); }
    void onFrame() override { escapes += engine().input().escapeReleased() ? 1 : 0; }
    void ping() { ++pings; }
    int pings = 0;
    void onAppQuit() override { ++appQuits; }
    static inline int escapes = 0;
    static inline int appQuits = 0;
};

// The host in a window of SDL's dummy video driver (no display needed), no sound device, and a screen
// built in code: a button in the middle of the canvas and a label.
class SdlHostTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        registerPlatformComponents(registry);
        registry.add<Watcher>("Watcher");
        Watcher::escapes = 0;
        Watcher::appQuits = 0;
        host = std::make_unique<SdlHost>(registry, prefs, 1);
        WindowOptions window;
        window.width = 360;
        window.height = 640;
        window.settleSeconds = 0.05;
        window.stillTick = 0.01;
        std::string why = host->open(window);
        if (!why.empty()) GTEST_SKIP() << why;
        auto& tree = host->engine().tree();
        button = tree.createNode("Play");
        button.setPosition({360, 640, 0});
        button.setSize({300, 120});
        button.add<ImageView>();
        button.add<UiButton>().addListener([this] { ++clicks; });
        label = tree.createNode("Score");
        label.setPosition({360, 200, 0});
        label.add<TextLabel>().setText("0");
        label.add<Watcher>();
    }
    void TearDown() override {
        host.reset();
        unsetenv("SDL_VIDEODRIVER");
        unsetenv("SDL_AUDIODRIVER");
    }

    void pushMouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        e.button.windowID = 1;
        SDL_PushEvent(&e);
    }
    // A click at a canvas point (the window shows the canvas at half size).
    void click(Vec2 canvas) {
        pushMouse(SDL_MOUSEBUTTONDOWN, static_cast<int>(canvas.x / 2), static_cast<int>(canvas.y / 2));
        pushMouse(SDL_MOUSEBUTTONUP, static_cast<int>(canvas.x / 2), static_cast<int>(canvas.y / 2));
        desktopTick(*host);
    }
    // As the desktop driver ticks, but never asleep for long: a still screen would wait for input.
    void ticks(int n) {
        for (int i = 0; i < n; ++i) {
            host->waitForInput(std::min(host->idleSeconds(), 0.01));
            host->runFrame();
        }
    }

    ComponentRegistry registry;
    MemoryPrefsStore prefs;
    std::unique_ptr<SdlHost> host;
    SceneNode button;
    SceneNode label;
    int clicks = 0;
};

TEST_F(SdlHostTest, AWindowClickReachesTheButtonUnderIt) {
    host->runFrame();  // the window's first frame
    click({360, 640});
    EXPECT_EQ(clicks, 1);
    click({100, 100});
    EXPECT_EQ(clicks, 1) << "nothing under the pointer";
}

// What came before the first frame reaches the game in that frame.
TEST_F(SdlHostTest, InputFromBeforeTheFirstFrameReachesTheGameInIt) {
    pushMouse(SDL_MOUSEBUTTONDOWN, 180, 320);
    pushMouse(SDL_MOUSEBUTTONUP, 180, 320);
    host->runFrame();
    EXPECT_EQ(host->presentedFrames(), 1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(SdlHostTest, EnterClicksTheFocusedButton) {
    host->runFrame();
    host->engine().focus().setFocus(button);
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = SDL_SCANCODE_RETURN;
    SDL_PushEvent(&e);
    desktopTick(*host);
    EXPECT_EQ(clicks, 1);
}

TEST_F(SdlHostTest, AStillScreenIsNotDrawnAgainUntilSomethingChanges) {
    ticks(30);  // longer than the settling time
    const int presented = host->presentedFrames();
    for (int i = 0; i < 20; ++i)
        host->runFrame();
    EXPECT_EQ(host->presentedFrames(), presented) << "nothing moved, nothing drawn";
    label.get<TextLabel>()->setText("10");
    host->runFrame();
    EXPECT_EQ(host->presentedFrames(), presented + 1);
}

// The pixels the window shows now.
std::vector<Uint32> windowPixels(SDL_Window* window) {
    std::vector<Uint32> out;
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (!surface || SDL_LockSurface(surface) != 0) return out;
    for (int y = 0; y < surface->h; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x)
            out.push_back(row[x] & 0xFFFFFF);
    }
    SDL_UnlockSurface(surface);
    return out;
}

// SDL's software renderer draws into the window's own surface, which keeps the last frame: after frames
// drawn only where they changed, the window shows what a whole drawing of the same frame shows.
TEST_F(SdlHostTest, AWindowDrawnOnlyWhereItChangedShowsWhatAWholeDrawingShows) {
    SceneNode bar = host->engine().tree().createNode("Bar");
    bar.setPosition({360, 900, 0});
    bar.setSize({480, 28});
    auto& fill = bar.add<ImageView>();
    fill.color = {0.2f, 0.6f, 0.3f, 1.0f};
    fill.filled = true;
    ticks(3);
    const std::function<void()> changes[] = {
        [&] { label.get<TextLabel>()->setText("12"); },
        [&] { fill.setFillAmount(0.5f); },
        [&] {
            button.setPosition({360, 400, 0});
        },
        [&] { label.get<TextLabel>()->setText("3"); },
    };
    for (const auto& change : changes) {
        change();
        const int presented = host->presentedFrames();
        host->runFrame();
        ASSERT_EQ(host->presentedFrames(), presented + 1);
        const std::vector<Uint32> drawnWhereChanged = windowPixels(host->window());
        ASSERT_FALSE(drawnWhereChanged.empty());
        SDL_Event exposed{};
        exposed.type = SDL_WINDOWEVENT;
        exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
        exposed.window.windowID = SDL_GetWindowID(host->window());
        SDL_PushEvent(&exposed);
        host->runFrame();  // an uncovered window is drawn whole
        ASSERT_EQ(host->presentedFrames(), presented + 2);
        EXPECT_TRUE(windowPixels(host->window()) == drawnWhereChanged);
    }
}

// A still screen runs no frame at all until input comes or something of the game is due, and the time it
// slept still counts as game time (a question's time is read from it).
TEST_F(SdlHostTest, AStillScreenSleepsUntilInputAndCountsTheTimeSlept) {
    ticks(30);
    EXPECT_EQ(host->idleSeconds(), SdlHost::kSleepUntilInput) << "nothing is due";
    const auto frames = host->engine().frameCount();
    const double before = host->engine().clock().time();
    std::thread mover([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
        pushMouse(SDL_MOUSEMOTION, 20, 20);
    });
    host->waitForInput(5.0);  // the driver's sleep, bounded here so that a fault fails instead of hanging
    host->runFrame();
    mover.join();
    EXPECT_EQ(host->engine().frameCount(), frames + 1) << "one frame, when the input came";
    EXPECT_GE(host->engine().clock().time() - before, 0.55) << "the whole sleep, past the cap on a frame";
}

TEST_F(SdlHostTest, AStillScreenWakesWhenAWaitOfTheGameIsDue) {
    ticks(30);
    auto* watcher = label.get<Watcher>();
    host->engine().scheduler().invokeLater(*watcher, "Ping", 0.3f);
    EXPECT_NEAR(host->idleSeconds(), 0.3, 0.05) << "until the call is due, not longer";
    host->waitForInput(std::min(host->idleSeconds(), 5.0));
    host->runFrame();
    EXPECT_EQ(watcher->pings, 1) << "the frame after the sleep ran the call";
}

// How the window tells the player that a high score cannot be saved: drawn over a still screen at once,
// and gone after its time.
TEST_F(SdlHostTest, ANoticeIsDrawnOverAStillScreenAndGoesAfterItsTime) {
    ticks(30);
    const int presented = host->presentedFrames();
    // The notice's time is on the wall clock: long enough that a loaded machine's four frames stay inside it.
    host->showNotice(kit::kUnsavedScoresNotice, 1.0);
    ticks(1);
    EXPECT_EQ(host->presentedFrames(), presented + 1) << "the notice is drawn";
    ticks(3);
    EXPECT_EQ(host->presentedFrames(), presented + 1) << "and stays";
    std::this_thread::sleep_for(std::chrono::milliseconds(1050));
    ticks(3);
    EXPECT_EQ(host->presentedFrames(), presented + 2) << "the screen without it";
}

TEST_F(SdlHostTest, ADriverThatIsCalledBackRunsTheGameOnRunFrameAlone) {
    // As a browser drives the page: input then one frame, each call, with no wait of the host's own.
    pushMouse(SDL_MOUSEBUTTONDOWN, 180, 320);
    pushMouse(SDL_MOUSEBUTTONUP, 180, 320);
    EXPECT_TRUE(hosts::step(*host));
    EXPECT_EQ(clicks, 1);
    EXPECT_LE(host->idleSeconds(), 1.0 / 30.0) << "after input the next frame is due at the display's rate";
    std::this_thread::sleep_for(std::chrono::milliseconds(80));  // past the settling time
    host->runFrame();
    host->runFrame();
    EXPECT_EQ(host->idleSeconds(), SdlHost::kSleepUntilInput) << "a still screen sleeps until input";
    const auto frames = host->engine().frameCount();
    const int presented = host->presentedFrames();
    for (int i = 0; i < 20; ++i)
        EXPECT_TRUE(hosts::step(*host));
    EXPECT_EQ(host->engine().frameCount(), frames + 20) << "every call is one frame: the driver paces them";
    EXPECT_EQ(host->presentedFrames(), presented);
    label.get<TextLabel>()->setText("10");
    hosts::step(*host);
    EXPECT_EQ(host->presentedFrames(), presented + 1);
}

TEST_F(SdlHostTest, TheInterstitialTakesTheInputUntilItsCloseControlIsUsed) {
    kit::PlaceholderAds& ads = host->ads();
    ads.setSettings({0.0, false, false});
    InterstitialHandle ad = ads.createInterstitial("unit");
    ads.loadInterstitial(ad, ads.buildRequest({}));
    ticks(1);
    ASSERT_TRUE(ads.isInterstitialLoaded(ad));
    ads.showInterstitial(ad);
    click({360, 640});
    EXPECT_EQ(clicks, 0) << "the button is under the ad";
    EXPECT_TRUE(ads.interstitialUp());
    kit::CanvasRect close = kit::interstitialCloseRect(720);
    click({close.x + close.w / 2, close.y + close.h / 2});
    EXPECT_FALSE(ads.interstitialUp());
    click({360, 640});
    EXPECT_EQ(clicks, 1);
}

TEST_F(SdlHostTest, EscapeClosesTheInterstitialWithoutReachingTheGame) {
    kit::PlaceholderAds& ads = host->ads();
    ads.setSettings({0.0, false, false});
    InterstitialHandle ad = ads.createInterstitial("unit");
    ads.loadInterstitial(ad, ads.buildRequest({}));
    ticks(1);
    ads.showInterstitial(ad);
    SDL_Event e{};
    e.type = SDL_KEYUP;
    e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    SDL_PushEvent(&e);
    ticks(2);
    EXPECT_FALSE(ads.interstitialUp());
    EXPECT_EQ(Watcher::escapes, 0) << "the game would have quit";
    SDL_PushEvent(&e);
    ticks(2);
    EXPECT_EQ(Watcher::escapes, 1) << "with the ad gone, Escape reaches the game again";
}

TEST_F(SdlHostTest, ClosingTheWindowQuitsAndRunsTheAppQuitSteps) {
    ticks(2);
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    EXPECT_FALSE(desktopTick(*host));
    EXPECT_TRUE(host->engine().quitRequested());
    EXPECT_EQ(Watcher::appQuits, 1);
}

// A host of the dummy video driver (no display) and no sound device, opened by each test with its own
// window options.
class SdlHostOptions : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        registerPlatformComponents(registry);
        made = std::make_unique<SdlHost>(registry, prefs, 1);
    }
    void TearDown() override {
        unsetenv("SDL_VIDEODRIVER");
        unsetenv("SDL_AUDIODRIVER");
    }
    // A window of 180 x 320 points unless `window` says otherwise.
    static WindowOptions small() {
        WindowOptions window;
        window.width = 180;
        window.height = 320;
        return window;
    }

    ComponentRegistry registry;
    MemoryPrefsStore prefs;
    std::unique_ptr<SdlHost> made;
    SdlHost& host() { return *made; }
};

TEST_F(SdlHostOptions, ExitAfterFramesEndsTheRun) {
    WindowOptions window = small();
    window.exitAfterFrames = 1;
    ASSERT_EQ(host().open(window), "");
    EXPECT_EQ(runUntilQuit(host()), 0);
    EXPECT_EQ(host().presentedFrames(), 1);
}

// A still screen draws once; its frames run on. `--frames N` counts those, so it ends there too (it once
// counted drawn frames and never ended).
TEST_F(SdlHostOptions, ExitAfterFramesCountsTheFramesOfAStillScreen) {
    WindowOptions window = small();
    window.settleSeconds = 0.01;
    window.stillTick = 0.005;
    window.exitAfterFrames = 20;
    ASSERT_EQ(host().open(window), "");
    int ticks = 0;
    while (ticks < 200 && desktopTick(host()))
        ++ticks;
    EXPECT_TRUE(host().engine().quitRequested());
    EXPECT_EQ(host().engine().frameCount(), 20);
    EXPECT_LT(host().presentedFrames(), 20) << "the screen was still";
}

TEST_F(SdlHostOptions, ARunThatQuitsAfterSomeSecondsWakesForItsEnd) {
    WindowOptions window = small();
    window.settleSeconds = 0.01;
    window.exitAfterSeconds = 30;
    ASSERT_EQ(host().open(window), "");
    for (int i = 0; i < 10; ++i)
        host().runFrame();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    host().runFrame();
    EXPECT_GT(host().idleSeconds(), 0.0);
    EXPECT_LE(host().idleSeconds(), 30.0) << "a still screen, but the run ends in under 30 s";
}

// A window as tall as a 19.5:9 phone gives the canvas that shape, and the engine's anchored nodes follow.
TEST_F(SdlHostOptions, ATallWindowShapesTheCanvasAndMovesTheAnchoredNodes) {
    SceneNode bottom = host().engine().tree().createNode("Bottom");
    bottom.setPosition({360, 1240, 0});
    host().engine().anchors().anchor(bottom, Anchor::Bottom);
    WindowOptions window;
    window.width = 360;
    window.height = 780;
    ASSERT_EQ(host().open(window), "");
    EXPECT_EQ(host().engine().anchors().canvas(), (Vec2{720, 1560}));
    EXPECT_FLOAT_EQ(bottom.position().y, 1520) << "40 from the bottom edge, as on the 16:9 canvas";
}

}  // namespace
}  // namespace zipai::sdl
