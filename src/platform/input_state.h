#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math_types.h"

namespace zipai {

struct PointerEvent {
    enum class Kind { Down, Up };
    Kind kind = Kind::Down;
    Vec2 position;  // canvas units
};

// Polled input for one frame. The host writes it before the frame; the game reads it by name.
// Axes "Horizontal"/"Vertical" are smoothed towards the host's target value; "Mouse X"/"Mouse Y" are raw.
class InputState {
  public:
    // Game side.
    // Read by name every frame by the game, on frames that mostly have no input at all: those need no lookup.
    float axis(std::string_view name) const { return noAxes() ? 0.0f : smoothedAxis(name); }
    float axisRaw(std::string_view name) const { return noAxes() ? 0.0f : rawAxis(name); }
    bool buttonDown(std::string_view name) const {  // went down during this frame
        return !down_.empty() && down_.find(name) != down_.end();
    }
    bool buttonHeld(std::string_view name) const { return !held_.empty() && held_.find(name) != held_.end(); }
    bool mouseButtonDown(int button) const { return button == 0 && mouse0Down_; }
    int touchCount() const { return multiTouch_ ? touchCount_ : (touchCount_ > 0 ? 1 : 0); }
    bool escapeReleased() const { return escapeReleased_; }
    bool multiTouchEnabled() const { return multiTouch_; }
    void setMultiTouchEnabled(bool enabled) { multiTouch_ = enabled; }
    const std::vector<PointerEvent>& pointerEvents() const { return pointerEvents_; }

    // Host side.
    void setAxisTarget(const std::string& name, float value);  // smoothed axes
    void setRawAxis(const std::string& name, float value);     // per-frame raw axes (mouse motion)
    void pressButton(const std::string& name);                 // down this frame, held until released
    void releaseButton(const std::string& name);
    void setMouseButton0Down() { mouse0Down_ = true; }
    void setTouchCount(int count) { touchCount_ = count; }
    void setEscapeReleased() { escapeReleased_ = true; }
    void addPointerEvent(PointerEvent e) { pointerEvents_.push_back(e); }

    // Engine side: smoothing at the start of a frame, per-frame flags cleared at its end (inline for the
    // frames with no input at all, most of them).
    void update(float unscaledDelta) {
        if (!smoothValue_.empty()) smoothAxes(unscaledDelta);
    }
    void endFrame() {
        if (!down_.empty()) down_.clear();
        if (!raw_.empty()) raw_.clear();
        pointerEvents_.clear();
        mouse0Down_ = false;
        escapeReleased_ = false;
    }

  private:
    bool noAxes() const { return smoothTarget_.empty() && raw_.empty(); }
    void smoothAxes(float unscaledDelta);
    float smoothedAxis(std::string_view name) const;
    float rawAxis(std::string_view name) const;

    std::map<std::string, float, std::less<>> smoothTarget_;
    std::map<std::string, float, std::less<>> smoothValue_;
    std::map<std::string, float, std::less<>> raw_;
    std::set<std::string, std::less<>> down_;
    std::set<std::string, std::less<>> held_;
    std::vector<PointerEvent> pointerEvents_;
    bool mouse0Down_ = false;
    bool escapeReleased_ = false;
    bool multiTouch_ = true;
    int touchCount_ = 0;
};

}  // namespace zipai
