#pragma once

#include "platform/component_registry.h"

namespace zipai::learn {

// Registers the learning layer's component types.
void registerLearnComponents(ComponentRegistry& registry);

}  // namespace zipai::learn
