#pragma once

#include "platform/math_types.h"
#include "platform/scene_node.h"

namespace zipai {

// The last key or tap that could do nothing: a push with no control that way, a tap or Enter on a locked
// level. The hosts draw it as a short nudge of that control, so no input goes unanswered: towards the
// push and back, or a shake for a locked control. Real time, so it plays while the game is paused.
class InputRefusal {
  public:
    static constexpr float kSeconds = 0.25f;

    // `direction` is the push's on the canvas (y grows downwards); none for a locked control.
    void refuse(SceneNode node, Vec2 direction = {});
    void advance(float realSeconds);
    SceneNode node() const { return age_ < kSeconds ? node_ : SceneNode{}; }
    // Where `node` is drawn from now, in canvas units (0, 0 for every other node, and once it is over).
    Vec2 offsetOf(SceneNode node) const;

  private:
    SceneNode node_;
    Vec2 direction_;
    float age_ = kSeconds;
};

}  // namespace zipai
