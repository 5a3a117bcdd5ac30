/*
 * Eases each smoothed axis towards the target the host set, by a step bounded by the frame time,
 * and answers reads by name: the smoothed store first, then the raw one, then 0. Setting a target
 * moves nothing until smoothAxes() runs.
 */
#include "platform/input_state.h"

#include <algorithm>
#include <cmath>

namespace zipai {

namespace {
// How fast a smoothed axis follows its target, in units per second, as keyboards feel right.
constexpr float kSensitivity = 3.0f;
constexpr float kGravity = 3.0f;
}  // namespace

float InputState::smoothedAxis(std::string_view name) const {
    if (auto it = smoothValue_.find(name); it != smoothValue_.end()) return it->second;
    if (auto it = raw_.find(name); it != raw_.end()) return it->second;
    return 0.0f;
}

float InputState::rawAxis(std::string_view name) const {
    if (auto it = smoothTarget_.find(name); it != smoothTarget_.end()) return it->second;
    if (auto it = raw_.find(name); it != raw_.end()) return it->second;
    return 0.0f;
}

void InputState::setAxisTarget(const std::string& name, float value) {
    smoothTarget_[name] = std::clamp(value, -1.0f, 1.0f);
    // An axis seen for the first time starts at 0; one already moving keeps its value.
    smoothValue_.try_emplace(name, 0.0f);
}

void InputState::setRawAxis(const std::string& name, float value) {
    raw_[name] = value;
}

void InputState::pressButton(const std::string& name) {
    down_.insert(name);
    held_.insert(name);
}

void InputState::releaseButton(const std::string& name) {
    // The mark in down_ stays, so a press and release within one frame still reads as a press.
    held_.erase(name);
}

void InputState::smoothAxes(float dt) {
    for (auto& [name, value] : smoothValue_) {
        float target = smoothTarget_[name];
        if (target != 0.0f && value != 0.0f && (target > 0) != (value > 0)) value = 0.0f;  // snap on reversal
        float rate = target == 0.0f ? kGravity : kSensitivity;
        // With dt 0.1 the step is 0.3, so 0 reaches 1 through 0.3, 0.6 and 0.9.
        float step = rate * dt;
        if (std::fabs(target - value) <= step)
            value = target;
        else
            value += target > value ? step : -step;
    }
}

}  // namespace zipai
