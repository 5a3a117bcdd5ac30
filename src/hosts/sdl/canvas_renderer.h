#pragma once

#include <optional>
#include <string>

#include <SDL.h>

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

    void draw(const DrawList& list, const Letterbox& box);
    TextCache& text() { return text_; }
    TextureCache& textures() { return textures_; }

  private:
    void drawItem(const DrawItem& item, const Letterbox& box);

    SDL_Renderer* renderer_;
    TextureCache textures_;
    TextCache text_;
};

// The finder's answer, asked once per run (fontconfig is slow to start).
struct FontChoice {
    std::optional<FontFace> face;
    std::string why;
};
const FontChoice& traditionalChineseFont();

}  // namespace zipai::sdl
