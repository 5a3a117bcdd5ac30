// The matching level-up: the cleared board goes, and a larger one follows while the bank lasts.
#include <algorithm>
#include <cstdint>

#include "matching/pbd_game_controller.h"
#include "platform/engine.h"
#include "play/scene_helpers.h"

namespace Pairboard {

namespace {
constexpr float kVictoryDelay = 0.5f;
}

int PBDGameController::modeBankSize() const {
    if (pairsType == "ImageText") return pairs ? static_cast<int>(pairs->size()) : 0;
    if (pairsType == "TextText") return pairsTextText ? static_cast<int>(pairsTextText->size()) : 0;
    return 0;
}

zipai::TimedSequence PBDGameController::LevelUp(float delay) {
    co_await zipai::WaitSeconds{delay};

    for (zipai::SceneNode button : pairsArray)
        if (button) button.setActive(false);
    pairsArray.clear();

    // Only the bank on show counts: pairs left in the other bank would make boards with nothing on them.
    if (currentPair < modeBankSize()) {
        ++currentLevel;
        ++watchedChanges;
        std::int64_t grown = static_cast<std::int64_t>(pairsCount) + pairsIncrease;
        pairsCount = static_cast<int>(std::clamp<std::int64_t>(grown, 0, std::max(pairsMaximum, 0)));
        zipai::play::playOnce(soundSource, soundLevelUp);
        if (pairsType == "ImageText")
            UpdateLevel();
        else if (pairsType == "TextText")
            UpdateLevelTextText();
    } else {
        Victory(kVictoryDelay);
    }
}

}  // namespace Pairboard
