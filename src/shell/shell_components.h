#pragma once

#include "platform/component_registry.h"

namespace zipai {

// The menus and shell: level select, screen loaders, music, sound toggles, button sounds, focus keepers.
void registerShellComponents(ComponentRegistry& registry);

}  // namespace zipai
