#pragma once

#include "presentation/play_watcher.h"

namespace zipai::presentation {

// A one-line rule on the board of the first round, gone at the first level-up or the end of the game. It
// stands in for a start panel where the screen has none: the matching clock runs from the first frame, and
// the note leaves it so (it takes no touches either).
class FirstRoundNote : public PlayWatcher {
  public:
    static void describe(SchemaBuilder<FirstRoundNote>& s);

    SceneNode note;

  protected:
    void react(const PlayChanges& changes, const PlayReading& now) override;
    void hold(const PlayReading& now) override { react({}, now); }
};

}  // namespace zipai::presentation
