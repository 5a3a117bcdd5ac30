#pragma once

#include <string>
#include <vector>

#include "platform/services.h"

namespace zipai {
class Engine;
}

namespace zipai::web {

// Speech through the browser's speechSynthesis, which queues utterances itself: "add to queue" speaks
// after what is being said, "stop" cuts it off and empties the queue. The voice is chosen once, zh-TW
// else any Chinese one, when the browser has listed its voices; texts asked for before then wait for it.
// A browser without such a voice is said once, and the game plays on silently.
class WebSpeech : public SpeechService {
  public:
    explicit WebSpeech(Log& log) : log_(log) {}
    void attach(Engine* engine) { engine_ = engine; }

    void initialize(const std::string& locale, const std::string& enginePackage) override;
    void addToQueue(const std::string& text) override;
    void stop() override;
    void shutdown() override;

    // Frame loop: learns the browser's voice once it is known, speaks what waited for it.
    void pump();
    bool voiceMissing() const { return missing_; }

  private:
    void trace(const char* event, nlohmann::json fields = nlohmann::json::object());

    Log& log_;
    Engine* engine_ = nullptr;
    bool known_ = false;
    bool missing_ = false;
    std::vector<std::string> waiting_;
};

}  // namespace zipai::web
