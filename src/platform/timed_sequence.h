#pragma once

#include <exception>
#include <type_traits>
#include <utility>

#include "platform/coroutine.h"

namespace zipai {

class Component;

// A routine run in steps, written as a coroutine member function of a component:
//
//     TimedSequence Foo::Blink() {
//         show();
//         co_await WaitSeconds{0.5f};   // game time: stands still while the time scale is 0
//         hide();
//         co_await WaitEndOfFrame{};
//         co_await WaitFixedStep{};
//     }
//
// Calling it starts it: the first step runs inside the call, up to the first wait. Later steps run on the
// frame loop. The engine owns a waiting sequence; it dies with its screen or with the node of the component
// that started it. Nothing else stops it. Do not keep the returned object.
class TimedSequence {
  public:
    struct promise_type {
        Component* owner = nullptr;

        promise_type() = default;
        // A member coroutine passes its object first: that is the owner.
        template <class Self, class... Args>
        explicit promise_type(Self& self, Args&&...) {
            // g++ deduces Self as a reference type for a member coroutine's object; strip it.
            if constexpr (std::is_base_of_v<Component, std::remove_cvref_t<Self>>) owner = &self;
        }

        TimedSequence get_return_object() {
            return TimedSequence(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_never initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { std::terminate(); }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    TimedSequence(const TimedSequence&) = delete;
    TimedSequence& operator=(const TimedSequence&) = delete;
    // clang 14 moves the object get_return_object returns into the caller's rather than building it in
    // place; the moved-from one owns nothing.
    TimedSequence(TimedSequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    TimedSequence& operator=(TimedSequence&&) = delete;
    // A sequence that finished inside its starting call is freed here; a waiting one belongs to the engine.
    ~TimedSequence() {
        if (handle_ && handle_.done()) handle_.destroy();
    }
    bool finished() const { return !handle_ || handle_.done(); }

  private:
    explicit TimedSequence(Handle h) : handle_(h) {}
    Handle handle_;
};

namespace detail {
// Registers a suspended sequence with the engine of its owner. Defined in the engine.
void scheduleSeconds(TimedSequence::Handle h, float seconds);
void scheduleEndOfFrame(TimedSequence::Handle h);
void scheduleFixedStep(TimedSequence::Handle h);
}  // namespace detail

struct WaitSeconds {
    float seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(TimedSequence::Handle h) const { detail::scheduleSeconds(h, seconds); }
    void await_resume() const noexcept {}
};

struct WaitEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(TimedSequence::Handle h) const { detail::scheduleEndOfFrame(h); }
    void await_resume() const noexcept {}
};

struct WaitFixedStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(TimedSequence::Handle h) const { detail::scheduleFixedStep(h); }
    void await_resume() const noexcept {}
};

}  // namespace zipai
