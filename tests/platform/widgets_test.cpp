#include <gmock/gmock.h>

#include <cmath>
#include <limits>

#include "platform/audio_source.h"
#include "platform/image_view.h"
#include "platform/text_label.h"
#include "platform/ui_button.h"
#include "test_components.h"

namespace zipai::test {
namespace {

using Widgets = EngineTest;

constexpr float kInf = std::numeric_limits<float>::infinity();

TEST_F(Widgets, ImageFillAmountIsClampedIntoZeroToOne) {
    ImageView& image = tree().createNode("Bar").add<ImageView>();
    const std::pair<float, float> cases[] = {
        {-1.0f, 0.0f}, {0.0f, 0.0f}, {0.25f, 0.25f}, {1.0f, 1.0f},
        {1.5f, 1.0f},  {kInf, 1.0f}, {-kInf, 0.0f},  {std::nanf(""), 0.0f},
    };
    for (const auto& [given, kept] : cases) {
        image.setFillAmount(given);
        EXPECT_EQ(image.fillAmount(), kept) << given;
    }
}

TEST_F(Widgets, AudioSourcePlaysOneShotsAtItsClampedVolumeThroughTheAudioOut) {
    SceneNode sound = tree().createNode("Sound");
    AudioSource& source = sound.add<AudioSource>();
    const std::pair<float, float> volumes[] = {
        {0.5f, 0.5f}, {2.0f, 1.0f}, {-1.0f, 0.0f}, {std::nanf(""), 0.0f}};
    for (const auto& [given, kept] : volumes) {
        source.setVolume(given);
        EXPECT_EQ(source.volume(), kept) << given;
    }
    source.setVolume(0.25f);
    source.playOneShot(makeSoundClip("swap"));
    source.playOneShot(SoundClip{});  // no clip: nothing to play
    auto sounds = host.trace().eventsNamed("sound");
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0]["clip"], "swap");
    EXPECT_EQ(sounds[0]["node"], "Sound");
    EXPECT_EQ(sounds[0]["volume"], 0.25f);
}

TEST_F(Widgets, AudioSourcePlaysItsOwnClipAndMusicStartsWhenShown) {
    SceneNode node = tree().createNode("Music");
    node.setActive(false);
    AudioSource& music = node.add<AudioSource>();
    music.clip = makeSoundClip("theme");
    music.loop = true;
    music.playOnEnable = true;
    EXPECT_FALSE(music.isPlaying());
    node.setActive(true);
    EXPECT_TRUE(music.isPlaying());
    auto played = host.trace().eventsNamed("music");
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0]["clip"], "theme");
    EXPECT_EQ(played[0]["loop"], true);
}

TEST_F(Widgets, ButtonListenersRunInOrderAndRemoveAllClearsContentAndCode) {
    SceneNode n = tree().createNode("Button");
    Probe& probe = n.add<Probe>();
    UiButton& button = n.add<UiButton>();
    std::vector<std::string> order;
    button.onClick = {ClickTarget{n, "Probe", "Add", 2.0f}};
    button.addListener([&] {
        order.push_back("code");
        button.addListener([&] { order.push_back("late"); });  // waits for the next click
    });
    button.click();
    EXPECT_EQ(probe.total, 2.0f);
    EXPECT_EQ(order, std::vector<std::string>{"code"});
    button.removeAllListeners();
    EXPECT_EQ(button.listenerCount(), 0);
    button.click();
    EXPECT_EQ(probe.total, 2.0f);
    EXPECT_EQ(order, std::vector<std::string>{"code"});
}

TEST_F(Widgets, ContentListenerToAMissingOperationOrRemovedTargetLogsAndTheRestStillRun) {
    SceneNode gone = tree().createNode("Gone");
    gone.add<Probe>();
    SceneNode n = tree().createNode("Button");
    Probe& probe = n.add<Probe>();
    UiButton& button = n.add<UiButton>();
    button.onClick = {ClickTarget{gone, "Probe", "Ping", {}}, ClickTarget{n, "Probe", "Jump", {}},
                      ClickTarget{n, "Probe", "Add", SceneNode{}}, ClickTarget{n, "Probe", "Add", 1.0f}};
    gone.remove();
    host.step();
    button.click();
    EXPECT_EQ(probe.total, 1.0f);
    EXPECT_EQ(host.log().messages().size(), 3u);
}

TEST_F(Widgets, TextLabelCountsRevisionsOnlyForRealChanges) {
    TextLabel& label = tree().createNode("Score").add<TextLabel>();
    label.setText("分數 10");
    unsigned r = label.revision();
    label.setText("分數 10");
    EXPECT_EQ(label.revision(), r);
    label.setText("分數 20");
    EXPECT_EQ(label.revision(), r + 1);
    EXPECT_EQ(label.text(), "分數 20");
}

}  // namespace
}  // namespace zipai::test
