#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "hosts/kit/speech_queue.h"

// A synthesiser and an output that stand in for a voice and a sound device, for the speech queue and the
// speech services that use it.
namespace zipai::kit::testing {

using namespace std::chrono_literals;

inline bool waitUntil(const std::function<bool()>& done) {
    auto until = std::chrono::steady_clock::now() + 3s;
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

// Synthesises each text to one sample holding its number (after '#'; 0 for a text without one); can be held
// at a gate to stand for a slow text.
class FakeSynthesiser : public Synthesiser {
  public:
    std::string synthesise(const std::string& text, const std::string& voice, Pcm& out,
                           const std::function<bool()>& cancelled) override {
        {
            std::lock_guard lock(mutex);
            texts.push_back(text);
            voices.push_back(voice);
        }
        if (text == missingVoiceText) return "speech voice \"" + voice + "\" is missing";
        started = true;
        while (holdAtGate && !cancelled())
            std::this_thread::sleep_for(1ms);
        sawCancel = cancelled();
        size_t mark = text.find('#');
        out.samples = {
            static_cast<std::int16_t>(mark == std::string::npos ? 0 : std::stoi(text.substr(mark + 1)))};
        return {};
    }
    std::mutex mutex;
    std::vector<std::string> texts;
    std::vector<std::string> voices;
    std::string missingVoiceText = "-";
    std::atomic<bool> holdAtGate{false};
    std::atomic<bool> started{false};
    std::atomic<bool> sawCancel{false};
};

// Hears one text at a time until the test ends it.
class FakeOutput : public SpeechOutput {
  public:
    bool available() const override { return true; }
    void play(Pcm pcm) override {
        std::lock_guard lock(mutex);
        heard.push_back(pcm.samples.front());
        playing_ = true;
    }
    bool playing() const override { return playing_; }
    void halt() override {
        ++halts;
        playing_ = false;
    }
    void finish() { playing_ = false; }
    std::vector<int> heardSoFar() {
        std::lock_guard lock(mutex);
        return heard;
    }
    std::mutex mutex;
    std::vector<int> heard;
    std::atomic<bool> playing_{false};
    std::atomic<int> halts{0};
};

}  // namespace zipai::kit::testing
