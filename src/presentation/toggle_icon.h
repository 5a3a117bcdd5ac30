#pragma once

#include "platform/assets.h"
#include "platform/component_registry.h"

namespace zipai::presentation {

// Sits on a sound or music toggle and shows its state by the picture: `offSprite` (the crossed icon) while
// the toggle is off, `onSprite` while it is on. The toggle's own opacity change stays as it is; a dimmer
// icon alone did not read as off.
class ToggleIcon : public Component {
  public:
    static void describe(SchemaBuilder<ToggleIcon>& s);
    void onFrame() override;

    Sprite onSprite;
    Sprite offSprite;
};

}  // namespace zipai::presentation
