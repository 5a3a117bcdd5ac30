/*
 * Runs the engine without a window, sound device or network and records what the game asks of
 * them. One services object stands in for audio, speech, ads, links and quitting; most calls
 * become trace events, and some also leave state behind that a test or command can query. The
 * constructor wires these services, the stores, the log and the trace into the engine, and only
 * then gives the services their pointer back to it. Input calls merely set up state, which takes
 * effect when step runs frames.
 */
#include "hosts/headless/headless_host.h"

#include <algorithm>

#include "hosts/kit/ad_events.h"
#include "hosts/kit/placeholder_ads.h"
#include "hosts/kit/trace_events.h"
#include "hosts/kit/url_opening.h"
#include "platform/json_text.h"

namespace zipai::headless {

// The name argument is not used, so the fields must carry it under "event", which is the key
// eventsNamed searches by. The line is written first because the fields are then moved into the
// list.
void RecordingTrace::record(std::string_view, nlohmann::json fields) {
    if (out_) *out_ << jsonText(fields) << '\n';
    events_.push_back(std::move(fields));
}

std::vector<nlohmann::json> RecordingTrace::eventsNamed(std::string_view name) const {
    std::vector<nlohmann::json> out;
    for (const auto& e : events_)
        if (e.value("event", "") == name) out.push_back(e);
    return out;
}

void RecordingServices::trace(std::string_view event, nlohmann::json fields) {
    // Until the constructor has attached the engine there is nowhere to send an event, and it is
    // dropped.
    if (engine_) engine_->trace(event, std::move(fields));
}

void RecordingServices::playOneShot(std::uint64_t, const std::string& nodePath, const SoundClip& clip,
                                    float volume) {
    // Tracing is tested first so that the fields are not built for a sound nobody records.
    if (engine_ && engine_->tracing()) trace("sound", kit::soundFields(clip, nodePath, volume));
}

void RecordingServices::play(std::uint64_t, const std::string& nodePath, const SoundClip& clip, float volume,
                             bool loop) {
    nlohmann::json fields = kit::soundFields(clip, nodePath, volume);
    fields["loop"] = loop;
    trace("music", std::move(fields));
}

void RecordingServices::stop(std::uint64_t) {}
void RecordingServices::setVolume(std::uint64_t, float) {}

void RecordingServices::initialize(const std::string& locale, const std::string& enginePackage) {
    trace("speech.init", {{"locale", locale}, {"engine", enginePackage}});
}

void RecordingServices::addToQueue(const std::string& text) {
    // The text is kept even when tracing is off; stop and shutdown empty the list again.
    speech_.push_back(text);
    if (!engine_ || !engine_->tracing()) return;  // the reading is looked up only for the trace
    const Pronunciation* reading =
        engine_ && engine_->pronunciations() ? engine_->pronunciations()->find(text) : nullptr;
    if (reading)
        trace("speech.queue", {{"text", text}, {"reading", reading->pinyin}});
    else
        trace("speech.queue", {{"text", text}});
}

void RecordingServices::stop() {
    speech_.clear();
    trace("speech.stop");
}

void RecordingServices::shutdown() {
    speech_.clear();
    trace("speech.shutdown");
}

void RecordingServices::initialize(std::function<void(const AdInitStatus&)> onComplete) {
    trace("ad.init");
    // The callback runs inside this call, so a caller must have its own state ready before it
    // initializes ads.
    if (onComplete) onComplete(AdInitStatus{});
}

BannerSize RecordingServices::adaptiveBannerSize(int fullWidth) {
    return kit::adaptiveBannerFor(fullWidth);  // the band every host's banner takes
}

BannerHandle RecordingServices::createBanner(const std::string& adUnit, BannerSize size,
                                             AdPosition position) {
    // A handle is the banner's position plus one: the third banner gets 3 and sits at index 2.
    // That leaves 0 free as an invalid handle, and the range checks in the other methods depend on
    // this numbering.
    BannerHandle h = static_cast<BannerHandle>(banners_.size()) + 1;
    banners_.push_back(Banner{h, true, {}});
    trace("ad.banner.create", kit::bannerCreatedFields(adUnit, size, position));
    return h;
}

void RecordingServices::subscribeLoadFailure(BannerHandle banner, AdFailureHandler handler) {
    if (banner <= 0 || banner > static_cast<int>(banners_.size())) return;
    banners_[static_cast<size_t>(banner - 1)].handlers.push_back(handler);
}

void RecordingServices::unsubscribeLoadFailure(BannerHandle banner, AdFailureHandler handler) {
    if (banner <= 0 || banner > static_cast<int>(banners_.size())) return;
    auto& hs = banners_[static_cast<size_t>(banner - 1)].handlers;
    // Removes one match at most, so a handler subscribed twice still hears failures once after a
    // single unsubscribe.
    if (auto it = std::find(hs.begin(), hs.end(), handler); it != hs.end()) hs.erase(it);
}

void RecordingServices::loadBanner(BannerHandle banner, const AdRequest&) {
    trace("ad.banner.load", {{"banner", banner}});
    // The switch is used up by the first load after it is set. The failure is queued, not reported
    // here, so the handlers run at the start of a later frame and not inside the caller's own load
    // call.
    if (failNextBanner_) {
        failNextBanner_ = false;
        failing_.push_back(banner);
    }
}

void RecordingServices::destroyBanner(BannerHandle banner) {
    if (banner > 0 && banner <= static_cast<int>(banners_.size()))
        banners_[static_cast<size_t>(banner - 1)].alive = false;
    trace("ad.banner.destroy", {{"banner", banner}});
}

AdRequest RecordingServices::buildRequest(std::vector<std::pair<std::string, std::string>> extras) {
    return AdRequest{std::move(extras)};
}

InterstitialHandle RecordingServices::createInterstitial(const std::string& adUnit) {
    InterstitialHandle h = static_cast<InterstitialHandle>(interstitials_.size()) + 1;
    interstitials_.push_back({h, false});
    trace("ad.interstitial.create", {{"unit", adUnit}, {"interstitial", h}});
    return h;
}

void RecordingServices::loadInterstitial(InterstitialHandle interstitial, const AdRequest& request) {
    if (interstitial > 0 && interstitial <= static_cast<int>(interstitials_.size()))
        interstitials_[static_cast<size_t>(interstitial - 1)].loadAsked = true;
    trace("ad.interstitial.load", kit::interstitialLoadFields(interstitial, request));
}

bool RecordingServices::isInterstitialLoaded(InterstitialHandle interstitial) {
    if (interstitial <= 0 || interstitial > static_cast<int>(interstitials_.size())) return false;
    // Both halves are needed: the network has been switched to ready, and a load was asked for
    // this very handle.
    return interstitialReady_ && interstitials_[static_cast<size_t>(interstitial - 1)].loadAsked;
}

void RecordingServices::showInterstitial(InterstitialHandle interstitial) {
    trace("ad.interstitial.show", {{"interstitial", interstitial}});
}

void RecordingServices::open(const std::string& url) {
    trace("url.open", {{"url", url}});
    // The trace holds the address as the game gave it, while the list of opened ones takes only
    // what addressToOpen returns; an empty answer means nothing is opened.
    std::string address = engine_ ? kit::addressToOpen(url, engine_->log()) : std::string();
    if (!address.empty()) urls_.push_back(address);
}

void RecordingServices::quit() {
    ++quits_;
    trace("app.quit");
}

void RecordingServices::deliverAdEvents() {
    if (failing_.empty()) return;
    // The queue is emptied before any handler runs, so a handler that loads a banner again queues
    // for the next frame instead of growing the list being walked.
    auto failing = std::move(failing_);
    failing_.clear();
    for (BannerHandle b : failing) {
        if (b <= 0 || b > static_cast<int>(banners_.size())) continue;
        // A copy, because a handler may unsubscribe itself or create a banner, and either would
        // disturb a loop over the stored list.
        auto handlers = banners_[static_cast<size_t>(b - 1)].handlers;
        trace("ad.banner.failed", {{"banner", b}});
        for (AdFailureHandler h : handlers)
            h(AdSender{b}, AdError{"no fill"});
    }
}

int RecordingServices::liveBanners() const {
    return static_cast<int>(
        std::count_if(banners_.begin(), banners_.end(), [](const Banner& b) { return b.alive; }));
}

int RecordingServices::handlersOf(BannerHandle banner) const {
    if (banner <= 0 || banner > static_cast<int>(banners_.size())) return 0;
    return static_cast<int>(banners_[static_cast<size_t>(banner - 1)].handlers.size());
}

HeadlessHost::HeadlessHost(const ComponentRegistry& registry, std::uint64_t seed, PrefsStore* prefs,
                           bool traced, WordBookStore* wordBook) {
    if (!prefs) {
        ownPrefs_ = std::make_unique<MemoryPrefsStore>();
        prefs = ownPrefs_.get();
    }
    prefs_ = prefs;
    if (!wordBook) {
        constexpr double kFirstDay = 1767225600.0;  // 2026-01-01 00:00 UTC
        ownWordBook_ = std::make_unique<MemoryWordBookStore>();
        // The word book's clock follows the frames, not the real time, so runs are repeatable: at
        // 60 frames a second, frame 3600 is one minute after the start. The function reads
        // engine_, which is set further down, so nothing may ask for the time before then.
        ownWordBook_->setClock(
            [this] { return kFirstDay + static_cast<double>(engine_->frameCount()) * frameDuration_; });
        wordBook = ownWordBook_.get();
    }
    wordBook_ = wordBook;
    EngineServices s;
    s.audio = &services_;
    s.speech = &services_;
    s.ads = &services_;
    s.urls = &services_;
    s.app = &services_;
    s.prefs = prefs_;
    s.wordBook = wordBook_;
    s.trace = traced ? &trace_ : nullptr;
    s.log = &log_;
    engine_ = std::make_unique<Engine>(registry, s, seed);
    services_.attach(engine_.get());
}

HeadlessHost::~HeadlessHost() {
    // The engine goes first, while the services, stores, trace and log it points to are still
    // alive, whatever order the members are declared in.
    engine_.reset();
}

// Each round reports queued ad failures, applies a pending touch, runs the frame and then clears
// the touch, so the game meets all of them within the same frame. A quit already requested ends
// the call, and the frames left over are not run.
void HeadlessHost::step(int frames) {
    for (int i = 0; i < frames; ++i) {
        if (engine_->quitRequested()) {
            engine_->runAppQuit();  // a quit asked for between frames; runs once
            return;
        }
        services_.deliverAdEvents();
        if (pendingTouch_ > 0) engine_->input().setTouchCount(pendingTouch_);
        engine_->runFrame(frameDuration_);
        if (watchNodes_) nodeChanges_.afterFrame(*engine_);
        // A touch lasts one frame: touch(2) makes the next frame see two fingers, and the count is
        // back at 0 before the one after it.
        if (touchFrames_ > 0 && --touchFrames_ == 0) {
            pendingTouch_ = 0;
            engine_->input().setTouchCount(0);
        }
        if (engine_->quitRequested()) engine_->runAppQuit();
    }
}

bool HeadlessHost::runFrame() {
    step(1);  // a quit asked for between frames runs its app-quit steps here instead of a frame
    return !engine_->quitRequested();
}

void HeadlessHost::stepSeconds(double seconds) {
    // Adding a half before the cast rounds to the nearest frame. With frames of 1/60 s, 0.99 s is
    // 59.4 and gives 59, and one second gives 60 even if the division lands just below it.
    int frames = static_cast<int>(seconds / frameDuration_ + 0.5);
    step(frames);
}

void HeadlessHost::click(SceneNode node) {
    if (!node) return;  // a gone node has no place to press; (0, 0) may hold another button
    Vec3 p = node.position();
    // Down and up are queued together at the node's position, so the next frame receives the
    // complete click.
    engine_->input().addPointerEvent({PointerEvent::Kind::Down, {p.x, p.y}});
    engine_->input().addPointerEvent({PointerEvent::Kind::Up, {p.x, p.y}});
    engine_->input().setMouseButton0Down();
}

void HeadlessHost::press(const std::string& button) {
    // Pressed and released before any frame runs, so the button is not left held for later frames.
    engine_->input().pressButton(button);
    engine_->input().releaseButton(button);
}

void HeadlessHost::axis(const std::string& name, float value) {
    if (name == "Mouse X" || name == "Mouse Y")
        engine_->input().setRawAxis(name, value);
    else
        engine_->input().setAxisTarget(name, value);
}

void HeadlessHost::mouseMove(float dx, float dy) {
    engine_->input().setRawAxis("Mouse X", dx);
    engine_->input().setRawAxis("Mouse Y", dy);
}

void HeadlessHost::touch(int count) {
    // Only noted here; step hands the count to the input just before its next frame. A second call
    // before that replaces the first.
    pendingTouch_ = count;
    touchFrames_ = 1;
}

void HeadlessHost::escape() {
    engine_->input().setEscapeReleased();
}

}  // namespace zipai::headless
