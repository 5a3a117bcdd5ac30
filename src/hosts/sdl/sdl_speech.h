#pragma once

#include <memory>
#include <string>

#include "hosts/kit/speech_queue.h"
#include "hosts/sdl/voice_choice.h"
#include "platform/services.h"

namespace zipai {
class Engine;
}

namespace zipai::sdl {

using kit::SpeechOutput;
using kit::SpeechQueue;
using kit::Synthesiser;

// The speech service of the desktop: texts go to a worker-thread queue with the voice that reads them;
// Chinese text gets the Mandarin (or, by setting, Cantonese) voice, Latin text the locale's voice.
class SdlSpeech : public SpeechService {
  public:
    SdlSpeech(std::unique_ptr<Synthesiser> synthesiser, SpeechOutput& output, Log& log);
    ~SdlSpeech() override;

    void attach(Engine* engine) { engine_ = engine; }
    // "yue" picks Cantonese for Chinese text.
    void setChineseVoice(std::string_view setting) { voices_.chinese = chineseVoiceForSetting(setting); }
    const VoiceChoice& voices() const { return voices_; }

    // The worker (and the synthesiser's library and voices with it) waits for start(): the desktop starts
    // it after the first frame, so that loading the voices does not compete with drawing it.
    void startLater() { held_ = true; }
    void start();

    void initialize(const std::string& locale, const std::string& enginePackage) override;
    void addToQueue(const std::string& text) override;
    void stop() override;
    void shutdown() override;

    // Frame loop: passes the worker's messages to the log (each once).
    void pump();
    bool idle() const { return !queue_ || queue_->idle(); }
    // A voice the game asked for could not speak (said once in the log by `pump`).
    bool voiceMissing() const { return voiceMissing_; }

  private:
    void trace(const char* event, nlohmann::json fields = nlohmann::json::object());
    void ensureQueue();

    std::unique_ptr<Synthesiser> synthesiser_;
    SpeechOutput& output_;
    Log& log_;
    Engine* engine_ = nullptr;
    VoiceChoice voices_;
    std::unique_ptr<SpeechQueue> queue_;
    bool initialized_ = false;
    bool held_ = false;
    bool voiceMissing_ = false;
};

}  // namespace zipai::sdl
