#pragma once

#include <string>
#include <string_view>

#include "platform/scene_node.h"

namespace zipai {

// What `zipai check` says when a bank text cannot fit the label it is shown in (a tile's, a pair
// button's): measured with the game's face estimated (EstimatedMeasure), in the label's box, at its
// `minFontSize`, broken between Han characters if need be. "" when it fits, or when the node has no
// label. `what` names the text's place in the bank ("entry 12").
std::string textFitProblem(SceneNode labelNode, std::string_view text, std::string_view what);

}  // namespace zipai
