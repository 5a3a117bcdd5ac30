#pragma once

#include <optional>

#include "platform/component.h"

namespace zipai::presentation {

// What the feedback components watch of a puzzle screen's controller, read alike from both kinds.
struct PlayReading {
    float score = 0.0f;
    float timeLeft = 0.0f;
    int currentLevel = 1;
    bool isGameOver = false;
    // Whether there is something to play: the scrambled-word builder found a question for the level (a
    // level-up that finds none ends in victory a moment later); always so on a matching screen.
    bool hasQuestion = true;
};

// The reading of the puzzle controller on `controller`; none when the node carries neither kind.
std::optional<PlayReading> readPlay(SceneNode controller);
// The same in two steps, for a reader of every frame: the controller is found once (none when the node
// carries neither kind), and read for as long as its node lives (a node's components go only with it).
// Besides the reading, it tells cheaply whether anything but the clock's running can have changed it.
class PlaySource {
  public:
    PlaySource() = default;
    explicit PlaySource(SceneNode controller);

    explicit operator bool() const { return controller_ != nullptr; }
    PlayReading read() const;
    // Changes with every change of the reading but for the clock's running (the controller counts its own
    // writes, the registry counts those of content and scripts).
    unsigned changeCount() const { return *watchedChanges_ + controller_->fieldWrites(); }
    float timeLeft() const { return *timeLeft_; }

  private:
    const Component* controller_ = nullptr;
    const unsigned* watchedChanges_ = nullptr;
    const float* timeLeft_ = nullptr;
};

// What changed between two readings one frame apart. `clockRun` is the most the countdown can have run
// down between them; a drop beyond it came from a penalty (a wrong pair, a bought hint).
struct PlayChanges {
    float scoreGained = 0.0f;  // 0 unless the score rose
    int secondsLost = 0;       // a sudden drop of the clock, in whole seconds
    int secondsGained = 0;     // a sudden rise of the clock (a level's time bonus)
    bool levelRose = false;
    bool timeUp = false;  // the game ended with the clock out (not a victory)
};
PlayChanges comparePlay(const PlayReading& before, const PlayReading& now, float clockRun);

}  // namespace zipai::presentation
