#include "hosts/sdl/sdl_host.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <optional>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "hosts/kit/ad_overlay.h"
#include "hosts/kit/notice_banner.h"
#include "hosts/kit/url_opening.h"
#include "hosts/sdl/espeak_synthesiser.h"
#include "hosts/sdl/event_routing.h"
#include "hosts/sdl/font_memo.h"
#include "hosts/sdl/helper_threads.h"
#include "hosts/sdl/window_shape.h"
#include "platform/picture_size.h"
#include "platform/scheduler.h"

namespace zipai::sdl {

namespace {
// The GPU renderer, unless the machine has no GPU (no render node: a virtual display, a server) or
// ZIPAI_RENDERER says otherwise ("gpu" or "software"). SDL_RENDER_DRIVER still picks a driver by name.
bool useGpu() {
    if (const char* choice = std::getenv("ZIPAI_RENDERER"); choice && *choice)
        return std::string(choice) != "software";
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
        if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
    return false;
}

}  // namespace

class SdlHost::Shell : public UrlOpener, public AppControl {
  public:
    explicit Shell(SdlHost& host) : host_(host) {}
    void open(const std::string& url) override {
        host_.engine_->trace("url.open", {{"url", url}});
        std::string address = kit::addressToOpen(url, host_.log_);
        if (address.empty()) return;
        // SDL starts the desktop's opener with the address as one argument of its own, never through a
        // shell; the check above keeps it from reading as an option.
        if (SDL_OpenURL(address.c_str()) != 0)
            host_.log_.warn("could not open " + address + " (" + SDL_GetError() + ")");
    }
    void quit() override { host_.engine_->trace("app.quit"); }

