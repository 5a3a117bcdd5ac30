#include "learn/learn_components.h"

namespace zipai::learn {

void registerLearnComponents(ComponentRegistry& registry) {
    (void)registry;
}

}  // namespace zipai::learn
