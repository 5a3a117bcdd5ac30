#include "hosts/kit/trace_events.h"

#include "platform/text_label.h"
#include "platform/ui_button.h"

namespace zipai::kit {

nlohmann::json soundFields(const SoundClip& clip, const std::string& nodePath, float volume) {
    nlohmann::json fields = {{"clip", clip.name()}, {"node", nodePath}, {"volume", volume}};
    if (!(volume > 0.0f)) fields["silent"] = true;
    return fields;
}

void NodeChanges::afterFrame(Engine& engine) {
    if (!engine.tracing()) return;
    const bool quiet = engine.screens().loadCount() != screenLoads_;  // a new screen: take it as it is
    screenLoads_ = engine.screens().loadCount();
    const std::int64_t frame = ++frame_;
    std::unordered_map<NodeId, bool> shownChanged;
    engine.tree().walk([&](SceneNode n, int) {
        auto [it, fresh] = seen_.try_emplace(n.id());
        Seen& was = it->second;
        if (!fresh && was.generation != n.generation()) was = Seen{};  // the slot holds another node now
        const bool isNew = fresh || was.frame == 0;
        Seen now;
        now.generation = n.generation();
        now.shown = n.shown();
        now.frame = frame;
        auto* label = n.get<TextLabel>();
        auto* button = n.get<UiButton>();
        if (label) now.text = label->text();
        if (button) {
            now.enabled = button->enabled;
            now.interactable = button->interactable;
        }
        if (!quiet) {
            const bool wasShown = !isNew && was.shown;
            const bool changed = wasShown != now.shown;
            shownChanged[n.id()] = changed;
            SceneNode parent = n.parent();
            const bool parentChanged = parent && shownChanged.count(parent.id()) && shownChanged[parent.id()];
            if (changed && !parentChanged)
                engine.trace(now.shown ? "shown" : "hidden", {{"node", n.tracePath()}});
            // A label's text as the player last saw it: kept while it is hidden.
            if (label && now.shown && (isNew ? !now.text.empty() : now.text != was.text))
                engine.trace("text", {{"node", n.tracePath()}, {"text", now.text}});
            if (button && now.shown && !isNew &&
                (now.enabled != was.enabled || now.interactable != was.interactable))
                engine.trace(
                    "button",
                    {{"node", n.tracePath()}, {"enabled", now.enabled}, {"interactable", now.interactable}});
        }
        // While a node is hidden it keeps what the player last saw of it (nothing, for one made hidden).
        if (!now.shown && !quiet) {
            if (isNew) {
                now.text.clear();
            } else {
                now.text = was.text;
                now.enabled = was.enabled;
                now.interactable = was.interactable;
            }
        }
        was = std::move(now);
    });
    // Nodes gone since (removed, or of the screen before) are forgotten.
    for (auto it = seen_.begin(); it != seen_.end();)
        it = it->second.frame == frame ? std::next(it) : seen_.erase(it);
}

}  // namespace zipai::kit
