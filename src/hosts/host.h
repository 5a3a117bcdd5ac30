#pragma once

#include <cstdint>
#include <string>

#include "platform/engine.h"

// The contract every host meets, so that the game runs the same wherever a driver calls it: headless
// for tests and bots, a desktop window, a browser page. A host owns the engine and its services; a
// driver owns the loop. The driver may block between frames (the desktop waits for input) or be called
// back (a browser's animation frame): `runFrame` itself never waits.
namespace zipai::hosts {

// A facility a host may lack on this machine or platform. What a host lacks it says once in its log
// when it finds out, and the game plays on without it.
enum class Capability : std::uint8_t {
    AudioDevice = 1 << 0,  // sounds and music are not heard
    SpeechVoice = 1 << 1,  // texts are not read aloud
    UrlOpener = 1 << 2,    // web addresses are not opened
    Font = 1 << 3,         // labels are not drawn
};

class CapabilitySet {
  public:
    CapabilitySet() = default;
    CapabilitySet& add(Capability c) {
        bits_ |= static_cast<std::uint8_t>(c);
        return *this;
    }
    bool has(Capability c) const { return (bits_ & static_cast<std::uint8_t>(c)) != 0; }
    bool empty() const { return bits_ == 0; }
    bool operator==(const CapabilitySet&) const = default;
    // "no sound device, no speech voice": for a host's one line, "" when empty.
    std::string describe() const;

  private:
    std::uint8_t bits_ = 0;
};

class Host {
  public:
    virtual ~Host() = default;

    virtual Engine& engine() = 0;
    virtual Log& log() = 0;

    // Opens what the game is seen and heard through, reading the engine's settings (canvas, voice, ads):
    // attach the content first. "" or why the game cannot run on this host (no display).
    virtual std::string open() = 0;
    // Takes the input that has arrived (events, touches, keys) into the engine's input, without waiting.
    virtual void feedInput() = 0;
    // One frame: the host's own services (ads, speech messages), the engine's frame for the time since
    // the last one, and the picture presented if what it shows changed. Never waits. False once the app
    // has quit; its app-quit steps have then run and no frame follows.
    virtual bool runFrame() = 0;
    // How long the driver may sleep before a frame could change anything (a timer, an animation, an ad's
    // load); input may end the sleep sooner. 0: run the next frame now.
    virtual double idleSeconds() const = 0;
    // What this host cannot provide, as far as it knows by now (a sound device opened in the background
    // is known a moment after `open`).
    virtual CapabilitySet missing() const = 0;
};

// The body of a driver that is called back: input, then the frame. False once the app has quit.
inline bool step(Host& host) {
    host.feedInput();
    return host.runFrame();
}

}  // namespace zipai::hosts
