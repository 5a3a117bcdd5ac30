/*
 * Decides whether an event belongs to the interstitial and closes it on the matching release.
 * Releases of the mouse or a finger are turned into canvas units by the InputMapper and tested
 * against the close rectangle; certain keys and pad buttons close it directly. All handled input
 * types return true even when they close nothing, so input cannot leak through to the game.
 */
#include "hosts/sdl/interstitial_input.h"

#include "hosts/kit/ad_overlay.h"

namespace zipai::sdl {

bool interstitialTakes(const SDL_Event& e, const InputMapper& input, kit::PlaceholderAds& ads,
                       int canvasWidth) {
    auto closeAt = [&](Vec2 p) {
        if (kit::insideRect(kit::interstitialCloseRect(canvasWidth), p)) ads.closeInterstitial();
    };
    switch (e.type) {
        case SDL_MOUSEBUTTONUP:
            // Mouse events that SDL makes from touches are swallowed without a hit test, as the
            // finger release does that itself.
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                closeAt(
                    input.canvasFromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            return true;
        case SDL_FINGERUP:
            closeAt(input.canvasFromFinger(e.tfinger.x, e.tfinger.y));
            return true;
        case SDL_KEYUP:
            switch (e.key.keysym.scancode) {
                case SDL_SCANCODE_ESCAPE:
                case SDL_SCANCODE_AC_BACK:
                case SDL_SCANCODE_BACKSPACE:
                case SDL_SCANCODE_RETURN:
                case SDL_SCANCODE_KP_ENTER:
                case SDL_SCANCODE_SPACE:
                    ads.closeInterstitial();
                    break;
                default:
                    break;
            }
            return true;
        case SDL_CONTROLLERBUTTONUP:
            if (e.cbutton.button == SDL_CONTROLLER_BUTTON_A || e.cbutton.button == SDL_CONTROLLER_BUTTON_B)
                ads.closeInterstitial();
            return true;
        // Presses and movement are taken but do nothing.
        case SDL_KEYDOWN:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEMOTION:
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERAXISMOTION:
            return true;
        // Window and device events, among others, go on to the caller.
        default:
            return false;
    }
}

}  // namespace zipai::sdl
