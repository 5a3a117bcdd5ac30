#pragma once

#include <string>

#include "platform/assets.h"
#include "presentation/overlay_showing.h"
#include "presentation/play_watcher.h"

namespace zipai::presentation {

// A banner at each level-up with the new level and the time it brought ("第2關　+5秒"). The bonus is what
// the clock really gained since the last level; a level-up that adds no time (the matching screens) shows
// the level alone. A level-up that ends the game (no entries left) shows nothing: the victory follows.
class LevelBanner : public PlayWatcher {
  public:
    static void describe(SchemaBuilder<LevelBanner>& s);

    SceneNode banner;  // hidden between level-ups
    SceneNode text;    // the label below it (or on it) that says the level
    std::string levelFormat = "第{n}關";
    std::string bonusFormat = "　+{n}秒";
    SoundClip sound;  // for a screen whose level-up plays none of its own
    std::string soundSourceTag = "Sound";
    float duration = 1.6f;
    int secondsGained = 0;  // the clock's rises since the last level-up

  protected:
    void react(const PlayChanges& changes, const PlayReading& now) override;
    void animate(float realSeconds) override { showing_.tick(realSeconds); }

  private:
    OverlayShowing showing_;
};

}  // namespace zipai::presentation
