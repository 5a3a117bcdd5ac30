#include "platform/engine.h"

#include <cmath>

#include "platform/animation.h"
#include "platform/audio_source.h"
#include "platform/grid_layout.h"
#include "platform/image_view.h"
#include "platform/ruby_label.h"
#include "platform/scheduler.h"
#include "platform/text_label.h"
#include "platform/ui_button.h"

namespace zipai {

// What a host did not provide: silence, memory, stderr.
struct SilentServices : AudioOut, SpeechService, AdService, UrlOpener, AppControl {
    void playOneShot(std::uint64_t, const std::string&, const SoundClip&, float) override {}
    void play(std::uint64_t, const std::string&, const SoundClip&, float, bool) override {}
    void stop(std::uint64_t) override {}
    void setVolume(std::uint64_t, float) override {}
    void initialize(const std::string&, const std::string&) override {}
    void addToQueue(const std::string&) override {}
    void stop() override {}
    void shutdown() override {}
    void initialize(std::function<void(const AdInitStatus&)> done) override {
        if (done) done(AdInitStatus{});
    }
    BannerSize adaptiveBannerSize(int width) override { return {width, 0}; }
    BannerHandle createBanner(const std::string&, BannerSize, AdPosition) override { return 0; }
    void subscribeLoadFailure(BannerHandle, AdFailureHandler) override {}
    void unsubscribeLoadFailure(BannerHandle, AdFailureHandler) override {}
    void loadBanner(BannerHandle, const AdRequest&) override {}
    void destroyBanner(BannerHandle) override {}
    AdRequest buildRequest(std::vector<std::pair<std::string, std::string>> extras) override {
        return AdRequest{std::move(extras)};
    }
    InterstitialHandle createInterstitial(const std::string&) override { return 0; }
    void loadInterstitial(InterstitialHandle, const AdRequest&) override {}
    bool isInterstitialLoaded(InterstitialHandle) override { return false; }
    void showInterstitial(InterstitialHandle) override {}
    void open(const std::string&) override {}
    void quit() override {}
    MemoryPrefsStore prefs;
    MemoryWordBookStore wordBook;
    StderrLog log;
};

class TracedPrefs : public PrefsStore {
  public:
    TracedPrefs(Engine& engine, PrefsStore& inner) : engine_(engine), inner_(inner) {}
    float getFloat(std::string_view key, float defaultValue) const override {
        return inner_.getFloat(key, defaultValue);
    }
    bool hasKey(std::string_view key) const override { return inner_.hasKey(key); }
    void setFloat(std::string_view key, float value) override {
        inner_.setFloat(key, value);
        engine_.trace("prefs.write", {{"key", key}, {"value", value}});
    }

