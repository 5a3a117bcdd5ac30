/*
 * Fills a registry by calling one registration function for the engine and one for each game
 * layer. Both programs run it before they dispatch a command, because the commands are handed the
 * filled registry.
 */
#include "app/game_components.h"

#include "ads/ads_components.h"
#include "learn/learn_components.h"
#include "matching/matching_components.h"
#include "platform/engine.h"
#include "presentation/presentation_components.h"
#include "shell/shell_components.h"
#include "wordpuzzle/wordpuzzle_components.h"

namespace zipai {

void registerAllComponents(ComponentRegistry& registry) {
    registerPlatformComponents(registry);
    // Each game layer adds its line here.
    Tilemix::registerWordPuzzleComponents(registry);
    registerShellComponents(registry);
    registerAdsComponents(registry);
    Pairboard::registerMatchingComponents(registry);
    learn::registerLearnComponents(registry);
    registerPresentationComponents(registry);
}

}  // namespace zipai
