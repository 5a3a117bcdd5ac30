#include "shell/play_sound.h"

#include "platform/engine.h"
#include "platform/ui_button.h"
#include "play/scene_helpers.h"

namespace Tilemix {

void TMXPlaySound::describe(zipai::SchemaBuilder<TMXPlaySound>& s) {
    s.field("sound", &TMXPlaySound::sound)
        .field("playOnStart", &TMXPlaySound::playOnStart)
        .field("playOnClick", &TMXPlaySound::playOnClick)
        .field("soundSourceTag", &TMXPlaySound::soundSourceTag)
        .op("PlaySound", &TMXPlaySound::PlaySound);
}

void TMXPlaySound::onSetup() {
    // The button and this component live and die with the same node, so the listener never outlives it.
    if (auto* button = node().get<zipai::UiButton>()) button->addListener([this] { PlaySound(); });
}

void TMXPlaySound::onEnable() {
    if (playOnStart) PlaySound();
}

void TMXPlaySound::PlaySound() {
    if (soundSourceTag.empty() || !sound) return;
    zipai::play::playOnce(engine().tree().findWithTag(soundSourceTag), sound);
}

}  // namespace Tilemix
