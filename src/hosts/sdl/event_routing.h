#pragma once

#include <SDL.h>

#include "hosts/kit/draw_list.h"
#include "hosts/kit/placeholder_ads.h"
#include "hosts/sdl/input_mapper.h"
#include "platform/engine.h"
#include "platform/input_state.h"

namespace zipai::sdl {

// What one SDL event asks of a host that draws through SDL's renderer. Both the desktop and the browser
// host route their events here, so a window change or an interstitial is handled the same in each.
enum class EventEffect {
    None,      // nothing for the host to do
    Geometry,  // the window's drawable size changed: fit the canvas again and redraw
    Redraw,    // the picture was lost or uncovered: draw it again
    Input,     // the player did something (the game's input, or the interstitial's close)
};

EventEffect routeEvent(const SDL_Event& e, InputMapper& mapper, InputState& input, kit::PlaceholderAds& ads,
                       int canvasWidth);

// How the controls look this frame from what the player did: the focus shown only while keys or a
// gamepad are in use (and ringed unless the content turned the ring off), the button under a held
// pointer pressed.
kit::DrawInputs drawInputsFor(const InputMapper& mapper, Engine& engine, bool focusRing,
                              kit::CanvasSize canvas);

// True while the player holds a direction, so the loop keeps running while the cursor moves.
bool holdingDirection(InputState& input);

}  // namespace zipai::sdl
