/*
 * Exercises the placeholder ad service with a clock that the test moves by hand. A load call only
 * starts the wait; once the delay has passed on that clock, update() makes the ad ready or
 * delivers its failure. A test therefore sets the settings, loads, advances the clock, calls
 * update() and only then looks at the result. The last test checks how the settings are read from
 * the engine and the environment.
 */
#include <gtest/gtest.h>

#include "hosts/kit/ad_overlay.h"
#include "hosts/kit/placeholder_ads.h"
#include "platform/engine.h"

namespace zipai::kit {
namespace {

struct AdsTest : ::testing::Test {
    double clock = 100.0;
    PlaceholderAds ads{[this] { return clock; }};
    void SetUp() override { ads.setSettings({1.0, false, false}); }
};

// The handler is a plain function and captures nothing, so it shares these with its test. current
// must point at the service before update() runs, and failures must be reset because it outlives a
// single test.
int failures = 0;
PlaceholderAds* current = nullptr;
BannerHandle failedBanner = 0;
void onFailure(const AdSender& sender, const AdError&) {
    ++failures;
    failedBanner = sender.banner;
    // What the banner controller does: unsubscribe and destroy, from inside the handler.
    current->unsubscribeLoadFailure(sender.banner, onFailure);
    current->destroyBanner(sender.banner);
}

TEST_F(AdsTest, BannerShowsInItsBandOnceLoaded) {
    BannerSize size = ads.adaptiveBannerSize(720);
    EXPECT_EQ(size, (BannerSize{720, 90}));
    BannerHandle b = ads.createBanner("unit", size, AdPosition::Bottom);
    ads.loadBanner(b, ads.buildRequest({}));
    ads.update();
    EXPECT_TRUE(ads.bannersOnScreen().empty()) << "still loading";
    EXPECT_DOUBLE_EQ(ads.nextEventIn(), 1.0);
    // The load is due at 101, and a clock at exactly that time is enough.
    clock += 1.0;
    ads.update();
    ASSERT_EQ(ads.bannersOnScreen().size(), 1u);
    ads.destroyBanner(b);
    EXPECT_TRUE(ads.bannersOnScreen().empty());
}

TEST_F(AdsTest, FailureIsDeliveredByUpdateAndItsHandlerMayDestroyTheBanner) {
    ads.setSettings({0.5, true, false});
    current = &ads;
    failures = 0;
    BannerHandle b = ads.createBanner("unit", ads.adaptiveBannerSize(720), AdPosition::Bottom);
    ads.subscribeLoadFailure(b, onFailure);
    ads.loadBanner(b, ads.buildRequest({}));
    EXPECT_EQ(failures, 0) << "never inside the load call";
    clock += 0.5;
    ads.update();
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(failedBanner, b);
    ads.update();
    EXPECT_EQ(failures, 1) << "once";
    EXPECT_TRUE(ads.bannersOnScreen().empty());
}

TEST_F(AdsTest, InterstitialIsReadyAfterTheDelayAndShowsOnce) {
    InterstitialHandle i = ads.createInterstitial("unit");
    ads.loadInterstitial(i, ads.buildRequest({{"max_ad_content_rating", "T"}}));
    EXPECT_FALSE(ads.isInterstitialLoaded(i));
    clock += 1.0;
    ads.update();
    ASSERT_TRUE(ads.isInterstitialLoaded(i));
    ads.showInterstitial(i);
    EXPECT_TRUE(ads.interstitialUp());
    EXPECT_FALSE(ads.isInterstitialLoaded(i)) << "a shown ad needs a new load";
    ads.closeInterstitial();
    EXPECT_FALSE(ads.interstitialUp());
    ads.showInterstitial(i);
    EXPECT_FALSE(ads.interstitialUp());
}

TEST_F(AdsTest, FailingInterstitialsNeverBecomeReady) {
    // With no delay the load is due at once, so waiting cannot be why the ad is not ready.
    ads.setSettings({0.0, false, true});
    InterstitialHandle i = ads.createInterstitial("unit");
    ads.loadInterstitial(i, ads.buildRequest({}));
    ads.update();
    EXPECT_FALSE(ads.isInterstitialLoaded(i));
}

TEST(AdSettings, EnvironmentOverridesTheEngineSettings) {
    ComponentRegistry registry;
    Engine engine(registry, {});
    struct Case {
        const char* delaySetting;
        const char* failSetting;
        const char* delayEnv;
        const char* failEnv;
        double delay;
        bool failBanners;
        bool failInterstitials;
    };
    // A variable that is set replaces the setting and is not merged with it: in the third row
    // "interstitial" over "all" leaves banners working. In the last row the negative -3 is refused
    // and the delay is the default 1, as "soon" is no number either.
    const Case cases[] = {
        {"", "", nullptr, nullptr, 1.0, false, false},
        {"2.5", "banner", nullptr, nullptr, 2.5, true, false},
        {"2.5", "all", "0", "interstitial", 0.0, false, true},
        {"soon", "none", "-3", nullptr, 1.0, false, false},  // unreadable delays keep the default
    };
    for (const Case& c : cases) {
        engine.setSetting("ads.loadDelay", c.delaySetting);
        engine.setSetting("ads.fail", c.failSetting);
        // A null entry removes the variable, so a value from an earlier row cannot leak into this
        // one.
        c.delayEnv ? setenv("ZIPAI_AD_DELAY", c.delayEnv, 1) : unsetenv("ZIPAI_AD_DELAY");
        c.failEnv ? setenv("ZIPAI_AD_FAIL", c.failEnv, 1) : unsetenv("ZIPAI_AD_FAIL");
        AdSettings s = adSettingsFrom(engine);
        EXPECT_DOUBLE_EQ(s.loadDelay, c.delay) << c.delaySetting;
        EXPECT_EQ(s.failBanners, c.failBanners) << c.failSetting;
        EXPECT_EQ(s.failInterstitials, c.failInterstitials) << c.failSetting;
    }
    unsetenv("ZIPAI_AD_DELAY");
    unsetenv("ZIPAI_AD_FAIL");
}

}  // namespace
}  // namespace zipai::kit
