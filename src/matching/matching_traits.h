#pragma once

#include "matching/pbd_game_controller.h"
#include "play/play_traits.h"

// Where the matching screen's play flow differs from the scrambled-word screen's.
template <>
struct zipai::play::PlayTraits<Pairboard::PBDGameController> {
    static constexpr float countUpFactor = 10.0f;
    static constexpr float clockStartBonus = 20.0f;
    static constexpr float gameOverDelay = 0.5f;
    // The matching clock runs from the first frame step until the time is out.
    static bool clockRuns(const Pairboard::PBDGameController&) { return true; }
    static void beforeGameOver(Pairboard::PBDGameController&) {}
};
