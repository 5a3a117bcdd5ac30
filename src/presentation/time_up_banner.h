#pragma once

#include "presentation/play_watcher.h"

namespace zipai::presentation {

// Shows its banner ("時間到！", content's text) on the board the moment the clock runs out, through the
// wait before the interstitial and the game-over panel, which covers it. A victory shows nothing.
class TimeUpBanner : public PlayWatcher {
  public:
    static void describe(SchemaBuilder<TimeUpBanner>& s);

    SceneNode banner;

  protected:
    void react(const PlayChanges& changes, const PlayReading& now) override;
};

}  // namespace zipai::presentation
