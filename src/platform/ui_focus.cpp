#include "platform/ui_focus.h"

#include <cmath>
#include <limits>

#include "platform/engine.h"
#include "platform/ui_button.h"

namespace zipai {

void UiFocus::setFocus(SceneNode node) {
    if (node == focused_ || (!node && !focused_)) {
        focused_ = node;
        return;
    }
    focused_ = node;
    if (engine_.tracing())
        engine_.trace("focus", {{"node", node ? nlohmann::json(node.tracePath()) : nlohmann::json()}});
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
    // A focused control that was hidden or locked under the player's hand (a bought hint) is still where
    // the player's eyes are: the move starts from its place.
    SceneNode from = focused();
    if (!from || !from.get<UiButton>()) {
        // Nothing to move from: start at the control nearest the top-left corner.
        SceneNode best;
        float bestScore = std::numeric_limits<float>::max();
        for (SceneNode n : candidates) {
            Vec3 p = n.position();
            float score = p.y * 4.0f + p.x;
            if (score < bestScore) {
                bestScore = score;
                best = n;
            }
        }
        setFocus(best);
        return true;
    }
    Vec3 o = from.position();
    SceneNode best;
    float bestScore = std::numeric_limits<float>::max();
    for (SceneNode n : candidates) {
        if (n == from) continue;
        Vec3 p = n.position();
        float vx = p.x - o.x;
        float vy = p.y - o.y;
        float along = vx * dx + vy * dy;
        if (along <= 0.5f) continue;
        float across = std::fabs(vx * dy - vy * dx);
        // Prefer what lies straight ahead: sideways distance counts double.
        float score = along + 2.0f * across;
        if (score < bestScore) {
            bestScore = score;
            best = n;
        }
    }
    if (!best) return false;
    setFocus(best);
    return true;
}

}  // namespace zipai
