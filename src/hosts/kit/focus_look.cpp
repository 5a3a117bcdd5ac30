/*
 * Works out from rects alone, in canvas units and with no kept state, where the focus ring goes
 * and whether a marker may be drawn.
 */
#include "hosts/kit/focus_look.h"

#include <algorithm>

namespace zipai::kit {

namespace {
// Sizes and places come from floats that were laid out in whole units; a hair's overlap is none.
constexpr float kSlack = 1.0f;

// Rects that touch or share up to one unit do not count: 0..100 and 99..200 give 99 + 1 < 100,
// which is false.
bool overlaps(const CanvasRect& a, const CanvasRect& b) {
    return a.x + kSlack < b.x + b.w && b.x + kSlack < a.x + a.w && a.y + kSlack < b.y + b.h &&
           b.y + kSlack < a.y + a.h;
}

bool inside(const CanvasRect& inner, const CanvasRect& outer) {
    return inner.x + kSlack >= outer.x && inner.y + kSlack >= outer.y &&
           inner.x + inner.w <= outer.x + outer.w + kSlack && inner.y + inner.h <= outer.y + outer.h + kSlack;
}
}  // namespace

// Each edge is clamped by itself: a control at x 2, 50 wide, gets a ring from 0 to 58.
CanvasRect focusRingRect(const CanvasRect& control, float canvasWidth, float canvasHeight) {
    constexpr float kPad = 6.0f;
    float x0 = std::max(0.0f, control.x - kPad);
    float y0 = std::max(0.0f, control.y - kPad);
    float x1 = std::min(canvasWidth, control.x + control.w + kPad);
    float y1 = std::min(canvasHeight, control.y + control.h + kPad);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool markerShows(const CanvasRect& marker, const CanvasRect* focused, const std::vector<CanvasRect>& controls,
                 float canvasWidth, float canvasHeight) {
    // The null test must come first, as the next one reads the rect.
    if (!focused || !inside(*focused, marker)) return false;
    if (!inside(marker, CanvasRect{0, 0, canvasWidth, canvasHeight})) return false;
    return std::none_of(controls.begin(), controls.end(),
                        [&](const CanvasRect& c) { return overlaps(c, marker); });
}

}  // namespace zipai::kit
