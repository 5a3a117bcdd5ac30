/*
 * Plays the part of an ad network without fetching an ad. A load call only marks its entry as
 * Loading and sets a due time; update() later turns it into Loaded or Failed by the settings, and
 * tells a failed banner's handlers. The host therefore has to keep calling update(), and can use
 * nextEventIn() to learn how long it may wait. Banners and interstitials sit in two lists, and
 * their handles are places in those lists.
 */
#include "hosts/kit/placeholder_ads.h"
#include "hosts/kit/ad_events.h"

#include <algorithm>
#include <cstdlib>

#include "platform/engine.h"

namespace zipai::kit {

namespace {

// A non-empty word sets both flags anew, so "banner" after an earlier "all" lets interstitials
// load again, and an unknown word clears both. An empty one changes nothing.
void applyFail(const std::string& fail, AdSettings& s) {
    if (fail.empty()) return;
    s.failBanners = fail == "banner" || fail == "all";
    s.failInterstitials = fail == "interstitial" || fail == "all";
}

void applyDelay(const std::string& text, AdSettings& s) {
    if (text.empty()) return;
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    // Text without a number, a negative delay, NaN or an hour and more leaves the delay as it was.
    if (end != text.c_str() && v >= 0.0 && v < 3600.0) s.loadDelay = v;
}

}  // namespace

AdSettings adSettingsFrom(const Engine& engine) {
    AdSettings s;
    static const std::string kNone;
    applyDelay(engine.setting("ads.loadDelay", kNone), s);
    applyFail(engine.setting("ads.fail", kNone), s);
    // Read after the engine's settings so that the environment wins; a variable that is unset or
    // empty leaves them in force.
    if (const char* env = std::getenv("ZIPAI_AD_DELAY")) applyDelay(env, s);
    if (const char* env = std::getenv("ZIPAI_AD_FAIL")) applyFail(env, s);
    return s;
}

// Whole-number division, then the limits: 320 gives 50, 400 gives 62, and 720 gives 112, cut to
// 90.
BannerSize adaptiveBannerFor(int fullWidth) {
    // An anchored adaptive banner is about a sixth of a portrait phone's width tall, within store limits;
    // the headless network answers the same, so layouts agree.
    int height = std::clamp(fullWidth * 50 / 320, 50, 90);
    return {fullWidth, height};
}

void PlaceholderAds::trace(const char* event, nlohmann::json fields) {
    if (engine_) engine_->trace(event, std::move(fields));
}

// Handle 1 is index 0, so zero, negative and too large handles give null. The pointer must not be
// kept across createBanner, whose push_back may move the entries.
PlaceholderAds::Banner* PlaceholderAds::banner(BannerHandle h) {
    if (h <= 0 || h > static_cast<int>(banners_.size())) return nullptr;
    return &banners_[static_cast<size_t>(h - 1)];
}

PlaceholderAds::Interstitial* PlaceholderAds::interstitial(InterstitialHandle h) {
    if (h <= 0 || h > static_cast<int>(interstitials_.size())) return nullptr;
    return &interstitials_[static_cast<size_t>(h - 1)];
}

// The callback runs before this returns, so the caller must be ready for it when calling.
void PlaceholderAds::initialize(std::function<void(const AdInitStatus&)> onComplete) {
    trace("ad.init");
    if (onComplete) onComplete(AdInitStatus{});
}

BannerSize PlaceholderAds::adaptiveBannerSize(int fullWidth) {
    return adaptiveBannerFor(fullWidth);
}

BannerHandle PlaceholderAds::createBanner(const std::string& adUnit, BannerSize size, AdPosition position) {
    BannerHandle h = static_cast<BannerHandle>(banners_.size()) + 1;
    Banner b;
    b.handle = h;
    b.size = size;
    b.position = position;
    banners_.push_back(std::move(b));
    trace("ad.banner.create", bannerCreatedFields(adUnit, size, position));
    return h;
}

void PlaceholderAds::subscribeLoadFailure(BannerHandle h, AdFailureHandler handler) {
    if (Banner* b = banner(h); b && handler) b->handlers.push_back(handler);
}

// Takes out the first equal handler only; one subscribed twice is still called once.
void PlaceholderAds::unsubscribeLoadFailure(BannerHandle h, AdFailureHandler handler) {
    Banner* b = banner(h);
    if (!b) return;
    if (auto it = std::find(b->handlers.begin(), b->handlers.end(), handler); it != b->handlers.end())
        b->handlers.erase(it);
}

// Loading again restarts the wait, and a banner already loaded is off bannersOnScreen() until the
// new load is done.
void PlaceholderAds::loadBanner(BannerHandle h, const AdRequest&) {
    trace("ad.banner.load", {{"banner", h}});
    Banner* b = banner(h);
    if (!b || !b->alive) return;
    b->state = State::Loading;
    b->dueAt = clock_() + settings_.loadDelay;
}

// The entry stays in the list, marked dead, because removing it would shift the index behind every
// later handle.
void PlaceholderAds::destroyBanner(BannerHandle h) {
    trace("ad.banner.destroy", {{"banner", h}});
    if (Banner* b = banner(h)) {
        b->alive = false;
        b->state = State::Idle;
        b->handlers.clear();
    }
}

AdRequest PlaceholderAds::buildRequest(std::vector<std::pair<std::string, std::string>> extras) {
    return AdRequest{std::move(extras)};
}

InterstitialHandle PlaceholderAds::createInterstitial(const std::string& adUnit) {
    InterstitialHandle h = static_cast<InterstitialHandle>(interstitials_.size()) + 1;
    interstitials_.push_back({h, State::Idle, 0.0});
    trace("ad.interstitial.create", {{"unit", adUnit}, {"interstitial", h}});
    return h;
}

void PlaceholderAds::loadInterstitial(InterstitialHandle h, const AdRequest& request) {
    trace("ad.interstitial.load", interstitialLoadFields(h, request));
    Interstitial* i = interstitial(h);
    // An interstitial that is ready stays ready; one still loading has its wait started over.
    if (!i || i->state == State::Loaded) return;
    i->state = State::Loading;
    i->dueAt = clock_() + settings_.loadDelay;
}

bool PlaceholderAds::isInterstitialLoaded(InterstitialHandle h) {
    Interstitial* i = interstitial(h);
    return i && i->state == State::Loaded;
}

void PlaceholderAds::showInterstitial(InterstitialHandle h) {
    trace("ad.interstitial.show", {{"interstitial", h}});
    Interstitial* i = interstitial(h);
    if (!i || i->state != State::Loaded) return;
    i->state = State::Idle;  // an ad is shown once; the next needs a new load
    shown_ = h;
}

void PlaceholderAds::closeInterstitial() {
    // Zero means none is showing, which works because handles start at 1.
    if (!shown_) return;
    trace("ad.interstitial.close", {{"interstitial", shown_}});
    shown_ = 0;
}

void PlaceholderAds::update() {
    const double now = clock_();
    for (Interstitial& i : interstitials_)
        if (i.state == State::Loading && now >= i.dueAt)
            i.state = settings_.failInterstitials ? State::Failed : State::Loaded;
    // Failures are gathered first and handlers called after the loop: a handler that creates a
    // banner may make banners_ reallocate, which would break the loop's references.
    std::vector<BannerHandle> failed;
    for (Banner& b : banners_) {
        if (!b.alive || b.state != State::Loading || now < b.dueAt) continue;
        b.state = settings_.failBanners ? State::Failed : State::Loaded;
        if (b.state == State::Failed) failed.push_back(b.handle);
    }
    for (BannerHandle h : failed) {
        trace("ad.banner.failed", {{"banner", h}});
        // A handler may unsubscribe or destroy: call a copy of the list.
        Banner* b = banner(h);
        // The banner is looked up again for each failure, since a handler called for an earlier
        // one may have destroyed it, and its list is then empty.
        std::vector<AdFailureHandler> handlers = b ? b->handlers : std::vector<AdFailureHandler>{};
        for (AdFailureHandler handler : handlers)
            handler(AdSender{h}, AdError{"no fill from the placeholder network"});
    }
}

// Time until the next load is due, for the clock's current reading: due at 5.0 and now 3.5 gives
// 1.5. An overdue load gives 0, and infinity means nothing is loading.
double PlaceholderAds::nextEventIn() const {
    const double now = clock_();
    double next = std::numeric_limits<double>::infinity();
    for (const Banner& b : banners_)
        if (b.alive && b.state == State::Loading) next = std::min(next, std::max(0.0, b.dueAt - now));
    for (const Interstitial& i : interstitials_)
        if (i.state == State::Loading) next = std::min(next, std::max(0.0, i.dueAt - now));
    return next;
}

// Banners that are loading, failed or destroyed are left out, so the host draws just the loaded
// ones, in order of creation.
std::vector<PlaceholderAds::BannerView> PlaceholderAds::bannersOnScreen() const {
    std::vector<BannerView> out;
    for (const Banner& b : banners_)
        if (b.alive && b.state == State::Loaded) out.push_back({b.size, b.position});
    return out;
}

}  // namespace zipai::kit
