#pragma once

#include <string>

#include "presentation/play_watcher.h"

namespace zipai::presentation {

// When a question is solved (the score rises), every shown tile of the grid plays the celebration clip:
// the clip whose length the answer check already waits for before it freezes play.
class AnswerCelebration : public PlayWatcher {
  public:
    static void describe(SchemaBuilder<AnswerCelebration>& s);

    SceneNode tiles;  // the grid whose shown children are the tiles
    std::string clip = "LetterCorrect";

  protected:
    void react(const PlayChanges& changes, const PlayReading& now) override;
};

}  // namespace zipai::presentation