  private:
    Engine& engine_;
    PrefsStore& inner_;
};

PrefsStore& Engine::prefs() {
    return *tracedPrefs_;
}

Engine::Engine(const ComponentRegistry& registry, EngineServices services, std::uint64_t seed)
    : registry_(registry),
      focus_(*this),
      random_(seed),
      loader_(*this),
      silent_(std::make_unique<SilentServices>()) {
    audio_ = services.audio ? services.audio : silent_.get();
    speech_ = services.speech ? services.speech : silent_.get();
    ads_ = services.ads ? services.ads : silent_.get();
    urls_ = services.urls ? services.urls : silent_.get();
    app_ = services.app ? services.app : silent_.get();
    prefs_ = services.prefs ? services.prefs : &silent_->prefs;
    wordBook_ = services.wordBook ? services.wordBook : &silent_->wordBook;
    log_ = services.log ? services.log : &silent_->log;
    trace_ = services.trace;
    tracedPrefs_ = std::make_unique<TracedPrefs>(*this, *prefs_);
    scheduler_ = std::make_unique<Scheduler>(*this);
    tree_ = std::make_unique<SceneTree>(*this);
}

Engine::~Engine() {
    // Sequences hold pointers to components: free them first, then the tree.
    scheduler_->dropAll();
    tree_.reset();
    scheduler_->dropAll();
}

std::string Engine::setting(std::string_view key, const std::string& fallback) const {
    auto it = settings_.find(key);
    return it == settings_.end() ? fallback : it->second;
}

void Engine::setTimeScale(float scale) {
    if (clock_.timeScale() == scale) return;
    clock_.setTimeScaleRaw(scale);
    trace("timescale", {{"value", scale}});
}

void Engine::openUrl(const std::string& url) {
    urls_->open(url);
}

void Engine::quit() {
    quitRequested_ = true;
    app_->quit();
}

void Engine::runAppQuit() {
    if (appQuitRun_) return;
    appQuitRun_ = true;
    auto list = tree_->componentsInOrder();
    for (Component* c : list)
        if (c) c->onAppQuit();
}

int Engine::sendMessage(SceneNode node, std::string_view operation) {
    // A receiver that sends the same message to its own node would never end.
    if (messageDepth_ > 8) {
        log_->warn("the message \"" + std::string(operation) + "\" was sent in a loop; stopped");
        return 0;
    }
    auto* list = node.components();
    if (!list) return 0;
    std::vector<Component*> receivers;
    for (const auto& c : *list)
        receivers.push_back(c.get());
    int count = 0;
    ++messageDepth_;
    for (Component* c : receivers) {
        const OpDesc* op = c->type().op(operation);
        if (!op || (op->kind != OpKind::Plain && op->kind != OpKind::Sequence)) continue;
        op->call(*c, OpArg{});
        ++count;
    }
    --messageDepth_;
    return count;
}

void Engine::trace(std::string_view event, nlohmann::json fields) {
    if (!trace_) return;
    nlohmann::json j = {{"frame", frame_}, {"time", clock_.time()}, {"event", event}};
    for (auto& [k, v] : fields.items())
        j[k] = std::move(v);
    trace_->record(event, std::move(j));
}

void Engine::runFrame(double unscaledSeconds, const std::function<void()>& draw) {
    ++frame_;
    clock_.beginFrame(unscaledSeconds);
    input_.update(clock_.unscaledDeltaTime());
    const bool loaded = loader_.pending() && loadPending();
    if (tree_->takeSetupWanted()) runSetups();
    if (loaded) focus_.arrived(loader_.activeName());
    runFixedSteps();
    deliverInput();
    runFrameSteps();
    scheduler_->resumeDueSeconds();
    tree_->layoutAndAnimate(clock_.deltaTime());
    if (draw) draw();
    tree_->completeRemovals();
    scheduler_->resumeEndOfFrame();
    tree_->completeRemovals();
    input_.endFrame();
}

bool Engine::loadPending() {
    auto name = loader_.takePending();
    if (!name || !screenSource_) return false;
    std::string error = screenSource_->prepare(*name);
    if (!error.empty()) {
        log_->warn("screen \"" + *name + "\" not loaded: " + error);
        return false;
    }
    trace("screen.load", {{"name", *name}});
    pressed_ = {};
    tree_->unloadScreen();
    loader_.setActive(*name);
    tree_->beginBatch();
    error = screenSource_->build(*name, *this);
    tree_->endBatch();
    if (!error.empty()) log_->warn("screen \"" + *name + "\": " + error);
    return true;
}

// Only on frames after a component was shown: only then can one be waiting for its set-up step.
void Engine::runSetups() {
    const auto& list = tree_->componentsInOrder();
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        if (!c || c->setupDone() || !c->shownNow()) continue;
        tree_->setupDone(c);
        c->onSetup();
    }
}

void Engine::runFixedSteps() {
    const double fixed = clock_.fixedDeltaTime();
    if (fixed <= 0.0) return;
    fixedAccumulator_ += clock_.deltaTime();
    // Guard against a float sum falling a hair short of a whole step.
    while (fixedAccumulator_ + 1e-7 >= fixed) {
        fixedAccumulator_ -= fixed;
        clock_.setInFixedStep(true);
        scheduler_->resumeFixedStep();
        clock_.setInFixedStep(false);
    }
}

void Engine::refuse(SceneNode node, Vec2 direction, const char* input) {
    refusal_.refuse(node, direction);
    if (tracing()) trace("refused", {{"node", node.tracePath()}, {"input", input}});
}

