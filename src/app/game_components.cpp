#include "app/game_components.h"

#include "platform/engine.h"

namespace zipai {

void registerAllComponents(ComponentRegistry& registry) {
    registerPlatformComponents(registry);
    // Each game layer adds its line here.
}

}  // namespace zipai
