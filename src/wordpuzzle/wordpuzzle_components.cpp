/*
 * Adds the word puzzle's three component types to a registry, each under the name of its class.
 */
#include "wordpuzzle/wordpuzzle_components.h"

#include "wordpuzzle/tmx_game_controller.h"
#include "wordpuzzle/word_providers.h"

namespace Tilemix {

void registerWordPuzzleComponents(zipai::ComponentRegistry& registry) {
    registry.add<TMXGameController>("TMXGameController");
    registry.add<TMXWords>("TMXWords");
    registry.add<TMXWordsWithHints>("TMXWordsWithHints");
}

}  // namespace Tilemix
