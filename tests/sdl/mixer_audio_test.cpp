/*
 * Drives a MixerAudio through SDL_mixer without needing real sound hardware. SDL_AUDIODRIVER picks
 * the outcome: "dummy" opens a device nobody hears, a made-up name makes opening fail. The
 * variable must be set before the device opens and is cleared again so later tests do not inherit
 * it. Results are read back from three places: the mixer's own channels, the counts the object
 * reports and the messages gathered in a MemoryLog. The last tests ask for sounds before the
 * device is open and poll until it is.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdlib>

#include "hosts/sdl/mixer_audio.h"
#include "platform/audio_source.h"
#include "platform/engine.h"
#include "sdl/sdl_test_support.h"

namespace zipai::sdl {
namespace {

// Counts messages, not occurrences: one message holding the text twice still adds 1.
int count(const MemoryLog& log, const std::string& part) {
    int n = 0;
    for (const auto& m : log.messages())
        n += m.find(part) != std::string::npos ? 1 : 0;
    return n;
}

TEST(MixerAudio, NoSoundDeviceIsSaidOnceAndTheGamePlaysOn) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    MemoryLog log;
    MixerAudio audio(log);
    EXPECT_FALSE(audio.open());
    // A second failed attempt must not add a second message; the count below covers both.
    EXPECT_FALSE(audio.open());

    ComponentRegistry registry;
    registerPlatformComponents(registry);
    EngineServices services;
    services.audio = &audio;
    services.log = &log;
    Engine engine(registry, services);
    SceneNode music = engine.tree().createNode("Music");
    auto& source = music.add<AudioSource>();
    source.clip = makeSoundClip("tone", testing::writeToneWav("tone.wav"));
    source.loop = true;
    source.play();
    // Thirty frames, each with a one-shot and a volume change, so a message repeated per call or
    // per frame would push the count far past 1.
    for (int i = 0; i < 30; ++i) {
        source.playOneShot(source.clip);
        source.setVolume(0.5f);
        engine.runFrame(1.0 / 60.0);
    }
    unsetenv("SDL_AUDIODRIVER");
    EXPECT_EQ(engine.frameCount(), 30);
    EXPECT_EQ(count(log, "no sound device"), 1) << "one clear message";
    // The total is checked too, which rules out any other complaint under a different wording.
    EXPECT_EQ(log.messages().size(), 1u);
}

class DummyDeviceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // A skip here keeps the test body from running, but GoogleTest still calls TearDown, so
        // the variable is cleared either way.
        if (!audio.open()) GTEST_SKIP() << "no dummy sound driver";
        tone = makeSoundClip("tone", testing::writeToneWav("tone.wav", 2.0));
    }
    void TearDown() override { unsetenv("SDL_AUDIODRIVER"); }
    // Asks SDL_mixer directly: -1 makes both Mix_AllocateChannels and Mix_Volume report the
    // current value without changing it. The result is in channel order.
    std::vector<int> volumesPlaying() const {
        std::vector<int> v;
        for (int ch = 0; ch < Mix_AllocateChannels(-1); ++ch)
            if (Mix_Playing(ch)) v.push_back(Mix_Volume(ch, -1));
        return v;
    }
    MemoryLog log;
    // Must stay declared after log: members are constructed in declaration order, and this one is
    // built from it.
    MixerAudio audio{log};
    SoundClip tone;
};

TEST_F(DummyDeviceTest, OneShotsMixOverTheSourcesOwnClipAtItsVolume) {
    audio.play(1, "Music", tone, 1.0f, true);
    audio.playOneShot(1, "Music", tone, 0.5f);
    audio.playOneShot(2, "Button", tone, 0.25f);
    auto volumes = volumesPlaying();
    // Sorted because which channel a sound lands on is not part of the expectation.
    std::sort(volumes.begin(), volumes.end());
    EXPECT_EQ(volumes, (std::vector<int>{MIX_MAX_VOLUME / 4, MIX_MAX_VOLUME / 2, MIX_MAX_VOLUME}));
}

TEST_F(DummyDeviceTest, SetVolumeReachesWhatTheSourceIsPlayingOnly) {
    audio.play(1, "Music", tone, 1.0f, true);
    audio.playOneShot(1, "Music", tone, 1.0f);
    audio.playOneShot(2, "Button", tone, 1.0f);
    audio.setVolume(1, 0.0f);
    auto volumes = volumesPlaying();
    std::sort(volumes.begin(), volumes.end());
    // Source 1's looping clip and its one-shot both drop to 0 yet still count as playing; source 2
    // keeps full volume.
    EXPECT_EQ(volumes, (std::vector<int>{0, 0, MIX_MAX_VOLUME}));
}

TEST_F(DummyDeviceTest, PlayReplacesTheSourcesClipAndStopEndsItButNotItsOneShots) {
    audio.play(1, "Music", tone, 1.0f, true);
    audio.play(1, "Music", tone, 1.0f, true);
    EXPECT_EQ(audio.playingChannels(), 1) << "one own clip per source";
    audio.playOneShot(1, "Music", tone, 1.0f);
    // Two channels play before this call, the looping clip and the one-shot; only the first ends.
    audio.stop(1);
    EXPECT_EQ(audio.playingChannels(), 1) << "the one-shot plays out";
}

TEST_F(DummyDeviceTest, AnUnreadableClipIsSaidOnceAndSkipped) {
    SoundClip broken = makeSoundClip("broken", "/nonexistent/broken.wav");
    audio.playOneShot(1, "Button", broken, 1.0f);
    audio.playOneShot(1, "Button", broken, 1.0f);
    EXPECT_EQ(audio.playingChannels(), 0);
    // The quotes matter: they match the clip's name, not the path, where "broken" stands without
    // them.
    EXPECT_EQ(count(log, "\"broken\""), 1);
}

TEST_F(DummyDeviceTest, SpeechIsHeardOnItsOwnChannelUntilHalted) {
    Pcm pcm;
    pcm.rate = 22050;
    // As many samples as the rate, so the speech is still running when it is checked.
    pcm.samples.assign(22050, 1000);
    audio.play(1, "Music", tone, 1.0f, true);
    audio.playSpeech(pcm);
    EXPECT_TRUE(audio.speechPlaying());
    EXPECT_EQ(audio.playingChannels(), 2);
    audio.haltSpeech();
    EXPECT_FALSE(audio.speechPlaying());
    EXPECT_EQ(audio.playingChannels(), 1) << "the music goes on";
}

TEST(MixerAudioInBackground, MusicAskedForWhileTheDeviceOpensStartsOnceItIsOpen) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    MemoryLog log;
    MixerAudio audio(log);
    audio.openInBackground();
    SoundClip tone = makeSoundClip("tone", testing::writeToneWav("tone.wav", 2.0));
    audio.play(1, "Music", tone, 0.5f, true);
    audio.play(2, "Other", tone, 1.0f, false);
    audio.stop(2);
    // Waits at least a second in all (500 times 2 ms) before giving up, so a device that never
    // opens fails the test instead of hanging it.
    for (int i = 0; i < 500 && !audio.available(); ++i) {
        audio.poll();
        SDL_Delay(2);
    }
    // Cleared before the ASSERT, which would leave the function on failure.
    unsetenv("SDL_AUDIODRIVER");
    ASSERT_TRUE(audio.available());
    EXPECT_EQ(audio.playingChannels(), 1) << "the stopped source stays quiet";
}

TEST(MixerAudioInBackground, NoDeviceIsSaidOnceAndNothingIsKept) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    MemoryLog log;
    MixerAudio audio(log);
    audio.openInBackground();
    EXPECT_TRUE(audio.mayPlay());
    audio.play(1, "Music", makeSoundClip("tone", testing::writeToneWav("tone.wav")), 1.0f, true);
    // Ends as soon as the failed opening is noticed and mayPlay turns false.
    for (int i = 0; i < 500 && audio.mayPlay(); ++i) {
        audio.poll();
        SDL_Delay(2);
    }
    unsetenv("SDL_AUDIODRIVER");
    EXPECT_FALSE(audio.mayPlay());
    EXPECT_EQ(count(log, "no sound device"), 1);
}

// The page opens its device after the first frame at once, the desktop on a thread of its own.
TEST(MixerAudioLater, WhatSourcesAskForBeforeTheDeviceIsOpenedIsPlayedWhenItIs) {
    // Both ways of opening must leave the same sounds playing.
    for (const bool inBackground : {false, true}) {
        SCOPED_TRACE(inBackground ? "opened in the background" : "opened at once");
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        MemoryLog log;
        MixerAudio audio(log);
        audio.openLater();
        EXPECT_TRUE(audio.mayPlay());
        EXPECT_FALSE(audio.available());
        SoundClip tone = makeSoundClip("tone", testing::writeToneWav("tone.wav", 2.0));
        audio.play(1, "Music", tone, 1.0f, true);
        audio.setVolume(1, 0.5f);
        audio.play(2, "Other", tone, 1.0f, false);
        audio.stop(2);
        audio.playOneShot(3, "Button", tone, 1.0f);
        audio.poll();  // no thread opens it: it stays closed until asked
        EXPECT_FALSE(audio.available());
        bool opened = false;
        if (inBackground) {
            audio.openInBackground();
            // Also stops when mayPlay turns false, as there is then no device to wait for.
            for (int i = 0; i < 500 && audio.mayPlay() && !audio.available(); ++i) {
                audio.poll();
                SDL_Delay(2);
            }
            opened = audio.available();
        } else {
            opened = audio.open();
        }
        unsetenv("SDL_AUDIODRIVER");
        if (!opened) GTEST_SKIP() << "no dummy sound driver";
        EXPECT_EQ(audio.playingChannels(), 1)
            << "the music only: the stopped source and the one-shot are not kept";
        // Stays -1 if no channel plays, which cannot match the expected half volume.
        int volume = -1;
        for (int ch = 0; ch < Mix_AllocateChannels(-1); ++ch)
            if (Mix_Playing(ch)) volume = Mix_Volume(ch, -1);
        EXPECT_EQ(volume, MIX_MAX_VOLUME / 2) << "at the volume it was given meanwhile";
        EXPECT_TRUE(audio.open()) << "a second open is a no-op";
    }
}

}  // namespace
}  // namespace zipai::sdl
