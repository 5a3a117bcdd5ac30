/*
 * Checks clip sets written as JSON and plays their clips as a visual overlay. parseClipSet hands
 * out a set only once all of it has passed, and the set is const from then on. A player finds its
 * clip by name, and each frame's sample only moves clipTime_ and notes the clip in unsampled_.
 * Interpolation waits until overlay() is read, which calls sampleNow. Cached clip pointers lead
 * into the set held by clipFrom_, so a pending sample has to be taken before that set is let go.
 */
#include "platform/animation.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/json_pointer.h"

namespace zipai {

const AnimationClip* AnimationClipSet::clip(std::string_view clipName) const {
    auto it = clips.find(clipName);
    return it == clips.end() ? nullptr : &it->second;
}

namespace {

// Returns an empty string on success. After an error, out may already hold the keyframes before
// the bad one, so the caller must drop the clip. width counts the values after the time: with
// width 1, [0.5, 1.2] gives time 0.5 and value {1.2, 0}.
std::string parseTrack(const nlohmann::json& j, int width, std::vector<Keyframe>& out,
                       const std::string& where) {
    if (!j.is_array()) return where + ": expected an array of keyframes";
    for (size_t i = 0; i < j.size(); ++i) {
        const auto& k = j[i];
        std::string at = where + "/" + std::to_string(i);
        if (!k.is_array() || static_cast<int>(k.size()) != width + 1)
            return at + ": expected [time" + (width == 2 ? ", dx, dy]" : ", value]");
        for (const auto& v : k)
            if (!v.is_number()) return at + ": expected numbers";
        Keyframe f;
        f.time = k[0].get<float>();
        for (int w = 0; w < width; ++w)
            f.value[static_cast<size_t>(w)] = k[static_cast<size_t>(w) + 1].get<float>();
        // sampleTrack's search relies on this order. Equal times pass and make a jump: the earlier
        // keyframe's value holds at that exact time, the later one's just after it.
        if (!out.empty() && f.time < out.back().time) return at + ": keyframes must be in time order";
        out.push_back(f);
    }
    return {};
}

// Gives neutral for an empty track and holds the first or last value outside the track's times.
// Between keyframes it is linear: from value 1 at time 0 to value 3 at time 2, t = 0.5 gives u =
// 0.25 and so 1.5.
std::array<float, 2> sampleTrack(const std::vector<Keyframe>& track, float t, std::array<float, 2> neutral) {
    if (track.empty()) return neutral;
    if (t <= track.front().time) return track.front().value;
    if (t >= track.back().time) return track.back().value;
    for (size_t i = 1; i < track.size(); ++i) {
        const Keyframe& b = track[i];
        // Skipping keyframes before t makes b the first one at or after t, so a lies before t.
        if (t > b.time) continue;
        const Keyframe& a = track[i - 1];
        float span = b.time - a.time;
        float u = span > 0 ? (t - a.time) / span : 1.0f;
        return {a.value[0] + (b.value[0] - a.value[0]) * u, a.value[1] + (b.value[1] - a.value[1]) * u};
    }
    return track.back().value;
}

}  // namespace

std::shared_ptr<const AnimationClipSet> parseClipSet(const std::string& name, const nlohmann::json& j,
                                                     std::string& error) {
    auto set = std::make_shared<AnimationClipSet>();
    set->name = name;
    if (!j.is_object()) {
        error = "/: expected an object with \"clips\"";
        return nullptr;
    }
    for (const auto& [key, _] : j.items())
        if (key != "clips" && key != "default" && key != "playOnShow") {
            error =
                "/" + pointerToken(key) + ": unknown key (expected \"clips\", \"default\", \"playOnShow\")";
            return nullptr;
        }
    // contains comes first because operator[] on a const JSON object must not be given a missing
    // key.
    if (!j.contains("clips") || !j["clips"].is_object()) {
        error = "/clips: expected an object of named clips";
        return nullptr;
    }
    for (const auto& [clipName, c] : j["clips"].items()) {
        std::string where = "/clips/" + pointerToken(clipName);
        if (!c.is_object()) {
            error = where + ": expected an object";
            return nullptr;
        }
        AnimationClip clip;
        clip.name = clipName;
        // Lengths of 0 or less are refused, so looping can divide by the length and, for a parsed
        // set, clipLength gives 0 only for an absent clip.
        if (!c.contains("length") || !c["length"].is_number() || c["length"].get<float>() <= 0.0f) {
            error = where + "/length: expected a number of seconds above 0";
            return nullptr;
        }
        clip.length = c["length"].get<float>();
        for (const auto& [key, value] : c.items()) {
            std::string e;
            if (key == "length") continue;
            if (key == "loop") {
                if (!value.is_boolean())
                    e = where + "/loop: expected true or false";
                else
                    clip.loop = value.get<bool>();
            } else if (key == "scale") {
                e = parseTrack(value, 1, clip.scale, where + "/scale");
            } else if (key == "offset") {
                e = parseTrack(value, 2, clip.offset, where + "/offset");
            } else if (key == "opacity") {
                e = parseTrack(value, 1, clip.opacity, where + "/opacity");
            } else {
                e = where + "/" + pointerToken(key) +
                    ": unknown key (expected length, loop, scale, offset, opacity)";
            }
            if (!e.empty()) {
                error = e;
                return nullptr;
            }
        }
        set->clips.emplace(clipName, std::move(clip));
    }
    // Runs after the clips are stored, as the names are looked up among them. A key left out
    // leaves its name empty, which playDefault and onEnable take as nothing to play.
    for (const char* key : {"default", "playOnShow"}) {
        if (!j.contains(key)) continue;
        if (!j[key].is_string() || !set->clip(j[key].get<std::string>())) {
            error = std::string("/") + key + ": expected the name of one of the clips";
            return nullptr;
        }
        (std::string(key) == "default" ? set->defaultClip : set->playOnShow) = j[key].get<std::string>();
    }
    return set;
}

void AnimationPlayer::describe(SchemaBuilder<AnimationPlayer>& s) {
    s.field("clips", &AnimationPlayer::clips)
        .field("realTime", &AnimationPlayer::realTime)
        .op("PlayDefault", &AnimationPlayer::playDefault);
}

bool AnimationPlayer::hasClip(std::string_view name) const {
    return clips && clips->clip(name);
}

float AnimationPlayer::clipLength(std::string_view name) const {
    const AnimationClip* c = clips ? clips->clip(name) : nullptr;
    return c ? c->length : 0.0f;
}

// An unknown name leaves the current clip running. Playing the clip that is already on starts it
// over.
void AnimationPlayer::play(std::string_view name) {
    if (!hasClip(name)) {
        engine().log().warnOnce("anim:" + node().path() + ":" + std::string(name),
                                node().path() + " has no animation clip \"" + std::string(name) + "\"");
        return;
    }
    playing_ = std::string(name);
    // Dropping the cached pointer makes sample look up the new name; otherwise it would go on with
    // the old clip while the set is unchanged. Sampling by 0 seconds then makes the first pose
    // readable before the next frame.
    clip_ = nullptr;
    clipTime_ = 0.0f;
    sample(0.0f);
    if (engine().tracing()) engine().trace("anim", {{"node", node().tracePath()}, {"clip", playing_}});
}

void AnimationPlayer::playDefault() {
    if (clips && !clips->defaultClip.empty()) play(clips->defaultClip);
}

// Starts the clip from time 0 each time the node becomes shown.
void AnimationPlayer::onEnable() {
    if (clips && !clips->playOnShow.empty()) play(clips->playOnShow);
}

// Looks the clip up again when the set was replaced or nothing is cached. A clip of the same name
// in the new set carries on at the current clipTime_. If there is none, the clock stands still and
// the overlay keeps its last values.
const AnimationClip* AnimationPlayer::playingClip() {
    if (clipFrom_ != clips || !clip_) {
        if (unsampled_) sampleNow();  // before its set may go
        clipFrom_ = clips;
        clip_ = (clips && !playing_.empty()) ? clips->clip(playing_) : nullptr;
    }
    return clip_;
}

// Needs unsampled_ to be set, which both callers check. It is const so that overlay() can call it,
// hence the mutable members.
void AnimationPlayer::sampleNow() const {
    const AnimationClip* c = unsampled_;
    unsampled_ = nullptr;
    float t = clipTime_;
    // Only looping clips wrap: at length 2, a clipTime_ of 5 samples at 1. Others run on past
    // their length, and each track holds its last keyframe.
    if (c->loop && c->length > 0) t = std::fmod(t, c->length);
    overlay_.scale = sampleTrack(c->scale, t, {1.0f, 0.0f})[0];
    auto off = sampleTrack(c->offset, t, {0.0f, 0.0f});
    overlay_.offset = {off[0], off[1]};
    overlay_.opacity = std::clamp(sampleTrack(c->opacity, t, {1.0f, 0.0f})[0], 0.0f, 1.0f);
}

}  // namespace zipai
