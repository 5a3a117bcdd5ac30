#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/canvas_anchors.h"
#include "platform/component_registry.h"
#include "platform/frame_clock.h"
#include "platform/glossary.h"
#include "platform/input_refusal.h"
#include "platform/input_state.h"
#include "platform/prefs_store.h"
#include "platform/pronunciation.h"
#include "platform/random.h"
#include "platform/scene_loader.h"
#include "platform/scene_tree.h"
#include "platform/services.h"
#include "platform/timed_sequence.h"
#include "platform/ui_focus.h"
#include "platform/word_book_store.h"

namespace zipai {

// What a host hands the engine. Any service left null is replaced by a silent one.
struct EngineServices {
    AudioOut* audio = nullptr;
    SpeechService* speech = nullptr;
    AdService* ads = nullptr;
    UrlOpener* urls = nullptr;
    AppControl* app = nullptr;
    PrefsStore* prefs = nullptr;
    WordBookStore* wordBook = nullptr;  // null: kept in memory for the run
    TraceSink* trace = nullptr;         // null: no trace
    Log* log = nullptr;
};

class Scheduler;

// The engine behind the host interface: the tree, the clock, the sequences and the frame loop.
//
// One frame, in order:
//   1. a requested screen load (old screen unloaded, survivors kept, new one built; creation, then enable)
//   2. set-up steps of shown components that have not had theirs, in creation order; after a load, the
//      focus asked for on arrival at that screen
//   3. fixed steps for the frame's game time (none while the time scale is 0)
//   4. input: pointer clicks, focus navigation, the confirm button on the focused control
//   5. frame steps of components on shown nodes
//   6. sequences whose waits in seconds ended; delayed named calls that are due
//   7. layout of dirty grids; animation sampling
//   8. drawing (the host's callback)
//   9. removals complete; end-of-frame waits resume; removals they asked for complete
class Engine {
  public:
    Engine(const ComponentRegistry& registry, EngineServices services, std::uint64_t seed = 1);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    const ComponentRegistry& registry() const { return registry_; }
    SceneTree& tree() { return *tree_; }
    FrameClock& clock() { return clock_; }
    InputState& input() { return input_; }
    UiFocus& focus() { return focus_; }
    // The last input that could do nothing, for the hosts to draw as a nudge of its control.
    const InputRefusal& refusal() const { return refusal_; }
    // The canvas' shape and the nodes anchored to its edges (a host sets it from the screen's shape).
    CanvasAnchors& anchors() { return anchors_; }
    Random& random() { return random_; }
    SceneLoader& screens() { return loader_; }
    PrefsStore& prefs();  // writes are traced
    WordBookStore& wordBook() { return *wordBook_; }
    AudioOut& audio() { return *audio_; }
    SpeechService& speech() { return *speech_; }
    AdService& ads() { return *ads_; }
    Log& log() { return *log_; }
    Scheduler& scheduler() { return *scheduler_; }

    void setScreenSource(ScreenSource* source) { screenSource_ = source; }
    ScreenSource* screenSource() const { return screenSource_; }
    // How the speech services read the texts the game queues: the content's pronunciation table (none:
    // every text is read as written).
    void setPronunciations(const PronunciationTable* table) { pronunciations_ = table; }
    const PronunciationTable* pronunciations() const { return pronunciations_; }
    // What the content's banks say of each entry (meanings, puns), for what the game teaches (none: nothing).
    void setGlossary(const Glossary* glossary) { glossary_ = glossary; }
    const Glossary* glossary() const { return glossary_; }

    // Game-wide settings from content (ad-unit identifiers and the like), read by name.
    std::string setting(std::string_view key, const std::string& fallback) const;
    void setSetting(std::string key, std::string value) { settings_[std::move(key)] = std::move(value); }

    void setTimeScale(float scale);
    void openUrl(const std::string& url);
    void quit();
    bool quitRequested() const { return quitRequested_; }
    // Runs app-quit steps of the live components once.
    void runAppQuit();

    // Delivers the named message to every component of `node` that offers an operation of that name
    // without arguments. Returns how many received it.
    int sendMessage(SceneNode node, std::string_view operation);

    void runFrame(double unscaledSeconds, const std::function<void()>& draw = {});
    std::int64_t frameCount() const { return frame_; }

    // Effects a player would notice, stamped with the frame and the game time.
    void trace(std::string_view event, nlohmann::json fields = nlohmann::json::object());
    bool tracing() const { return trace_ != nullptr; }

    // For the hosts' drawing and the scripted runner: the button under a canvas point, if any.
    SceneNode hitTest(Vec2 point) const;
    // The enabled button under a canvas point, whether or not it can be clicked (a locked level).
    SceneNode buttonAt(Vec2 point) const;

  private:
    bool loadPending();  // whether a screen was loaded
    void runSetups();
    void runFixedSteps();
    void deliverInput();
    void refuse(SceneNode node, Vec2 direction, const char* input);
    void runFrameSteps();

    const ComponentRegistry& registry_;
    std::unique_ptr<SceneTree> tree_;
    std::unique_ptr<Scheduler> scheduler_;
    FrameClock clock_;
    InputState input_;
    UiFocus focus_;
    InputRefusal refusal_;
    CanvasAnchors anchors_;
    Random random_;
    SceneLoader loader_;
    std::map<std::string, std::string, std::less<>> settings_;
    ScreenSource* screenSource_ = nullptr;
    const PronunciationTable* pronunciations_ = nullptr;
    const Glossary* glossary_ = nullptr;
    AudioOut* audio_;
    SpeechService* speech_;
    AdService* ads_;
    UrlOpener* urls_;
    AppControl* app_;
    PrefsStore* prefs_;
    WordBookStore* wordBook_;
    TraceSink* trace_;
    Log* log_;
    std::unique_ptr<struct SilentServices> silent_;
    std::unique_ptr<class TracedPrefs> tracedPrefs_;
    std::int64_t frame_ = 0;
    double fixedAccumulator_ = 0.0;
    bool quitRequested_ = false;
    bool appQuitRun_ = false;
    int messageDepth_ = 0;  // sendMessage inside sendMessage
    SceneNode pressed_;     // the button a pointer went down on
    float navHeldFor_ = 0.0f;
    Vec2 navLast_;
};

// Registers the engine's own component types (TextLabel, ImageView, UiButton, GridLayout, AudioSource,
// AnimationPlayer).
void registerPlatformComponents(ComponentRegistry& registry);

template <class T>
T& SceneNode::add() const {
    if (!tree_) std::terminate();  // a programmer's error: no node
    const ComponentType* type = tree_->engine().registry().typeOf<T>();
    if (!type) std::terminate();  // a programmer's error: the type was never registered
    return static_cast<T&>(tree_->addComponent(*this, *type));
}

}  // namespace zipai
