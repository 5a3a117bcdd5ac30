#pragma once

#include <optional>
#include <string>

#include "platform/component_registry.h"
#include "presentation/play_reading.h"

namespace zipai::presentation {

// The common part of the components that answer the puzzle controller's moments: it finds the controller
// by its tag and hands each frame's changes to `react`. The controller counts its changes, so a frame in
// which only its clock ran reads nothing but the clock. It only reads, so the game does what it did without
// it.
class PlayWatcher : public Component {
  public:
    std::string controllerTag = "GameController";

    void onFrame() override;

  protected:
    // Runs in the frames in which the reading changed other than by the clock's running.
    virtual void react(const PlayChanges& changes, const PlayReading& now) = 0;
    // Runs in the other frames, for a watcher that keeps something in step with the reading.
    virtual void hold(const PlayReading&) { holds_ = false; }
    // Runs every frame after `react`, with the frame's real (unscaled) duration: feedback moves on while
    // play is frozen.
    virtual void animate(float) { animates_ = false; }

    template <class T>
    static void describeWatcher(SchemaBuilder<T>& s) {
        s.template field<std::string>("controllerTag", &T::controllerTag);
    }

  private:
    SceneNode controller_;
    PlaySource source_;  // the controller component on controller_, while it lives
    std::optional<PlayReading> last_;
    unsigned lastCount_ = 0;  // the source's change count at last_
    float lastDelta_ = 0.0f;
    // Cleared by the steps above that do nothing, the first time they run: a watcher whose class keeps
    // them as they are costs no call for them in the frames after.
    bool holds_ = true;
    bool animates_ = true;
};

}  // namespace zipai::presentation
