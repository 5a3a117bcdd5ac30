#pragma once

#include <vector>

#include <SDL.h>

#include "hosts/kit/dirty_region.h"
#include "hosts/kit/draw_list.h"
#include "hosts/sdl/canvas_renderer.h"

namespace zipai::sdl {

// The window's picture, kept in a texture of our own: SDL does not promise to keep what the last frame
// drew in the window, so a frame that redraws only what changed draws into this texture and copies the
// whole of it to the window. Without render targets every frame is drawn in full.
class CanvasTarget {
  public:
    CanvasTarget(SDL_Renderer* renderer, CanvasRenderer& canvas);
    ~CanvasTarget();
    CanvasTarget(const CanvasTarget&) = delete;
    CanvasTarget& operator=(const CanvasTarget&) = delete;

    // Draws `list` into the kept picture, only where it differs from the last list drawn unless `full` (or
    // the window changed size), then copies the picture to the renderer's output, ready to present.
    void draw(const DrawList& list, const Letterbox& box, bool full);
    // The pixels the last draw drew, and all of the window's.
    long drawnPixels() const { return drawnPixels_; }
    long windowPixels() const { return static_cast<long>(width_) * height_; }

  private:
    bool fit(int width, int height);

    SDL_Renderer* renderer_;
    CanvasRenderer& canvas_;
    SDL_Texture* texture_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    bool valid_ = false;  // the texture holds `last_`
    bool drawnOnce_ = false;
    DrawList last_;
    std::vector<kit::PixelRect> lastBounds_;
    std::vector<kit::PixelRect> bounds_;
    kit::DirtyRegion region_;
    long drawnPixels_ = 0;
};

}  // namespace zipai::sdl
