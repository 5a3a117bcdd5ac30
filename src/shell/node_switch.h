#pragma once

#include "platform/component_registry.h"

namespace zipai::shell {

// Shows or hides a node when a button calls it: the start panel's start button hides its panel. The
// target is the node written in content, or the component's own node when none is.
class NodeSwitch : public Component {
  public:
    static void describe(SchemaBuilder<NodeSwitch>& s);

    SceneNode target;

    void Show();
    void Hide();
    void Toggle();

  private:
    SceneNode subject() const { return target ? target : node(); }
};

}  // namespace zipai::shell
