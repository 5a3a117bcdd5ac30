/*
 * Paints a draw list through SDL, either as a whole frame or only inside the rects of a dirty
 * region. Both ways lay the background first, which also sets the clip and blend mode the items
 * rely on, then draw the items in list order and finish the frame once. Canvas units become pixels
 * through the Letterbox. prepare() asks the caches for pictures and text ahead of drawing, and
 * text is placed by the same function when it is prepared, measured and drawn, so the three agree.
 */
#include "hosts/sdl/canvas_renderer.h"

#include <algorithm>
#include <cmath>

namespace zipai::sdl {

namespace {

// Clamped first, since a value outside 0 to 1 would wrap around in eight bits; 0.5 becomes 128.
Uint8 channel(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

SDL_FRect toPixels(const CanvasRect& r, const Letterbox& box) {
    Vec2 p = box.toPixels({r.x, r.y});
    return {p.x, p.y, r.w * box.scale, r.h * box.scale};
}

// Letterbox bars and the canvas behind every screen: the darkest tone of the palette.
constexpr SDL_Color kBars{14, 28, 34, 255};
constexpr SDL_Color kCanvas{23, 62, 76, 255};

// The size in whole pixels the whole picture is drawn at when its `source` part fills `w` x `h` pixels:
// the rect's own size unless the picture covers it and is cut.
SDL_Point wholePictureSize(const DrawItem& item, int w, int h) {
    // A rect 100 pixels wide that shows a 0.8 share of the picture needs the whole picture 125
    // wide. A share of 0, or of 1 and more, leaves the drawn size alone, which also avoids
    // dividing by zero.
    auto scaled = [](int drawn, float share) {
        return share > 0.0f && share < 1.0f ? static_cast<int>(std::lround(static_cast<float>(drawn) / share))
                                            : drawn;
    };
    return {scaled(w, item.source.w), scaled(h, item.source.h)};
}

SDL_Rect canvasPixels(const Letterbox& box) {
    return {static_cast<int>(std::lround(box.offsetX)), static_cast<int>(std::lround(box.offsetY)),
            static_cast<int>(std::lround(box.canvasWidth * box.scale)),
            static_cast<int>(std::lround(box.canvasHeight * box.scale))};
}

}  // namespace

const FontChoice& traditionalChineseFont() {
    // The search runs on the first call only; later calls get the same result, with the reason the
    // search gave in `why`.
    static const FontChoice choice = [] {
        FontChoice c;
        c.face = findTraditionalChineseFont(c.why);
        return c;
    }();
    return choice;
}

CanvasRenderer::CanvasRenderer(SDL_Renderer* renderer, Log& log, std::optional<FontFace> face,
                               const std::string& why)
    : renderer_(renderer), textures_(renderer, log), text_(renderer, log, face) {
    if (!face) log.warnOnce("font", why + "; text is not drawn, the game runs on");
}

CanvasRenderer::CanvasRenderer(SDL_Renderer* renderer, Log& log, TextCache::FindFace findFace)
    : renderer_(renderer), textures_(renderer, log), text_(renderer, log, std::move(findFace)) {}

void CanvasRenderer::prepare(const DrawList& list, const Letterbox& box) {
    std::vector<std::string> paths;
    for (const DrawItem& item : list.items)
        if (item.kind == DrawKind::Image && item.sprite) paths.push_back(item.sprite->path);
    textures_.decodeAhead(paths);
    for (const DrawItem& item : list.items)
        if (item.kind == DrawKind::Text) {
            // The placement is thrown away: the call is made so that the text cache gets the same
            // request drawItem() will make.
            const TextCache::Rendered* t = nullptr;
            placeText(item, box, t);
        }
}

void CanvasRenderer::drawBackground(const Letterbox& box, const SDL_Rect* clip) {
    SDL_RenderSetClipRect(renderer_, clip);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, kBars.r, kBars.g, kBars.b, kBars.a);
    // SDL_RenderClear ignores the clip rect and would wipe the whole target, so a partial repaint
    // fills its rect instead.
    if (clip)
        SDL_RenderFillRect(renderer_, clip);
    else
        SDL_RenderClear(renderer_);
    SDL_Rect canvas = canvasPixels(box);
    SDL_SetRenderDrawColor(renderer_, kCanvas.r, kCanvas.g, kCanvas.b, kCanvas.a);
    SDL_RenderFillRect(renderer_, &canvas);
    SDL_Rect inside = canvas;
    // Items may touch only the part of the clip that lies on the canvas: with a canvas from x 100
    // to 500, a clip from 450 to 600 leaves 450 to 500. A clip wholly in the bars has no overlap,
    // and an empty rect is set for it.
    if (clip && !SDL_IntersectRect(&canvas, clip, &inside)) inside = {0, 0, 0, 0};
    SDL_RenderSetClipRect(renderer_, &inside);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void CanvasRenderer::finishFrame() {
    // The clip would otherwise stay on the renderer and limit whatever is drawn next.
    SDL_RenderSetClipRect(renderer_, nullptr);
    text_.endFrame();
    textures_.endFrame();
}

void CanvasRenderer::draw(const DrawList& list, const Letterbox& box) {
    drawBackground(box, nullptr);
    for (const DrawItem& item : list.items)
        drawItem(item, box);
    finishFrame();
}

void CanvasRenderer::drawRegion(const DrawList& list, const Letterbox& box, const kit::DirtyRegion& region) {
    // Each rect gets a fresh background and the full list again, with the clip discarding what
    // falls outside. Translucent items therefore blend over the same layers as in a full draw, not
    // over their own earlier pixels. An empty region draws nothing but still finishes the frame.
    for (const kit::PixelRect& r : region.rects()) {
        const SDL_Rect clip{r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0};
        drawBackground(box, &clip);
        for (const DrawItem& item : list.items)
            drawItem(item, box);
    }
    finishFrame();
}

kit::PixelRect CanvasRenderer::bounds(const DrawItem& item, const Letterbox& box) {
    if (item.kind != DrawKind::Text) return kit::itemBounds(item, box);
    const TextCache::Rendered* t = nullptr;
    SDL_Rect out = placeText(item, box, t);
    if (!t) return {};
    // Taken from the rendered text's size, not the item's rect, with one pixel to spare on each
    // side: text at 10, 20 measuring 50 by 16 gives 9, 19 to 61, 37.
    return {out.x - 1, out.y - 1, out.x + out.w + 1, out.y + out.h + 1};
}

bool CanvasRenderer::cropsExactly(const DrawItem& item, const Letterbox& box) const {
    if (item.kind != DrawKind::Image || !item.sprite) return false;
    SDL_FRect dst = toPixels(item.rect, box);
    // Rounds exactly as the Image case of drawItem() does, so the cache is asked about the very
    // size that will be drawn.
    const int x0 = static_cast<int>(std::lround(dst.x)), y0 = static_cast<int>(std::lround(dst.y));
    const SDL_Point whole = wholePictureSize(item, static_cast<int>(std::lround(dst.x + dst.w)) - x0,
                                             static_cast<int>(std::lround(dst.y + dst.h)) - y0);
    return textures_.drawnAtOwnSize(item.sprite->path, whole.x, whole.y);
}

SDL_Rect CanvasRenderer::placeText(const DrawItem& item, const Letterbox& box,
                                   const TextCache::Rendered*& t) {
    SDL_FRect dst = toPixels(item.rect, box);
    int px = static_cast<int>(std::lround(item.fontSize * box.scale));
    // Rounded down so that the wrap width never exceeds the rect.
    int wrap = static_cast<int>(std::floor(dst.w));
    // With no minimum set, the minimum equals the wanted size, which leaves no range to shrink in.
    const int minPx =
        item.minFontSize > 0.0f ? static_cast<int>(std::lround(item.minFontSize * box.scale)) : px;
    t = text_.get(item.text, px, wrap, item.align, static_cast<int>(std::floor(dst.h)), minPx);
    if (!t) return {};
    float x = item.align == TextAlign::Left    ? dst.x
              : item.align == TextAlign::Right ? dst.x + dst.w - t->width
                                               : dst.x + (dst.w - t->width) / 2.0f;
    // Centred by the rendered height, so text taller than its rect sticks out equally above and
    // below.
    float y = dst.y + (dst.h - t->height) / 2.0f;
    // Whole pixels keep the glyphs as the font drew them.
    return {static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)), t->width, t->height};
}

