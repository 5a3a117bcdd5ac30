#include "presentation/play_watcher.h"

#include <algorithm>

#include "platform/engine.h"

namespace zipai::presentation {

void PlayWatcher::onFrame() {
    Engine& e = engine();
    if (!controller_) {
        controller_ = e.tree().findWithTag(controllerTag);
        source_ = {};
        last_.reset();
    }
    if (!source_) source_ = PlaySource(controller_);
    const float delta = e.clock().deltaTime();
    if (source_) {
        const unsigned count = source_.changeCount();
        if (!last_ || count != lastCount_) {
            const PlayReading now = source_.read();
            // Between two readings the controller's clock ran once, by this frame's or the last frame's time.
            if (last_) react(comparePlay(*last_, now, std::max(delta, lastDelta_)), now);
            last_ = now;
            lastCount_ = count;
        } else {
            // Only the clock ran, by no more than the jump that counts as news: the comparison would find
            // nothing.
            last_->timeLeft = source_.timeLeft();
            if (holds_) hold(*last_);
        }
    }
    lastDelta_ = delta;
    if (animates_) animate(e.clock().unscaledDeltaTime());
}

}  // namespace zipai::presentation
