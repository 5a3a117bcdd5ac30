#pragma once

#include "platform/scene_node.h"

namespace zipai::presentation {

// A node shown for a while, on real time, then hidden again. Showing it again while it is up plays its
// show clip from the start, so a second "+100" pops like the first.
class OverlayShowing {
  public:
    // `seconds` <= 0 keeps it up until `hide`.
    void show(SceneNode node, float seconds);
    void hide();
    void tick(float realSeconds);
    bool up() const { return node_.active(); }  // false for a gone node too
    float elapsed() const { return elapsed_; }

  private:
    SceneNode node_;
    float seconds_ = 0.0f;
    float elapsed_ = 0.0f;
};

}  // namespace zipai::presentation
