/*
 * Reads two unrelated controller types into one common PlayReading and derives from two readings
 * what changed between them. PlaySource finds the controller once and keeps pointers to its
 * fields; comparePlay() works on plain values only.
 */
#include "presentation/play_reading.h"

#include <cmath>

#include "matching/pbd_game_controller.h"
#include "wordpuzzle/tmx_game_controller.h"

namespace zipai::presentation {

namespace {

// A change of the clock smaller than this is its own running, or rounding; penalties and bonuses are whole
// seconds.
constexpr float kLeastJump = 0.5f;

PlayReading readingOf(const Tilemix::TMXGameController& c) {
    return {c.score, c.timeLeft, c.currentLevel, c.isGameOver, !c.currentWord.empty()};
}

PlayReading readingOf(const Pairboard::PBDGameController& c) {
    // This controller always counts as having a question.
    return {c.score, c.timeLeft, c.currentLevel, c.isGameOver, true};
}

}  // namespace

PlaySource::PlaySource(SceneNode controller) {
    if (!controller) return;
    if (auto* c = controller.get<Tilemix::TMXGameController>()) {
        controller_ = c;
        watchedChanges_ = &c->watchedChanges;
        timeLeft_ = &c->timeLeft;
    } else if (auto* p = controller.get<Pairboard::PBDGameController>()) {
        controller_ = p;
        watchedChanges_ = &p->watchedChanges;
        timeLeft_ = &p->timeLeft;
    }
}

// Needs a source that found a controller: whatever is not the first type is taken to be the
// second, without a check.
PlayReading PlaySource::read() const {
    if (auto* c = componentAs<Tilemix::TMXGameController>(const_cast<Component*>(controller_)))
        return readingOf(*c);
    return readingOf(static_cast<const Pairboard::PBDGameController&>(*controller_));
}

std::optional<PlayReading> readPlay(SceneNode controller) {
    PlaySource source(controller);
    if (!source) return std::nullopt;
    return source.read();
}

PlayChanges comparePlay(const PlayReading& before, const PlayReading& now, float clockRun) {
    PlayChanges changes;
    if (now.score > before.score) changes.scoreGained = now.score - before.score;
    const float jump = now.timeLeft - before.timeLeft;
    // With clockRun 0.02, a fall of 3.02 exceeds 0.52 and rounds to 3 seconds lost; a fall of 0.02
    // is ignored.
    if (-jump > clockRun + kLeastJump) changes.secondsLost = static_cast<int>(std::lround(-jump));
    if (jump >= kLeastJump) changes.secondsGained = static_cast<int>(std::lround(jump));
    changes.levelRose = now.currentLevel > before.currentLevel;
    // True only in the comparison where the game ends, and only with the clock run out, so other
    // endings do not count.
    changes.timeUp = now.isGameOver && !before.isGameOver && now.timeLeft <= 0.0f;
    return changes;
}

}  // namespace zipai::presentation
