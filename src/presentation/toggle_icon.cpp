/*
 * Compares the toggle's current state with its on value every frame and gives the image on the
 * same node the matching sprite.
 */
#include "presentation/toggle_icon.h"

#include "platform/engine.h"
#include "platform/image_view.h"
#include "shell/toggle_sound.h"

namespace zipai::presentation {

void ToggleIcon::describe(SchemaBuilder<ToggleIcon>& s) {
    s.field("onSprite", &ToggleIcon::onSprite).field("offSprite", &ToggleIcon::offSprite);
}

void ToggleIcon::onFrame() {
    const shell::SoundToggleCore* toggle = node().get<Tilemix::Types::TMXToggleSound>();
    if (!toggle) toggle = node().get<Pairboard::Types::PBDToggleSound>();
    auto* image = node().get<ImageView>();
    if (!toggle || !image) return;
    const Sprite& want = toggle->currentState == toggle->volumeOn ? onSprite : offSprite;
    // An unset sprite leaves the picture alone, and an equal one is not written again.
    if (want && !(image->sprite == want)) image->sprite = want;
}

}  // namespace zipai::presentation
