#pragma once

#include "platform/component_registry.h"

namespace Pairboard {

// Registers the matching game's components: PBDGameController and its two bank providers.
void registerMatchingComponents(zipai::ComponentRegistry& registry);

}  // namespace Pairboard
