#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/component_registry.h"

namespace zipai {

// A keyframe: time in seconds and up to three values (scale: 1, offset: 2, opacity: 1).
struct Keyframe {
    float time = 0.0f;
    std::array<float, 2> value{};
};

struct AnimationClip {
    std::string name;
    float length = 0.0f;
    bool loop = false;
    std::vector<Keyframe> scale;
    std::vector<Keyframe> offset;
    std::vector<Keyframe> opacity;
};

// A named set of clips, loaded from content/clips/NAME.json.
struct AnimationClipSet {
    std::string name;
    std::map<std::string, AnimationClip, std::less<>> clips;
    std::string defaultClip;
    std::string playOnShow;
    const AnimationClip* clip(std::string_view clipName) const;
};

// Parses a clip set; returns nothing and a one-line reason (with a JSON pointer) on bad input.
std::shared_ptr<const AnimationClipSet> parseClipSet(const std::string& name, const nlohmann::json& j,
                                                     std::string& error);

// How an animation changes the drawing of a node, never its position, scale or layout.
struct VisualOverlay {
    float scale = 1.0f;
    Vec2 offset;
    float opacity = 1.0f;
};

// Plays named clips of its set on game time.
class AnimationPlayer final : public Component {
  public:
    static void describe(SchemaBuilder<AnimationPlayer>& s);

    std::shared_ptr<const AnimationClipSet> clips;
    // Runs on real time, so the clip plays on while play is frozen (a solved question, a pause): feedback
    // that comes with the freeze must not stand still with it.
    bool realTime = false;

    bool hasClip(std::string_view name) const;
    float clipLength(std::string_view name) const;  // 0 when absent
    // Plays a clip from its start; an unknown name is ignored (and said once).
    void play(std::string_view name);
    void playDefault();
    const std::string& playing() const { return playing_; }
    // The playing clip sampled at its local time; worked out when it is read (by a host that draws), since
    // many frames pass unread on a headless host.
    const VisualOverlay& overlay() const {
        if (unsampled_) sampleNow();
        return overlay_;
    }
    // Engine side: moves the playing clip on by a frame (inline: every player a frame).
    void sample(float deltaTime) {
        if (playing_.empty()) return;
        const AnimationClip* c = clip_ && clipFrom_ == clips ? clip_ : playingClip();
        if (!c) return;
        clipTime_ += deltaTime;
        unsampled_ = c;
    }

    void onEnable() override;

  private:
    const AnimationClip* playingClip();
    void sampleNow() const;
    std::string playing_;
    float clipTime_ = 0.0f;
    mutable VisualOverlay overlay_;
    // The clip the overlay is yet to be sampled from at clipTime_ (none: the overlay is up to date). Its set
    // is held by clipFrom_ until the next frame's sample.
    mutable const AnimationClip* unsampled_ = nullptr;
    // The playing clip as last looked up, and the set it lives in (held, so that its address cannot be
    // reused while cached): `clips` may be replaced at any time.
    const AnimationClip* clip_ = nullptr;
    std::shared_ptr<const AnimationClipSet> clipFrom_;
};

template <>
struct FieldTraits<std::shared_ptr<const AnimationClipSet>> {
    static constexpr bool holdsNodes = false;
    static const char* typeName() { return "clipset"; }
    static nlohmann::json toJson(const std::shared_ptr<const AnimationClipSet>& v) {
        return v ? nlohmann::json(v->name) : nlohmann::json();
    }
    static std::string fromJson(const nlohmann::json& j, std::shared_ptr<const AnimationClipSet>& out,
                                const ContentContext& ctx) {
        if (j.is_null()) {
            out.reset();
            return {};
        }
        if (!j.is_string()) return "expected a clip set name";
        std::string error;
        out = ctx.clipSet(j.get<std::string>(), error);
        return error;
    }
};

}  // namespace zipai
