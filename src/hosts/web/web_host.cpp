#include "hosts/web/web_host.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "hosts/kit/ad_overlay.h"
#include "hosts/kit/url_opening.h"
#include "hosts/sdl/event_routing.h"
#include "hosts/web/browser.h"
#include "hosts/web/test_state.h"
#include "platform/scheduler.h"

namespace zipai::web {

namespace {
// A still screen runs a frame this often, so counted time stays right; input wakes it at once.
constexpr double kStillTick = 0.25;
// How long a screen that changed stays "moving", at the display's rate.
constexpr double kSettleSeconds = 1.0;
}  // namespace

// The page's console gets every line; what the player should know (a missing voice, lost preferences)
// also goes to the page's notice line.
void WebHost::PageLog::warn(const std::string& message) {
    std::fprintf(stderr, "zipai: %s\n", message.c_str());
    browser::notice(message);
}

class WebHost::Shell : public UrlOpener, public AppControl {
  public:
    explicit Shell(WebHost& host) : host_(host) {}
    void open(const std::string& url) override {
        host_.engine_->trace("url.open", {{"url", url}});
        std::string address = kit::addressToOpen(url, host_.log_);
        if (!address.empty()) browser::openInNewTab(address);
    }
    void quit() override { host_.engine_->trace("app.quit"); }

  private:
    WebHost& host_;
};

WebHost::WebHost(const ComponentRegistry& registry, std::uint64_t seed)
    : prefs_(log_),
      wordBook_([](std::string& text) { return browser::storageGetText("zipai.wordbook", text); },
                [](const std::string& text, std::string& why) {
                    if (browser::storageSetText("zipai.wordbook", text)) return true;
                    why = "the browser's storage is full or refused a write";
                    return false;
                }),
      audio_(log_),
      speech_(log_),
      ads_([this] { return now(); }),
      shell_(std::make_unique<Shell>(*this)) {
    EngineServices s;
    s.audio = &audio_;
    s.speech = &speech_;
    s.ads = &ads_;
    s.urls = shell_.get();
    s.app = shell_.get();
    s.prefs = &prefs_;
    s.wordBook = &wordBook_;
    s.log = &log_;
    engine_ = std::make_unique<Engine>(registry, s, seed);
    wordBook_.onUnsaved([this](const std::string& why) {
        log_.warnOnce("wordbook", "the word book is not kept after this visit (" + why + ")");
    });
    if (!wordBook_.error().empty()) log_.warn(wordBook_.error());
    audio_.attach(engine_.get());
    speech_.attach(engine_.get());
    ads_.attach(engine_.get());
}

WebHost::~WebHost() {
    engine_.reset();
    target_.reset();
    canvas_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

double WebHost::now() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

std::string WebHost::open() {
    reference_ = kit::canvasSizeOf(*engine_);
    canvasSize_ = reference_;
    static const std::string kNone;
    focusRing_ = engine_->setting("ui.focusRing", kNone) != "off";
    ads_.setSettings(kit::adSettingsFrom(*engine_));

    // A touch is a finger, not also a mouse click; keys are the page's (the canvas has no focus of its
    // own on a phone).
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return std::string("the page cannot draw (") + SDL_GetError() + ")";
    sdlStarted_ = true;

    // The page gives the canvas its size in CSS pixels; SDL keeps its backing store at that size times
    // the device's pixel ratio, so text is drawn in the screen's own pixels.
    double cssW = 0, cssH = 0;
    browser::canvasCssSize(cssW, cssH);
    window_ = SDL_CreateWindow("字牌", 0, 0, std::max(1, static_cast<int>(cssW)),
                               std::max(1, static_cast<int>(cssH)),
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) return std::string("the page has no canvas to draw in (") + SDL_GetError() + ")";
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer_) return std::string("this browser gives the page no WebGL (") + SDL_GetError() + ")";
    browser::mark("zipai-webgl-ready");

    const sdl::FontChoice& font = sdl::traditionalChineseFont();
    canvas_ = std::make_unique<sdl::CanvasRenderer>(renderer_, log_, font.face, font.why);
    target_ = std::make_unique<sdl::CanvasTarget>(renderer_, *canvas_);
    browser::mark("zipai-font-opened");
    updateGeometry();
    // The sound device (and the decoding of the music the start menu asks for) waits until the first
    // frame is on screen: the browser keeps audio suspended until the first touch anyway.
    audio_.openLater();
    browser::installListeners();
    lastChange_ = now();
    lastFrame_ = lastChange_ - 1.0 / 60.0;
    return {};
}

void WebHost::updateGeometry() {
    int pw = 0, ph = 0, ww = 0, wh = 0;
    SDL_GetRendererOutputSize(renderer_, &pw, &ph);
    SDL_GetWindowSize(window_, &ww, &wh);
    pixelWidth_ = pw;
    pixelHeight_ = ph;
    pixelsPerCss_ = ww > 0 ? static_cast<float>(pw) / ww : 1.0f;
    canvasSize_ = kit::shapeCanvas(*engine_, reference_, pw, ph);
    box_ = kit::fitCanvas(canvasSize_.width, canvasSize_.height, pw, ph);
    input_.setGeometry(box_, pixelsPerCss_, wh > 0 ? static_cast<float>(ph) / wh : 1.0f, pw, ph);
    redraw_ = true;
}

void WebHost::canvasResized(int pixelWidth, int pixelHeight) {
    if (!window_ || pixelWidth <= 0 || pixelHeight <= 0) return;
    const double ratio = std::max(0.25, browser::devicePixelRatio());
    // Through SDL, so its WebGL viewport follows the new backing store.
    SDL_SetWindowSize(window_, static_cast<int>(std::lround(pixelWidth / ratio)),
                      static_cast<int>(std::lround(pixelHeight / ratio)));
    updateGeometry();
}

void WebHost::back() {
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event e{};
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
        e.key.keysym.sym = SDLK_AC_BACK;
        SDL_PushEvent(&e);
    }
}

