/*
 * Turns SDL events into the game's buttons, axes, pointer events and touch count. handle() passes
 * button and pointer changes on at once, but only gathers held keys, pad state, fingers and
 * relative motion; beginFrame() then sums these into axis values once per frame and resets what
 * was gathered for that frame. Positions go from window points or finger fractions to pixels and
 * then through the letterbox to canvas units, so setGeometry() has to follow each change of window
 * or canvas size. The last device used decides usingKeys_.
 */
#include "hosts/sdl/input_mapper.h"

#include <algorithm>
#include <cmath>

namespace zipai::sdl {

namespace {
constexpr float kStickDeadZone = 0.25f;

// Maps a raw stick value to -1..1, with 0 inside the dead zone: 8000 is about 0.24 and gives 0,
// while 9000 gives about 0.27. Values outside the zone are not rescaled, and -32768, which divides
// to slightly below -1, is clamped.
float deadZoned(Sint16 raw) {
    float v = static_cast<float>(raw) / 32767.0f;
    return std::fabs(v) < kStickDeadZone ? 0.0f : std::clamp(v, -1.0f, 1.0f);
}

const char* keyButton(SDL_Scancode code) {
    switch (code) {
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
        case SDL_SCANCODE_SPACE:
            return "Submit";
        // Escape and Back are the platform's Back (the Escape release), not a pause.
        case SDL_SCANCODE_P:
        case SDL_SCANCODE_PAUSE:
        case SDL_SCANCODE_BACKSPACE:
            return "Cancel";
        default:
            return nullptr;
    }
}

bool navigationKey(SDL_Scancode code) {
    switch (code) {
        case SDL_SCANCODE_LEFT:
        case SDL_SCANCODE_RIGHT:
        case SDL_SCANCODE_UP:
        case SDL_SCANCODE_DOWN:
        case SDL_SCANCODE_A:
        case SDL_SCANCODE_D:
        case SDL_SCANCODE_W:
        case SDL_SCANCODE_S:
            return true;
        default:
            return false;
    }
}

const char* padButton(Uint8 b) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A:
            return "Submit";
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_START:
            return "Cancel";
        default:
            return nullptr;
    }
}
}  // namespace

InputMapper::~InputMapper() {
    for (auto& [_, pad] : pads_)
        SDL_GameControllerClose(pad.controller);
}

void InputMapper::setGeometry(const Letterbox& box, float pixelsPerPointX, float pixelsPerPointY,
                              int pixelWidth, int pixelHeight) {
    box_ = box;
    ppx_ = pixelsPerPointX;
    ppy_ = pixelsPerPointY;
    pixelWidth_ = pixelWidth;
    pixelHeight_ = pixelHeight;
}

// Mouse positions come in window points, so they are scaled to pixels first; the letterbox works
// in pixels.
Vec2 InputMapper::canvasFromWindow(float x, float y) const {
    return box_.toCanvas({x * ppx_, y * ppy_});
}

// SDL gives finger positions as fractions of the window: 0.5 across a 720 pixel width is pixel
// 360.
Vec2 InputMapper::canvasFromFinger(float nx, float ny) const {
    return box_.toCanvas({nx * static_cast<float>(pixelWidth_), ny * static_cast<float>(pixelHeight_)});
}

