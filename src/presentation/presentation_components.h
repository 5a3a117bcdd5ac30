#pragma once

#include "platform/component_registry.h"

namespace zipai {

// The feedback components: celebration, flying numbers, praise, level and time-up banners, toggle icons.
void registerPresentationComponents(ComponentRegistry& registry);

}  // namespace zipai
