#pragma once

#include <cstdint>
#include <future>
#include <limits>
#include <memory>
#include <string>

#include <SDL.h>

#include "hosts/host.h"
#include "hosts/kit/letterbox.h"
#include "hosts/kit/placeholder_ads.h"
#include "hosts/sdl/canvas_renderer.h"
#include "hosts/sdl/canvas_target.h"
#include "hosts/sdl/input_mapper.h"
#include "hosts/sdl/mixer_audio.h"
#include "hosts/sdl/quiet_stderr.h"
#include "hosts/sdl/sdl_speech.h"
#include "hosts/sdl/warm_pages.h"
#include "platform/engine.h"

namespace zipai::sdl {

struct WindowOptions {
    int width =
        0;  // window size in points; 0: a phone's shape (window_shape.h), as tall as the display allows
    int height = 0;
    int exitAfterFrames = 0;      // quit after this many engine frames (benchmarks, tests); 0: never
    double exitAfterSeconds = 0;  // quit after this long (benchmarks); 0: never
    // File that receives "first_frame_ns=N" (wall clock of the first presented frame) and "renderer=NAME",
    // and at the end of the run "presented_frames=N" and "engine_frames=N".
    std::string startupReport;
    // File that keeps the font face found, so that the next start opens it without asking fontconfig
    // first (font_memo.h); "" asks fontconfig every time.
    std::string fontMemo;
    // A screen that changed nothing for `settleSeconds` is still: frames then run only on input or when
    // something is due (a wait, an ad, the end of a notice), and every `stillTick` seconds only while
    // the sound device is being opened or the run quits after a count of frames.
    double settleSeconds = 1.0;
    double stillTick = 0.25;
};

// The desktop host: a resizable portrait window that draws the engine's tree, with sound, speech, the
// placeholder ads, and keyboard, mouse, touch and gamepad input. A frame is drawn only when what it
// shows changed. It meets the host contract; the desktop driver (sdl_driver.h) sleeps between frames in
// `waitForInput`, a driver that is called back (a browser's frames) only calls `runFrame`.
class SdlHost : public hosts::Host {
  public:
    // Without a word book the engine keeps one in memory for the run.
    SdlHost(const ComponentRegistry& registry, PrefsStore& prefs, std::uint64_t seed,
            TraceSink* trace = nullptr, WordBookStore* wordBook = nullptr);
    ~SdlHost() override;
    SdlHost(const SdlHost&) = delete;
    SdlHost& operator=(const SdlHost&) = delete;

    Engine& engine() override { return *engine_; }
    Log& log() override { return log_; }
    kit::PlaceholderAds& ads() { return ads_; }
    MixerAudio& audio() { return audio_; }
    SdlSpeech& speech() { return *speech_; }

    // Opens the window, renderer and sound device, reading the engine's settings (canvas size, voice,
    // ads), so attach the content first. "" or why there is no window (no display).
    std::string open(const WindowOptions& options);
    std::string open() override { return open(options_); }
    // Polls the window's events; never waits.
    void feedInput() override;
    bool runFrame() override;
    // While something moves or input came: until the display's next frame. A still screen: until the
    // next wait or ad load is due (kSleepUntilInput when nothing is).
    double idleSeconds() const override;
    static constexpr double kSleepUntilInput = std::numeric_limits<double>::infinity();
    hosts::CapabilitySet missing() const override;

    // Blocks until input arrives or `seconds` have passed, handling the events that come: the desktop
    // driver's sleep. On a still screen the first input ends it at once.
    void waitForInput(double seconds);
    int presentedFrames() const { return presented_; }
    SDL_Window* window() const { return window_; }
    // A one-line notice over the top of the game for `seconds` (a high score that cannot be saved).
    void showNotice(std::string text, double seconds = 10.0);

  private:
    class Shell;
    double now() const;
    void handle(const SDL_Event& e);
    void updateGeometry();
    bool busy(double now) const;
    void draw();
    void writeReport(long long firstFrameNs) const;
    bool finish();
    bool createRenderer();
    void afterFirstFrame();

    HostLog log_;
    MixerAudio audio_;
    MixerSpeechOutput speechOutput_;
    std::unique_ptr<SdlSpeech> speech_;
    kit::PlaceholderAds ads_;
    std::unique_ptr<Shell> shell_;
    std::unique_ptr<Engine> engine_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<CanvasRenderer> canvas_;
    std::unique_ptr<CanvasTarget> target_;  // the kept picture the frames draw into
    // The software renderer's window surface, faulted in while the first frame is prepared. The first
    // draw waits for it, and so does a new size (asking the renderer for it frees the surface).
    WarmPages windowPages_;
    InputMapper input_;
    kit::Letterbox box_;
    WindowOptions options_;
    kit::CanvasSize reference_;   // the canvas the content was laid out for
    kit::CanvasSize canvasSize_;  // the canvas shaped for the window: as wide, as tall as the screen allows
    bool focusRing_ = true;
    double framePeriod_ = 1.0 / 60.0;
    double openedAt_ = 0.0;
    double lastFrame_ = 0.0;
    double lastChange_ = 0.0;
    std::string notice_;
    double noticeUntil_ = 0.0;
    kit::DrawList drawList_;  // rebuilt in place each frame, so that a drawn frame allocates nothing
    std::uint64_t lastHash_ = 0;
    bool redraw_ = true;
    bool inputArrived_ = false;
    bool active_ = true;  // the last frame left the screen moving: the next frame runs at the display's rate
    int presented_ = 0;
    long long firstFrameNs_ = 0;
    bool sdlStarted_ = false;
    bool padsStarted_ = false;
    bool padsTried_ = false;
    bool firstFrameShown_ = false;
    bool fontRecalled_ = false;      // the face came from the memo: fontconfig is asked after the first frame
    std::future<void> fontChecked_;  // that answer, kept for the next start
};

}  // namespace zipai::sdl
