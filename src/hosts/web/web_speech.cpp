/*
 * Speaks texts through the browser once it has settled on a voice, and holds them in waiting_
 * until then. Calls to pump ask again while the answer is not yet known; a chosen voice or none is
 * final, and later calls return at once.
 */
#include "hosts/web/web_speech.h"

#include "hosts/web/browser.h"
#include "platform/engine.h"

namespace zipai::web {

void WebSpeech::trace(const char* event, nlohmann::json fields) {
    if (engine_) engine_->trace(event, std::move(fields));
}

void WebSpeech::initialize(const std::string& locale, const std::string& enginePackage) {
    trace("speech.init", {{"locale", locale}, {"engine", enginePackage}});
    pump();
}

void WebSpeech::addToQueue(const std::string& text) {
    trace("speech.queue", {{"text", text}});
    // Pumping first speaks the texts already waiting, so this one cannot overtake them.
    pump();
    if (missing_) return;
    if (known_)
        browser::speak(text);
    else
        waiting_.push_back(text);
}

void WebSpeech::stop() {
    trace("speech.stop");
    // Waiting texts must go too, or a later pump would speak them after the stop.
    waiting_.clear();
    browser::cancelSpeech();
}

void WebSpeech::shutdown() {
    trace("speech.shutdown");
    waiting_.clear();
    browser::cancelSpeech();
}

void WebSpeech::pump() {
    if (known_ || missing_) return;
    switch (browser::voiceState()) {
        case browser::VoiceState::NotYetKnown:
            return;
        case browser::VoiceState::Chosen:
            known_ = true;
            for (const std::string& text : waiting_)
                browser::speak(text);
            waiting_.clear();
            return;
        case browser::VoiceState::None:
            missing_ = true;
            waiting_.clear();
            log_.warnOnce("speech", "this browser has no Chinese voice; texts are not read aloud");
            return;
    }
}

}  // namespace zipai::web
