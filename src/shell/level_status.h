#pragma once

#include <string>
#include <string_view>

#include "platform/engine.h"

// What a level button says about its level: a lock while it is locked, the best score once it is open,
// and on the first locked level of a row the score that opens it. The button carries the nodes ("Lock",
// an image, and "Status", a label) in content; a button without them only opens or stays locked.
namespace zipai::shell {

// The label of the first locked level: the score its previous level must reach ("1000分解鎖").
std::string unlockHintText(int threshold);
// The label of an opened level that has a best score ("最佳 350"); empty before the level was scored.
std::string bestScoreText(float best);

// Marks the buttons `prefix` + 1..10 of the row of `keyStem`, of which the first `opened` are open.
void showRowStatus(Engine& engine, std::string_view prefix, std::string_view keyStem, int threshold,
                   int opened);

}  // namespace zipai::shell
