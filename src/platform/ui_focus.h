#pragma once

#include "platform/scene_node.h"

namespace zipai {

class Engine;

// The UI selection focus of the screen: which control keys and gamepads act on. A removed node reads as
// no focus. Directional navigation moves between selectable buttons; the confirm button clicks.
class UiFocus {
  public:
    explicit UiFocus(Engine& engine) : engine_(engine) {}
    SceneNode focused() const { return focused_ ? focused_ : SceneNode{}; }
    void setFocus(SceneNode node);
    void clear() { setFocus({}); }
    // Moves to the nearest selectable button in direction (dx, dy); returns whether it moved.
    bool navigate(float dx, float dy);

  private:
    Engine& engine_;
    SceneNode focused_;
};

}  // namespace zipai
