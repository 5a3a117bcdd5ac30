/*
 * Turns a failed layout into one readable sentence. The node's size and the label's two font
 * sizes, rounded to whole units, go to `fitText` with an `EstimatedMeasure`, and a message is
 * built only when the result does not fit. A missing node, a missing label or an empty text
 * returns "" before anything is measured.
 */
#include "platform/text_fit_check.h"

#include <algorithm>
#include <cmath>

#include "platform/scene_tree.h"  // SceneNode::get
#include "platform/text_label.h"
#include "platform/text_layout.h"

namespace zipai {

std::string textFitProblem(SceneNode labelNode, std::string_view text, std::string_view what) {
    const TextLabel* label = labelNode ? labelNode.get<TextLabel>() : nullptr;
    if (!label || text.empty()) return {};
    const Vec2 box = labelNode.size();
    const int size = std::max(1, static_cast<int>(std::lround(label->fontSize)));
    // `size` is at least 1 here, so the clamp's bounds stay in order; a `minFontSize` of 60 over a
    // `fontSize` of 48 gives 48.
    const int floor = std::clamp(static_cast<int>(std::lround(label->minFontSize)), 1, size);
    EstimatedMeasure measure;
    const FittedText fitted =
        fitText(text, static_cast<int>(box.x), static_cast<int>(box.y), size, floor, measure);
    if (fitted.fits) return {};
    auto units = [](float v) { return std::to_string(static_cast<int>(std::lround(v))); };
    return std::string(what) + " \"" + std::string(text) + "\" cannot fit " + labelNode.path() + " (" +
           units(box.x) + " x " + units(box.y) + ") even at its floor size " + std::to_string(floor) +
           ": raise the box or lower minFontSize";
}

}  // namespace zipai
