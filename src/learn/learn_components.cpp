#include "learn/learn_components.h"

#include "learn/learn_card.h"

namespace zipai::learn {

void registerLearnComponents(ComponentRegistry& registry) {
    registry.add<LearnCard>("LearnCard");
}

}  // namespace zipai::learn