void CanvasRenderer::drawItem(const DrawItem& item, const Letterbox& box) {
    SDL_FRect dst = toPixels(item.rect, box);
    const Uint8 r = channel(item.color.r), g = channel(item.color.g), b = channel(item.color.b),
                a = channel(item.color.a);
    switch (item.kind) {
        case DrawKind::Rect: {
            // Only the width shrinks, so a partly filled bar keeps its left edge.
            dst.w *= std::clamp(item.fill, 0.0f, 1.0f);
            SDL_SetRenderDrawColor(renderer_, r, g, b, a);
            SDL_RenderFillRectF(renderer_, &dst);
            break;
        }
        case DrawKind::Image: {
            // Whole pixels: the picture is drawn at the size it was scaled to.
            const int x0 = static_cast<int>(std::lround(dst.x)), y0 = static_cast<int>(std::lround(dst.y));
            // The size is the distance between rounded edges, so neighbouring rects meet without a
            // gap: x 10.4 and width 10.2 give edges 10 and 21, and a neighbour starting at 20.6
            // also begins at 21.
            const int w = static_cast<int>(std::lround(dst.x + dst.w)) - x0;
            const int h = static_cast<int>(std::lround(dst.y + dst.h)) - y0;
            // A picture that covers its rect is drawn whole at its own proportions and cut to the rect.
            const SDL_Point whole = wholePictureSize(item, w, h);
            SDL_Texture* texture =
                item.sprite && w > 0 && h > 0 ? textures_.get(item.sprite->path, whole.x, whole.y) : nullptr;
            if (!texture) break;
            int tw = 0;
            int th = 0;
            SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
            float fill = std::clamp(item.fill, 0.0f, 1.0f);
            const kit::CanvasRect& part = item.source;
            // `part` is in shares of the picture, so it is scaled by the texture's real size. For
            // a rect 100 wide, a 200 wide texture, part.x 0.25, part.w 0.5 and fill 0.5, this
            // reads 50 pixels from x 50. The output below is cut to 50 as well, so the fill
            // reveals the picture without squeezing it.
            SDL_Rect src{static_cast<int>(std::lround(tw * part.x)),
                         static_cast<int>(std::lround(th * part.y)),
                         std::max(1, static_cast<int>(std::lround(tw * part.w * fill))),
                         std::max(1, static_cast<int>(std::lround(th * part.h)))};
            SDL_Rect out{x0, y0, std::max(1, static_cast<int>(std::lround(w * fill))), h};
            // Colour and alpha modulation stay on an SDL texture, so they are set for each draw;
            // items sharing a picture would otherwise inherit the last tint.
            SDL_SetTextureColorMod(texture, r, g, b);
            SDL_SetTextureAlphaMod(texture, a);
            // Blending is skipped only when neither the item's alpha nor the picture itself lets
            // anything show through.
            SDL_SetTextureBlendMode(texture, a == 255 && textures_.opaque(item.sprite->path)
                                                 ? SDL_BLENDMODE_NONE
                                                 : SDL_BLENDMODE_BLEND);
            SDL_RenderCopy(renderer_, texture, &src, &out);
            break;
        }
        case DrawKind::Text: {
            const TextCache::Rendered* t = nullptr;
            const SDL_Rect out = placeText(item, box, t);
            if (!t) break;
            SDL_SetTextureColorMod(t->texture, r, g, b);
            SDL_SetTextureAlphaMod(t->texture, a);
            SDL_RenderCopy(renderer_, t->texture, nullptr, &out);
            break;
        }
        case DrawKind::Outline: {
            // In whole pixels, so the four sides meet at the corners without a seam.
            const int th = std::max(1, static_cast<int>(std::lround(item.thickness * box.scale)));
            const int x0 = static_cast<int>(std::lround(dst.x)), y0 = static_cast<int>(std::lround(dst.y));
            const int w = static_cast<int>(std::lround(dst.x + dst.w)) - x0;
            const int h = static_cast<int>(std::lround(dst.y + dst.h)) - y0;
            // The upright sides stop short of the top and bottom ones, so a translucent outline
            // does not blend twice at its corners: 100 by 40 with thickness 2 has uprights of 2 by
            // 36.
            const SDL_Rect sides[4] = {{x0, y0, w, th},
                                       {x0, y0 + h - th, w, th},
                                       {x0, y0 + th, th, h - 2 * th},
                                       {x0 + w - th, y0 + th, th, h - 2 * th}};
            SDL_SetRenderDrawColor(renderer_, r, g, b, a);
            SDL_RenderFillRects(renderer_, sides, 4);
            break;
        }
    }
}

}  // namespace zipai::sdl
