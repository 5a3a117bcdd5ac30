/*
 * Drives the engine through a host that advances frames only when told to and records what the
 * engine asks of its surroundings. One test plays the same scripted session with equal and
 * different seeds and compares the whole trace as text. The others step a fixture host and look at
 * frame counts, the order of recorded events and an ad network whose answers the test sets
 * beforehand. Requests go in through the engine, and results are read from the trace, the services
 * or a callback.
 */
#include <gmock/gmock.h>

#include <sstream>

#include "platform/audio_source.h"
#include "platform/ui_button.h"
#include "test_components.h"

namespace zipai::test {
namespace {

using ::testing::ElementsAre;

// A little game: a button whose click plays a sound at a random volume, a sequence that speaks and
// stores a score after a wait, random pointer presses, and a quit at the end.
std::string runScript(std::uint64_t seed) {
    // Each call builds its own registry, host and output stream, so two runs share nothing but the
    // seed they are given.
    ComponentRegistry registry = makeTestRegistry();
    headless::HeadlessHost host(registry, seed);
    std::ostringstream lines;
    host.trace().setStream(&lines);
    Engine& engine = host.engine();
    SceneNode soundNode = engine.tree().createNode("Sound");
    AudioSource& sound = soundNode.add<AudioSource>();
    SceneNode button = engine.tree().createNode("Button");
    button.setPosition({200, 200, 0});
    button.add<UiButton>().addListener([&] {
        // The volume comes from the same generator as the pointer positions below, so the order of
        // draws is part of what must repeat. In frame 77 both happen: the press position is drawn
        // while the script runs, the volume only when the step handles the click.
        sound.setVolume(engine.random().value());
        sound.playOneShot(makeSoundClip("tap"));
    });
    Probe& p = button.add<Probe>();
    for (int frame = 1; frame <= 200; ++frame) {
        if (frame % 7 == 0) host.click(button);
        if (frame % 11 == 0)
            engine.input().addPointerEvent(
                {PointerEvent::Kind::Down, {static_cast<float>(engine.random().range(0, 400)), 200.0f}});
        if (frame == 30) p.startSequence("CountFor", 0.2f);
        if (frame == 60) {
            engine.speech().addToQueue("一石二鳥");
            engine.prefs().setFloat("KW_GameCYHighScore", static_cast<float>(engine.random().range(0, 5000)));
            // The clicks of frames 63, 70, 77 and 84 therefore come while the time scale is 0.
            engine.setTimeScale(0.0f);
        }
        // Asked for before the step, so 89 frames have run by then. The loop still goes on to 200,
        // and input given after the quit must not make two traces differ either.
        if (frame == 90) engine.quit();
        host.step();
    }
    return lines.str();
}

TEST(HeadlessHostRun, SameSeedAndInputGiveTheSameTraceByteForByte) {
    std::string first = runScript(7);
    EXPECT_EQ(first, runScript(7));
    // Without this check, a trace that ignored the seed would pass the comparison above.
    EXPECT_NE(first, runScript(8)) << "the seed reaches the trace";
    // Two empty traces would be equal as well, so the sound and the quit must be present.
    EXPECT_NE(first.find("\"event\":\"sound\""), std::string::npos);
    EXPECT_NE(first.find("\"event\":\"app.quit\""), std::string::npos);
}

using HeadlessHostTest = EngineTest;

TEST_F(HeadlessHostTest, StepsFixedFramesWithoutAWallClock) {
    host.stepSeconds(1.0);
    // The default frame lasts a sixtieth of a second. With 0.1 seconds a frame, the next half
    // second adds 5 frames, which makes 65.
    EXPECT_EQ(engine().frameCount(), 60);
    EXPECT_NEAR(engine().clock().time(), 1.0, 1e-5);
    host.setFrameDuration(0.1);
    host.stepSeconds(0.5);
    EXPECT_EQ(engine().frameCount(), 65);
}

TEST_F(HeadlessHostTest, ClickOnANodeThatIsGoneClicksNothing) {
    // If the position of a missing node were taken as (0, 0), the clicks below would hit this
    // button.
    SceneNode origin = tree().createNode("AtOrigin");  // a button at (0, 0)
    int clicks = 0;
    origin.add<UiButton>().addListener([&] { ++clicks; });
    SceneNode gone = tree().createNode("Gone");
    gone.remove();
    host.step();
    host.click(gone);
    host.click(SceneNode{});
    host.step();
    EXPECT_EQ(clicks, 0);
}

TEST_F(HeadlessHostTest, RecordsWhatThePlayerWouldNotice) {
    engine().openUrl("https://example.invalid/share");
    engine().speech().initialize("en-US", "");
    engine().speech().addToQueue("apple");
    engine().screens().load("KW_Missing");  // refused: no screen source
    engine().setTimeScale(0.0f);
    engine().quit();
    host.step();
    std::vector<std::string> events;
    for (const auto& e : host.trace().events())
        events.push_back(e["event"]);
    // The list must match exactly, so the refused screen load leaves no event in the trace.
    EXPECT_THAT(events, ElementsAre("url.open", "speech.init", "speech.queue", "timescale", "app.quit"));
    EXPECT_THAT(host.services().urlsOpened(), ElementsAre("https://example.invalid/share"));
    EXPECT_THAT(host.services().speechQueue(), ElementsAre("apple"));
    EXPECT_EQ(host.services().quitCount(), 1);
}

void countFailure(const AdSender&, const AdError&);
// Subscribing and unsubscribing both take the address of a plain function, which cannot capture a
// local variable; the counter therefore lives outside the test, which resets it before use.
int failures = 0;
void countFailure(const AdSender&, const AdError&) {
    ++failures;
}

TEST_F(HeadlessHostTest, AdNetworkDoesWhatTheTestSays) {
    AdService& ads = engine().ads();
    InterstitialHandle ad = ads.createInterstitial("unit");
    EXPECT_FALSE(ads.isInterstitialLoaded(ad));
    // Being ready is not enough: the interstitial counts as loaded once the network is ready and a
    // load has been requested.
    host.services().setInterstitialReady(true);
    EXPECT_FALSE(ads.isInterstitialLoaded(ad)) << "not before a load was asked for";
    ads.loadInterstitial(ad, ads.buildRequest({{"max_ad_content_rating", "T"}}));
    EXPECT_TRUE(ads.isInterstitialLoaded(ad));

    failures = 0;
    BannerHandle banner = ads.createBanner("banner", ads.adaptiveBannerSize(720), AdPosition::Bottom);
    ads.subscribeLoadFailure(banner, &countFailure);
    // Must be set before the load it is meant to fail.
    host.services().failNextBannerLoad();
    ads.loadBanner(banner, ads.buildRequest({}));
    EXPECT_EQ(failures, 0) << "failures arrive with the next frame";
    host.step();
    EXPECT_EQ(failures, 1);
    ads.unsubscribeLoadFailure(banner, &countFailure);
    EXPECT_EQ(host.services().handlersOf(banner), 0);
    auto loads = host.trace().eventsNamed("ad.interstitial.load");
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0]["extras"]["max_ad_content_rating"], "T");
}

}  // namespace
}  // namespace zipai::test
