#pragma once

#include <string>

#include "platform/component_registry.h"

namespace zipai::shell {

// Sits on an end panel and shows its "ButtonNext" (下一關) only when the screen's row has a next level
// and the scores stored so far open it; the button's own loader is pointed at that level. It decides on
// the panel's first frame, after the end sequence has stored the score that may open the level.
class NextLevelButton : public Component {
  public:
    static void describe(SchemaBuilder<NextLevelButton>& s);
    void onEnable() override;
    void onFrame() override;

    SceneNode button;
    // The screen the button opens, or empty while it is hidden.
    std::string nextLevel;

  private:
    bool decided_ = false;
};

}  // namespace zipai::shell
