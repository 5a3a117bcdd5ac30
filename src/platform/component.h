#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/scene_node.h"

namespace zipai {

class Engine;
struct ComponentType;

// An address of its own for every component class: a component's class is told by comparing one pointer,
// so that finding a node's label or button (SceneNode::get) costs no dynamic_cast. Not const, so that no
// linker folds two classes' tags into one address.
template <class T>
inline char kComponentClassTag = 0;

// Base of everything attached to a node. The engine calls the steps in a fixed order:
//   creation (all components of a screen, before any set-up) -> enable (each time the node becomes
//   shown) -> set-up (once, before the first frame step) -> frame step (while shown) -> app-quit.
class Component {
  public:
    virtual ~Component();

    SceneNode node() const { return node_; }
    Engine& engine() const { return *engine_; }
    const ComponentType& type() const { return *type_; }
    const std::string& typeName() const;
    bool setupDone() const { return setupDone_; }
    // Whether the node is shown, as of the last enable or disable step.
    bool shownNow() const { return enabledSeen_; }
    // The class the component was made as (&kComponentClassTag<T> for a type registered with add<T>;
    // none for a type made by hand).
    const void* classTag() const { return classTag_; }
    // How many times a field was set through the registry (content, a script's `set`): a reader that watches
    // fields without reading them every frame takes a change of this count as a change of any of them.
    unsigned fieldWrites() const { return fieldWrites_; }
    void noteFieldWritten() { ++fieldWrites_; }

    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void onSetup() {}
    virtual void onFrame() {}
    virtual void onAppQuit() {}

    // Calls the operation `op` of this component once after `seconds` of game time.
    void invoke(std::string_view op, float seconds);
    // Starts one of this component's timed sequences by name, with at most one float argument.
    // Returns false (and logs) when the type offers no such sequence.
    bool startSequence(std::string_view name, std::optional<float> argument = std::nullopt);

  protected:
    Component() = default;
    Component(const Component&) = default;
    Component& operator=(const Component&) = default;

  private:
    friend class SceneTree;
    friend class Engine;
    friend class UiFocus;
    void markSetupDone() { setupDone_ = true; }
    Engine* engine_ = nullptr;
    SceneNode node_;
    const ComponentType* type_ = nullptr;
    const void* classTag_ = nullptr;
    bool created_ = false;
    bool setupDone_ = false;
    bool enabledSeen_ = false;  // shown at the last enable/disable transition
    unsigned fieldWrites_ = 0;
    // What the frame loop and hit testing do with this component, found once when it is attached, so the
    // hot loops need no dynamic_cast.
    enum class EngineRole : std::uint8_t { None, Grid, Animation, Image, Button };
    EngineRole role_ = EngineRole::None;
    // Where the tree lists it (all in order, with a frame step, laid out or animated), so that removing a
    // screen's thousand components costs no search each; kNotListed where it is not.
    static constexpr std::uint32_t kNotListed = 0xFFFFFFFFu;
    std::uint32_t listedAt_[3] = {kNotListed, kNotListed, kNotListed};
};

// The component as a T, or none: the same answer as dynamic_cast. A component of class T itself is told by
// its tag; for another class whether it derives from T is the same for every component of that class, so
// it is asked of dynamic_cast once a class (per thread) and remembered.
template <class T>
T* componentAs(Component* c) {
    const void* tag = c->classTag();
    if (tag == &kComponentClassTag<T>) return static_cast<T*>(c);
    if (!tag) return dynamic_cast<T*>(c);
    // A class no other derives from is told by its tag alone (the labels, buttons and pictures that a frame
    // looks up on nodes that carry other components too).
    if constexpr (std::is_final_v<T>) return nullptr;
    struct Seen {
        const void* tag = nullptr;
        bool isT = false;
    };
    thread_local std::array<Seen, 64> seen{};
    // Tags are often a byte apart: a multiplicative hash spreads them over the slots.
    Seen& s = seen[(reinterpret_cast<std::uintptr_t>(tag) * 0x9E3779B97F4A7C15ull) >> 58];
    if (s.tag != tag) s = {tag, dynamic_cast<T*>(c) != nullptr};
    return s.isT ? static_cast<T*>(c) : nullptr;
}

}  // namespace zipai
