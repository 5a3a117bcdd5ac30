#pragma once

#include "platform/component_registry.h"

namespace zipai {

// The banner advertisement (and the speech service's life that rides with it).
void registerAdsComponents(ComponentRegistry& registry);

}  // namespace zipai
