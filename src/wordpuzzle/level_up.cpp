// The scrambled-word level-up: a time bonus for the level just completed, then longer entries.
#include "wordpuzzle/tmx_game_controller.h"

namespace Tilemix {

zipai::TimedSequence TMXGameController::LevelUp(float delay) {
    timeLeft += timeBonusPerLevel * static_cast<float>(currentLevel);
    co_await zipai::WaitSeconds{delay};
    currentLevel += 1;
    lettersCount += lettersIncrease;
    startSequence("UpdateLevel");
}

}  // namespace Tilemix
