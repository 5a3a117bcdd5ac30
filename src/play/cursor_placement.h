#pragma once

#include <cstdint>

#include "platform/scene_node.h"

namespace zipai::play {

// Puts the keyboard cursor where the focused control is. Asked every frame, it moves the cursor again only
// when something could have moved either of them since it last did: another focused control, or any
// change of a place in the tree (putting it there again would write the same place).
class CursorPlacement {
  public:
    void put(SceneNode cursor, SceneNode focused) {
        const SceneTree& tree = *cursor.tree();
        if (placed_ && cursor == cursor_ && focused == on_ && tree.placeWrites() == placeWrites_) return;
        cursor.setPosition(focused.position());
        placed_ = true;
        cursor_ = cursor;
        on_ = focused;
        placeWrites_ = tree.placeWrites();
    }

  private:
    bool placed_ = false;
    SceneNode cursor_;
    SceneNode on_;
    std::uint64_t placeWrites_ = 0;
};

}  // namespace zipai::play
