#pragma once

#include <functional>
#include <vector>

#include "hosts/kit/draw_list.h"
#include "hosts/kit/letterbox.h"

namespace zipai::kit {

// A rect of window pixels, [x0, x1) by [y0, y1).
struct PixelRect {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    long area() const { return empty() ? 0 : static_cast<long>(x1 - x0) * (y1 - y0); }
};

// The pixels an item of any kind but text may touch once drawn through `box`, a pixel wider on each side
// than its rounded bounds (renderers round fractional rects their own way). Text is sized by its font, so
// a host measures it.
PixelRect itemBounds(const DrawItem& item, const Letterbox& box);

// A few rects that together hold every pixel added to them. Rects that touch are merged; past a handful
// the whole set becomes its bounding rect, since each rect costs the renderer a pass over the list.
class DirtyRegion {
  public:
    void add(PixelRect r);
    void clear() { rects_.clear(); }
    bool empty() const { return rects_.empty(); }
    const std::vector<PixelRect>& rects() const { return rects_; }
    // Keeps only what lies inside `bounds` (the window).
    void clip(PixelRect bounds);

  private:
    std::vector<PixelRect> rects_;
};

// Adds to `out` every pixel that can differ between drawing `before` and drawing `after`: the old and the
// new bounds of each item that differs at its place in the lists (and of those only one list has). An item
// whose only change is its fill adds just the strip between its old and new edges: always for a plain
// rect, and for a picture when `cropsExactly` says the renderer crops it without rescaling the part that
// stays (a picture drawn at its own pixel size). `beforeBounds` and `afterBounds` hold each item's
// pixels, as the host measured them.
void addChanges(const DrawList& before, const std::vector<PixelRect>& beforeBounds, const DrawList& after,
                const std::vector<PixelRect>& afterBounds, const Letterbox& box,
                const std::function<bool(const DrawItem&)>& cropsExactly, DirtyRegion& out);

}  // namespace zipai::kit
