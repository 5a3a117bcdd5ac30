#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/timed_sequence.h"

namespace zipai {

class Component;
class Engine;

// Waiting sequences and delayed named calls. A wait in seconds started in one frame resumes at the
// earliest in the next frame, once that much game time has passed.
class Scheduler {
  public:
    explicit Scheduler(Engine& engine) : engine_(engine) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    void addSeconds(TimedSequence::Handle h, float seconds);
    void addEndOfFrame(TimedSequence::Handle h);
    void addFixedStep(TimedSequence::Handle h);
    void invokeLater(Component& target, std::string operation, float seconds);

    void resumeDueSeconds();  // and due delayed calls
    void resumeEndOfFrame();
    void resumeFixedStep();
    // Destroys what belongs to a component that is going away.
    void dropOwner(const Component* owner);
    void dropAll();
    int waitingCount() const;
    // Game seconds until the next wait in seconds or delayed call is due (infinity when none is); 0 when a
    // sequence needs the next frame itself (an end-of-frame wait, or a fixed step while time runs). A host
    // with nothing else to do may sleep that long.
    double nextDueIn() const;

  private:
    struct Waiting {
        TimedSequence::Handle handle;
        double resumeAt = 0.0;
        std::int64_t startFrame = 0;
    };
    struct DelayedCall {
        Component* target = nullptr;
        std::string operation;
        double dueAt = 0.0;
        std::int64_t startFrame = 0;
    };
    static void resume(TimedSequence::Handle h);
    // Moves the entries that `isDue` picks, in order, from `list` to `ready` (cleared first).
    template <class T, class Due>
    static void takeDue(std::vector<T>& list, std::vector<T>& ready, Due isDue);
    Engine& engine_;
    std::vector<Waiting> seconds_;
    std::vector<Waiting> endOfFrame_;
    std::vector<Waiting> fixed_;
    std::vector<DelayedCall> calls_;
    // Reused every frame, so that resuming allocates nothing once the lists have grown.
    std::vector<Waiting> ready_;
    std::vector<DelayedCall> callsReady_;
    // The earliest time any entry of seconds_ or calls_ is due (never later than it): frames before it
    // look at neither list. Infinity when both are empty.
    double earliestDue_ = std::numeric_limits<double>::infinity();
    bool inEndOfFrame_ = false;
};

}  // namespace zipai
