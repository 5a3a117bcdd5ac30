#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/assets.h"

namespace zipai {

// The services a host provides. The game never sees a host; it calls these through the engine.

// Sound output. `source` identifies an audio source (stable while it lives); `nodePath` is for traces.
class AudioOut {
  public:
    virtual ~AudioOut() = default;
    // Plays `clip` once, mixed over whatever the source plays.
    virtual void playOneShot(std::uint64_t source, const std::string& nodePath, const SoundClip& clip,
                             float volume) = 0;
    // Starts the source's own clip from the beginning (looping when asked), replacing what it played.
    virtual void play(std::uint64_t source, const std::string& nodePath, const SoundClip& clip, float volume,
                      bool loop) = 0;
    virtual void stop(std::uint64_t source) = 0;
    virtual void setVolume(std::uint64_t source, float volume) = 0;
};

// Text to speech. What the locale and the engine package mean is the host's business.
class SpeechService {
  public:
    virtual ~SpeechService() = default;
    virtual void initialize(const std::string& locale, const std::string& enginePackage) = 0;
    virtual void addToQueue(const std::string& text) = 0;  // spoken after what is already queued
    virtual void stop() = 0;                               // cuts off speech and clears the queue
    virtual void shutdown() = 0;
};

struct BannerSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const BannerSize&, const BannerSize&) = default;
};
enum class AdPosition { Bottom, Top };
using BannerHandle = int;        // 0: none
using InterstitialHandle = int;  // 0: none
struct AdRequest {
    std::vector<std::pair<std::string, std::string>> extras;
};
struct AdInitStatus {
    bool ready = true;
};
struct AdError {
    std::string message;
};
// The object that raised an ad event.
struct AdSender {
    BannerHandle banner = 0;
};
// A plain function, so that subscribing and unsubscribing compare handlers by identity.
using AdFailureHandler = void (*)(const AdSender& sender, const AdError& details);

class AdService {
  public:
    virtual ~AdService() = default;
    virtual void initialize(std::function<void(const AdInitStatus&)> onComplete) = 0;
    virtual BannerSize adaptiveBannerSize(int fullWidth) = 0;  // for the current orientation
    virtual BannerHandle createBanner(const std::string& adUnit, BannerSize size, AdPosition position) = 0;
    virtual void subscribeLoadFailure(BannerHandle banner, AdFailureHandler handler) = 0;
    virtual void unsubscribeLoadFailure(BannerHandle banner, AdFailureHandler handler) = 0;
    virtual void loadBanner(BannerHandle banner, const AdRequest& request) = 0;
    virtual void destroyBanner(BannerHandle banner) = 0;
    virtual AdRequest buildRequest(std::vector<std::pair<std::string, std::string>> extras) = 0;
    virtual InterstitialHandle createInterstitial(const std::string& adUnit) = 0;
    virtual void loadInterstitial(InterstitialHandle interstitial, const AdRequest& request) = 0;
    virtual bool isInterstitialLoaded(InterstitialHandle interstitial) = 0;
    virtual void showInterstitial(InterstitialHandle interstitial) = 0;
};

class UrlOpener {
  public:
    virtual ~UrlOpener() = default;
    virtual void open(const std::string& url) = 0;
};

class AppControl {
  public:
    virtual ~AppControl() = default;
    virtual void quit() = 0;
};

// Every effect a player would notice, for the headless trace. Hosts that draw may ignore it.
class TraceSink {
  public:
    virtual ~TraceSink() = default;
    virtual void record(std::string_view event, nlohmann::json fields) = 0;
};

// Messages for the player or the content author: one line each. `warnOnce` says a thing once per run
// (a missing sound device, voice or font).
class Log {
  public:
    virtual ~Log() = default;
    virtual void warn(const std::string& message) = 0;
    void warnOnce(const std::string& key, const std::string& message);

  private:
    std::vector<std::string> said_;
};

class StderrLog : public Log {
  public:
    void warn(const std::string& message) override;
};

// Keeps every message, for tests; also prints them when asked.
class MemoryLog : public Log {
  public:
    explicit MemoryLog(bool echo = false) : echo_(echo) {}
    void warn(const std::string& message) override;
    const std::vector<std::string>& messages() const { return messages_; }

  private:
    std::vector<std::string> messages_;
    bool echo_;
};

}  // namespace zipai
