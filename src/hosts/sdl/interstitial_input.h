#pragma once

#include <SDL.h>

#include "hosts/kit/placeholder_ads.h"
#include "hosts/sdl/input_mapper.h"

namespace zipai::sdl {

// While an interstitial is up it takes every input: its close control, Escape, Back or the confirm and
// cancel buttons close it. True when the event was the interstitial's (the game does not see it).
bool interstitialTakes(const SDL_Event& e, const InputMapper& input, kit::PlaceholderAds& ads,
                       int canvasWidth);

}  // namespace zipai::sdl
