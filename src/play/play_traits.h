#pragma once

namespace zipai::play {

// What differs between the puzzle controllers in the shared play flow. Each controller specialises this
// next to its own declaration:
//
//     template <> struct zipai::play::PlayTraits<Tilemix::TMXGameController> {
//         static constexpr float countUpFactor = 20.0f;   // share of the score gap closed per second
//         static constexpr float clockStartBonus = 30.0f; // timeLeft = time + this at set-up
//         static constexpr float gameOverDelay = 2.0f;    // seconds from the time-up to the panel
//         static bool clockRuns(const Tilemix::TMXGameController& c) { return c.timeRunning; }
//         static void beforeGameOver(Tilemix::TMXGameController& c);  // the time-up's own first step
//     };
template <class Controller>
struct PlayTraits;

}  // namespace zipai::play
