#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <SDL.h>

#include "hosts/sdl/canvas_renderer.h"
#include "hosts/sdl/input_mapper.h"
#include "hosts/sdl/mixer_audio.h"
#include "hosts/sdl/placeholder_ads.h"
#include "hosts/sdl/quiet_stderr.h"
#include "hosts/sdl/sdl_speech.h"
#include "platform/engine.h"

namespace zipai::sdl {

struct WindowOptions {
    int width = 0;  // window size in points; 0: as tall as the display allows, in the canvas's proportions
    int height = 0;
    int exitAfterFrames = 0;      // quit after this many presented frames (benchmarks, tests); 0: never
    double exitAfterSeconds = 0;  // quit after this long (benchmarks); 0: never
    // File that receives "first_frame_ns=N" (wall clock of the first presented frame) and "renderer=NAME",
    // and at the end of the run "presented_frames=N" and "engine_frames=N".
    std::string startupReport;
    // A screen that changed nothing for `settleSeconds` is still: frames then run only every `stillTick`
    // seconds (kept below the clock's cap on one frame, so counted time stays right) or on input.
    double settleSeconds = 1.0;
    double stillTick = 0.25;
};

// The desktop host: a resizable portrait window that draws the engine's tree, with sound, speech, the
// placeholder ads, and keyboard, mouse, touch and gamepad input. A frame is drawn only when what it
// shows changed; a still screen sleeps in the event wait.
class SdlHost {
  public:
    SdlHost(const ComponentRegistry& registry, PrefsStore& prefs, std::uint64_t seed,
            TraceSink* trace = nullptr);
    ~SdlHost();
    SdlHost(const SdlHost&) = delete;
    SdlHost& operator=(const SdlHost&) = delete;

    Engine& engine() { return *engine_; }
    Log& log() { return log_; }
    PlaceholderAds& ads() { return ads_; }
    MixerAudio& audio() { return audio_; }
    SdlSpeech& speech() { return *speech_; }

    // Opens the window, renderer and sound device, reading the engine's settings (canvas size, voice,
    // ads), so attach the content first. "" or why there is no window (no display).
    std::string open(const WindowOptions& options);
    // Runs frames until the app quits; returns the exit status.
    int run();
    // One pass of the loop: wait for input or the next frame, run a frame, draw it if it changed.
    // False once the app has quit.
    bool tick();
    int presentedFrames() const { return presented_; }

  private:
    class Shell;
    double now() const;
    void handle(const SDL_Event& e);
    bool handleInterstitial(const SDL_Event& e);
    void updateGeometry();
    bool busy(double now) const;
    void draw();
    void writeReport(long long firstFrameNs) const;
    bool createRenderer();

    HostLog log_;
    MixerAudio audio_;
    MixerSpeechOutput speechOutput_;
    std::unique_ptr<SdlSpeech> speech_;
    PlaceholderAds ads_;
    std::unique_ptr<Shell> shell_;
    std::unique_ptr<Engine> engine_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<CanvasRenderer> canvas_;
    InputMapper input_;
    Letterbox box_;
    WindowOptions options_;
    int canvasWidth_ = 720;
    int canvasHeight_ = 1280;
    bool focusRing_ = true;
    double framePeriod_ = 1.0 / 60.0;
    double openedAt_ = 0.0;
    double lastFrame_ = 0.0;
    double lastChange_ = 0.0;
    std::uint64_t lastHash_ = 0;
    bool redraw_ = true;
    bool inputArrived_ = false;
    int presented_ = 0;
    long long firstFrameNs_ = 0;
    bool sdlStarted_ = false;
    bool padsStarted_ = false;
    bool padsTried_ = false;
};

}  // namespace zipai::sdl
