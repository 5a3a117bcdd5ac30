#pragma once

#include <string>
#include <string_view>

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

    // Where the focus starts when `screen` is next loaded: the control at `path` there, asked for by the
    // button that leads to it (one screen can serve several entries of a menu, each its own row).
    void focusOnArrival(std::string screen, std::string path);
    // Called once a loaded screen's set-ups have run (a level button opens there): the control asked for
    // takes the focus if it can be selected. Any screen load ends the request.
    void arrived(std::string_view screen);

  private:
    Engine& engine_;
    SceneNode focused_;
    std::string arrivalScreen_;
    std::string arrivalPath_;
};

}  // namespace zipai
