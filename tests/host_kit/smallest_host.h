#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "hosts/host.h"
#include "hosts/kit/ad_overlay.h"
#include "hosts/kit/draw_list.h"
#include "hosts/kit/letterbox.h"
#include "hosts/kit/placeholder_ads.h"
#include "platform/engine.h"

// The smallest host that meets the contract with the kit: the template a new host starts from (see
// docs/hosts.md). Its "screen" is the last picture presented, kept as a draw list; its platform gives it
// taps in canvas units and a clock. Everything else a real host adds (a renderer for the draw list,
// sound, speech, an opener) plugs into the same places: the services it gives the engine, `present`,
// `feedInput`. It lacks sound, speech, an opener and a font, and says so once when it opens.
namespace zipai::kit::testing {

class SmallestHost : public hosts::Host {
  public:
    SmallestHost(const ComponentRegistry& registry, PrefsStore& prefs, std::function<double()> clock)
        : clock_(clock), ads_(clock) {
        EngineServices s;
        s.ads = &ads_;
        s.prefs = &prefs;
        s.log = &log_;
        engine_ = std::make_unique<Engine>(registry, s, 1);
        ads_.attach(engine_.get());
    }

    Engine& engine() override { return *engine_; }
    Log& log() override { return log_; }
    MemoryLog& messages() { return log_; }
    PlaceholderAds& ads() { return ads_; }

    std::string open() override {
        canvas_ = canvasSizeOf(*engine_);
        ads_.setSettings(adSettingsFrom(*engine_));
        log_.warn("this host has " + missing().describe() + "; the game plays on without them");
        lastFrame_ = clock_();
        return {};
    }
    // What the platform's touch events give: a tap at a canvas point, taken at the next frame.
    void tap(Vec2 at) { taps_.push_back(at); }
    void feedInput() override {
        for (Vec2 at : taps_) {
            engine_->input().addPointerEvent({PointerEvent::Kind::Down, at});
            engine_->input().addPointerEvent({PointerEvent::Kind::Up, at});
            engine_->input().setMouseButton0Down();
        }
        taps_.clear();
    }
    bool runFrame() override {
        if (engine_->quitRequested()) return finish();
        ads_.update();  // an ad's load finishes on the clock the platform gave
        const double now = clock_();
        engine_->runFrame(now - lastFrame_, [this] { present(); });
        lastFrame_ = now;
        if (engine_->quitRequested()) return finish();
        return true;
    }
    double idleSeconds() const override { return std::min(0.25, ads_.nextEventIn()); }
    hosts::CapabilitySet missing() const override {
        return hosts::CapabilitySet()
            .add(hosts::Capability::AudioDevice)
            .add(hosts::Capability::SpeechVoice)
            .add(hosts::Capability::UrlOpener)
            .add(hosts::Capability::Font);
    }

    const DrawList& picture() const { return picture_; }
    int presented() const { return presented_; }

  private:
    bool finish() {
        engine_->runAppQuit();
        return false;
    }
    // A frame is shown only when what it shows changed, as on a phone's battery it must be.
    void present() {
        DrawList list = buildDrawList(*engine_, {});
        appendAdOverlay(ads_, canvas_.width, canvas_.height, list);
        if (presented_ > 0 && list.hash() == picture_.hash()) return;
        picture_ = std::move(list);
        ++presented_;
    }

    std::function<double()> clock_;
    MemoryLog log_;
    PlaceholderAds ads_;
    std::unique_ptr<Engine> engine_;
    CanvasSize canvas_;
    std::vector<Vec2> taps_;
    double lastFrame_ = 0.0;
    DrawList picture_;
    int presented_ = 0;
};

}  // namespace zipai::kit::testing
