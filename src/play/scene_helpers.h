#pragma once

#include <string_view>

#include "platform/audio_source.h"
#include "platform/scene_node.h"
#include "platform/text_label.h"

namespace zipai::play {

// Plays `clip` once on the audio source of `source`; nothing when either is missing.
inline void playOnce(SceneNode source, const SoundClip& clip) {
    if (!source || !clip) return;
    if (auto* audio = source.get<AudioSource>()) audio->playOneShot(clip);
}

// A node by a path of child names below `from`, shown or not: an end panel's labels are filled while the
// panel is still hidden.
inline SceneNode childAtPath(SceneNode from, std::string_view path) {
    SceneNode at = from;
    while (at && !path.empty()) {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        if (!name.empty()) at = at.childNamed(name);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return at;
}

inline TextLabel* labelAt(SceneNode from, std::string_view path) {
    SceneNode n = childAtPath(from, path);
    return n ? n.get<TextLabel>() : nullptr;
}

}  // namespace zipai::play
