// The scrambled-word level-up: a time bonus for the level just completed, then longer entries.
#include "wordpuzzle/tmx_game_controller.h"

namespace Tilemix {

zipai::TimedSequence TMXGameController::LevelUp(float delay) {
    timeLeft += timeBonusPerLevel * static_cast<float>(currentLevel);
    ++watchedChanges;
    co_await zipai::WaitSeconds{delay};
    currentLevel += 1;
    ++watchedChanges;
    lettersCount += lettersIncrease;
    startSequence("UpdateLevel");
}

}  // namespace Tilemix
