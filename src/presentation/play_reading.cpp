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
    return {c.score, c.timeLeft, c.currentLevel, c.isGameOver, true};
}

}  // namespace

const Component* playController(SceneNode controller) {
    if (!controller) return nullptr;
    if (auto* c = controller.get<Tilemix::TMXGameController>()) return c;
    return controller.get<Pairboard::PBDGameController>();
}

PlayReading readPlay(const Component& controller) {
    if (auto* c = componentAs<Tilemix::TMXGameController>(const_cast<Component*>(&controller)))
        return readingOf(*c);
    return readingOf(static_cast<const Pairboard::PBDGameController&>(controller));
}

std::optional<PlayReading> readPlay(SceneNode controller) {
    const Component* c = playController(controller);
    if (!c) return std::nullopt;
    return readPlay(*c);
}

PlayChanges comparePlay(const PlayReading& before, const PlayReading& now, float clockRun) {
    PlayChanges changes;
    if (now.score > before.score) changes.scoreGained = now.score - before.score;
    const float jump = now.timeLeft - before.timeLeft;
    if (-jump > clockRun + kLeastJump) changes.secondsLost = static_cast<int>(std::lround(-jump));
    if (jump >= kLeastJump) changes.secondsGained = static_cast<int>(std::lround(jump));
    changes.levelRose = now.currentLevel > before.currentLevel;
    changes.timeUp = now.isGameOver && !before.isGameOver && now.timeLeft <= 0.0f;
    return changes;
}

}  // namespace zipai::presentation
