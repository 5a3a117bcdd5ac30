/*
 * Passes each provider's bank to the controller on its node at creation, which has to happen
 * before the controller's onSetup chooses a mode from the banks.
 */
#include "matching/pair_bank_providers.h"

#include <vector>

#include "matching/matching_checks.h"
#include "platform/scene_tree.h"

namespace Pairboard {

void PBDPairsImageText::describe(zipai::SchemaBuilder<PBDPairsImageText>& s) {
    s.field("pairs", &PBDPairsImageText::pairs).check([](const PBDPairsImageText& p, auto& problems) {
        checkProviderHasController(p, problems);
    });
}

void PBDPairsImageText::onCreate() {
    // The assignment is unconditional, so an empty provider list also replaces a filled one on the
    // controller.
    if (auto* controller = node().get<PBDGameController>()) controller->pairs = pairs;
}

void PBDPairsTextText::describe(zipai::SchemaBuilder<PBDPairsTextText>& s) {
    s.field("pairsTextText", &PBDPairsTextText::pairsTextText)
        .check([](const PBDPairsTextText& p, auto& problems) { checkProviderHasController(p, problems); });
}

void PBDPairsTextText::onCreate() {
    if (auto* controller = node().get<PBDGameController>()) controller->pairsTextText = pairsTextText;
}

}  // namespace Pairboard