  private:
    SdlHost& host_;
};

SdlHost::SdlHost(const ComponentRegistry& registry, PrefsStore& prefs, std::uint64_t seed, TraceSink* trace,
                 WordBookStore* wordBook)
    : audio_(log_),
      speechOutput_(audio_),
      speech_(std::make_unique<SdlSpeech>(std::make_unique<EspeakSynthesiser>(), speechOutput_, log_)),
      ads_([this] { return now(); }),
      shell_(std::make_unique<Shell>(*this)) {
    EngineServices s;
    s.audio = &audio_;
    s.speech = speech_.get();
    s.ads = &ads_;
    s.urls = shell_.get();
    s.app = shell_.get();
    s.prefs = &prefs;
    s.wordBook = wordBook;
    s.trace = trace;
    s.log = &log_;
    engine_ = std::make_unique<Engine>(registry, s, seed);
    audio_.attach(engine_.get());
    speech_->attach(engine_.get());
    ads_.attach(engine_.get());
}

SdlHost::~SdlHost() {
    windowPages_.wait();
    // The game goes first (its sources stop their sounds), then speech, then the devices.
    engine_.reset();
    speech_.reset();
    target_.reset();
    canvas_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (padsStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

double SdlHost::now() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

std::string SdlHost::open(const WindowOptions& options) {
    options_ = options;
    reference_ = kit::canvasSizeOf(*engine_);
    canvasSize_ = reference_;
    static const std::string kNone;
    focusRing_ = engine_->setting("ui.focusRing", kNone) != "off";
    const char* voice = std::getenv("ZIPAI_VOICE");
    speech_->setChineseVoice(voice && *voice ? std::string(voice)
                                             : engine_->setting("speech.chineseVoice", kNone));
    ads_.setSettings(kit::adSettingsFrom(*engine_));

    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    const bool gpu = useGpu();
    // Without a GPU, OpenGL would be rasterised in software, far slower and bigger than SDL's own 2D path.
    if (!gpu) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    const char* forced = std::getenv("SDL_VIDEODRIVER");
    const bool asked = forced && *forced;
    const bool display = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
    {
        // With no display named, the display libraries' own complaints are noise: one line says it.
        std::optional<QuietStderr> quiet;
        if (!display && !asked) quiet.emplace();
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            return std::string("no display to open a window on (") + SDL_GetError() + ")";
    }
    sdlStarted_ = true;
    // SDL falls back to drivers that show nothing; only a test or a tool asks for those by name.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (!asked && (driver == "offscreen" || driver == "dummy")) return "no display to open a window on";
    // The face is opened (or found first: fontconfig takes milliseconds to read its configuration) on a
    // thread while the window opens and the screen is loaded and laid out; no text is drawn until it is
    // there. Not before the display is open: once the program has a second thread, the C library locks
    // every character that X's input method reads from its tables. The thread leaves this one's core, so
    // that the window's round trips to the display do not wait for it.
    if (!TTF_WasInit()) TTF_Init();
    const char* fontNamed = std::getenv("ZIPAI_FONT");
    const std::string memo = fontNamed && *fontNamed ? std::string() : options.fontMemo;
    const std::optional<FontFace> recalled = recallFace(memo);
    fontRecalled_ = recalled.has_value();
    std::shared_future<TextCache::FoundFace> font =
        std::async(std::launch::async, [recalled, memo, starter = currentCore()] {
            leaveCore(starter);
            if (recalled)
                if (TextCache::FoundFace found = TextCache::open(FontChoice{recalled, {}}); found.opened)
                    return found;
            const FontChoice& choice = traditionalChineseFont();
            rememberFace(memo, choice.face);
            return TextCache::open(choice);
        }).share();

    int w = options.width;
    int h = options.height;
    if (w <= 0 || h <= 0) {
        // A phone's shape, as tall as the display allows.
        const std::string named = engine_->setting("window.shape", kNone);
        const std::optional<double> shape = parseWindowShape(named);
        if (!named.empty() && !shape)
            log_.warn("window.shape \"" + named +
                      "\" is not a phone's shape such as \"19.5:9\"; using 19.5:9");
        SDL_Rect usable{0, 0, 1280, 800};
        SDL_GetDisplayUsableBounds(0, &usable);
        const WindowSize size = windowFor(shape.value_or(kPhoneShape), usable.w, usable.h);
        w = size.width;
        h = size.height;
    }
    window_ = SDL_CreateWindow("字牌", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) return std::string("no window could be opened (") + SDL_GetError() + ")";
    if (!createRenderer()) return std::string("no renderer for the window (") + SDL_GetError() + ")";
    // SDL's software renderer draws into the window's own surface, which keeps what was drawn. Its
    // pages are faulted in from here on.
    SDL_RendererInfo info{};
    const bool software = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    if (software)
        if (SDL_Surface* surface = SDL_GetWindowSurface(window_); surface && !SDL_MUSTLOCK(surface))
            windowPages_.start(surface->pixels, static_cast<size_t>(surface->pitch) * surface->h);
    SDL_DisplayMode mode;
    if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window_), &mode) == 0 && mode.refresh_rate >= 30)
        framePeriod_ = 1.0 / mode.refresh_rate;

    canvas_ = std::make_unique<CanvasRenderer>(renderer_, log_, [font] { return font.get(); });
    target_ = std::make_unique<CanvasTarget>(renderer_, *canvas_, software);
    canvas_->textures().setMaxPictureSide(
        maxPictureSideFrom(engine_->setting(kMaxPictureSideSetting, kNone)));
    updateGeometry();
    // The sound device, the mixer and the voices are opened once the first frame is up (afterFirstFrame):
    // until then what the game asks of them is held, as while a device is being found.
    audio_.openLater();
    speech_->startLater();
    openedAt_ = now();
    lastChange_ = openedAt_;
    lastFrame_ = openedAt_ - framePeriod_;  // the first frame runs at once
    return {};
}

bool SdlHost::createRenderer() {
    if (useGpu())
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    return renderer_ != nullptr;
}

void SdlHost::updateGeometry() {
    int pw = 0, ph = 0, ww = 0, wh = 0;
    SDL_GetRendererOutputSize(renderer_, &pw, &ph);
    SDL_GetWindowSize(window_, &ww, &wh);
    canvasSize_ = kit::shapeCanvas(*engine_, reference_, pw, ph);
    box_ = kit::fitCanvas(canvasSize_.width, canvasSize_.height, pw, ph);
    input_.setGeometry(box_, ww > 0 ? static_cast<float>(pw) / ww : 1.0f,
                       wh > 0 ? static_cast<float>(ph) / wh : 1.0f, pw, ph);
    redraw_ = true;
}