bool InputMapper::handle(const SDL_Event& e, InputState& input) {
    switch (e.type) {
        case SDL_KEYDOWN: {
            SDL_Scancode code = e.key.keysym.scancode;
            // Auto-repeat must not latch the key again, or one long press would count as several.
            if (!e.key.repeat) keys_.press(code);
            // This stands before the repeat check, so a direction still held after a mouse move
            // brings the focus display back with its next repeat.
            if (navigationKey(code)) usingKeys_ = true;
            if (e.key.repeat) return true;
            if (const char* b = keyButton(code)) {
                input.pressButton(b);
                if (std::string_view(b) == "Submit") usingKeys_ = true;
            }
            return true;
        }
        case SDL_KEYUP: {
            SDL_Scancode code = e.key.keysym.scancode;
            keys_.release(code);
            if (const char* b = keyButton(code)) input.releaseButton(b);
            if (code == SDL_SCANCODE_ESCAPE || code == SDL_SCANCODE_AC_BACK) input.setEscapeReleased();
            return true;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // SDL also reports touches as mouse events under this id. The finger cases handle
            // those touches, so taking them here would count each one twice.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
            Vec2 p = canvasFromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            bool down = e.type == SDL_MOUSEBUTTONDOWN;
            input.addPointerEvent({down ? PointerEvent::Kind::Down : PointerEvent::Kind::Up, p});
            if (down) input.setMouseButton0Down();
            pointerHeld_ = down;
            pointerAt_ = p;
            usingKeys_ = false;
            return true;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
            // Motion is a difference, so the letterbox offset plays no part; only the scales do.
            // With 2 pixels per point and a canvas scale of 0.5, a move of 10 points is 40 canvas
            // units. Several events in one frame add up.
            motion_.x += static_cast<float>(e.motion.xrel) * ppx_ / box_.scale;
            motion_.y += static_cast<float>(e.motion.yrel) * ppy_ / box_.scale;
            // Hovering leaves pointerAt_ alone; it follows the mouse only during a press.
            if (pointerHeld_)
                pointerAt_ = canvasFromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            usingKeys_ = false;
            return true;
        }
        case SDL_FINGERDOWN: {
            fingers_.insert(e.tfinger.fingerId);
            fingerWentDown_ = true;
            usingKeys_ = false;
            input.setMouseButton0Down();
            // One finger at a time acts as the pointer. Further fingers count as touches and set
            // the mouse button flag, but send no pointer events.
            if (primary_ == -1) {
                primary_ = e.tfinger.fingerId;
                Vec2 p = canvasFromFinger(e.tfinger.x, e.tfinger.y);
                input.addPointerEvent({PointerEvent::Kind::Down, p});
                pointerHeld_ = true;
                pointerAt_ = p;
            }
            return true;
        }
        case SDL_FINGERUP: {
            fingers_.erase(e.tfinger.fingerId);
            if (e.tfinger.fingerId == primary_) {
                // Fingers still on the glass do not take over as the pointer; the next finger to
                // go down does.
                primary_ = -1;
                Vec2 p = canvasFromFinger(e.tfinger.x, e.tfinger.y);
                input.addPointerEvent({PointerEvent::Kind::Up, p});
                pointerHeld_ = false;
                pointerAt_ = p;
            }
            return true;
        }
        case SDL_FINGERMOTION: {
            motion_.x += e.tfinger.dx * static_cast<float>(pixelWidth_) / box_.scale;
            motion_.y += e.tfinger.dy * static_cast<float>(pixelHeight_) / box_.scale;
            if (e.tfinger.fingerId == primary_) pointerAt_ = canvasFromFinger(e.tfinger.x, e.tfinger.y);
            return true;
        }
        case SDL_CONTROLLERDEVICEADDED: {
            // For an added device `which` is a device index, while the later events carry the
            // joystick's instance id, so pads_ is keyed by the id asked for here.
            if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
                SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
                // Opening a pad that is already open returns the same controller with one more
                // reference; closing it gives that extra reference back.
                if (pads_.count(id))
                    SDL_GameControllerClose(pad);
                else
                    pads_[id].controller = pad;
            }
            return false;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            if (auto it = pads_.find(e.cdevice.which); it != pads_.end()) {
                SDL_GameControllerClose(it->second.controller);
                pads_.erase(it);
            }
            return false;
        }
        case SDL_CONTROLLERBUTTONDOWN: {
            usingKeys_ = true;
            if (auto it = pads_.find(e.cbutton.which); it != pads_.end())
                it->second.buttons.press(e.cbutton.button);
            if (const char* b = padButton(e.cbutton.button)) input.pressButton(b);
            return true;
        }
        case SDL_CONTROLLERBUTTONUP: {
            if (auto it = pads_.find(e.cbutton.which); it != pads_.end())
                it->second.buttons.release(e.cbutton.button);
            if (const char* b = padButton(e.cbutton.button)) input.releaseButton(b);
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            const float v = deadZoned(e.caxis.value);
            // A resting stick that jitters inside the dead zone does not take the display over
            // from the pointer.
            if (v != 0.0f) usingKeys_ = true;
            if (auto it = pads_.find(e.caxis.which); it != pads_.end()) it->second.axes.set(e.caxis.axis, v);
            return true;
        }
        default:
            return false;
    }
}

