/*
 * Checks that a music toggle, its icon, the stored setting and the playing music agree, also after
 * a change of screen. Two screens built in code each bring a music node and a button; the toggle
 * finds the music by tag and keeps its setting under a key, and the icon follows that setting. The
 * tests load a screen, toggle, step the host, and read the result from the image, the audio source
 * and the preferences.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/audio_source.h"
#include "platform/image_view.h"
#include "presentation/toggle_icon.h"
#include "shell/code_screens.h"
#include "shell/toggle_sound.h"

namespace {

using Tilemix::Types::TMXToggleSound;
using zipai::SceneNode;
using zipai::headless::HeadlessHost;
using zipai::testing::CodeScreens;
using zipai::testing::makeNode;

// Used both as the source's volume and as the toggle's "on", so switching back on restores the
// volume the music began with. It differs from 1, which the last test needs.
constexpr float kMusicVolume = 0.6f;

// A screen as the templates make it: its own music node (dropped when music is already playing), and a
// music toggle under its own key, whose "on" is the music's volume, with the crossed icon for off.
void musicScreen(zipai::Engine& e, const std::string& musicName) {
    // The name differs by screen, so a test can tell which music node survived.
    SceneNode music = makeNode(e, musicName);
    // Must match the toggle's soundObjectTag below, which is how the button reaches the music.
    music.addTag("Music");
    auto& source = music.add<zipai::AudioSource>();
    source.clip = zipai::makeSoundClip("theme");
    source.loop = true;
    source.playOnEnable = true;
    source.setVolume(kMusicVolume);
    // Added by its registered name, so the host's registry must know this component.
    music.add("TMXGlobalMusic");
    SceneNode button = makeNode(e, "ButtonMusic");
    button.add<zipai::ImageView>().sprite = zipai::makeSprite("icon_music_on");
    auto& toggle = button.add<TMXToggleSound>();
    toggle.soundObjectTag = "Music";
    toggle.playerPref = "MusicVolume";
    toggle.volumeOn = kMusicVolume;
    auto& icon = button.add<zipai::presentation::ToggleIcon>();
    icon.onSprite = zipai::makeSprite("icon_music_on");
    icon.offSprite = zipai::makeSprite("icon_music_off");
}

struct Screens {
    // The engine is given this object's address, so it must live as long as screens are loaded
    // from it.
    CodeScreens screens;
    Screens() {
        screens.add("A", [](zipai::Engine& e) { musicScreen(e, "MusicA"); });
        screens.add("B", [](zipai::Engine& e) { musicScreen(e, "MusicB"); });
    }
};

struct Shown {
    std::string sprite;
    float opacity;
};

Shown shown(HeadlessHost& host) {
    // Looked up on each call, because every screen load brings a new button.
    auto* image = host.engine().tree().findByName("ButtonMusic").get<zipai::ImageView>();
    return {image->sprite.name(), image->color.a};
}

void load(HeadlessHost& host, const char* name) {
    ASSERT_TRUE(host.engine().screens().load(name));
    host.step(2);
}

TEST(MusicToggle, SwitchesTheCarriedMusicOnEveryScreenAndShowsOffCrossed) {
    HeadlessHost host(zipai::testing::gameRegistry());
    Screens s;
    host.engine().setScreenSource(&s.screens);
    load(host, "A");
    SceneNode kept = host.engine().tree().findByName("MusicA");
    // This pointer is used again after the next load, and is valid only while MusicA lives; the
    // test asserts that first.
    auto* music = kept.get<zipai::AudioSource>();
    EXPECT_EQ(shown(host).sprite, "icon_music_on");
    // The fallback of -1 is no real volume, so it tells a missing key from a stored one.
    EXPECT_EQ(host.engine().prefs().getFloat("MusicVolume", -1), kMusicVolume) << "on, stored at first sight";

    host.engine().tree().findByName("ButtonMusic").get<TMXToggleSound>()->ToggleSound();
    host.step();
    EXPECT_EQ(music->volume(), 0.0f);
    EXPECT_EQ(shown(host).sprite, "icon_music_off");
    EXPECT_EQ(shown(host).opacity, 0.5f) << "the toggle's own dimming stays";
    EXPECT_EQ(host.engine().prefs().getFloat("SoundVolume", -1), -1) << "the sound's key is not touched";

    // The next screen brings its own music node, which drops itself: the carried music stays silent, and
    // this screen's toggle reads off from the stored key.
    load(host, "B");
    ASSERT_TRUE(kept);
    // MusicB is gone, so screen B's toggle can reach only the carried music.
    EXPECT_FALSE(host.engine().tree().findByName("MusicB"));
    EXPECT_EQ(music->volume(), 0.0f);
    EXPECT_EQ(shown(host).sprite, "icon_music_off");

    host.engine().tree().findByName("ButtonMusic").get<TMXToggleSound>()->ToggleSound();
    host.step();
    EXPECT_EQ(music->volume(), kMusicVolume) << "the carried music comes back at its own volume";
    EXPECT_EQ(shown(host).sprite, "icon_music_on");
    EXPECT_EQ(shown(host).opacity, 1.0f);
}

TEST(ToggleIcon, FollowsTheStoredSettingFromTheFirstFrame) {
    struct Case {
        float stored;  // < 0: nothing stored
        const char* sprite;
    };
    // Only a stored value equal to the toggle's "on" volume, 0.6, reads as on; 1 is louder but
    // still reads as off. With nothing stored, the toggle starts on.
    for (const Case& c : {Case{-1, "icon_music_on"},
                          {0, "icon_music_off"},
                          {kMusicVolume, "icon_music_on"},
                          {1, "icon_music_off"}}) {  // not the toggle's "on": it toggles to on
        // A new host for each case, so no music or setting is carried over from the one before.
        HeadlessHost host(zipai::testing::gameRegistry());
        Screens s;
        host.engine().setScreenSource(&s.screens);
        // Stored before the screen loads, so the icon has to be right after a single step.
        if (c.stored >= 0) host.engine().prefs().setFloat("MusicVolume", c.stored);
        ASSERT_TRUE(host.engine().screens().load("A"));
        host.step();
        EXPECT_EQ(shown(host).sprite, c.sprite) << c.stored;
    }
}

}  // namespace
