#include "platform/input_refusal.h"

#include <cmath>
#include <numbers>

namespace zipai {

namespace {
constexpr float kPushUnits = 12.0f;   // how far a refused push leans towards where it pointed
constexpr float kShakeUnits = 10.0f;  // how wide a locked control shakes
constexpr float kShakes = 3.0f;       // back-and-forths in one shake
}  // namespace

void InputRefusal::refuse(SceneNode node, Vec2 direction) {
    node_ = node;
    direction_ = direction;
    age_ = 0.0f;
}

void InputRefusal::advance(float realSeconds) {
    if (age_ < kSeconds && realSeconds > 0.0f) age_ = std::min(kSeconds, age_ + realSeconds);
}

Vec2 InputRefusal::offsetOf(SceneNode node) const {
    if (!node || node != this->node()) return {};
    const float phase = age_ / kSeconds;  // 0 to 1
    if (direction_.x != 0.0f || direction_.y != 0.0f) {
        const float lean = kPushUnits * std::sin(std::numbers::pi_v<float> * phase);
        return {direction_.x * lean, direction_.y * lean};
    }
    const float sway =
        kShakeUnits * (1.0f - phase) * std::sin(2.0f * std::numbers::pi_v<float> * kShakes * phase);
    return {sway, 0.0f};
}

}  // namespace zipai
