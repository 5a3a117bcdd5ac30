#pragma once

#include "platform/component_registry.h"

namespace zipai {

// Registers every component type of the game: the engine's own and each layer's.
void registerAllComponents(ComponentRegistry& registry);

}  // namespace zipai
