/*
 * Restores a stored volume when the component is created, then applies each change through
 * SetSound, which writes the preference, the button's opacity and the audio volume together from
 * currentState.
 */
#include "shell/toggle_sound.h"

#include "platform/audio_source.h"
#include "platform/engine.h"
#include "platform/image_view.h"

namespace zipai::shell {

void SoundToggleCore::resolveSoundObject() {
    if (!soundObject && !soundObjectTag.empty()) soundObject = engine().tree().findWithTag(soundObjectTag);
}

// The node must be resolved before the preference is read, because its volume is the fallback.
// SetSound then stores the result, so a first visit already leaves a value behind.
void SoundToggleCore::onCreate() {
    resolveSoundObject();
    auto* audio = soundObject.get<AudioSource>();
    // The first visit records the source's own volume, so a quieter mix stays as content made it.
    const float fallback = audio ? audio->volume() : currentState;
    currentState = engine().prefs().getFloat(playerPref, fallback);
    SetSound();
}

void SoundToggleCore::SetSound() {
    resolveSoundObject();
    engine().prefs().setFloat(playerPref, currentState);
    if (auto* image = node().get<ImageView>()) {
        Color shown = image->materialColor;
        shown.a = currentState == volumeOn ? 1.0f : 0.5f;
        image->color = shown;
    }
    if (auto* audio = soundObject.get<AudioSource>()) audio->setVolume(currentState);
}

// The test is exact equality: with volumeOn 1 and volumeOff 0, a state of 0.6 goes to 1, then 0.
void SoundToggleCore::ToggleSound() {
    currentState = currentState == volumeOn ? volumeOff : volumeOn;
    SetSound();
}

void SoundToggleCore::StartSound() {
    if (auto* audio = soundObject.get<AudioSource>()) audio->play();
}

}  // namespace zipai::shell
