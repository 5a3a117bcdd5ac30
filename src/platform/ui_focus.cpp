#include "platform/ui_focus.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/engine.h"
#include "platform/ui_button.h"

namespace zipai {

namespace {

// A control's rect on the canvas, its size scaled by its parents as it is drawn and hit.
struct Extent {
    float x0, y0, x1, y1;
};

Extent extentOf(SceneNode n) {
    const Vec2 size = n.drawnSize();
    const Vec3 c = n.position();
    return {c.x - size.x / 2, c.y - size.y / 2, c.x + size.x / 2, c.y + size.y / 2};
}

// Whether `to` lies beyond `from` on one axis in the direction `sign` (+1 right or down, -1 left or up):
// its near edge at or past the focused control's far edge. A quarter of the narrower of the two may
// overlap, so neighbours that touch or a tile nudged by a swap still count; a control that stands across
// the focused one on that axis (the pause button above the right column, seen from that column) does not.
bool beyond(float fromLow, float fromHigh, float toLow, float toHigh, float sign) {
    const float gap = sign > 0 ? toLow - fromHigh : fromLow - toHigh;
    const float slack = 0.25f * std::min(fromHigh - fromLow, toHigh - toLow);
    return gap >= -slack;
}

// Whether `to`, ahead of `from`, is within reach of a push Left or Right: Left and Right step along a row,
// so a control wholly above or below the focused one must lie at most half as far aside as ahead, or half
// the focused control's own height (the next row's neighbour past a locked one); level 1's Right does not
// cross the screen to the music toggle at the top. Up and Down go to the nearest row above or below however
// far aside it lies (level 1's Up reaches that toggle), so every control keeps a way in.
bool withinRowReach(const Extent& from, const Extent& to, float dx, float dy) {
    if (dx == 0.0f || dy != 0.0f) return true;
    const float ahead = dx > 0 ? to.x0 - from.x1 : from.x0 - to.x1;
    const float aside = std::max(to.y0 - from.y1, from.y0 - to.y1);
    return aside <= 0.0f || aside <= 0.5f * std::max(ahead, from.y1 - from.y0);
}

}  // namespace

void UiFocus::setFocus(SceneNode node) {
    if (node == focused_ || (!node && !focused_)) {
        focused_ = node;
        return;
    }
    focused_ = node;
    if (engine_.tracing())
        engine_.trace("focus", {{"node", node ? nlohmann::json(node.tracePath()) : nlohmann::json()}});
}

void UiFocus::focusOnArrival(std::string screen, std::string path) {
    arrivalScreen_ = std::move(screen);
    arrivalPath_ = std::move(path);
}

void UiFocus::arrived(std::string_view screen) {
    const bool wanted = !arrivalScreen_.empty() && arrivalScreen_ == screen;
    const std::string path = std::move(arrivalPath_);
    arrivalScreen_.clear();
    arrivalPath_.clear();
    if (!wanted) return;
    SceneNode target = engine_.tree().find(path);
    auto* button = target ? target.get<UiButton>() : nullptr;
    // A locked level keeps the focus where the screen put it; a path that names no control is a content
    // mistake, said once, and the screen plays on.
    if (!button) {
        engine_.log().warn("focus on arrival at \"" + std::string(screen) + "\": no control at " + path);
        return;
    }
    if (button->selectable()) setFocus(target);
}

bool UiFocus::navigate(float dx, float dy) {
    std::vector<SceneNode> candidates;
    engine_.tree().walkShown([&](SceneNode n, int) {
        for (const auto& c : *n.components())
            if (c->role_ == Component::EngineRole::Button && static_cast<const UiButton&>(*c).selectable()) {
                candidates.push_back(n);
                break;
            }
    });
    if (candidates.empty()) return false;
    // Each candidate that may be the step, with its score (lower is better).
    std::vector<std::pair<float, SceneNode>> ranked;
    ranked.reserve(candidates.size());
    // A focused control that was hidden or locked under the player's hand (a bought hint) is still where
    // the player's eyes are: the move starts from its place.
    SceneNode from = focused();
    if (!from || !from.get<UiButton>()) {
        // Nothing to move from: start at the control nearest the top-left corner.
        for (SceneNode n : candidates) {
            const Vec3 p = n.position();
            ranked.emplace_back(p.y * 4.0f + p.x, n);
        }
    } else {
        const Vec3 o = from.position();
        const Extent f = extentOf(from);
        for (SceneNode n : candidates) {
            if (n == from) continue;
            const Vec3 p = n.position();
            const float vx = p.x - o.x;
            const float vy = p.y - o.y;
            const float along = vx * dx + vy * dy;
            if (along <= 0.5f) continue;
            // Only what lies ahead of the focused control is a step that way: a control off to the side,
            // however far it is, is reached by the key that points at it, and at the end of a row or a
            // column the focus stays.
            const Extent t = extentOf(n);
            if (dx != 0.0f && !beyond(f.x0, f.x1, t.x0, t.x1, dx)) continue;
            if (dy != 0.0f && !beyond(f.y0, f.y1, t.y0, t.y1, dy)) continue;
            if (!withinRowReach(f, t, dx, dy)) continue;
            // Prefer what lies straight ahead: sideways distance counts double.
            const float across = std::fabs(vx * dy - vy * dx);
            ranked.emplace_back(along + 2.0f * across, n);
        }
    }
    // The best that a finger could press: a control under a panel (the board under the pause card or the
    // start panel) is no step for the keys either. Hit testing walks the screen, so it is asked of the best
    // first and of the next only when that one is covered.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [score, n] : ranked) {
        const Vec3 centre = n.position();
        if (engine_.hitTest({centre.x, centre.y}) != n) continue;
        setFocus(n);
        return true;
    }
    return false;
}

}  // namespace zipai
