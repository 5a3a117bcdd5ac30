#include "app/game_components.h"

#include "matching/matching_components.h"
#include "platform/engine.h"
#include "wordpuzzle/wordpuzzle_components.h"

namespace zipai {

void registerAllComponents(ComponentRegistry& registry) {
    registerPlatformComponents(registry);
    // Each game layer adds its line here.
    Tilemix::registerWordPuzzleComponents(registry);
    Pairboard::registerMatchingComponents(registry);
}

}  // namespace zipai
