#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/math_types.h"
#include "platform/scene_node.h"

namespace zipai {

// Where a node stays when the canvas is taller than the one its screen was laid out on (a 19.5:9 phone
// against the 16:9 reference): at the same distance from its parent's top edge, centre or bottom edge,
// or, for "fill", as tall as its parent has grown (a background, a full-screen shade). A parent grows
// only when it fills; the canvas itself is the parent of the top-level nodes. A node without an anchor
// stays where it is in its parent (for a top-level node: at its distance from the canvas' top).
enum class Anchor { None, Top, Centre, Bottom, Fill };

// "top", "centre" (or "center"), "bottom", "fill"; nothing for another word.
std::optional<Anchor> parseAnchor(std::string_view word);
const char* anchorName(Anchor anchor);

// The anchored nodes of the loaded screens and the canvas they are placed for. A node moves by the change
// of its anchor's offset only, so a position the game gave it since stays as the game left it.
class CanvasAnchors {
  public:
    // Anchors a node (its parent anchored first) and places it for the current canvas at once.
    void anchor(SceneNode node, Anchor anchor);
    Anchor anchorOf(SceneNode node) const;
    // The canvas the screens are drawn on, against the reference their content was laid out for; every
    // anchored node is placed again. Until a host says otherwise both are 720 x 1280.
    void setCanvas(Vec2 reference, Vec2 actual);
    Vec2 canvas() const { return actual_; }
    Vec2 reference() const { return reference_; }

  private:
    struct Entry {
        SceneNode node;
        Anchor anchor = Anchor::None;
        Vec2 shift;   // how far it has been moved from its laid-out position
        Vec2 growth;  // how much it has been made larger than laid out
    };
    void place(Entry& entry);
    Vec2 growthOfParent(SceneNode node) const;

    std::vector<Entry> entries_;  // parents before their children
    Vec2 reference_{720.0f, 1280.0f};
    Vec2 actual_{720.0f, 1280.0f};
};

}  // namespace zipai
