#pragma once

#include <string>

#include <SDL.h>

#include "hosts/kit/draw_list.h"
#include "hosts/sdl/canvas_renderer.h"
#include "platform/services.h"

namespace zipai::sdl {

// Draws a draw list with SDL's software renderer into a new picture of `width` x `height` pixels, the
// canvas letterboxed into it. The same list gives the same pixels on every machine with the same font.
// nullptr (and the reason in SDL_GetError) on failure; the caller frees the surface.
// Pictures larger than `maxPictureSide` on a side are drawn as nothing.
SDL_Surface* renderCanvas(const DrawList& list, int canvasWidth, int canvasHeight, int width, int height,
                          Log& log, const FontChoice& font = traditionalChineseFont(),
                          int maxPictureSide = kDefaultMaxPictureSide);

// The same, written as PNG. "" or why it failed.
std::string writeScreenshot(const DrawList& list, int canvasWidth, int canvasHeight, int width, int height,
                            const std::string& pngPath, Log& log,
                            int maxPictureSide = kDefaultMaxPictureSide);

}  // namespace zipai::sdl