void SdlHost::handle(const SDL_Event& e) {
    if (e.type == SDL_QUIT) {
        engine_->quit();
        return;
    }
    switch (routeEvent(e, input_, engine_->input(), ads_, canvasSize_.width)) {
        case EventEffect::Geometry:
            // Asking the renderer for its new size makes SDL free the window's surface: the thread that
            // warms its pages is done first. The first frame's other events (shown, exposed, focused) do
            // not wait for it: their reading goes on beside it.
            windowPages_.wait();
            updateGeometry();
            redraw_ = true;
            break;
        case EventEffect::Redraw:
            redraw_ = true;
            break;
        case EventEffect::Input:
            inputArrived_ = true;
            break;
        case EventEffect::None:
            break;
    }
}

bool SdlHost::busy(double t) const {
    if (redraw_ || inputArrived_ || t - lastChange_ < options_.settleSeconds) return true;
    // A sequence waiting in seconds lets the loop sleep until it is due (idleSeconds); at time scale 0,
    // or on a start panel whose game time stands still, that is until the next input.
    if (engine_->scheduler().nextDueIn() <= 0.0 || engine_->screens().pending()) return true;
    if (input_.pointerHeld()) return true;
    return holdingDirection(engine_->input());
}

double SdlHost::idleSeconds() const {
    const double t = now();
    if (active_) return std::max(0.0, lastFrame_ + framePeriod_ - t);
    // A still screen sleeps until input, or until the next thing that changes by itself is due: a wait
    // in game seconds, an ad's load, the end of a notice, the end of a timed run.
    const float scale = engine_->clock().timeScale();
    double next = scale > 0.0f ? engine_->scheduler().nextDueIn() / scale : kSleepUntilInput;
    next = std::min(next, ads_.nextEventIn());
    if (noticeUntil_ > lastFrame_) next = std::min(next, std::max(0.0, noticeUntil_ - t));
    if (options_.exitAfterSeconds > 0)
        next = std::min(next, std::max(0.0, openedAt_ + options_.exitAfterSeconds - t));
    // Frames are what a run that quits after so many counts, and the sound device being opened in the
    // background is looked at once a frame: both still need the tick.
    if (options_.exitAfterFrames > 0 || (audio_.mayPlay() && !audio_.available()))
        next = std::min(next, options_.stillTick);
    return next;
}

void SdlHost::waitForInput(double seconds) {
    double t = now();
    const double deadline = t + seconds;
    SDL_Event e;
    // Never back before the deadline: a wake-up a fraction of a millisecond early finds the wait not yet
    // due, runs a frame for nothing and sleeps again. The last wait is rounded up to a whole millisecond.
    while (t < deadline) {
        // Past a day is as good as for ever (and no number of milliseconds an int holds).
        const double left = deadline - t;
        const int ms = left > 86400.0 ? -1 : static_cast<int>(std::ceil(left * 1000.0));
        if (SDL_WaitEventTimeout(&e, ms)) {
            handle(e);
            while (SDL_PollEvent(&e))
                handle(e);
            // A still screen answers input, and a closed window, at once.
            if (!active_ && (inputArrived_ || redraw_ || engine_->quitRequested())) return;
        }
        t = now();
    }
}

void SdlHost::feedInput() {
    SDL_Event e;
    while (SDL_PollEvent(&e))
        handle(e);
}

hosts::CapabilitySet SdlHost::missing() const {
    hosts::CapabilitySet out;
    if (!audio_.mayPlay()) out.add(hosts::Capability::AudioDevice).add(hosts::Capability::SpeechVoice);
    if (speech_ && speech_->voiceMissing()) out.add(hosts::Capability::SpeechVoice);
    if (canvas_ && !canvas_->text().hasFont()) out.add(hosts::Capability::Font);
    return out;
}

bool SdlHost::finish() {
    engine_->runAppQuit();
    if (!options_.startupReport.empty() && presented_ > 0) writeReport(firstFrameNs_);
    return false;
}

