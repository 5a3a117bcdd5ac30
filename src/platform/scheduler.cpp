#include "platform/scheduler.h"

#include <algorithm>
#include <cmath>
#include <limits>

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
void scheduleSeconds(TimedSequence::Handle h, float seconds) {
    engineOf(h).scheduler().addSeconds(h, seconds);
}
void scheduleEndOfFrame(TimedSequence::Handle h) {
    engineOf(h).scheduler().addEndOfFrame(h);
}
void scheduleFixedStep(TimedSequence::Handle h) {
    engineOf(h).scheduler().addFixedStep(h);
}
}  // namespace detail

Scheduler::~Scheduler() {
    dropAll();
}

// A wait of no number (NaN) would never end: it counts as no wait.
static double secondsOrZero(float seconds) {
    return std::isnan(seconds) ? 0.0 : static_cast<double>(seconds);
}

void Scheduler::addSeconds(TimedSequence::Handle h, float seconds) {
    seconds_.push_back({h, engine_.clock().time() + secondsOrZero(seconds), engine_.frameCount()});
    earliestDue_ = std::min(earliestDue_, seconds_.back().resumeAt);
}

void Scheduler::addEndOfFrame(TimedSequence::Handle h) {
    endOfFrame_.push_back({h, 0.0, inEndOfFrame_ ? engine_.frameCount() : -1});
}

void Scheduler::addFixedStep(TimedSequence::Handle h) {
    fixed_.push_back({h, 0.0, engine_.frameCount()});
}

void Scheduler::invokeLater(Component& target, std::string operation, float seconds) {
    calls_.push_back({&target, std::move(operation), engine_.clock().time() + secondsOrZero(seconds),
                      engine_.frameCount()});
    earliestDue_ = std::min(earliestDue_, calls_.back().dueAt);
}

void Scheduler::resume(TimedSequence::Handle h) {
    h.resume();
    if (h.done()) h.destroy();
}

template <class T, class Due>
void Scheduler::takeDue(std::vector<T>& list, std::vector<T>& ready, Due isDue) {
    ready.clear();
    size_t kept = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        if (isDue(list[i]))
            ready.push_back(std::move(list[i]));
        else if (kept++ != i)
            list[kept - 1] = std::move(list[i]);
    }
    list.resize(kept);
}

// Resuming never removes a node (removals wait for the end of the frame), so no entry taken here can be
// destroyed by an earlier one; what a resumed sequence schedules goes to the lists for a later round.
void Scheduler::resumeDueSeconds() {
    const double now = engine_.clock().time();
    if (!(now + kTimeEpsilon >= earliestDue_)) return;  // nothing can be due yet
    const std::int64_t frame = engine_.frameCount();
    auto due = [&](double at, std::int64_t start) { return start < frame && now + kTimeEpsilon >= at; };

    takeDue(seconds_, ready_, [&](const Waiting& w) { return due(w.resumeAt, w.startFrame); });
    for (size_t i = 0; i < ready_.size(); ++i)
        resume(ready_[i].handle);
    ready_.clear();

    takeDue(calls_, callsReady_, [&](const DelayedCall& c) { return due(c.dueAt, c.startFrame); });
    for (size_t i = 0; i < callsReady_.size(); ++i) {
        Component* target = callsReady_[i].target;
        const OpDesc* op = target->type().op(callsReady_[i].operation);
        if (!op) {
            engine_.log().warn(target->typeName() + " has no operation \"" + callsReady_[i].operation + "\"");
            continue;
        }
        std::string error = callOperation(*target, *op, OpArg{});
        if (!error.empty()) engine_.log().warn(error);
    }
    callsReady_.clear();
    // Over what waits on, with what the sequences and calls above added.
    earliestDue_ = std::numeric_limits<double>::infinity();
    for (const Waiting& w : seconds_)
        earliestDue_ = std::min(earliestDue_, w.resumeAt);
    for (const DelayedCall& c : calls_)
        earliestDue_ = std::min(earliestDue_, c.dueAt);
}

void Scheduler::resumeEndOfFrame() {
    inEndOfFrame_ = true;
    const std::int64_t frame = engine_.frameCount();
    takeDue(endOfFrame_, ready_, [&](const Waiting& w) { return w.startFrame < frame; });
    for (size_t i = 0; i < ready_.size(); ++i)
        resume(ready_[i].handle);
    ready_.clear();
    inEndOfFrame_ = false;
}

void Scheduler::resumeFixedStep() {
    ready_.swap(fixed_);  // fixed_ takes the empty scratch list; waits made now go to the next step
    for (size_t i = 0; i < ready_.size(); ++i)
        resume(ready_[i].handle);
    ready_.clear();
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
    calls_.erase(
        std::remove_if(calls_.begin(), calls_.end(), [&](const DelayedCall& c) { return c.target == owner; }),
        calls_.end());
}

void Scheduler::dropAll() {
    for (auto* list : {&seconds_, &endOfFrame_, &fixed_}) {
        for (auto& w : *list)
            w.handle.destroy();
        list->clear();
    }
    calls_.clear();
}

double Scheduler::nextDueIn() const {
    if (!endOfFrame_.empty() || (!fixed_.empty() && engine_.clock().timeScale() > 0.0f)) return 0.0;
    double next = std::numeric_limits<double>::infinity();
    for (const Waiting& w : seconds_)
        next = std::min(next, w.resumeAt);
    for (const DelayedCall& c : calls_)
        next = std::min(next, c.dueAt);
    return std::max(0.0, next - engine_.clock().time());
}

int Scheduler::waitingCount() const {
    return static_cast<int>(seconds_.size() + endOfFrame_.size() + fixed_.size() + calls_.size());
}

}  // namespace zipai
