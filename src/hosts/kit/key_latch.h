#pragma once

#include <map>
#include <set>

namespace zipai::kit {

// Which keys (or pad buttons, by any integer code) a frame reads as held: those held now, and those that
// went down since the last frame read them. A tap shorter than one frame, pressed and released between
// two frames, so still steers the frame after it, and only that one.
class KeyLatch {
  public:
    void press(int key) {
        held_.insert(key);
        latched_.insert(key);
    }
    void release(int key) { held_.erase(key); }
    // Held now, or went down since the last `frameRead`.
    bool down(int key) const { return held_.count(key) > 0 || latched_.count(key) > 0; }
    bool heldNow(int key) const { return held_.count(key) > 0; }
    // The frame has read the keys: a tap that is over counts no longer.
    void frameRead() { latched_.clear(); }
    void clear() {
        held_.clear();
        latched_.clear();
    }

  private:
    std::set<int> held_;
    std::set<int> latched_;
};

// The same for an analogue stick axis: its value now, or, when it is back in the dead zone, the furthest
// it went since the last frame read it, so a flick between two frames still counts.
class AxisLatch {
  public:
    void set(int axis, float value) {
        now_[axis] = value;
        float& peak = peak_[axis];
        if (value * value > peak * peak) peak = value;
    }
    float value(int axis) const {
        auto it = now_.find(axis);
        const float v = it == now_.end() ? 0.0f : it->second;
        if (v != 0.0f) return v;
        auto p = peak_.find(axis);
        return p == peak_.end() ? 0.0f : p->second;
    }
    void frameRead() { peak_.clear(); }

  private:
    std::map<int, float> now_;
    std::map<int, float> peak_;
};

}  // namespace zipai::kit
