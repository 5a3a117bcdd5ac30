#include "platform/scheduler.h"

#include <algorithm>

#include "platform/engine.h"

namespace zipai {

namespace {
// Game time is summed from float frame durations; a wait of 0.25 s must not miss its frame by a rounding.
constexpr double kTimeEpsilon = 1e-6;

Engine& engineOf(TimedSequence::Handle h) {
    Component* owner = h.promise().owner;
    if (!owner) std::terminate();  // sequences are member coroutines of components
    return owner->engine();
}
}  // namespace

namespace detail {
void scheduleSeconds(TimedSequence::Handle h, float seconds) { engineOf(h).scheduler().addSeconds(h, seconds); }
void scheduleEndOfFrame(TimedSequence::Handle h) { engineOf(h).scheduler().addEndOfFrame(h); }
void scheduleFixedStep(TimedSequence::Handle h) { engineOf(h).scheduler().addFixedStep(h); }
}  // namespace detail

Scheduler::~Scheduler() { dropAll(); }

void Scheduler::addSeconds(TimedSequence::Handle h, float seconds) {
    seconds_.push_back({h, engine_.clock().time() + static_cast<double>(seconds), engine_.frameCount()});
}

void Scheduler::addEndOfFrame(TimedSequence::Handle h) {
    endOfFrame_.push_back({h, 0.0, inEndOfFrame_ ? engine_.frameCount() : -1});
}

void Scheduler::addFixedStep(TimedSequence::Handle h) { fixed_.push_back({h, 0.0, engine_.frameCount()}); }

void Scheduler::invokeLater(Component& target, std::string operation, float seconds) {
    calls_.push_back({&target, std::move(operation), engine_.clock().time() + static_cast<double>(seconds),
                      engine_.frameCount()});
}

void Scheduler::resume(TimedSequence::Handle h) {
    h.resume();
    if (h.done()) h.destroy();
}

void Scheduler::resumeDueSeconds() {
    const double now = engine_.clock().time();
    const std::int64_t frame = engine_.frameCount();
    auto due = [&](double at, std::int64_t start) { return start < frame && now + kTimeEpsilon >= at; };

    std::vector<Waiting> ready;
    std::vector<Waiting> keep;
    for (auto& w : seconds_) (due(w.resumeAt, w.startFrame) ? ready : keep).push_back(w);
    seconds_ = std::move(keep);
    for (auto& w : ready) resume(w.handle);

    std::vector<DelayedCall> callsDue;
    std::vector<DelayedCall> callsKeep;
    for (auto& c : calls_) (due(c.dueAt, c.startFrame) ? callsDue : callsKeep).push_back(std::move(c));
    calls_ = std::move(callsKeep);
    for (size_t i = 0; i < callsDue.size(); ++i) {
        Component* target = callsDue[i].target;
        if (!target) continue;  // its node went away while an earlier call ran
        const OpDesc* op = target->type().op(callsDue[i].operation);
        if (!op) {
            engine_.log().warn(target->typeName() + " has no operation \"" + callsDue[i].operation + "\"");
            continue;
        }
        std::string error = callOperation(*target, *op, OpArg{});
        if (!error.empty()) engine_.log().warn(error);
    }
}

void Scheduler::resumeEndOfFrame() {
    inEndOfFrame_ = true;
    const std::int64_t frame = engine_.frameCount();
    std::vector<Waiting> ready;
    std::vector<Waiting> keep;
    for (auto& w : endOfFrame_) (w.startFrame < frame ? ready : keep).push_back(w);
    endOfFrame_ = std::move(keep);
    for (auto& w : ready) resume(w.handle);
    inEndOfFrame_ = false;
}

void Scheduler::resumeFixedStep() {
    auto ready = std::move(fixed_);
    fixed_.clear();
    for (auto& w : ready) resume(w.handle);
}

void Scheduler::dropOwner(const Component* owner) {
    auto drop = [&](std::vector<Waiting>& list) {
        std::vector<Waiting> keep;
        for (auto& w : list) {
            if (w.handle.promise().owner == owner)
                w.handle.destroy();
            else
                keep.push_back(w);
        }
        list = std::move(keep);
    };
    drop(seconds_);
    drop(endOfFrame_);
    drop(fixed_);
    calls_.erase(std::remove_if(calls_.begin(), calls_.end(), [&](const DelayedCall& c) { return c.target == owner; }),
                 calls_.end());
}

void Scheduler::dropAll() {
    for (auto* list : {&seconds_, &endOfFrame_, &fixed_}) {
        for (auto& w : *list) w.handle.destroy();
        list->clear();
    }
    calls_.clear();
}

int Scheduler::waitingCount() const {
    return static_cast<int>(seconds_.size() + endOfFrame_.size() + fixed_.size() + calls_.size());
}

}  // namespace zipai
