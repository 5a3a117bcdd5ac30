/*
 * Tests the sound components of the shell: music carried from screen to screen, the toggle that
 * stores a volume, and sounds on buttons. They meet through node tags, "Music" and "Sound", and
 * through the preference key of the toggle, so the tests build tagged nodes and then read volumes,
 * stored values and the trace. A looping clip shows up there as a "music" event and a short one as
 * "sound", which is how starts are counted. Where the set-up of several nodes belongs together it
 * is wrapped in a tree batch, so that components first run with their fields filled in.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/audio_source.h"
#include "platform/image_view.h"
#include "platform/ui_button.h"
#include "shell/code_screens.h"
#include "shell/global_music.h"
#include "shell/play_sound.h"
#include "shell/toggle_sound.h"

namespace {

using Tilemix::Types::TMXToggleSound;
using zipai::AudioSource;
using zipai::SceneNode;
using zipai::headless::HeadlessHost;
using zipai::testing::CodeScreens;
using zipai::testing::countEvents;
using zipai::testing::makeNode;

// A music node as content makes it: tagged "Music", its source starts its looping clip when shown.
SceneNode addMusicNode(zipai::Engine& e, const std::string& name, const char* musicType, const char* clip) {
    SceneNode music = makeNode(e, name);
    music.addTag("Music");
    auto& source = music.add<AudioSource>();
    source.clip = zipai::makeSoundClip(clip);
    source.loop = true;
    source.playOnEnable = true;
    // The music type is given by its registered name, so one helper serves both component types.
    music.add(musicType);
    return music;
}

// Screen B uses the other music type and another clip, so the trace tells which music played, and
// the duplicate rule is tested across both types.
struct MusicScreens {
    CodeScreens screens;
    MusicScreens() {
        screens.add("A", [](zipai::Engine& e) { addMusicNode(e, "MusicA", "TMXGlobalMusic", "theme"); });
        screens.add("B", [](zipai::Engine& e) {
            makeNode(e, "Canvas");
            addMusicNode(e, "MusicB", "PBDGlobalMusic", "other-theme");
        });
        screens.add("Quiet", [](zipai::Engine& e) { makeNode(e, "Canvas"); });
    }
};

void load(HeadlessHost& host, const char* name) {
    ASSERT_TRUE(host.engine().screens().load(name));
    host.step();
}

TEST(CarriedMusic, SurvivesScreenChangesWithoutRestartingAndDropsALaterDuplicate) {
    HeadlessHost host(zipai::testing::gameRegistry());
    MusicScreens s;
    host.engine().setScreenSource(&s.screens);
    load(host, "A");
    SceneNode first = host.engine().tree().findByName("MusicA");
    ASSERT_TRUE(first);
    load(host, "B");
    // One more step than load makes, giving the removal of the later duplicate time to take
    // effect.
    host.step();
    EXPECT_TRUE(first);
    EXPECT_TRUE(first.get<AudioSource>()->isPlaying());
    EXPECT_FALSE(host.engine().tree().findByName("MusicB"));
    EXPECT_EQ(host.engine().tree().findAllWithTag("Music").size(), 1u);
    load(host, "Quiet");
    load(host, "A");
    host.step();
    EXPECT_TRUE(first);
    // Screen A builds a second node that is also called "MusicA", so a name proves nothing here;
    // comparing with the kept handle shows that the original survived.
    EXPECT_EQ(host.engine().tree().findAllWithTag("Music"), std::vector<SceneNode>{first});
    auto started = host.trace().eventsNamed("music");
    ASSERT_EQ(started.size(), 1u);  // started once, never again
    EXPECT_EQ(started[0]["clip"], "theme");
}

TEST(CarriedMusic, TwoMusicNodesInOneScreenLeaveOne) {
    HeadlessHost host(zipai::testing::gameRegistry());
    auto& tree = host.engine().tree();
    // Within one batch both nodes exist before either component starts, so neither has the head
    // start it gets across a screen change. One has to give way before its clip is started.
    tree.beginBatch();
    addMusicNode(host.engine(), "First", "TMXGlobalMusic", "theme");
    addMusicNode(host.engine(), "Second", "TMXGlobalMusic", "theme");
    tree.endBatch();
    host.step(2);
    EXPECT_EQ(tree.findAllWithTag("Music").size(), 1u);
    EXPECT_EQ(countEvents(host, "music"), 1);
}

// A screen with a "Sound" node (its source at `volume`) and a toggle button.
struct ToggleScreen {
    SceneNode sound;
    SceneNode button;
    TMXToggleSound* toggle = nullptr;

    ToggleScreen(HeadlessHost& host, float volume,
                 const std::function<void(TMXToggleSound&)>& configure = {}) {
        auto& e = host.engine();
        e.tree().beginBatch();
        sound = makeNode(e, "SoundFx");
        sound.addTag("Sound");
        sound.add<AudioSource>().setVolume(volume);
        button = makeNode(e, "SoundToggle");
        auto& image = button.add<zipai::ImageView>();
        // The red, green and blue values differ so that the tests can see them carried over into
        // the shown colour; only the alpha tells the state, 1 for on and 0.5 otherwise.
        image.materialColor = {0.2f, 0.4f, 0.6f, 1.0f};
        toggle = &button.add<TMXToggleSound>();
        // Has to run before endBatch, where the toggle looks up its target and reads its
        // preference; a key or tag changed later would miss that first reading.
        if (configure) configure(*toggle);
        e.tree().endBatch();
    }
    float volume() const { return sound.get<AudioSource>()->volume(); }
    zipai::Color shown() const { return button.get<zipai::ImageView>()->color; }
};

// The stored value is the source's 0.8, neither the on volume 1 nor the off volume 0. It counts as
// not on, so the icon is dimmed to 0.5 and the first toggle goes to 1, not to 0.
TEST(SoundToggle, FirstVisitStoresTheSourcesOwnVolume) {
    HeadlessHost host(zipai::testing::gameRegistry());
    EXPECT_FALSE(host.prefs().hasKey("SoundVolume"));
    ToggleScreen screen(host, 0.8f);
    EXPECT_FLOAT_EQ(screen.toggle->currentState, 0.8f);
    EXPECT_TRUE(host.prefs().hasKey("SoundVolume"));
    // The fallback of -1 is no possible volume, so a missing key cannot pass for a stored value.
    EXPECT_FLOAT_EQ(host.prefs().getFloat("SoundVolume", -1), 0.8f);
    EXPECT_FLOAT_EQ(screen.shown().a, 0.5f);
    EXPECT_FLOAT_EQ(screen.shown().r, 0.2f);
    EXPECT_FLOAT_EQ(screen.shown().b, 0.6f);
    screen.toggle->ToggleSound();
    EXPECT_FLOAT_EQ(screen.volume(), 1.0f);
    EXPECT_FLOAT_EQ(screen.shown().a, 1.0f);
    EXPECT_FLOAT_EQ(host.prefs().getFloat("SoundVolume", -1), 1.0f);
}

TEST(SoundToggle, StoredOffIsAppliedAndTogglesBetweenOnAndOff) {
    HeadlessHost host(zipai::testing::gameRegistry());
    // Stored before the screen is built, so this 0 must win over the source's own 0.8.
    host.prefs().setFloat("SoundVolume", 0.0f);
    ToggleScreen screen(host, 0.8f);
    EXPECT_FLOAT_EQ(screen.volume(), 0.0f);
    EXPECT_FLOAT_EQ(screen.shown().a, 0.5f);
    screen.toggle->ToggleSound();
    EXPECT_FLOAT_EQ(screen.volume(), 1.0f);
    EXPECT_FLOAT_EQ(screen.shown().a, 1.0f);
    screen.toggle->ToggleSound();
    EXPECT_FLOAT_EQ(screen.volume(), 0.0f);
    EXPECT_FLOAT_EQ(host.prefs().getFloat("SoundVolume", -1), 0.0f);
}

TEST(SoundToggle, EqualOnAndOffVolumesLeaveTheVolume) {
    HeadlessHost host(zipai::testing::gameRegistry());
    ToggleScreen screen(host, 1.0f, [](TMXToggleSound& t) {
        // With both volumes at 0.6 the toggle has no second state to go to, so two presses in a
        // row must give the same volume. The key is changed as well, and the default one must then
        // stay unwritten.
        t.volumeOn = 0.6f;
        t.volumeOff = 0.6f;
        t.playerPref = "MusicVolume";
    });
    screen.toggle->ToggleSound();
    float after = screen.volume();
    screen.toggle->ToggleSound();
    EXPECT_FLOAT_EQ(screen.volume(), after);
    EXPECT_FLOAT_EQ(after, 0.6f);
    EXPECT_FALSE(host.prefs().hasKey("SoundVolume"));
}

TEST(SoundToggle, WithoutATargetItStillStoresAndShowsItsSetting) {
    HeadlessHost host(zipai::testing::gameRegistry());
    // An empty tag means no target is looked up. With no source to read, the setting starts as on,
    // so 1 is stored and not the 0.3 of the sound node nearby.
    ToggleScreen screen(host, 0.3f, [](TMXToggleSound& t) { t.soundObjectTag = ""; });
    EXPECT_FALSE(screen.toggle->soundObject);
    EXPECT_FLOAT_EQ(host.prefs().getFloat("SoundVolume", -1), 1.0f);
    EXPECT_FLOAT_EQ(screen.shown().a, 1.0f);
    screen.toggle->ToggleSound();
    EXPECT_FLOAT_EQ(host.prefs().getFloat("SoundVolume", -1), 0.0f);
    // The preference went from 1 to 0, yet the untargeted source keeps its volume.
    EXPECT_FLOAT_EQ(screen.volume(), 0.3f);
    // Starting sound without a target has to be harmless and play nothing.
    screen.toggle->StartSound();
    EXPECT_EQ(countEvents(host, "music"), 0);
}

TEST(SoundToggle, StartSoundPlaysTheTargetsOwnClip) {
    HeadlessHost host(zipai::testing::gameRegistry());
    ToggleScreen screen(host, 1.0f);
    screen.sound.get<AudioSource>()->clip = zipai::makeSoundClip("theme");
    // The toggle has no clip of its own; it starts whatever clip its target holds.
    screen.toggle->StartSound();
    ASSERT_EQ(countEvents(host, "music"), 1);
    EXPECT_EQ(host.trace().eventsNamed("music")[0]["clip"], "theme");
}

// Two uses on one panel: the button's sound waits for a click, while the title's has playOnStart
// set and sounds at each showing of the panel.
TEST(ButtonSound, PlaysOnClickAndAtEveryShowingWhenAsked) {
    HeadlessHost host(zipai::testing::gameRegistry());
    auto& e = host.engine();
    e.tree().beginBatch();
    SceneNode sound = makeNode(e, "SoundFx");
    sound.addTag("Sound");
    sound.add<AudioSource>();
    SceneNode panel = makeNode(e, "Panel");
    SceneNode button = makeNode(e, "Ok", panel, {300, 300, 0});
    button.add<zipai::UiButton>();
    auto& click = button.add<Tilemix::TMXPlaySound>();
    click.sound = zipai::makeSoundClip("tap");
    SceneNode banner = makeNode(e, "Title", panel);
    auto& intro = banner.add<Tilemix::TMXPlaySound>();
    intro.sound = zipai::makeSoundClip("whoosh");
    intro.playOnStart = true;
    e.tree().endBatch();
    host.step();
    EXPECT_EQ(countEvents(host, "sound"), 1);  // the title's sound as the panel is first shown
    host.click(button);
    host.step();
    auto sounds = host.trace().eventsNamed("sound");
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_EQ(sounds[1]["clip"], "tap");
    // The event names the tagged node, not the button: the component only supplies the clip, and
    // the shared source plays it.
    EXPECT_EQ(sounds[1]["node"], "SoundFx");
    panel.setActive(false);
    host.step();
    // Only the title's sound is added. The button is shown again as well but did not ask for a
    // sound at showing, so the total is 3 and not 4.
    panel.setActive(true);
    host.step();
    sounds = host.trace().eventsNamed("sound");
    ASSERT_EQ(sounds.size(), 3u);
    EXPECT_EQ(sounds[2]["clip"], "whoosh");
}

// Each component lacks one half: the first has a clip but no tag to find a source by, the second
// keeps its default tag but has no clip. A usable source exists, so the silence is due to the
// missing half.
TEST(ButtonSound, AnEmptyTagOrNoSoundPlaysNothing) {
    HeadlessHost host(zipai::testing::gameRegistry());
    auto& e = host.engine();
    SceneNode sound = makeNode(e, "SoundFx");
    sound.addTag("Sound");
    sound.add<AudioSource>();
    SceneNode a = makeNode(e, "A");
    auto& untagged = a.add<Tilemix::TMXPlaySound>();
    untagged.sound = zipai::makeSoundClip("tap");
    untagged.soundSourceTag = "";
    SceneNode b = makeNode(e, "B");
    auto& silent = b.add<Tilemix::TMXPlaySound>();
    host.step();
    untagged.PlaySound();
    silent.PlaySound();
    EXPECT_EQ(countEvents(host, "sound"), 0);
}

}  // namespace
