#pragma once

#include "platform/component_registry.h"

namespace zipai {

// A node's audio source: a volume 0..1, its own clip, and one-shot plays mixed over what it plays.
class AudioSource final : public Component {
  public:
    static void describe(SchemaBuilder<AudioSource>& s);

    SoundClip clip;
    bool loop = false;
    bool playOnEnable = false;  // music starts when its node is shown

    float volume() const { return volume_; }
    void setVolume(float volume);  // clamped into 0..1, applied to what is playing
    void play();                   // its own clip, from the beginning
    void stop();
    void playOneShot(const SoundClip& clip);
    bool isPlaying() const { return playing_; }

    void onEnable() override;
    ~AudioSource() override;
    AudioSource() = default;
    AudioSource(const AudioSource& other);
    AudioSource& operator=(const AudioSource&) = delete;

  private:
    std::uint64_t key() const;
    std::string pathForTrace() const;
    float volume_ = 1.0f;
    bool playing_ = false;
};

}  // namespace zipai
