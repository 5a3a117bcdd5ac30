#pragma once

#include <string>

#include "platform/component_registry.h"

namespace Tilemix {

// A button's sound: played through the screen's tagged sound node when the button is clicked, and each
// time the node is shown when `playOnStart` is set.
class TMXPlaySound : public zipai::Component {
  public:
    static void describe(zipai::SchemaBuilder<TMXPlaySound>& s);

    zipai::SoundClip sound;
    bool playOnStart = false;
    // Kept for content compatibility; the click listener is added whenever the node has a button.
    bool playOnClick = true;
    std::string soundSourceTag = "Sound";

    void onEnable() override;
    void onSetup() override;

    void PlaySound();
};

}  // namespace Tilemix
