/*
 * Runs hosts frame by frame through hosts::step and checks what a driver can rely on: when the
 * loop ends, how long it may sleep and when a picture is presented. The SmallestHost tests move
 * time by hand through the clock field, step the host and then read its counters and picture. The
 * headless tests compare a run through the contract with a direct one, and look at what the engine
 * asked its services to open.
 */
#include <gtest/gtest.h>

#include "host_kit/smallest_host.h"
#include "hosts/headless/headless_host.h"
#include "platform/image_view.h"
#include "platform/json_text.h"
#include "platform/prefs_store.h"
#include "platform/text_label.h"
#include "platform/ui_button.h"

namespace zipai::kit {
namespace {

using testing::SmallestHost;

// A driver as a browser runs one: called back once a frame, it never sleeps, and stops when the host
// says the app has quit.
int driveUntilQuit(hosts::Host& host, int maxFrames) {
    // The step that returns false is not counted, so a result equal to maxFrames means the app did
    // not quit within the limit.
    int frames = 0;
    while (frames < maxFrames && hosts::step(host))
        ++frames;
    return frames;
}

// A button that quits the game, and a label, in the middle of the canvas.
struct QuitScreen {
    explicit QuitScreen(Engine& engine) {
        SceneNode button = engine.tree().createNode("Quit");
        button.setPosition({360, 640, 0});
        button.setSize({300, 120});
        button.add<ImageView>();
        button.add<UiButton>().addListener([&engine] { engine.quit(); });
        label = engine.tree().createNode("Score");
        label.setPosition({360, 200, 0});
        label.add<TextLabel>().setText("0");
    }
    SceneNode label;
};

class SmallestHostTest : public ::testing::Test {
  protected:
    void SetUp() override {
        registerPlatformComponents(registry);
        ASSERT_EQ(host.open(), "");
    }
    ComponentRegistry registry;
    MemoryPrefsStore prefs;
    // The host reads this field through its lambda, so a test moves the host's time by changing
    // it. It must stay above the host, which is built from the members before it.
    double clock = 10.0;
    SmallestHost host{registry, prefs, [this] { return clock; }};
};

TEST_F(SmallestHostTest, ATapReachesTheGameAndAQuitEndsTheDriverAfterTheAppQuitSteps) {
    QuitScreen screen(host.engine());
    EXPECT_EQ(driveUntilQuit(host, 5), 5) << "nothing asked to quit";
    host.tap({360, 640});
    EXPECT_FALSE(hosts::step(host)) << "the tap's click quit in this frame";
    EXPECT_TRUE(host.engine().quitRequested());
    EXPECT_FALSE(host.runFrame()) << "no frame after the quit";
}

TEST_F(SmallestHostTest, WhatItLacksIsSaidOnceWhenItOpens) {
    ASSERT_EQ(host.messages().messages().size(), 1u);
    EXPECT_EQ(
        host.messages().messages()[0],
        "this host has no sound device, no speech voice, no web-address opener, no font; the game plays on "
        "without them");
    EXPECT_EQ(hosts::CapabilitySet().describe(), "");
}

TEST_F(SmallestHostTest, AStillScreenIsPresentedOnceAndAgainOnlyWhenItChanges) {
    QuitScreen screen(host.engine());
    // Time moves on in these ten frames but nothing drawn changes, so passing time alone must not
    // cause a new picture.
    for (int i = 0; i < 10; ++i) {
        clock += 1.0 / 60.0;
        hosts::step(host);
    }
    EXPECT_EQ(host.presented(), 1);
    screen.label.get<TextLabel>()->setText("10");
    hosts::step(host);
    EXPECT_EQ(host.presented(), 2);
}

TEST_F(SmallestHostTest, PlaceholderAdsLoadOnTheClockTheHostIsGiven) {
    // Loaded at clock 10 with a delay of 2, the ad is due at 12. At 10 the wait is cut to the 0.25
    // tick; at 11.9 the 0.1 left is shorter than the tick and wins; at 12.1 the next step shows
    // the banner.
    host.ads().setSettings({2.0, false, false});
    BannerHandle banner =
        host.ads().createBanner("unit", host.ads().adaptiveBannerSize(720), AdPosition::Bottom);
    host.ads().loadBanner(banner, host.ads().buildRequest({}));
    hosts::step(host);
    EXPECT_DOUBLE_EQ(host.idleSeconds(), 0.25) << "the still tick comes before the ad";
    clock += 1.9;
    EXPECT_NEAR(host.idleSeconds(), 0.1, 1e-9) << "the driver may sleep until the load is due, not longer";
    hosts::step(host);
    EXPECT_TRUE(host.picture().items.empty()) << "not loaded before its delay on that clock";
    clock += 0.2;
    hosts::step(host);
    ASSERT_FALSE(host.picture().items.empty());
    const DrawItem& band = host.picture().items.front();
    EXPECT_FLOAT_EQ(band.rect.y, 1280.0f - adaptiveBannerFor(720).height)
        << "the banner's band at the bottom";
}

TEST(HeadlessHostContract, AFrameThroughTheContractIsOneStepOfTheSameRun) {
    ComponentRegistry registry;
    registerPlatformComponents(registry);
    // Each run gets a new host with the same arguments and the same inputs, so the way a frame is
    // started is the only difference. The events and the frame count are joined into one string,
    // and a difference in either fails the comparison.
    auto run = [&](bool throughContract) {
        headless::HeadlessHost host(registry, 7);
        QuitScreen screen(host.engine());
        host.engine().tree().createNode("Clock").add<TextLabel>().setText("x");
        auto frame = [&] {
            if (throughContract)
                hosts::step(host);
            else
                host.step();
        };
        for (int i = 0; i < 3; ++i)
            frame();
        host.click(host.engine().tree().find("Quit"));
        frame();
        EXPECT_TRUE(host.engine().quitRequested());
        EXPECT_FALSE(host.runFrame());
        EXPECT_EQ(host.idleSeconds(), 0.0) << "a fixed step never sleeps";
        EXPECT_TRUE(host.missing().empty()) << "it records every service";
        std::string trace;
        for (const auto& e : host.trace().events())
            trace += jsonText(e) + "\n";
        return trace + std::to_string(host.engine().frameCount());
    };
    EXPECT_EQ(run(true), run(false));
}

TEST(HostOpener, EveryAddressAskedForPassesTheOneCheckEvenWithoutTheShell) {
    ComponentRegistry registry;
    headless::HeadlessHost host(registry);
    host.engine().openUrl("javascript:alert(1)");
    host.engine().openUrl(std::string(10 * 1024 * 1024, 'h'));
    host.engine().openUrl("https://example.org/字");
    // 字 is the UTF-8 bytes E5 AD 97, and each is written as a percent escape. The other two
    // addresses are not opened and leave one log message each.
    EXPECT_EQ(host.services().urlsOpened(), std::vector<std::string>{"https://example.org/%E5%AD%97"});
    ASSERT_EQ(host.log().messages().size(), 2u);
    EXPECT_LT(host.log().messages()[1].size(), 400u) << "a refused address is shown by its start only";
}

}  // namespace
}  // namespace zipai::kit
