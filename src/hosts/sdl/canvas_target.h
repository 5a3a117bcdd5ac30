#pragma once

#include <vector>

#include <SDL.h>

#include "hosts/kit/dirty_region.h"
#include "hosts/kit/draw_list.h"
#include "hosts/sdl/canvas_renderer.h"

namespace zipai::sdl {

// The window's picture as the last frame left it, so that a frame redraws only what changed. SDL does not
// promise that a GPU renderer's output keeps what the last frame drew: there the picture is kept in a
// texture of our own, drawn into and copied whole to the window (without render targets every frame is
// drawn in full). SDL's software renderer draws into the window's own surface, which keeps its pixels
// until the window changes size: there the changes are drawn straight into it, with no second picture.
class CanvasTarget {
  public:
    CanvasTarget(SDL_Renderer* renderer, CanvasRenderer& canvas, bool outputKeepsPixels = false);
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
    // Draws into the current target what differs from the last list (all of it when `full`).
    void drawChanges(const DrawList& list, const Letterbox& box, bool full);

    SDL_Renderer* renderer_;
    CanvasRenderer& canvas_;
    bool outputKeepsPixels_;
    SDL_Texture* texture_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    bool valid_ = false;  // the picture holds `last_`
    bool drawnOnce_ = false;
    DrawList last_;
    std::vector<kit::PixelRect> lastBounds_;
    std::vector<kit::PixelRect> bounds_;
    kit::DirtyRegion region_;
    long drawnPixels_ = 0;
};

}  // namespace zipai::sdl
