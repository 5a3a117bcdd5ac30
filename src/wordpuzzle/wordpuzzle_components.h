#pragma once

#include "platform/component_registry.h"

namespace Tilemix {

// TMXGameController, TMXWords and TMXWordsWithHints.
void registerWordPuzzleComponents(zipai::ComponentRegistry& registry);

}  // namespace Tilemix
