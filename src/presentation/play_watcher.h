#pragma once

#include <optional>
#include <string>

#include "platform/component_registry.h"
#include "presentation/play_reading.h"

namespace zipai::presentation {

// The common part of the components that answer the puzzle controller's moments: it finds the controller
// by its tag, reads it once a frame and hands each frame's changes to `react`. It only reads, so the game
// does what it did without it.
class PlayWatcher : public Component {
  public:
    std::string controllerTag = "GameController";

    void onFrame() override;

  protected:
    virtual void react(const PlayChanges& changes, const PlayReading& now) = 0;
    // Runs every frame after `react`, with the frame's real (unscaled) duration: feedback moves on while
    // play is frozen.
    virtual void animate(float) {}

    template <class T>
    static void describeWatcher(SchemaBuilder<T>& s) {
        s.template field<std::string>("controllerTag", &T::controllerTag);
    }

  private:
    SceneNode controller_;
    const Component* reading_ = nullptr;  // the controller component on controller_, while it lives
    std::optional<PlayReading> last_;
    float lastDelta_ = 0.0f;
};

}  // namespace zipai::presentation
