/*
 * Speaks queued texts one at a time: a worker thread takes a text, has it synthesised, plays it
 * and waits for it to end before taking the next. The mutex guards the queue, messages and flags,
 * and is let go during synthesis so callers are not held up. stop() and the destructor raise the
 * generation, which tells the worker that the text in hand is out of date.
 */
#include "hosts/kit/speech_queue.h"

#include <chrono>
#include <utility>

namespace zipai::kit {

// worker_ is declared last, so the mutex, queue and flags that work() uses exist before the thread
// starts.
SpeechQueue::SpeechQueue(Synthesiser& synthesiser, SpeechOutput& output)
    : synthesiser_(synthesiser), output_(output), worker_([this] { work(); }) {}

SpeechQueue::~SpeechQueue() {
    {
        std::lock_guard lock(mutex_);
        quitting_ = true;
        ++generation_;
        queue_.clear();
    }
    wake_.notify_all();
    worker_.join();
    output_.halt();
}

void SpeechQueue::add(std::string text, std::string voice) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back({std::move(text), std::move(voice)});
    }
    wake_.notify_all();
}

void SpeechQueue::stop() {
    {
        std::lock_guard lock(mutex_);
        ++generation_;
        queue_.clear();
        // Halted under the lock: the worker compares generations and calls play() under the same
        // lock, so outdated speech cannot start after this.
        output_.halt();
    }
    wake_.notify_all();
}

std::vector<std::string> SpeechQueue::takeMessages() {
    std::lock_guard lock(mutex_);
    return std::exchange(messages_, {});
}

bool SpeechQueue::idle() const {
    std::lock_guard lock(mutex_);
    return queue_.empty() && !busy_;
}

void SpeechQueue::work() {
    std::string trouble = synthesiser_.prepare();
    std::unique_lock lock(mutex_);
    // A failed prepare() is reported once; later texts are taken off the queue and dropped
    // silently.
    if (!trouble.empty()) messages_.push_back(trouble);
    while (true) {
        wake_.wait(lock, [&] { return quitting_ || !queue_.empty(); });
        if (quitting_) return;
        Item item = std::move(queue_.front());
        queue_.pop_front();
        const std::uint64_t generation = generation_;
        busy_ = true;
        lock.unlock();

        Pcm pcm;
        std::string error;
        if (trouble.empty()) {
            auto cancelled = [&] {
                std::lock_guard inner(mutex_);
                return generation_ != generation;
            };
            error = synthesiser_.synthesise(item.text, item.voice, pcm, cancelled);
        }

        lock.lock();
        if (!error.empty()) messages_.push_back(error);
        if (generation_ == generation && error.empty() && !pcm.samples.empty()) {
            output_.play(std::move(pcm));
            // Wait for the end of what is heard before the next text; stop() or quitting cuts it short.
            while (generation_ == generation && output_.playing())
                wake_.wait_for(lock, std::chrono::milliseconds(15));
        }
        busy_ = false;
    }
}

}  // namespace zipai::kit
