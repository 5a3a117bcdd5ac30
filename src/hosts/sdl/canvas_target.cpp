#include "hosts/sdl/canvas_target.h"

namespace zipai::sdl {

CanvasTarget::CanvasTarget(SDL_Renderer* renderer, CanvasRenderer& canvas, bool outputKeepsPixels)
    : renderer_(renderer), canvas_(canvas), outputKeepsPixels_(outputKeepsPixels) {}

CanvasTarget::~CanvasTarget() {
    if (texture_) SDL_DestroyTexture(texture_);
}

bool CanvasTarget::fit(int width, int height) {
    if (texture_ && width == width_ && height == height_) return true;
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
    valid_ = false;
    width_ = width;
    height_ = height;
    if (width <= 0 || height <= 0 || !SDL_RenderTargetSupported(renderer_)) return false;
    texture_ =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (texture_) SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    return texture_ != nullptr;
}

void CanvasTarget::draw(const DrawList& list, const Letterbox& box, bool full) {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    if (outputKeepsPixels_) {
        // A new size is a new surface, which holds nothing yet.
        if (width != width_ || height != height_) valid_ = false;
        width_ = width;
        height_ = height;
        drawChanges(list, box, full);
        return;
    }
    // The first frame goes straight to the output, the sooner on screen: the kept picture is a window's
    // worth of fresh memory to make, and is drawn whole by the next frame that changes anything.
    const bool first = !drawnOnce_;
    drawnOnce_ = true;
    if (first || !fit(width, height) || SDL_SetRenderTarget(renderer_, texture_) != 0) {
        canvas_.draw(list, box);
        width_ = width;
        height_ = height;
        drawnPixels_ = windowPixels();
        valid_ = false;
        return;
    }
    drawChanges(list, box, full);
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
}

void CanvasTarget::drawChanges(const DrawList& list, const Letterbox& box, bool full) {
    bounds_.resize(list.items.size());
    for (size_t i = 0; i < list.items.size(); ++i)
        bounds_[i] = canvas_.bounds(list.items[i], box);
    if (full || !valid_) {
        canvas_.draw(list, box);
        drawnPixels_ = windowPixels();
    } else {
        region_.clear();
        kit::addChanges(
            last_, lastBounds_, list, bounds_, box,
            [this, &box](const DrawItem& item) { return canvas_.cropsExactly(item, box); }, region_);
        region_.clip({0, 0, width_, height_});
        drawnPixels_ = 0;
        for (const kit::PixelRect& r : region_.rects())
            drawnPixels_ += r.area();
        if (!region_.empty()) canvas_.drawRegion(list, box, region_);
    }
    last_ = list;  // assigned over the kept items, whose storage stays
    lastBounds_.swap(bounds_);
    valid_ = true;
}

}  // namespace zipai::sdl
