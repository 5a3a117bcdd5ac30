#pragma once

#include <string>
#include <vector>

#include "presentation/overlay_showing.h"
#include "presentation/play_watcher.h"

namespace zipai::presentation {

// A short line of praise each time the score rises (a solved question), taking the lines in turn so that
// two answers in a row are not praised alike. It draws on no random source: the game's own draws stay as
// they were.
class PraiseLine : public PlayWatcher {
  public:
    static void describe(SchemaBuilder<PraiseLine>& s);

    std::vector<std::string> lines;
    SceneNode label;  // hidden between praises
    float duration = 1.4f;
    int next = 0;  // the line the next praise takes

  protected:
    void react(const PlayChanges& changes, const PlayReading& now) override;
    void animate(float realSeconds) override { showing_.tick(realSeconds); }

  private:
    OverlayShowing showing_;
};

}  // namespace zipai::presentation
