/*
 * Works out which window pixels have to be painted again when one draw list replaces another.
 * addChanges compares the lists slot by slot through itemPixelHash and hands the pixels of
 * differing items to a DirtyRegion, which merges its rects. The bounds vectors must run parallel
 * to their lists and be measured through the same box as the fill strips.
 */
#include "hosts/kit/dirty_region.h"

#include <algorithm>
#include <cmath>

namespace zipai::kit {

namespace {

constexpr size_t kMostRects = 6;

PixelRect unite(PixelRect a, PixelRect b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// Inclusive, so rects that only share an edge or corner count too: [0, 10) and [10, 20) merge.
bool touch(PixelRect a, PixelRect b) {
    return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1;
}

// One pixel of slack beyond rounding: 10.4 gives 9 here and 12 from above.
int below(float v) {
    return static_cast<int>(std::floor(v)) - 1;
}
int above(float v) {
    return static_cast<int>(std::ceil(v)) + 1;
}

// The x of the fill's right edge in pixels, as the renderers place it.
float fillEdge(const DrawItem& item, const Letterbox& box) {
    const Vec2 p = box.toPixels({item.rect.x, item.rect.y});
    const float w = item.rect.w * box.scale;
    const float fill = std::clamp(item.fill, 0.0f, 1.0f);
    if (item.kind == DrawKind::Image) {
        // Both edges are rounded before the fill is applied: x 10.4, width 100 and fill 0.5 give
        // 10 + 50 = 60, where a plain rect gives 60.4.
        const float x0 = std::round(p.x);
        return x0 + std::round((std::round(p.x + w) - x0) * fill);
    }
    return p.x + w * fill;
}

// Whether two items differ in nothing but their fill.
bool onlyFillDiffers(const DrawItem& a, const DrawItem& b) {
    return a.kind == b.kind && (a.kind == DrawKind::Rect || a.kind == DrawKind::Image) && a.fill != b.fill &&
           a.rect.x == b.rect.x && a.rect.y == b.rect.y && a.rect.w == b.rect.w && a.rect.h == b.rect.h &&
           a.color.r == b.color.r && a.color.g == b.color.g && a.color.b == b.color.b &&
           a.color.a == b.color.a && a.sprite == b.sprite;
}

}  // namespace

PixelRect itemBounds(const DrawItem& item, const Letterbox& box) {
    const Vec2 p = box.toPixels({item.rect.x, item.rect.y});
    const float w = item.rect.w * box.scale, h = item.rect.h * box.scale;
    const bool filled = item.kind == DrawKind::Rect || item.kind == DrawKind::Image;
    // Pixels beyond the fill are left out. At a tiny fill the rounded image edge can fall left of
    // p.x, hence the max.
    const float right = filled ? std::max(p.x, fillEdge(item, box)) : p.x + w;
    return {below(p.x), below(p.y), above(right), above(p.y + h)};
}

void DirtyRegion::add(PixelRect r) {
    if (r.empty()) return;
    // Whatever the new rect touches is taken into it, and so on while the grown rect touches more.
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < rects_.size(); ++i)
            if (touch(rects_[i], r)) {
                r = unite(r, rects_[i]);
                rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(i));
                merged = true;
                break;
            }
    }
    // By now r touches no kept rect, so the stored rects stay apart.
    rects_.push_back(r);
    if (rects_.size() > kMostRects) {
        PixelRect all = rects_.front();
        for (const PixelRect& k : rects_)
            all = unite(all, k);
        rects_.assign(1, all);
    }
}

void DirtyRegion::clip(PixelRect bounds) {
    // A rect wholly outside gets crossed edges, such as x0 110 and x1 100, so it counts as empty
    // and is erased.
    for (PixelRect& r : rects_)
        r = {std::max(r.x0, bounds.x0), std::max(r.y0, bounds.y0), std::min(r.x1, bounds.x1),
             std::min(r.y1, bounds.y1)};
    rects_.erase(std::remove_if(rects_.begin(), rects_.end(), [](const PixelRect& r) { return r.empty(); }),
                 rects_.end());
}

void addChanges(const DrawList& before, const std::vector<PixelRect>& beforeBounds, const DrawList& after,
                const std::vector<PixelRect>& afterBounds, const Letterbox& box,
                const std::function<bool(const DrawItem&)>& cropsExactly, DirtyRegion& out) {
    const size_t common = std::min(before.items.size(), after.items.size());
    for (size_t i = 0; i < common; ++i) {
        const DrawItem& was = before.items[i];
        const DrawItem& now = after.items[i];
        if (itemPixelHash(was, box) == itemPixelHash(now, box)) continue;
        // Without a cropsExactly function, a picture falls through to its whole bounds.
        if (onlyFillDiffers(was, now) &&
            (now.kind == DrawKind::Rect || (cropsExactly && cropsExactly(now)))) {
            // A bar that shrank or grew: the pixels between its two edges, whatever lies over them.
            const float a = fillEdge(was, box), b = fillEdge(now, box);
            const PixelRect whole = afterBounds[i];
            // Fill 0.5 to 0.75 on a rect 200 pixels wide at x 0 moves the edge from 100 to 150, so
            // the strip runs from 99 to 151.
            out.add({below(std::min(a, b)), whole.y0, above(std::max(a, b)), whole.y1});
            continue;
        }
        out.add(beforeBounds[i]);
        out.add(afterBounds[i]);
    }
    for (size_t i = common; i < before.items.size(); ++i)
        out.add(beforeBounds[i]);
    for (size_t i = common; i < after.items.size(); ++i)
        out.add(afterBounds[i]);
}

}  // namespace zipai::kit
