#pragma once

#include <vector>

#include "platform/component_registry.h"

namespace Pairboard {

class PBDGameController;

// What `zipai check` reports about a matching screen's configured values: a board that would hold no
// pairs, a template button the boards cannot be built or matched from, and banks that cannot all be played.
void checkMatchingContent(const PBDGameController& controller, std::vector<zipai::ContentProblem>& problems);

// A bank provider only hands its bank to a controller on its own node.
void checkProviderHasController(const zipai::Component& provider,
                                std::vector<zipai::ContentProblem>& problems);

}  // namespace Pairboard