void WebHost::handle(const SDL_Event& e) {
    switch (sdl::routeEvent(e, input_, engine_->input(), ads_, canvasSize_.width)) {
        case sdl::EventEffect::Geometry:
            updateGeometry();
            redraw_ = true;
            break;
        case sdl::EventEffect::Redraw:
            redraw_ = true;
            break;
        case sdl::EventEffect::Input:
            inputArrived_ = true;
            break;
        case sdl::EventEffect::None:
            break;
    }
}

void WebHost::feedInput() {
    SDL_Event e;
    while (SDL_PollEvent(&e))
        handle(e);
}

bool WebHost::busy(double t) const {
    if (redraw_ || inputArrived_ || t - lastChange_ < kSettleSeconds) return true;
    // A sequence waiting in seconds lets the page skip the animation frames until it is due or the
    // still tick comes (idleSeconds), whichever is first; only one that needs the next frame keeps it busy.
    if (engine_->scheduler().nextDueIn() <= 0.0 || engine_->screens().pending()) return true;
    if (input_.pointerHeld()) return true;
    return sdl::holdingDirection(engine_->input());
}

double WebHost::idleSeconds() const {
    if (active_ || inputArrived_ || redraw_) return 0.0;
    const float scale = engine_->clock().timeScale();
    const double due = scale > 0.0f ? engine_->scheduler().nextDueIn() / scale : kStillTick;
    const double wait = std::min({kStillTick, ads_.nextEventIn(), due});
    return std::max(0.0, lastFrame_ + wait - now());
}

hosts::CapabilitySet WebHost::missing() const {
    hosts::CapabilitySet out;
    if (!audio_.mayPlay()) out.add(hosts::Capability::AudioDevice);
    if (speech_.voiceMissing()) out.add(hosts::Capability::SpeechVoice);
    if (canvas_ && !canvas_->text().hasFont()) out.add(hosts::Capability::Font);
    return out;
}

bool WebHost::finish() {
    engine_->runAppQuit();
    // A page is not closed by its game: quitting starts the game again at its start menu.
    browser::reload();
    return false;
}

bool WebHost::runFrame() {
    if (presented_ > 0 && !audio_.available() && audio_.mayPlay()) audio_.open();
    feedInput();
    if (engine_->quitRequested()) return finish();
    ads_.update();
    speech_.pump();
    if (!ads_.interstitialUp()) input_.beginFrame(engine_->input());
    double t = now();
    double dt = t - lastFrame_;
    lastFrame_ = t;
    engine_->runFrame(dt, [this] { draw(); });
    if (engine_->quitRequested()) return finish();
    active_ = busy(now());
    inputArrived_ = false;
    return true;
}

void WebHost::draw() {
    kit::DrawList& list = drawList_;
    kit::buildDrawList(*engine_, sdl::drawInputsFor(input_, *engine_, focusRing_, canvasSize_), list);
    kit::appendAdOverlay(ads_, canvasSize_.width, canvasSize_.height, list);
    std::uint64_t hash = list.pixelHash(box_);
    if (hash == lastHash_ && !redraw_) return;
    lastHash_ = hash;
    lastChange_ = now();
    if (presented_ == 0) {
        // The first frame goes straight to the canvas: the kept picture (a texture the canvas' size) is
        // made with the second, so the player sees the start menu without waiting for it.
        browser::mark("zipai-first-draw");
        canvas_->draw(list, box_);
    } else {
        // Into the kept picture, only where this frame's pixels differ from the last one's, then the whole
        // picture to the canvas (WebGL does not keep the canvas' last frame).
        target_->draw(list, box_, redraw_);
    }
    redraw_ = false;
    SDL_RenderPresent(renderer_);
    if (++presented_ == 1) browser::firstFrame();
}

std::string WebHost::testState() const {
    TestGeometry g;
    g.box = box_;
    g.pixelsPerCss = pixelsPerCss_;
    g.pixelWidth = pixelWidth_;
    g.pixelHeight = pixelHeight_;
    g.canvasWidth = canvasSize_.width;
    return describeForTest(*engine_, ads_, g);
}

}  // namespace zipai::web
