/*
 * Runs a button's listeners on a click and converts the content ones to and from JSON. Reading
 * resolves node paths at once but keeps component and operation as names; `click` looks those up
 * each time, so a wrong name shows as a warning in the log when the button is clicked. Code
 * listeners live apart in `listeners_` and take no part in the JSON or in copies.
 */
#include "platform/ui_button.h"

#include "platform/engine.h"

namespace zipai {

void UiButton::describe(SchemaBuilder<UiButton>& s) {
    s.field("enabled", &UiButton::enabled)
        .field("interactable", &UiButton::interactable)
        .field("normalColor", &UiButton::normalColor)
        .field("focusedColor", &UiButton::focusedColor)
        .field("pressedColor", &UiButton::pressedColor)
        .field("disabledColor", &UiButton::disabledColor)
        .field("onClick", &UiButton::onClick);
}

// Written out so that `listeners_` can be left out and start empty. A field added to the class
// must be added here too, or copies will get its default.
UiButton::UiButton(const UiButton& other)
    : Component(other),
      enabled(other.enabled),
      interactable(other.interactable),
      normalColor(other.normalColor),
      focusedColor(other.focusedColor),
      pressedColor(other.pressedColor),
      disabledColor(other.disabledColor),
      onClick(other.onClick) {}

void UiButton::removeAllListeners() {
    onClick.clear();
    listeners_.clear();
}

// `click()` does not ask this itself, so a caller that must respect a disabled or hidden button
// has to ask first.
bool UiButton::selectable() const {
    return enabled && interactable && node().shown();
}

void UiButton::click() {
    // Both lists are copied because a listener may add or remove listeners while they are being
    // walked. One that calls `removeAllListeners` therefore does not stop the rest of this click.
    auto targets = onClick;
    auto listeners = listeners_;
    for (const auto& t : targets) {
        if (!t.target) {
            engine().log().warn("a click on " + node().path() + " calls " + t.component + "." + t.operation +
                                " on a node that no longer exists");
            continue;
        }
        Component* c = t.target.component(t.component);
        // A missing component and a missing operation both leave `op` null and share the warning
        // below.
        const OpDesc* op = c ? c->type().op(t.operation) : nullptr;
        if (!op) {
            engine().log().warn("a click on " + node().path() + " calls " + t.component + "." + t.operation +
                                ", which " + t.target.path() + " does not offer");
            continue;
        }
        // A failed call is logged and the remaining listeners still run.
        std::string error = callOperation(*c, *op, t.argument);
        if (!error.empty()) engine().log().warn(error);
    }
    for (const auto& l : listeners)
        l();
}

nlohmann::json FieldTraits<std::vector<ClickTarget>>::toJson(const std::vector<ClickTarget>& v) {
    auto out = nlohmann::json::array();
    for (const auto& t : v) {
        nlohmann::json j = {{"target", t.target ? nlohmann::json(t.target.path()) : nlohmann::json()},
                            {"component", t.component},
                            {"operation", t.operation}};
        // An argument that holds none of these three types writes no "argument" key.
        if (auto* n = std::get_if<SceneNode>(&t.argument)) j["argument"] = {{"node", n->path()}};
        if (auto* f = std::get_if<float>(&t.argument)) j["argument"] = *f;
        if (auto* b = std::get_if<bool>(&t.argument)) j["argument"] = *b;
        out.push_back(std::move(j));
    }
    return out;
}

std::string FieldTraits<std::vector<ClickTarget>>::fromJson(const nlohmann::json& j,
                                                            std::vector<ClickTarget>& out,
                                                            const ContentContext& ctx) {
    if (!j.is_array()) return "expected an array of click listeners";
    // Entries are appended as they pass, so after an error in listener 2 `out` holds listeners 0
    // and 1 and its former contents are gone.
    out.clear();
    for (size_t i = 0; i < j.size(); ++i) {
        const auto& e = j[i];
        std::string where = "listener " + std::to_string(i) + ": ";
        if (!e.is_object()) return where + "expected {\"target\", \"component\", \"operation\"}";
        ClickTarget t;
        std::string error;
        if (!e.contains("target") || !e["target"].is_string())
            return where + "expected \"target\": a node path";
        t.target = ctx.node(e["target"].get<std::string>(), error);
        if (!error.empty()) return where + error;
        if (!e.contains("component") || !e["component"].is_string())
            return where + "expected \"component\": a type name";
        if (!e.contains("operation") || !e["operation"].is_string())
            return where + "expected \"operation\": a name";
        t.component = e["component"].get<std::string>();
        t.operation = e["operation"].get<std::string>();
        // The argument is optional: a missing key and an explicit null both leave the default
        // `OpArg`. Whole numbers become floats, so 3 is stored as 3.0f.
        if (e.contains("argument")) {
            const auto& a = e["argument"];
            if (a.is_boolean()) {
                t.argument = a.get<bool>();
            } else if (a.is_number()) {
                t.argument = a.get<float>();
            } else if (a.is_object() && a.contains("node") && a["node"].is_string()) {
                t.argument = ctx.node(a["node"].get<std::string>(), error);
                if (!error.empty()) return where + error;
            } else if (!a.is_null()) {
                return where + "expected \"argument\": a number, true/false or {\"node\": path}";
            }
        }
        // Rejecting unknown keys catches a misspelled "argument", which would otherwise be dropped
        // silently because that key is optional.
        for (const auto& [key, _] : e.items())
            if (key != "target" && key != "component" && key != "operation" && key != "argument")
                return where + "unknown key \"" + key + "\"";
        out.push_back(std::move(t));
    }
    return {};
}

}  // namespace zipai
