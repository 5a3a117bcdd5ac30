#pragma once

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/services.h"

namespace zipai {
class Engine;
}

namespace zipai::kit {

// How the local placeholder network behaves.
struct AdSettings {
    double loadDelay = 1.0;          // seconds from a load request to its outcome
    bool failBanners = false;        // every banner load fails
    bool failInterstitials = false;  // no interstitial ever becomes ready
};

// Engine settings "ads.loadDelay" (seconds) and "ads.fail" ("none", "banner", "interstitial", "all"),
// overridden by the environment's ZIPAI_AD_DELAY and ZIPAI_AD_FAIL.
AdSettings adSettingsFrom(const Engine& engine);

// The band an adaptive banner takes at the bottom of a portrait canvas of this width (canvas units).
BannerSize adaptiveBannerFor(int fullWidth);

// An ad network that lives in the app: loads finish after a delay (or fail, as set), a loaded banner
// is drawn in its band, and a shown interstitial covers the screen until its close control is used.
// Outcomes are delivered by update(), which the host calls on the frame-loop thread.
class PlaceholderAds : public AdService {
  public:
    explicit PlaceholderAds(std::function<double()> clock) : clock_(std::move(clock)) {}
    void attach(Engine* engine) { engine_ = engine; }
    void setSettings(AdSettings settings) { settings_ = settings; }
    const AdSettings& settings() const { return settings_; }

    void initialize(std::function<void(const AdInitStatus&)> onComplete) override;
    BannerSize adaptiveBannerSize(int fullWidth) override;
    BannerHandle createBanner(const std::string& adUnit, BannerSize size, AdPosition position) override;
    void subscribeLoadFailure(BannerHandle banner, AdFailureHandler handler) override;
    void unsubscribeLoadFailure(BannerHandle banner, AdFailureHandler handler) override;
    void loadBanner(BannerHandle banner, const AdRequest& request) override;
    void destroyBanner(BannerHandle banner) override;
    AdRequest buildRequest(std::vector<std::pair<std::string, std::string>> extras) override;
    InterstitialHandle createInterstitial(const std::string& adUnit) override;
    void loadInterstitial(InterstitialHandle interstitial, const AdRequest& request) override;
    bool isInterstitialLoaded(InterstitialHandle interstitial) override;
    void showInterstitial(InterstitialHandle interstitial) override;

    // Frame loop: finishes due loads and calls the failure handlers of banners whose load failed.
    void update();
    // Seconds until the next load outcome; infinity when none is pending.
    double nextEventIn() const;

    struct BannerView {
        BannerSize size;
        AdPosition position = AdPosition::Bottom;
    };
    std::vector<BannerView> bannersOnScreen() const;
    bool interstitialUp() const { return shown_ != 0; }
    void closeInterstitial();

  private:
    enum class State { Idle, Loading, Loaded, Failed };
    struct Banner {
        BannerHandle handle = 0;
        BannerSize size;
        AdPosition position = AdPosition::Bottom;
        State state = State::Idle;
        double dueAt = 0.0;
        bool alive = true;
        std::vector<AdFailureHandler> handlers;
    };
    struct Interstitial {
        InterstitialHandle handle = 0;
        State state = State::Idle;
        double dueAt = 0.0;
    };
    Banner* banner(BannerHandle h);
    Interstitial* interstitial(InterstitialHandle h);
    void trace(const char* event, nlohmann::json fields = nlohmann::json::object());

    std::function<double()> clock_;
    Engine* engine_ = nullptr;
    AdSettings settings_;
    std::vector<Banner> banners_;
    std::vector<Interstitial> interstitials_;
    InterstitialHandle shown_ = 0;
};

}  // namespace zipai::kit