// Two keys for the same direction count once, and opposite directions cancel: Left with D gives 0.
float InputMapper::keyAxis(SDL_Scancode negative, SDL_Scancode negative2, SDL_Scancode positive,
                           SDL_Scancode positive2) const {
    float v = 0.0f;
    if (keys_.down(negative) || keys_.down(negative2)) v -= 1.0f;
    if (keys_.down(positive) || keys_.down(positive2)) v += 1.0f;
    return v;
}

// Stick and D-pad add up and may pass 1, as 0.5 with D-pad right gives 1.5; beginFrame() clamps
// the total after all devices are summed.
float InputMapper::padAxis(const Pad& pad, SDL_GameControllerAxis stick, SDL_GameControllerButton negative,
                           SDL_GameControllerButton positive) {
    return pad.axes.value(stick) + (pad.buttons.down(positive) ? 1.0f : 0.0f) -
           (pad.buttons.down(negative) ? 1.0f : 0.0f);
}

// Meant to run once per frame, after that frame's events have gone through handle(), since it
// consumes the gathered motion and the finger-down flag.
void InputMapper::beginFrame(InputState& input) {
    float h = keyAxis(SDL_SCANCODE_LEFT, SDL_SCANCODE_A, SDL_SCANCODE_RIGHT, SDL_SCANCODE_D);
    // Vertical is positive upwards, as on a gamepad.
    float v = keyAxis(SDL_SCANCODE_DOWN, SDL_SCANCODE_S, SDL_SCANCODE_UP, SDL_SCANCODE_W);
    // The latches are told they were read only after both axes have been taken; earlier, a short
    // tap could be lost to the vertical axis.
    keys_.frameRead();
    for (auto& [_, pad] : pads_) {
        // Keys and all pads share one total, so Left held on the keyboard against a stick at 0.6
        // gives -0.4.
        h += padAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_BUTTON_DPAD_LEFT,
                     SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
        // The stick's y grows downwards.
        v -= padAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, SDL_CONTROLLER_BUTTON_DPAD_UP,
                     SDL_CONTROLLER_BUTTON_DPAD_DOWN);
        pad.buttons.frameRead();
        pad.axes.frameRead();
    }
    input.setAxisTarget("Horizontal", std::clamp(h, -1.0f, 1.0f));
    input.setAxisTarget("Vertical", std::clamp(v, -1.0f, 1.0f));
    // A tap that began and ended between two frames still counts as a touch in the frame that sees it.
    int touches = static_cast<int>(fingers_.size());
    // Such a tap has already left fingers_, so the flag raises a count of 0 to 1; larger counts
    // stay as they are.
    if (fingerWentDown_) touches = std::max(touches, 1);
    fingerWentDown_ = false;
    input.setTouchCount(touches);
    // Pointer axes: positive to the right and upwards.
    if (motion_.x != 0.0f) input.setRawAxis("Mouse X", motion_.x);
    if (motion_.y != 0.0f) input.setRawAxis("Mouse Y", -motion_.y);
    // Cleared so that the same motion is not reported again next frame.
    motion_ = {};
}

}  // namespace zipai::sdl
