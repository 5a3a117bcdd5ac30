#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "hosts/kit/speech_queue.h"
#include "platform/services.h"

struct Mix_Chunk;

namespace zipai {
class Engine;
}

namespace zipai::sdl {

struct MixerLibrary;
using kit::Pcm;
using kit::SpeechOutput;

// Sound through SDL2_mixer. Each audio source owns one channel for its own clip (music loops there);
// one-shots take any free channel of their own group, so they mix over the source's clip. Clips are
// decoded once per file. With no sound device the game plays on silently after one message.
class MixerAudio : public AudioOut {
  public:
    explicit MixerAudio(Log& log) : log_(log) {}
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    // Opens the sound device; false (said once) when there is none.
    bool open();
    // Opens it on a thread of its own, as finding a device (and loading the mixer) can take a tenth of a
    // second; the game goes on meanwhile. What sources ask for until then (their own clips and volumes) is
    // applied once it is open; one-shots are dropped.
    void openInBackground();
    // Holds what sources ask for, as while opening in the background, until open() or openInBackground()
    // is called: the desktop and the page open their device after the first frame, which they then show
    // sooner (a quarter of a second at a phone's speed).
    void openLater();
    // Frame loop: completes a background open.
    void poll();
    bool available() const { return open_; }
    // Open, or still being opened.
    bool mayPlay() const { return open_ || opening_; }
    void attach(Engine* engine) { engine_ = engine; }

    void playOneShot(std::uint64_t source, const std::string& nodePath, const SoundClip& clip,
                     float volume) override;
    void play(std::uint64_t source, const std::string& nodePath, const SoundClip& clip, float volume,
              bool loop) override;
    void stop(std::uint64_t source) override;
    void setVolume(std::uint64_t source, float volume) override;

    // Speech has a channel of its own. Safe to call from the speech worker.
    void playSpeech(const Pcm& pcm);
    bool speechPlaying() const;
    void haltSpeech();

    int playingChannels() const;  // for tests

  private:
    struct Pending {
        SoundClip clip;
        std::string nodePath;
        float volume = 1.0f;
        bool loop = false;
        bool playing = false;
    };
    static std::string probe();
    bool finishOpen(const std::string& why);
    Mix_Chunk* chunk(const SoundClip& clip);
    int ownChannel(std::uint64_t source);
    void trace(const char* event, nlohmann::json fields);

    Log& log_;
    Engine* engine_ = nullptr;
    const MixerLibrary* mix_ = nullptr;  // set before open_
    std::atomic<bool> open_{false};
    bool opening_ = false;
    std::thread opener_;
    std::atomic<bool> openerDone_{false};
    std::string openerWhy_;
    std::map<std::uint64_t, Pending> pending_;
    int frequency_ = 44100;
    std::uint16_t format_ = 0;
    int channels_ = 2;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;
    std::map<std::uint64_t, int> own_;         // source -> its channel
    std::vector<std::uint64_t> oneShotOwner_;  // channel -> source of the one-shot on it
    mutable std::mutex speechMutex_;
    Mix_Chunk* speechChunk_ = nullptr;
    std::vector<std::uint8_t> speechBytes_;
};

// The speech queue's output: the mixer's speech channel.
class MixerSpeechOutput : public SpeechOutput {
  public:
    explicit MixerSpeechOutput(MixerAudio& audio) : audio_(audio) {}
    bool available() const override { return audio_.mayPlay(); }
    void play(Pcm pcm) override { audio_.playSpeech(pcm); }
    bool playing() const override { return audio_.speechPlaying(); }
    void halt() override { audio_.haltSpeech(); }

  private:
    MixerAudio& audio_;
};

}  // namespace zipai::sdl
