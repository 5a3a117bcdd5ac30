#pragma once

#include <optional>
#include <string>

#include <SDL.h>

#include "hosts/kit/dirty_region.h"
#include "hosts/kit/draw_list.h"
#include "hosts/kit/letterbox.h"
#include "hosts/sdl/font_finder.h"
#include "hosts/sdl/text_cache.h"
#include "hosts/sdl/texture_cache.h"

namespace zipai::sdl {

using kit::CanvasRect;
using kit::DrawItem;
using kit::DrawKind;
using kit::DrawList;
using kit::Letterbox;

// Draws a draw list into the canvas area of a renderer's output: the letterbox bars, then every item in
// order, in pixels of the output so text stays sharp on high-density screens.
class CanvasRenderer {
  public:
    // `face` nothing: text is skipped, with `why` said once.
    CanvasRenderer(SDL_Renderer* renderer, Log& log, std::optional<FontFace> face, const std::string& why);
    // The face still being found: asked for when the first text is drawn.
    CanvasRenderer(SDL_Renderer* renderer, Log& log, TextCache::FindFace findFace);

    void draw(const DrawList& list, const Letterbox& box);
    // Gets the list ready to draw (the first frame's): starts decoding its pictures side by side, then
    // lays out its texts meanwhile (waiting for the face, if it is still being found).
    void prepare(const DrawList& list, const Letterbox& box);
    // Draws the list again only inside the region's rects, over what the target already shows there.
    void drawRegion(const DrawList& list, const Letterbox& box, const kit::DirtyRegion& region);
    // The pixels the item touches once drawn through `box` (text at the size it is rendered).
    kit::PixelRect bounds(const DrawItem& item, const Letterbox& box);
    // Whether a picture item is cropped, not rescaled, when its fill changes (kit::addChanges).
    bool cropsExactly(const DrawItem& item, const Letterbox& box) const;
    TextCache& text() { return text_; }
    TextureCache& textures() { return textures_; }

  private:
    void drawItem(const DrawItem& item, const Letterbox& box);
    // The bars and the canvas behind the items, inside `clip` (nothing: everywhere).
    void drawBackground(const Letterbox& box, const SDL_Rect* clip);
    void finishFrame();
    // Where a text item's rendered texture goes; nothing to draw when `t` comes back null.
    SDL_Rect placeText(const DrawItem& item, const Letterbox& box, const TextCache::Rendered*& t);

    SDL_Renderer* renderer_;
    TextureCache textures_;
    TextCache text_;
};

// The finder's answer, asked once per run (fontconfig is slow to start).
const FontChoice& traditionalChineseFont();

}  // namespace zipai::sdl
