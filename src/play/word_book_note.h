#pragma once

#include "platform/engine.h"

namespace zipai::play {

// Keeps what the player has just solved in the word book, with the screen it was solved on, and traces it
// ("wordbook.solve"), so a test or a bot sees what the book learned.
void noteSolved(Engine& engine, SolvedEntry entry);

// How long the current question (or pair) took in game time, which stands still while play is frozen.
inline float secondsSince(Engine& engine, double since) {
    double seconds = engine.clock().time() - since;
    return seconds > 0 ? static_cast<float>(seconds) : 0.0f;
}

}  // namespace zipai::play
