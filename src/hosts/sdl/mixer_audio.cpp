/*
 * Plays clips, one-shots and speech through SDL_mixer on a fixed split of channels. The device is
 * opened by probe(), either directly in open() or on the opener thread, and finishOpen() then sets
 * up the channels on the thread that called open() or poll(). Until that has happened, play(),
 * stop() and setVolume() keep the wanted state in pending_, which finishOpen() starts. If no
 * device opens, the calls return without sound.
 */
#include "hosts/sdl/mixer_audio.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>

#include "hosts/kit/trace_events.h"
#include "hosts/sdl/mixer_library.h"
#include "hosts/sdl/quiet_stderr.h"
#include "platform/engine.h"

namespace zipai::sdl {

namespace {
// Channels 0..7: the sources' own clips; 8: speech; the rest: one-shots (group 1).
constexpr int kOwnChannels = 8;
constexpr int kSpeechChannel = 8;
constexpr int kChannels = 32;
constexpr int kOneShotGroup = 1;

// Out-of-range volumes are clamped, then scaled to the mixer's whole steps: 0.5 becomes 64 of 128.
int mixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
}  // namespace

MixerAudio::~MixerAudio() {
    // The thread writes members of this object, so it has to end before they go away.
    if (opener_.joinable()) opener_.join();
    if (!open_) return;
    // Channels are halted before their chunks are freed, and the chunks are freed before the
    // device closes.
    mix_->Mix_HaltChannel(-1);
    for (auto& [_, c] : chunks_)
        if (c) mix_->Mix_FreeChunk(c);
    if (speechChunk_) mix_->Mix_FreeChunk(speechChunk_);
    mix_->Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// An empty string means success, and then the device and SDL's audio subsystem stay open for
// finishOpen() to use. On failure the subsystem is released again.
std::string MixerAudio::probe() {
    // Sound libraries print their own probing failures; the player gets one line from us instead.
    QuietStderr quiet;
    std::string why;
    const MixerLibrary* mix = mixerLibrary(why);
    if (!mix) return why;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return SDL_GetError();
    if (mix->Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        // Copied before the subsystem is shut down, which could change SDL's error text.
        why = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return why.empty() ? "no device" : why;
    }
    return {};
}

// With a background opening under way this waits for its thread and uses its result, so the device
// is not opened twice.
bool MixerAudio::open() {
    if (open_) return true;
    if (opening_) {
        opening_ = false;
        if (!opener_.joinable()) return finishOpen(probe());  // openLater
        opener_.join();
        return finishOpen(openerWhy_);
    }
    return finishOpen(probe());
}

// Only marks the opening as due, so that play() starts filling pending_; the work itself is left
// to open().
void MixerAudio::openLater() {
    if (open_ || opening_) return;
    opening_ = true;
}

void MixerAudio::openInBackground() {
    if (open_ || opener_.joinable()) return;
    opening_ = true;
    openerDone_ = false;
    opener_ = std::thread([this] {
        // The reason is written before the done flag, and poll() joins the thread before reading
        // it.
        openerWhy_ = probe();
        openerDone_ = true;
    });
}

// Cheap to call often: it returns at once until the thread is done, so the join does not hold up a
// frame.
void MixerAudio::poll() {
    if (!opening_ || !openerDone_) return;
    opener_.join();
    opening_ = false;
    finishOpen(openerWhy_);
}

bool MixerAudio::finishOpen(const std::string& why) {
    if (!why.empty()) {
        pending_.clear();
        log_.warnOnce("audio", "no sound device (" + why + "); the game plays on silently");
        return false;
    }
    std::string unused;
    mix_ = mixerLibrary(unused);  // loaded by the probe that opened the device
    // The device may have settled on another format than the one asked for; playSpeech() converts
    // to the values read here.
    mix_->Mix_QuerySpec(&frequency_, &format_, &channels_);
    mix_->Mix_AllocateChannels(kChannels);
    mix_->Mix_ReserveChannels(kSpeechChannel + 1);
    // One-shots get channels 9 to 31, so they cannot cut off a source's clip or the speech.
    mix_->Mix_GroupChannels(kSpeechChannel + 1, kChannels - 1, kOneShotGroup);
    oneShotOwner_.assign(kChannels, 0);
    open_ = true;
    // What the sources asked for while the device was being found, as if it had been there all along.
    auto pending = std::move(pending_);
    // A moved-from map is not guaranteed to be empty.
    pending_.clear();
    for (auto& [source, p] : pending)
        if (p.playing) {
            Mix_Chunk* c = chunk(p.clip);
            int ch = c ? ownChannel(source) : -1;
            if (ch >= 0) {
                mix_->Mix_Volume(ch, mixVolume(p.volume));
                mix_->Mix_PlayChannel(ch, c, p.loop ? -1 : 0);
            }
        }
    return true;
}

void MixerAudio::trace(const char* event, nlohmann::json fields) {
    if (engine_) engine_->trace(event, std::move(fields));
}

// Loads each path once and keeps the result. A failure is kept too, as null, so an unreadable file
// is not tried again on each play.
Mix_Chunk* MixerAudio::chunk(const SoundClip& clip) {
    const std::string& path = clip.path();
    if (auto it = chunks_.find(path); it != chunks_.end()) return it->second;
    Mix_Chunk* c = path.empty() ? nullptr : mix_->Mix_LoadWAV(path.c_str());
    if (!c)
        log_.warnOnce("sound:" + clip.name(),
                      "sound \"" + clip.name() + "\" could not be read" +
                          (path.empty() ? std::string() : " (" + std::string(Mix_GetError()) + ")") +
                          "; not played");
    chunks_.emplace(path, c);
    return c;
}

// A source keeps its channel after its clip ends, until another source needs it. With all eight
// held, the first silent one changes hands; with all eight sounding, the answer is -1 and the new
// clip is not played.
int MixerAudio::ownChannel(std::uint64_t source) {
    if (auto it = own_.find(source); it != own_.end()) return it->second;
    // A channel no source holds, else one whose source has gone quiet.
    for (int ch = 0; ch < kOwnChannels; ++ch) {
        bool held = std::any_of(own_.begin(), own_.end(), [&](const auto& p) { return p.second == ch; });
        if (!held) return own_[source] = ch;
    }
    for (auto it = own_.begin(); it != own_.end(); ++it)
        if (!mix_->Mix_Playing(it->second)) {
            int ch = it->second;
            // The old owner's entry goes, so its later stop() or setVolume() cannot touch the new
            // owner's clip.
            own_.erase(it);
            return own_[source] = ch;
        }
    return -1;
}

void MixerAudio::playOneShot(std::uint64_t source, const std::string& nodePath, const SoundClip& clip,
                             float volume) {
    if (engine_ && engine_->tracing()) trace("sound", kit::soundFields(clip, nodePath, volume));
    // One-shots are not put in pending_: one asked for before the device is open is traced but not
    // heard later.
    if (!open_ || !clip) return;
    Mix_Chunk* c = chunk(clip);
    if (!c) return;
    int ch = mix_->Mix_GroupAvailable(kOneShotGroup);
    // With the whole group busy, the one-shot that has played longest gives way.
    if (ch < 0) ch = mix_->Mix_GroupOldest(kOneShotGroup);
    if (ch < 0) return;
    mix_->Mix_Volume(ch, mixVolume(volume));
    // The owner is noted so that setVolume() can reach one-shots that are still sounding.
    if (mix_->Mix_PlayChannel(ch, c, 0) >= 0) oneShotOwner_[static_cast<size_t>(ch)] = source;
}

void MixerAudio::play(std::uint64_t source, const std::string& nodePath, const SoundClip& clip, float volume,
                      bool loop) {
    nlohmann::json fields = kit::soundFields(clip, nodePath, volume);
    fields["loop"] = loop;
    trace("music", std::move(fields));
    // A second play() from the same source replaces the first, so only the latest clip starts once
    // the device opens.
    if (opening_ && clip) pending_[source] = {clip, nodePath, volume, loop, true};
    if (!open_ || !clip) return;
    Mix_Chunk* c = chunk(clip);
    if (!c) return;
    int ch = ownChannel(source);
    if (ch < 0) return;
    mix_->Mix_HaltChannel(ch);
    mix_->Mix_Volume(ch, mixVolume(volume));
    mix_->Mix_PlayChannel(ch, c, loop ? -1 : 0);
}

void MixerAudio::stop(std::uint64_t source) {
    if (opening_) pending_.erase(source);
    if (!open_) return;
    if (auto it = own_.find(source); it != own_.end()) mix_->Mix_HaltChannel(it->second);
}

void MixerAudio::setVolume(std::uint64_t source, float volume) {
    if (opening_)
        if (auto it = pending_.find(source); it != pending_.end()) it->second.volume = volume;
    if (!open_) return;
    const int v = mixVolume(volume);
    if (auto it = own_.find(source); it != own_.end()) mix_->Mix_Volume(it->second, v);
    for (size_t ch = 0; ch < oneShotOwner_.size(); ++ch)
        if (oneShotOwner_[ch] == source && mix_->Mix_Playing(static_cast<int>(ch)))
            mix_->Mix_Volume(static_cast<int>(ch), v);
}

// Converts 16-bit mono samples to the device's format before playing them, replacing any speech
// still sounding. One second at 22050 Hz is 44100 bytes, and becomes about 176400 for 16-bit
// stereo at 44100 Hz.
void MixerAudio::playSpeech(const Pcm& pcm) {
    if (!open_ || pcm.samples.empty()) return;
    SDL_AudioStream* stream =
        SDL_NewAudioStream(AUDIO_S16SYS, 1, pcm.rate, format_, static_cast<Uint8>(channels_), frequency_);
    if (!stream) return;
    SDL_AudioStreamPut(stream, pcm.samples.data(),
                       static_cast<int>(pcm.samples.size() * sizeof(std::int16_t)));
    // Without the flush the converter could hold back the last samples and clip the end of the
    // speech.
    SDL_AudioStreamFlush(stream);
    std::vector<std::uint8_t> bytes(static_cast<size_t>(SDL_AudioStreamAvailable(stream)));
    int got = bytes.empty() ? 0 : SDL_AudioStreamGet(stream, bytes.data(), static_cast<int>(bytes.size()));
    SDL_FreeAudioStream(stream);
    if (got <= 0) return;
    bytes.resize(static_cast<size_t>(got));

    std::lock_guard lock(speechMutex_);
    // The order matters: the old chunk points into speechBytes_, so it is halted and freed before
    // that buffer is replaced.
    mix_->Mix_HaltChannel(kSpeechChannel);
    if (speechChunk_) mix_->Mix_FreeChunk(speechChunk_);
    speechBytes_ = std::move(bytes);
    // The mixer plays straight from this memory without copying it, so speechBytes_ has to stay
    // unchanged while the chunk is in use.
    speechChunk_ = mix_->Mix_QuickLoad_RAW(speechBytes_.data(), static_cast<Uint32>(speechBytes_.size()));
    if (speechChunk_) {
        mix_->Mix_Volume(kSpeechChannel, MIX_MAX_VOLUME);
        mix_->Mix_PlayChannel(kSpeechChannel, speechChunk_, 0);
    }
}

bool MixerAudio::speechPlaying() const {
    if (!open_) return false;
    std::lock_guard lock(speechMutex_);
    return mix_->Mix_Playing(kSpeechChannel) != 0;
}

void MixerAudio::haltSpeech() {
    if (!open_) return;
    std::lock_guard lock(speechMutex_);
    mix_->Mix_HaltChannel(kSpeechChannel);
}

int MixerAudio::playingChannels() const {
    return open_ ? mix_->Mix_Playing(-1) : 0;
}

}  // namespace zipai::sdl
