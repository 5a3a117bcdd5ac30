#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "platform/assets.h"
#include "platform/engine.h"

namespace zipai::kit {

// The fields of a "sound" or "music" event; a sound played at volume 0 (the sound switched off) is marked
// "silent", so a test tells it from one the player hears.
nlohmann::json soundFields(const SoundClip& clip, const std::string& nodePath, float volume);

// Turns what changed on screen during a frame into trace events, by comparing each node with what it was
// at the end of the last frame:
//   {"event": "shown"|"hidden", "node": PATH}   the top node of what appeared or went
//   {"event": "text", "node": PATH, "text": T}  a shown label's text changed
//   {"event": "button", "node": PATH, "enabled": B, "interactable": B}   a shown button's state changed
// A node made during the frame (a clone) counts as hidden with no text before it. A screen that loads is
// taken as it is, with no events. Paths are tracePath()s, so clones are told apart.
class NodeChanges {
  public:
    void afterFrame(Engine& engine);

  private:
    struct Seen {
        std::uint32_t generation = 0;
        bool shown = false;
        bool enabled = false;
        bool interactable = false;
        std::string text;
        std::int64_t frame = 0;  // when it was last seen
    };
    std::unordered_map<NodeId, Seen> seen_;
    std::uint64_t screenLoads_ = 0;
    std::int64_t frame_ = 0;
};

}  // namespace zipai::kit
