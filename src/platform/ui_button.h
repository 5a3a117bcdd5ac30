#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/component_registry.h"

namespace zipai {

// A listener written in content: on click, call `operation` of the component `component` on `target`,
// with an optional argument (a node, a number or a flag).
struct ClickTarget {
    SceneNode target;
    std::string component;
    std::string operation;
    OpArg argument;
};

class UiButton final : public Component {
  public:
    static void describe(SchemaBuilder<UiButton>& s);

    bool enabled = true;
    bool interactable = true;
    // Colour states, multiplied into the node's image by the drawing host.
    Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color focusedColor{0.93f, 0.96f, 1.0f, 1.0f};
    Color pressedColor{0.80f, 0.84f, 0.90f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    std::vector<ClickTarget> onClick;  // content listeners; cloned and remapped with the node

    void addListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
    // Removes every listener, content ones included.
    void removeAllListeners();
    int listenerCount() const { return static_cast<int>(onClick.size() + listeners_.size()); }
    bool selectable() const;  // shown, enabled and interactable
    // Runs the listeners, content ones first. Listeners added during the click wait for the next one.
    void click();

    UiButton() = default;
    // A copy keeps the content listeners only: code listeners belong to the original.
    UiButton(const UiButton& other);
    UiButton& operator=(const UiButton&) = delete;

  private:
    std::vector<std::function<void()>> listeners_;
};

template <>
struct FieldTraits<std::vector<ClickTarget>> {
    static constexpr bool holdsNodes = true;
    static const char* typeName() { return "listeners"; }
    static nlohmann::json toJson(const std::vector<ClickTarget>& v);
    // [{"target": "path", "component": "Type", "operation": "Op", "argument": "path"|number|bool|{"node":
    // "path"}|"$self"}]
    static std::string fromJson(const nlohmann::json& j, std::vector<ClickTarget>& out,
                                const ContentContext& ctx);
    template <class Map>
    static void remap(std::vector<ClickTarget>& v, const Map& map) {
        for (auto& t : v) {
            t.target = map(t.target);
            if (auto* n = std::get_if<SceneNode>(&t.argument)) *n = map(*n);
        }
    }
};

}  // namespace zipai
