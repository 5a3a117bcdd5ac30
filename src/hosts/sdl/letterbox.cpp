/*
 * Fits the whole canvas into the window by the smaller of the two ratios and centres it: 720x1280
 * in 1440x1280 pixels gives scale 1 and offsetX 360.
 */
#include "hosts/sdl/letterbox.h"

#include <algorithm>

namespace zipai::sdl {

Letterbox fitCanvas(int canvasWidth, int canvasHeight, int pixelWidth, int pixelHeight) {
    Letterbox box;
    box.canvasWidth = std::max(1, canvasWidth);
    box.canvasHeight = std::max(1, canvasHeight);
    // A window of zero size counts as one pixel, keeping the scale above zero.
    float sx = static_cast<float>(std::max(1, pixelWidth)) / static_cast<float>(box.canvasWidth);
    float sy = static_cast<float>(std::max(1, pixelHeight)) / static_cast<float>(box.canvasHeight);
    box.scale = std::min(sx, sy);
    box.offsetX = (static_cast<float>(pixelWidth) - box.canvasWidth * box.scale) / 2.0f;
    box.offsetY = (static_cast<float>(pixelHeight) - box.canvasHeight * box.scale) / 2.0f;
    return box;
}

}  // namespace zipai::sdl
