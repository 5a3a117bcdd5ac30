/*
 * Moves and stretches anchored nodes to suit a canvas that differs from the reference one. Each
 * entry remembers the shift and growth already applied, and place applies only the difference to
 * the new ones. A child reads its parent's stored growth, so parents must be anchored, and hence
 * placed, before their children.
 */
#include "platform/canvas_anchors.h"

#include <algorithm>

namespace zipai {

std::optional<Anchor> parseAnchor(std::string_view word) {
    if (word == "top") return Anchor::Top;
    if (word == "centre" || word == "center") return Anchor::Centre;
    if (word == "bottom") return Anchor::Bottom;
    if (word == "fill") return Anchor::Fill;
    return std::nullopt;
}

const char* anchorName(Anchor anchor) {
    switch (anchor) {
        case Anchor::Top:
            return "top";
        case Anchor::Centre:
            return "centre";
        case Anchor::Bottom:
            return "bottom";
        case Anchor::Fill:
            return "fill";
        case Anchor::None:
            break;
    }
    return "none";
}

void CanvasAnchors::anchor(SceneNode node, Anchor anchor) {
    if (!node) return;
    // Handles of unloaded screens read as none: drop them as new ones come.
    std::erase_if(entries_, [](const Entry& e) { return !e.node; });
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.node == node; });
    if (it == entries_.end()) {
        // A node without an entry needs none for None. One that has an entry keeps it, and place
        // takes back its shift and growth.
        if (anchor == Anchor::None) return;
        entries_.push_back({node, anchor, {}, {}});
        it = entries_.end() - 1;
    }
    it->anchor = anchor;
    place(*it);
}

Anchor CanvasAnchors::anchorOf(SceneNode node) const {
    for (const Entry& e : entries_)
        if (e.node == node) return e.anchor;
    return Anchor::None;
}

void CanvasAnchors::setCanvas(Vec2 reference, Vec2 actual) {
    reference_ = reference;
    actual_ = actual;
    std::erase_if(entries_, [](const Entry& e) { return !e.node; });
    for (Entry& e : entries_)
        place(e);
}

// A parent without an entry counts as not grown, even if its own parent has.
Vec2 CanvasAnchors::growthOfParent(SceneNode node) const {
    SceneNode parent = node.parent();
    if (!parent) return {actual_.x - reference_.x, actual_.y - reference_.y};
    for (const Entry& e : entries_)
        if (e.node == parent) return e.growth;
    return {};
}

// On a 720 x 1560 canvas against 720 x 1280, g.y is 280 and a top-level centre moves by 140. Top
// then shifts by 0, Centre by 140 and Bottom by 280. In a parent that grew by 280, the same
// anchors shift a child by -140, 0 and 140.
void CanvasAnchors::place(Entry& e) {
    const Vec2 g = growthOfParent(e.node);
    // A child's position is from its parent's centre, which its parent's own growth leaves in place; the
    // canvas is measured from its top-left corner, so its centre moves down by half its growth.
    const bool topLevel = !e.node.parent();
    const Vec2 centre = topLevel ? Vec2{g.x / 2.0f, g.y / 2.0f} : Vec2{};
    Vec2 shift;
    Vec2 growth;
    switch (e.anchor) {
        case Anchor::Top:
            shift = {centre.x, centre.y - g.y / 2.0f};
            break;
        case Anchor::Centre:
            shift = centre;
            break;
        case Anchor::Bottom:
            shift = {centre.x, centre.y + g.y / 2.0f};
            break;
        case Anchor::Fill:
            shift = centre;
            growth = g;
            break;
        case Anchor::None:
            break;
    }
    const Vec3 local = e.node.localPosition();
    // Taking off the old shift keeps repeated calls from adding up and preserves moves the game
    // made in between. Going from a shift of 140 to 280 moves the node by 140.
    e.node.setLocalPosition({local.x + shift.x - e.shift.x, local.y + shift.y - e.shift.y, local.z});
    const Vec2 size = e.node.size();
    e.node.setSize(
        {std::max(0.0f, size.x + growth.x - e.growth.x), std::max(0.0f, size.y + growth.y - e.growth.y)});
    e.shift = shift;
    e.growth = growth;
}

}  // namespace zipai
