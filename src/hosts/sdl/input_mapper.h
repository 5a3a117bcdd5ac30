#pragma once

#include <map>

#include <SDL.h>

#include "hosts/kit/key_latch.h"
#include "hosts/kit/letterbox.h"
#include "platform/input_state.h"

namespace zipai::sdl {

using kit::Letterbox;

// What a window event means to the game, in one place: keys, mouse, fingers and gamepads become the
// named axes and buttons, pointer events in canvas units, the touch count and the Escape release.
// Escape (and the phone's Back) is the platform's Back and nothing else; pausing has keys of its own
// (P, Pause, Backspace, gamepad Start and B), so leaving the game and pausing it are never one key.
// A direction tapped for less than a frame still moves the focus once: see KeyLatch.
class InputMapper {
  public:
    InputMapper() = default;
    ~InputMapper();
    InputMapper(const InputMapper&) = delete;
    InputMapper& operator=(const InputMapper&) = delete;

    // The canvas in the window's pixels, and pixels per window point (high-density screens).
    void setGeometry(const Letterbox& box, float pixelsPerPointX, float pixelsPerPointY, int pixelWidth,
                     int pixelHeight);

    // Feeds one event; true when it was input.
    bool handle(const SDL_Event& e, InputState& input);
    // Before each frame: axis targets from held keys, pads and sticks; the touch count; pointer motion.
    void beginFrame(InputState& input);

    // The player used keys or a gamepad last (not the pointer): the focused control is ringed.
    bool usingKeys() const { return usingKeys_; }
    // Where the pointer is held down, in canvas units, if it is.
    bool pointerHeld() const { return pointerHeld_; }
    Vec2 pointerAt() const { return pointerAt_; }
    // A pointer event's position, for the ad overlay which takes input before the game does.
    Vec2 canvasFromWindow(float x, float y) const;
    Vec2 canvasFromFinger(float nx, float ny) const;

  private:
    struct Pad {
        SDL_GameController* controller = nullptr;
        kit::KeyLatch buttons;  // by SDL_GameControllerButton
        kit::AxisLatch axes;    // by SDL_GameControllerAxis, dead zone applied
    };
    float keyAxis(SDL_Scancode negative, SDL_Scancode negative2, SDL_Scancode positive,
                  SDL_Scancode positive2) const;
    static float padAxis(const Pad& pad, SDL_GameControllerAxis stick, SDL_GameControllerButton negative,
                         SDL_GameControllerButton positive);

    Letterbox box_;
    float ppx_ = 1.0f;
    float ppy_ = 1.0f;
    int pixelWidth_ = 720;
    int pixelHeight_ = 1280;
    kit::KeyLatch keys_;  // by SDL_Scancode
    std::map<SDL_JoystickID, Pad> pads_;
    std::set<SDL_FingerID> fingers_;
    SDL_FingerID primary_ = -1;
    bool fingerWentDown_ = false;
    Vec2 motion_;
    bool usingKeys_ = false;
    bool pointerHeld_ = false;
    Vec2 pointerAt_;
};

}  // namespace zipai::sdl
