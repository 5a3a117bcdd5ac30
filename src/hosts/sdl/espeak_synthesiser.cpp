/*
 * Turns text into samples in memory: synthesise() prepares the engine if needed, selects the
 * voice, then runs a synthesis during which collect() appends each piece of sound to the caller's
 * buffer.
 */
#include "hosts/sdl/espeak_synthesiser.h"

#include "hosts/sdl/espeak_library.h"

namespace zipai::sdl {

namespace {

struct Target {
    Pcm* out;
    const std::function<bool()>* cancelled;
};

// Finds its target through the user data that synth() was given. A call may carry no sound, yet
// cancellation is still checked.
int collect(short* wave, int count, espeak_EVENT* events) {
    auto* target = events ? static_cast<Target*>(events->user_data) : nullptr;
    if (!target) return 0;
    if (wave && count > 0) target->out->samples.insert(target->out->samples.end(), wave, wave + count);
    return (*target->cancelled)() ? 1 : 0;  // 1 stops the synthesis
}

}  // namespace

std::string EspeakSynthesiser::prepare() {
    // A positive rate marks the engine as ready; after a failure it stays 0, so the next text
    // tries again.
    if (sampleRate_ > 0) return {};
    std::string why;
    espeak_ = espeakLibrary(why);
    if (!espeak_) return "speech is off: " + why;
    sampleRate_ = espeak_->initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
    if (sampleRate_ <= 0) {
        sampleRate_ = 0;
        return "speech is off: espeak-ng has no voice data (install espeak-ng-data)";
    }
    espeak_->setSynthCallback(collect);
    return {};
}

std::string EspeakSynthesiser::synthesise(const std::string& text, const std::string& voice, Pcm& out,
                                          const std::function<bool()>& cancelled) {
    if (sampleRate_ <= 0) {
        std::string trouble = prepare();
        if (!trouble.empty()) return trouble;
    }
    if (voice != voice_) {
        if (espeak_->setVoiceByName(voice.c_str()) != EE_OK) {
            // Said once per voice; the text is skipped.
            if (failedVoice_ == voice) return {};
            failedVoice_ = voice;
            return "speech voice \"" + voice + "\" is missing from espeak-ng; texts for it are not spoken";
        }
        // Recorded only on success, so texts in the same voice skip the selection.
        voice_ = voice;
    }
    out.rate = sampleRate_;
    out.samples.clear();
    // May live on the stack because synchronous output finishes its callbacks before synth()
    // returns.
    Target target{&out, &cancelled};
    // The size includes the terminating zero.
    espeak_ERROR result = espeak_->synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8,
                                         nullptr, &target);
    if (result != EE_OK) return "espeak-ng could not speak a text (error " + std::to_string(result) + ")";
    return {};
}

}  // namespace zipai::sdl
