#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace zipai::kit {

// Mono 16-bit samples at a rate.
struct Pcm {
    std::vector<std::int16_t> samples;
    int rate = 22050;
};

// Turns text into samples. Called only from the speech worker thread.
class Synthesiser {
  public:
    virtual ~Synthesiser() = default;
    // Gets ready (loads voices); "" or why speech cannot work. Called once, first thing on the worker.
    virtual std::string prepare() { return {}; }
    // "" or a one-line reason (a missing voice). Stops early, returning "", when `cancelled` says so.
    virtual std::string synthesise(const std::string& text, const std::string& voice, Pcm& out,
                                   const std::function<bool()>& cancelled) = 0;
};

// Where finished speech is heard. Called from the worker thread and from stop().
class SpeechOutput {
  public:
    virtual ~SpeechOutput() = default;
    virtual bool available() const = 0;
    virtual void play(Pcm pcm) = 0;
    virtual bool playing() const = 0;
    virtual void halt() = 0;
};

// Texts spoken one after another, synthesised on a worker thread so the frame loop never waits for
// speech. `add` queues behind what is speaking; `stop` cuts off what is heard and clears the queue.
class SpeechQueue {
  public:
    SpeechQueue(Synthesiser& synthesiser, SpeechOutput& output);
    ~SpeechQueue();
    SpeechQueue(const SpeechQueue&) = delete;
    SpeechQueue& operator=(const SpeechQueue&) = delete;

    void add(std::string text, std::string voice);
    void stop();
    // Messages for the player (a missing voice), taken by the frame loop.
    std::vector<std::string> takeMessages();
    // Nothing queued, synthesising or being heard.
    bool idle() const;

  private:
    struct Item {
        std::string text;
        std::string voice;
    };
    void work();

    Synthesiser& synthesiser_;
    SpeechOutput& output_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Item> queue_;
    std::vector<std::string> messages_;
    std::uint64_t generation_ = 0;  // bumped by stop(): work of an older generation is dropped
    bool busy_ = false;
    bool quitting_ = false;
    std::thread worker_;
};

}  // namespace zipai::kit
