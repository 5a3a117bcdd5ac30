#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "hosts/host.h"
#include "hosts/kit/trace_events.h"
#include "platform/engine.h"

namespace zipai::headless {

// Keeps every traced effect in memory, and writes it as one JSON object a line when given a stream.
class RecordingTrace : public TraceSink {
  public:
    void record(std::string_view event, nlohmann::json fields) override;
    void setStream(std::ostream* out) { out_ = out; }
    const std::vector<nlohmann::json>& events() const { return events_; }
    std::vector<nlohmann::json> eventsNamed(std::string_view name) const;
    void clear() { events_.clear(); }

  private:
    std::vector<nlohmann::json> events_;
    std::ostream* out_ = nullptr;
};

// The services of a host with no screen and no devices: everything is recorded in the trace, and the ad
// network does what the test tells it.
class RecordingServices : public AudioOut,
                          public SpeechService,
                          public AdService,
                          public UrlOpener,
                          public AppControl {
  public:
    void attach(Engine* engine) { engine_ = engine; }

    // AudioOut
    void playOneShot(std::uint64_t source, const std::string& nodePath, const SoundClip& clip,
                     float volume) override;
    void play(std::uint64_t source, const std::string& nodePath, const SoundClip& clip, float volume,
              bool loop) override;
    void stop(std::uint64_t source) override;
    void setVolume(std::uint64_t source, float volume) override;
    // SpeechService
    void initialize(const std::string& locale, const std::string& enginePackage) override;
    void addToQueue(const std::string& text) override;
    void stop() override;
    void shutdown() override;
    // AdService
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
    // UrlOpener, AppControl
    void open(const std::string& url) override;
    void quit() override;

    // Test control of the ad network: interstitials report loaded once a load was asked for while this is
    // set; the next banner load fails (its failure handlers run at the start of the next frame).
    void setInterstitialReady(bool ready) { interstitialReady_ = ready; }
    void failNextBannerLoad() { failNextBanner_ = true; }
    // Delivers pending ad failures; the host calls it at the start of each frame.
    void deliverAdEvents();

    int liveBanners() const;
    int handlersOf(BannerHandle banner) const;
    const std::vector<std::string>& urlsOpened() const { return urls_; }
    int quitCount() const { return quits_; }
    std::vector<std::string> speechQueue() const { return speech_; }

  private:
    void trace(std::string_view event, nlohmann::json fields = nlohmann::json::object());
    struct Banner {
        BannerHandle handle = 0;
        bool alive = true;
        std::vector<AdFailureHandler> handlers;
    };
    struct Interstitial {
        InterstitialHandle handle = 0;
        bool loadAsked = false;
    };
    Engine* engine_ = nullptr;
    std::vector<Banner> banners_;
    std::vector<Interstitial> interstitials_;
    std::vector<BannerHandle> failing_;
    std::vector<std::string> urls_;
    std::vector<std::string> speech_;
    bool interstitialReady_ = false;
    bool failNextBanner_ = false;
    int quits_ = 0;
};

// Steps frames of a fixed duration with no wall clock: the same seed, content and input give the same run.
// It meets the host contract with nothing to open, input given by its calls below, one fixed step a frame
// and no sleep; it lacks nothing, since it records every service.
class HeadlessHost : public hosts::Host {
  public:
    // `traced` false: nothing is recorded (the bot reads the game, not its trace, and plays faster).
    // Without a word book the host keeps one in memory, on a clock of its frames (a day starts at frame 0
    // of 2026-01-01), so a run is the same run whenever it is made.
    explicit HeadlessHost(const ComponentRegistry& registry, std::uint64_t seed = 1,
                          PrefsStore* prefs = nullptr, bool traced = true, WordBookStore* wordBook = nullptr);
    ~HeadlessHost() override;

    Engine& engine() override { return *engine_; }
    RecordingServices& services() { return services_; }
    RecordingTrace& trace() { return trace_; }
    MemoryLog& log() override { return log_; }
    PrefsStore& prefs() { return *prefs_; }
    WordBookStore& wordBook() { return *wordBook_; }

    std::string open() override { return {}; }
    void feedInput() override {}
    bool runFrame() override;
    double idleSeconds() const override { return 0.0; }
    hosts::CapabilitySet missing() const override { return {}; }

    // Whether the trace gets the shown, hidden, text and button events of kit::NodeChanges (on by default;
    // a traced run that reads none of them may save the walk over the tree each frame; an untraced host
    // never walks it).
    void setWatchNodeChanges(bool on) { watchNodes_ = on; }
    void setFrameDuration(double seconds) { frameDuration_ = seconds; }
    double frameDuration() const { return frameDuration_; }
    // Runs frames; stops early once the app has quit. The app-quit steps run when it does.
    void step(int frames = 1);
    void stepSeconds(double seconds);

    // Input for the next frame.
    void click(SceneNode node);  // press and release on the node's centre, as a touch would; none: nothing
    void press(const std::string& button);
    void axis(const std::string& name, float value);
    void mouseMove(float dx, float dy);
    void touch(int count);
    void escape();

  private:
    RecordingTrace trace_;
    MemoryLog log_{true};
    RecordingServices services_;
    std::unique_ptr<MemoryPrefsStore> ownPrefs_;
    PrefsStore* prefs_;
    std::unique_ptr<MemoryWordBookStore> ownWordBook_;
    WordBookStore* wordBook_;
    std::unique_ptr<Engine> engine_;
    double frameDuration_ = 1.0 / 60.0;
    kit::NodeChanges nodeChanges_;
    bool watchNodes_ = true;
    int touchFrames_ = 0;
    int pendingTouch_ = 0;
};

}  // namespace zipai::headless
