#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "hosts/kit/letterbox.h"
#include "platform/assets.h"
#include "platform/math_types.h"
#include "platform/scene_node.h"
#include "platform/text_label.h"

namespace zipai {
class Engine;
}

namespace zipai::kit {

// A rect in canvas units: top-left corner and size.
struct CanvasRect {
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;
};

enum class DrawKind { Image, Rect, Text, Outline };

// One thing to draw, with everything that decides its pixels, so that two equal lists draw the same.
struct DrawItem {
    DrawKind kind = DrawKind::Rect;
    CanvasRect rect;
    Color color;  // tint (image, rect, outline) or text colour; alpha holds the opacity
    const SpriteData* sprite = nullptr;  // Image: the picture
    float fill = 1.0f;                   // Image, Rect: the share drawn, from the left
    // Image: the part of the picture drawn into the rect, in shares of its width and height (all of it
    // unless the picture covers its rect: kit/cover_crop.h).
    CanvasRect source{0.0f, 0.0f, 1.0f, 1.0f};
    std::string text;          // Text
    float fontSize = 0.0f;     // Text: canvas units
    float minFontSize = 0.0f;  // Text: the smallest it may shrink to, to fit its rect
    TextAlign align = TextAlign::Center;
    float thickness = 0.0f;  // Outline: canvas units, drawn inside the rect
};

struct DrawList {
    std::vector<DrawItem> items;
    // Equal lists have equal hashes.
    std::uint64_t hash() const;
    // What decides the window's pixels once the list is drawn through `box`, as the desktop renderer
    // rounds: pictures and rects by their whole-pixel bounds with the fill applied, colours in 8-bit
    // steps. A timer bar that shrank by less than a pixel, or a fade by less than a step, leaves it as it
    // was, so the host draws only the frames whose pixels change. Text and outlines count exactly.
    std::uint64_t pixelHash(const Letterbox& box) const;
};

// One item's share of DrawList::pixelHash: equal when the item draws the same pixels.
std::uint64_t itemPixelHash(const DrawItem& item, const Letterbox& box);

// What the tree does not know about how controls look this frame.
struct DrawInputs {
    SceneNode pressed;  // the button a pointer is held down on
    // The player is using keys or a gamepad: the focused control shows its focused tint and the ring.
    // After a touch or a click neither is drawn, so the control a finger left the focus on does not look
    // selected.
    bool showFocus = false;
    bool focusRing = true;  // with the focus shown, ring it too (off: the tint alone)
    CanvasSize canvas;      // the ring stays inside it
};

// Every shown image and label in tree order (depth first, sibling order), with button colour states,
// fill amounts and animation overlays applied; the focus ring last. A focus marker (`marksFocus`) is left
// out while it would cover another control than the focused one; while it frames the focused control, it
// is the focus' one mark and the ring is left out.
DrawList buildDrawList(Engine& engine, const DrawInputs& inputs);
// The same, written over `list`: its items and their texts keep their storage, so a host that keeps one
// list across frames allocates nothing for a frame whose items number no more than the last one's.
void buildDrawList(Engine& engine, const DrawInputs& inputs, DrawList& list);

Color multiply(Color a, Color b);
TextAlign parseAlignment(const std::string& alignment);

}  // namespace zipai::kit
