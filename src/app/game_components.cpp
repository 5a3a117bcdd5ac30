#include "app/game_components.h"

#include "matching/matching_components.h"
#include "platform/engine.h"

namespace zipai {

void registerAllComponents(ComponentRegistry& registry) {
    registerPlatformComponents(registry);
    // Each game layer adds its line here.
    Pairboard::registerMatchingComponents(registry);
}

}  // namespace zipai
