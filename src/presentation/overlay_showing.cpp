/*
 * Shows a node, counts real time while it is up, and hides it when its time is over.
 */
#include "presentation/overlay_showing.h"

#include "platform/animation.h"
#include "platform/engine.h"

namespace zipai::presentation {

void OverlayShowing::show(SceneNode node, float seconds) {
    node_ = node;
    seconds_ = seconds;
    elapsed_ = 0.0f;
    if (!node_) return;
    if (!node_.active()) {
        node_.setActive(true);  // its show clip starts with it
        return;
    }
    // The node is already active, so activating it would not restart the clip; it is played by
    // hand.
    auto* anim = node_.get<AnimationPlayer>();
    if (anim && anim->clips && !anim->clips->playOnShow.empty()) anim->play(anim->clips->playOnShow);
}

void OverlayShowing::hide() {
    if (node_) node_.setActive(false);
    // Forgetting the node makes later ticks do nothing.
    node_ = {};
}

void OverlayShowing::tick(float realSeconds) {
    if (!up()) return;
    elapsed_ += realSeconds;
    if (seconds_ > 0.0f && elapsed_ >= seconds_) hide();
}

}  // namespace zipai::presentation