void Engine::deliverInput() {
    refusal_.advance(clock_.unscaledDeltaTime());
    // A press changes nothing a hit test sees (only the focus), so a release where it was meets the same
    // node.
    const PointerEvent* lastPress = nullptr;
    SceneNode lastPressHit;
    for (const PointerEvent& e : input_.pointerEvents()) {
        SceneNode hit = lastPress && lastPress->position == e.position ? lastPressHit : hitTest(e.position);
        lastPress = nullptr;
        if (e.kind == PointerEvent::Kind::Down) {
            pressed_ = hit;
            focus_.setFocus(hit);  // a press on nothing clears the focus, as players expect
            lastPress = &e;
            lastPressHit = hit;
            // A locked level does nothing when tapped; it shakes, so the tap is not lost in silence.
            if (!hit)
                if (SceneNode locked = buttonAt(e.position)) refuse(locked, {}, "tap");
        } else {
            SceneNode pressed = pressed_;
            pressed_ = {};
            if (hit && hit == pressed)
                if (auto* button = hit.get<UiButton>(); button && button->selectable()) button->click();
        }
    }

    // Directional navigation: on a fresh push, then repeating while held.
    Vec2 dir{input_.axisRaw("Horizontal"), input_.axisRaw("Vertical")};
    bool pushed = std::fabs(dir.x) > 0.5f || std::fabs(dir.y) > 0.5f;
    if (pushed) {
        bool fresh = navHeldFor_ == 0.0f || (dir.x > 0.5f) != (navLast_.x > 0.5f) ||
                     (dir.x < -0.5f) != (navLast_.x < -0.5f) || (dir.y > 0.5f) != (navLast_.y > 0.5f) ||
                     (dir.y < -0.5f) != (navLast_.y < -0.5f);
        float before = navHeldFor_;
        navHeldFor_ = fresh ? 0.0f : navHeldFor_;
        navHeldFor_ += clock_.unscaledDeltaTime();
        constexpr float kRepeatDelay = 0.45f;
        constexpr float kRepeatEvery = 0.15f;
        // Repeats when the held time passes the delay, then every interval after it.
        auto repeats = [&](float held) {
            return held < kRepeatDelay ? -1.0f : std::floor((held - kRepeatDelay) / kRepeatEvery);
        };
        bool repeat = !fresh && repeats(navHeldFor_) > repeats(before);
        if (fresh || repeat) {
            // Vertical axis: positive is up, as on a gamepad; the canvas grows downwards.
            float dx = std::fabs(dir.x) > 0.5f ? (dir.x > 0 ? 1.0f : -1.0f) : 0.0f;
            float dy = std::fabs(dir.y) > 0.5f ? (dir.y > 0 ? -1.0f : 1.0f) : 0.0f;
            // At the end of a row the focused control leans the way the player pushed, and back.
            if (!focus_.navigate(dx, dy))
                if (SceneNode from = focus_.focused()) refuse(from, {dx, dy}, "push");
        }
        if (navHeldFor_ == 0.0f) navHeldFor_ = 1e-6f;
    } else {
        navHeldFor_ = 0.0f;
    }
    navLast_ = dir;

    if (input_.buttonDown("Submit")) {
        SceneNode focused = focus_.focused();
        if (auto* button = focused ? focused.get<UiButton>() : nullptr; button && button->selectable())
            button->click();
        else if (button && focused.shown())
            refuse(focused, {}, "submit");  // locked under the player's hand (a hint bought)
    }
}

// Over the components due when the walk began, while no step shows, hides, adds or removes one; from the
// first that does, each later component is asked whether it is due as the walk reaches it. Either way a
// component's step runs if it is due when its turn comes, and one added during the walk waits.
void Engine::runFrameSteps() {
    SceneTree& tree = *tree_;
    const auto& list = tree.componentsWithFrameStep();
    const size_t count = list.size();
    const std::vector<std::uint32_t>& due = tree.frameStepsDueNow();
    for (size_t k = 0; k < due.size(); ++k) {
        const size_t i = due[k];
        list[i]->onFrame();
        if (tree.frameStepsChanged()) {
            for (size_t j = i + 1; j < count; ++j)
                if (tree.frameStepDue(j)) list[j]->onFrame();
            return;
        }
    }
}

SceneNode Engine::hitTest(Vec2 point) const {
    SceneNode n = buttonAt(point);
    return n && n.get<UiButton>()->selectable() ? n : SceneNode{};
}

SceneNode Engine::buttonAt(Vec2 point) const {
    // A hit on a child of a button (its icon) counts for the button; an image with no button above it
    // (a panel) blocks what lies behind it.
    SceneNode top = tree_->pointerTargetAt(point);
    for (SceneNode n = top; n; n = n.parent())
        if (auto* button = n.get<UiButton>(); button && button->enabled) return n;
    return {};
}

void registerPlatformComponents(ComponentRegistry& registry) {
    registry.add<TextLabel>("TextLabel");
    registry.add<RubyLabel>("RubyLabel");
    registry.add<ImageView>("ImageView");
    registry.add<UiButton>("UiButton");
    registry.add<GridLayout>("GridLayout");
    registry.add<AudioSource>("AudioSource");
    registry.add<AnimationPlayer>("AnimationPlayer");
}

}  // namespace zipai
