/*
 * Turns a node's play, stop and volume requests into calls on the engine's audio, which tells
 * sources apart by the key made from their address. playing_ changes only in play and stop.
 */
#include "platform/audio_source.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"

namespace zipai {

void AudioSource::describe(SchemaBuilder<AudioSource>& s) {
    s.field("clip", &AudioSource::clip)
        .field("loop", &AudioSource::loop)
        .field("playOnEnable", &AudioSource::playOnEnable)
        .property("volume", &AudioSource::volume, &AudioSource::setVolume)
        .op("Play", &AudioSource::play)
        .op("Stop", &AudioSource::stop);
}

// playing_ is left out: the copy has its own address and so its own key, under which nothing was
// started.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      clip(other.clip),
      loop(other.loop),
      playOnEnable(other.playOnEnable),
      volume_(other.volume_) {}

// Stops its sound while the node handle still holds, since the key means nothing once this object
// is gone.
AudioSource::~AudioSource() {
    if (playing_ && node()) engine().audio().stop(key());
}

std::uint64_t AudioSource::key() const {
    return reinterpret_cast<std::uintptr_t>(this);
}

void AudioSource::setVolume(float volume) {
    // std::clamp would let NaN through, as its comparisons with NaN are all false.
    if (std::isnan(volume)) volume = 0.0f;
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    // Without a node the volume is only stored; play passes it on later.
    if (node()) engine().audio().setVolume(key(), volume_);
}

// The node's path is only for traces: a countdown's tick builds none while nobody traces.
std::string AudioSource::pathForTrace() const {
    return engine().tracing() ? node().tracePath() : std::string();
}

void AudioSource::play() {
    if (!clip) return;
    playing_ = true;
    engine().audio().play(key(), pathForTrace(), clip, volume_, loop);
}

void AudioSource::stop() {
    if (!playing_) return;
    playing_ = false;
    engine().audio().stop(key());
}

void AudioSource::playOneShot(const SoundClip& oneShot) {
    if (!oneShot) return;
    engine().audio().playOneShot(key(), pathForTrace(), oneShot, volume_);
}

void AudioSource::onEnable() {
    // Showing the node again does not restart a source that was never stopped.
    if (playOnEnable && !playing_) play();
}

}  // namespace zipai
