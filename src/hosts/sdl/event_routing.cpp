/*
 * Sorts each SDL event by what it calls for, and derives the drawing inputs from the mapper's
 * state. Window and render reset events are answered first and never reach the mapper.
 */
#include "hosts/sdl/event_routing.h"

#include "hosts/sdl/interstitial_input.h"

namespace zipai::sdl {

EventEffect routeEvent(const SDL_Event& e, InputMapper& mapper, InputState& input, kit::PlaceholderAds& ads,
                       int canvasWidth) {
    if (e.type == SDL_WINDOWEVENT) {
        const bool resized =
            e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED;
        return resized ? EventEffect::Geometry : EventEffect::Redraw;
    }
    if (e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET) return EventEffect::Redraw;
    // An interstitial that is up gets first pick; an event it does not take still goes on to the
    // mapper.
    if (ads.interstitialUp() && interstitialTakes(e, mapper, ads, canvasWidth)) return EventEffect::Input;
    return mapper.handle(e, input) ? EventEffect::Input : EventEffect::None;
}

kit::DrawInputs drawInputsFor(const InputMapper& mapper, Engine& engine, bool focusRing,
                              kit::CanvasSize canvas) {
    kit::DrawInputs inputs;
    inputs.showFocus = mapper.usingKeys();
    inputs.focusRing = focusRing;
    inputs.canvas = canvas;
    // Hit tested afresh on each call, so the pressed object follows a held pointer as it moves.
    if (mapper.pointerHeld()) inputs.pressed = engine.hitTest(mapper.pointerAt());
    return inputs;
}

// True while either the plain or the raw value of an axis is off zero.
bool holdingDirection(InputState& input) {
    return input.axis("Horizontal") != 0.0f || input.axis("Vertical") != 0.0f ||
           input.axisRaw("Horizontal") != 0.0f || input.axisRaw("Vertical") != 0.0f;
}

}  // namespace zipai::sdl
