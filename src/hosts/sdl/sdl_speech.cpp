#include "hosts/sdl/sdl_speech.h"

#include "platform/engine.h"

namespace zipai::sdl {

SdlSpeech::SdlSpeech(std::unique_ptr<Synthesiser> synthesiser, SpeechOutput& output, Log& log)
    : synthesiser_(std::move(synthesiser)), output_(output), log_(log) {}

SdlSpeech::~SdlSpeech() {
    queue_.reset();
}

void SdlSpeech::trace(const char* event, nlohmann::json fields) {
    if (engine_) engine_->trace(event, std::move(fields));
}

void SdlSpeech::ensureQueue() {
    // The worker starts with the service, and loads its voices while the game goes on.
    if (!queue_ && !held_ && output_.available())
        queue_ = std::make_unique<SpeechQueue>(*synthesiser_, output_);
}

void SdlSpeech::start() {
    held_ = false;
    if (initialized_) ensureQueue();
}

void SdlSpeech::initialize(const std::string& locale, const std::string& enginePackage) {
    trace("speech.init", {{"locale", locale}, {"engine", enginePackage}});
    voices_.latin = latinVoiceForLocale(locale);
    initialized_ = true;
    ensureQueue();
}

void SdlSpeech::addToQueue(const std::string& text) {
    // The Mandarin voice reads the text's Taiwan reading when the content has one, so a character with two
    // readings comes out as the text means it. Reading the pinyin also steps around espeak-ng's own
    // Mandarin word list, which speaks a word after 乾 and then its second character again (乾淨 as
    // "gan jing jing"). Other voices (Cantonese) read the characters themselves.
    const Pronunciation* reading = nullptr;
    if (engine_ && engine_->pronunciations() && voices_.chinese == kMandarinVoice)
        reading = engine_->pronunciations()->find(text);
    if (reading)
        trace("speech.queue", {{"text", text}, {"reading", reading->pinyin}});
    else
        trace("speech.queue", {{"text", text}});
    ensureQueue();
    if (!queue_ || text.empty()) return;
    if (reading)
        queue_->add(reading->pinyin, voices_.chinese);
    else
        queue_->add(text, voiceFor(text, voices_));
}

void SdlSpeech::stop() {
    trace("speech.stop");
    if (queue_) queue_->stop();
}

void SdlSpeech::shutdown() {
    trace("speech.shutdown");
    if (queue_) queue_->stop();
    queue_.reset();
    initialized_ = false;
}

void SdlSpeech::pump() {
    if (!queue_) return;
    for (const std::string& m : queue_->takeMessages()) {
        log_.warnOnce("speech:" + m, m);
        voiceMissing_ = true;
    }
}

}  // namespace zipai::sdl
