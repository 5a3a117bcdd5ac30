#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <SDL.h>

#include "hosts/host.h"
#include "hosts/kit/draw_list.h"
#include "hosts/kit/letterbox.h"
#include "hosts/kit/placeholder_ads.h"
#include "hosts/sdl/canvas_renderer.h"
#include "hosts/sdl/canvas_target.h"
#include "hosts/sdl/input_mapper.h"
#include "hosts/sdl/mixer_audio.h"
#include "hosts/web/web_prefs_store.h"
#include "hosts/web/web_speech.h"
#include "platform/engine.h"

namespace zipai::web {

// The game in a browser page: SDL's browser port draws the tree through WebGL into the page's canvas at
// the device's pixel ratio, plays sound through Web Audio and turns touches, keys and the mouse into the
// same input the desktop gets. Speech, preferences and web addresses go to the browser. The browser's
// animation frames drive it (`step` in hosts/host.h): nothing here waits, and no thread is started.
class WebHost : public hosts::Host {
  public:
    WebHost(const ComponentRegistry& registry, std::uint64_t seed);
    ~WebHost() override;
    WebHost(const WebHost&) = delete;
    WebHost& operator=(const WebHost&) = delete;

    Engine& engine() override { return *engine_; }
    Log& log() override { return log_; }
    kit::PlaceholderAds& ads() { return ads_; }

    // The canvas the page sized, a WebGL renderer, the packed font, the sound device.
    std::string open() override;
    void feedInput() override;
    bool runFrame() override;
    // 0 while the screen moves or input came; on a still screen the time left until a waiting sequence
    // is due or the still tick comes, so the animation frames that come meanwhile are skipped.
    double idleSeconds() const override;
    hosts::CapabilitySet missing() const override;

    // The page changed the canvas' backing store (pixels), on a resize or a turn of the phone.
    void canvasResized(int pixelWidth, int pixelHeight);
    // The Back gesture or key: an Escape press and release.
    void back();
    // Where things are, for the browser test: see test_state.h.
    std::string testState() const;

  private:
    class Shell;
    class PageLog : public Log {
      public:
        void warn(const std::string& message) override;
    };
    double now() const;
    void handle(const SDL_Event& e);
    bool handleInterstitial(const SDL_Event& e);
    void updateGeometry();
    bool busy(double t) const;
    void draw();
    bool finish();

    PageLog log_;
    WebPrefsStore prefs_;
    TextWordBookStore wordBook_;  // the item "zipai.wordbook"
    sdl::MixerAudio audio_;
    WebSpeech speech_;
    kit::PlaceholderAds ads_;
    std::unique_ptr<Shell> shell_;
    std::unique_ptr<Engine> engine_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<sdl::CanvasRenderer> canvas_;
    std::unique_ptr<sdl::CanvasTarget> target_;  // the kept picture the frames after the first draw into
    kit::DrawList drawList_;  // rebuilt in place each frame: a drawn frame allocates nothing
    sdl::InputMapper input_;
    kit::Letterbox box_;
    kit::CanvasSize reference_;   // the canvas the content was laid out for
    kit::CanvasSize canvasSize_;  // the canvas shaped for the window: as wide, as tall as the screen allows
    int pixelWidth_ = 0;
    int pixelHeight_ = 0;
    float pixelsPerCss_ = 1.0f;
    bool focusRing_ = true;
    double lastFrame_ = 0.0;
    double lastChange_ = 0.0;
    std::uint64_t lastHash_ = 0;
    bool redraw_ = true;
    bool inputArrived_ = false;
    bool active_ = true;
    int presented_ = 0;
    bool sdlStarted_ = false;
};

}  // namespace zipai::web
