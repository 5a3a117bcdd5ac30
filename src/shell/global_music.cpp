#include "shell/global_music.h"

#include "platform/engine.h"

namespace zipai::shell {

void CarriedMusic::onCreate() {
    auto musicNodes = engine().tree().findAllWithTag(musicTag);
    if (musicNodes.size() < 2) return;
    bool leave = false;
    for (SceneNode n : musicNodes) {
        auto* music = n.get<CarriedMusic>();  // a tagged node without a music component has no say
        if (music && music->instanceTime <= 0.0f) leave = true;
    }
    if (!leave) return;
    // Hidden at once, so the duplicate's audio never starts (it would restart the music for a frame) and
    // a second duplicate in the same screen no longer counts it.
    node().setActive(false);
    node().remove();
}

void CarriedMusic::onSetup() {
    node().keepAcrossScreens();
}

}  // namespace zipai::shell
