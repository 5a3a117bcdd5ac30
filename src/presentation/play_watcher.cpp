#include "presentation/play_watcher.h"

#include <algorithm>

#include "platform/engine.h"

namespace zipai::presentation {

void PlayWatcher::onFrame() {
    Engine& e = engine();
    if (!controller_) {
        controller_ = e.tree().findWithTag(controllerTag);
        last_.reset();
    }
    const float delta = e.clock().deltaTime();
    if (std::optional<PlayReading> now = readPlay(controller_)) {
        // Between two readings the controller's clock ran once, by this frame's or the last frame's time.
        if (last_) react(comparePlay(*last_, *now, std::max(delta, lastDelta_)), *now);
        last_ = now;
    }
    lastDelta_ = delta;
    animate(e.clock().unscaledDeltaTime());
}

}  // namespace zipai::presentation
