#include "presentation/play_watcher.h"

#include <algorithm>

#include "platform/engine.h"

namespace zipai::presentation {

void PlayWatcher::onFrame() {
    Engine& e = engine();
    if (!controller_) {
        controller_ = e.tree().findWithTag(controllerTag);
        reading_ = nullptr;
        last_.reset();
    }
    if (!reading_) reading_ = playController(controller_);
    const float delta = e.clock().deltaTime();
    if (std::optional<PlayReading> now = reading_ ? std::optional(readPlay(*reading_)) : std::nullopt) {
        // Between two readings the controller's clock ran once, by this frame's or the last frame's time.
        if (last_) react(comparePlay(*last_, *now, std::max(delta, lastDelta_)), *now);
        last_ = now;
    }
    lastDelta_ = delta;
    animate(e.clock().unscaledDeltaTime());
}

}  // namespace zipai::presentation
