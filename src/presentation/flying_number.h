#pragma once

#include <string>

#include "presentation/overlay_showing.h"
#include "presentation/play_watcher.h"

namespace zipai::presentation {

// Shows how much a sudden change gave or cost, on a label that flies from one node to another: the points
// of a right answer rising from the grid to the score ("+100"), the seconds of a wrong pair or a bought hint
// leaving the clock ("−3秒"). The number is the controller's own change, never a figure of content.
class FlyingNumber : public PlayWatcher {
  public:
    static void describe(SchemaBuilder<FlyingNumber>& s);

    // "points" (the score rose) or "seconds lost" (the clock dropped by more than its running).
    std::string watch = "points";
    // The label's text; "{n}" stands for the number.
    std::string format = "+{n}";
    SceneNode label;  // hidden while nothing flies
    SceneNode from;
    // Starts at the control that has the focus, when one has: the pair button just picked.
    bool fromFocus = false;
    SceneNode to;  // none: the label stays where it starts
    float duration = 0.7f;

  protected:
    void react(const PlayChanges& changes, const PlayReading& now) override;
    void animate(float realSeconds) override;

  private:
    OverlayShowing showing_;
    Vec3 start_{};
};

// `format` with its first "{n}" replaced by `number`.
std::string formatNumber(std::string_view format, std::string_view number);

}  // namespace zipai::presentation