bool SdlHost::runFrame() {
    // Every frame reads the window's events first, the first frame too. Drawing the first frame before
    // them saved round trips to the display, but then a click that came right after it could stay in
    // the X library's queue, unseen by the wait on the display's connection, until the next input.
    feedInput();
    if (engine_->quitRequested()) return finish();

    audio_.poll();
    if (!padsTried_ && presented_ > 0 && !(audio_.mayPlay() && !audio_.available())) {
        // Gamepads are looked for once the player sees the game (those plugged in arrive as events), and
        // not while the sound device is being opened: SDL starts its subsystems one at a time.
        padsTried_ = true;
        padsStarted_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    }
    ads_.update();
    speech_->pump();
    if (!ads_.interstitialUp()) input_.beginFrame(engine_->input());
    double t = now();
    double dt = t - lastFrame_;
    lastFrame_ = t;
    // After a still screen's sleep the whole time slept is counted in one frame: the clock's cap on a
    // frame is for a stalled machine, and game time (how long a question took) must not lose the sleep.
    FrameClock& clock = engine_->clock();
    const float cap = clock.maxDeltaTime();
    if (!active_ && dt > cap) clock.setMaxDeltaTime(static_cast<float>(dt));
    engine_->runFrame(dt, [this] { draw(); });
    clock.setMaxDeltaTime(cap);
    // Engine frames, not drawn ones: a still screen draws nothing new, but its frames still run.
    if ((options_.exitAfterFrames > 0 && engine_->frameCount() >= options_.exitAfterFrames) ||
        (options_.exitAfterSeconds > 0 && t - openedAt_ >= options_.exitAfterSeconds))
        engine_->quit();
    if (engine_->quitRequested()) return finish();
    if (presented_ > 0 && !firstFrameShown_) afterFirstFrame();
    // Input taken since the last look keeps the screen moving for the next frame.
    active_ = busy(now());
    inputArrived_ = false;
    return true;
}

void SdlHost::afterFirstFrame() {
    firstFrameShown_ = true;
    // Asking the window manager for a minimum size takes several round trips to the display.
    SDL_SetWindowMinimumSize(window_, 180, 320);
    // The devices each on a thread of their own (opening a sound device can take a tenth of a second),
    // while the player looks at the first frame.
    audio_.openInBackground();
    speech_->start();
    // The face came from the last start's memo: fontconfig's answer now is kept for the next one.
    if (fontRecalled_)
        fontChecked_ = std::async(std::launch::async, [memo = options_.fontMemo] {
            rememberFace(memo, traditionalChineseFont().face);
#ifdef __GLIBC__
            // What fontconfig read, freed, goes back to the system: this thread's heap is its own.
            malloc_trim(0);
#endif
        });
}

void SdlHost::showNotice(std::string text, double seconds) {
    notice_ = std::move(text);
    noticeUntil_ = now() + seconds;
}

void SdlHost::draw() {
    kit::DrawList& list = drawList_;
    kit::buildDrawList(*engine_, drawInputsFor(input_, *engine_, focusRing_, canvasSize_), list);
    kit::appendAdOverlay(ads_, canvasSize_.width, canvasSize_.height, list);
    if (!notice_.empty() && now() < noticeUntil_) kit::appendNotice(notice_, canvasSize_.width, list);
    std::uint64_t hash = list.pixelHash(box_);
    if (hash == lastHash_ && !redraw_) return;
    lastHash_ = hash;
    lastChange_ = now();
    if (presented_ == 0) canvas_->prepare(list, box_);  // while the window's pages come in
    windowPages_.wait();
    // Only what changed is drawn again, unless the window was resized or uncovered.
    target_->draw(list, box_, redraw_);
    redraw_ = false;
    SDL_RenderPresent(renderer_);
    if (++presented_ == 1 && !options_.startupReport.empty()) {
        using namespace std::chrono;
        firstFrameNs_ = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
        writeReport(firstFrameNs_);
    }
}

void SdlHost::writeReport(long long firstFrameNs) const {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    std::ofstream out(options_.startupReport);
    out << "first_frame_ns=" << firstFrameNs << "\nrenderer=" << (info.name ? info.name : "?") << '\n';
    if (engine_->quitRequested())
        out << "presented_frames=" << presented_ << "\nengine_frames=" << engine_->frameCount() << '\n';
}

}  // namespace zipai::sdl
