/*
 * Tests the banner component by loading small screens built in code and then reading the host's
 * event trace and service counters. The component keeps class-wide state that outlives a screen,
 * so each test resets it before and after. The load helper also steps the host once, so that the
 * new screen has run before anything is checked.
 */
#include <gtest/gtest.h>

#include <string>

#include "ads/banner_ad_controller.h"
#include "shell/code_screens.h"

namespace {

using zipai::SceneNode;
using zipai::ads::BannerAdController;
using zipai::headless::HeadlessHost;
using zipai::testing::CodeScreens;
using zipai::testing::countEvents;
using zipai::testing::makeNode;

// Screens "A" and "B" carry the banner component; "Plain" does not.
class BannerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        BannerAdController::resetForTests();
        for (const char* name : {"A", "B"})
            screens.add(name, [](zipai::Engine& e) { makeNode(e, "Ads").add<BannerAdController>(); });
        screens.add("Plain", [](zipai::Engine& e) { makeNode(e, "Canvas"); });
        host.engine().setScreenSource(&screens);
    }
    void TearDown() override { BannerAdController::resetForTests(); }
    void load(const char* name) {
        ASSERT_TRUE(host.engine().screens().load(name));
        host.step();
    }

    // Declared before host and so destroyed after it, because the engine is given a pointer to it.
    CodeScreens screens;
    HeadlessHost host{zipai::testing::gameRegistry()};
};

TEST_F(BannerTest, OneBannerAtTheBottomServesEveryScreen) {
    load("A");
    load("Plain");
    load("B");
    load("A");
    EXPECT_EQ(countEvents(host, "ad.init"), 1);
    auto created = host.trace().eventsNamed("ad.banner.create");
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(created[0]["position"], "bottom");
    EXPECT_EQ(created[0]["width"], 720);
    EXPECT_EQ(created[0]["unit"], zipai::ads::kPlaceholderBannerUnit);
    // Banner screens are loaded three times here, with Plain in between, yet one banner is created
    // and loaded.
    EXPECT_EQ(countEvents(host, "ad.banner.load"), 1);
    EXPECT_EQ(host.services().liveBanners(), 1);
    EXPECT_EQ(host.services().handlersOf(BannerAdController::classWide().bannerView), 1);
}

TEST_F(BannerTest, AFailedBannerIsDestroyedAndTheNextScreenAsksAgainWithTheFirstSize) {
    host.engine().setSetting("ads.bannerUnit", "unit-banner-7");
    host.engine().setSetting("canvas.width", "640");
    host.services().failNextBannerLoad();
    load("A");
    host.step();  // the failure arrives
    EXPECT_EQ(BannerAdController::classWide().bannerView, 0);
    EXPECT_EQ(host.services().liveBanners(), 0);
    // bannerView is already 0 by now, so the first banner's handle is written out as 1.
    EXPECT_EQ(host.services().handlersOf(1), 0);
    EXPECT_EQ(countEvents(host, "ad.banner.destroy"), 1);
    load("Plain");
    EXPECT_EQ(countEvents(host, "ad.banner.create"), 1);  // no retry until a banner screen starts
    host.engine().setSetting("canvas.width", "1080");     // read once, at initialisation
    load("B");
    auto created = host.trace().eventsNamed("ad.banner.create");
    ASSERT_EQ(created.size(), 2u);
    EXPECT_EQ(created[1]["unit"], "unit-banner-7");
    EXPECT_EQ(created[1]["width"], created[0]["width"]);
    EXPECT_EQ(created[1]["height"], created[0]["height"]);
    // The canvas setting says 1080 by now, but the second banner keeps the 640 of the first.
    EXPECT_EQ(created[1]["width"], 640);
    EXPECT_EQ(countEvents(host, "ad.init"), 1);
    EXPECT_EQ(host.services().liveBanners(), 1);
}

TEST_F(BannerTest, SpeechStartsWithEveryBannerScreenAndShutsDownWhenTheAppQuits) {
    load("A");
    load("B");
    auto inits = host.trace().eventsNamed("speech.init");
    // Unlike the banner, speech is initialised once for each banner screen: two loads, two events.
    ASSERT_EQ(inits.size(), 2u);
    EXPECT_EQ(inits[1]["locale"], "en-US");
    EXPECT_EQ(inits[1]["engine"], "");
    EXPECT_EQ(countEvents(host, "speech.shutdown"), 0);
    host.escape();
    // The quit and the shutdown are checked after a step that lets the host handle the key.
    host.step();
    EXPECT_EQ(host.services().quitCount(), 1);
    EXPECT_EQ(countEvents(host, "speech.shutdown"), 1);
}

TEST_F(BannerTest, EscapeQuitsOnlyWhereTheComponentIs) {
    // Plain comes first, so the count of 0 and then 1 shows that the component makes the
    // difference.
    load("Plain");
    host.escape();
    host.step();
    EXPECT_EQ(host.services().quitCount(), 0);
    load("A");
    host.escape();
    host.step();
    EXPECT_EQ(host.services().quitCount(), 1);
}

TEST_F(BannerTest, ANonsenseCanvasWidthFallsBackToThePortraitReference) {
    // No number can be read from this text; the width is then the same 720 as when nothing is set.
    host.engine().setSetting("canvas.width", "wide");
    load("A");
    auto created = host.trace().eventsNamed("ad.banner.create");
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(created[0]["width"], 720);
}

}  // namespace
