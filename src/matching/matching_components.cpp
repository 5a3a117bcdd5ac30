/*
 * Ties each matching component type to the name it is registered under, which here equals its
 * class name.
 */
#include "matching/matching_components.h"

#include "matching/pair_bank_providers.h"
#include "matching/pbd_game_controller.h"

namespace Pairboard {

void registerMatchingComponents(zipai::ComponentRegistry& registry) {
    registry.add<PBDGameController>("PBDGameController");
    registry.add<PBDPairsImageText>("PBDPairsImageText");
    registry.add<PBDPairsTextText>("PBDPairsTextText");
}

}  // namespace Pairboard
