/*
 * Settles the canvas size and maps it onto the window. The reference size comes from the settings,
 * is stretched to the screen's proportions, and the result is then scaled and centred as a
 * Letterbox.
 */
#include "hosts/kit/letterbox.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/engine.h"

namespace zipai::kit {

namespace {
int settingInt(const Engine& engine, const char* key, int fallback) {
    static const std::string kNone;
    const std::string v = engine.setting(key, kNone);
    if (v.empty()) return fallback;
    char* end = nullptr;
    long n = std::strtol(v.c_str(), &end, 10);
    // Leading digits are enough, so "720px" reads as 720; no digits, zero, a negative or 100000
    // and up gives the fallback.
    return (end != v.c_str() && n > 0 && n < 100000) ? static_cast<int>(n) : fallback;
}
}  // namespace

CanvasSize canvasSizeOf(const Engine& engine) {
    CanvasSize fallback;
    return {settingInt(engine, "canvas.width", fallback.width),
            settingInt(engine, "canvas.height", fallback.height)};
}

CanvasSize canvasShapeFor(CanvasSize reference, int pixelWidth, int pixelHeight) {
    if (pixelWidth <= 0 || pixelHeight <= 0 || reference.width <= 0) return reference;
    const double tall = static_cast<double>(pixelHeight) / pixelWidth;
    // Keeps the upper bound from falling below the lower one when the reference is itself taller
    // than 21:9, as std::clamp requires.
    const double tallest =
        std::max<double>(kTallestCanvas, static_cast<double>(reference.height) / reference.width);
    // For 720 x 1280, a 1080 x 2400 screen gives 2.22 * 720 = 1600, while 1920 x 1080 is held at
    // 1280.
    const double height =
        reference.width * std::clamp(tall, static_cast<double>(reference.height) / reference.width, tallest);
    return {reference.width, static_cast<int>(std::lround(height))};
}

CanvasSize shapeCanvas(Engine& engine, CanvasSize reference, int pixelWidth, int pixelHeight) {
    const CanvasSize shape = canvasShapeFor(reference, pixelWidth, pixelHeight);
    auto vec = [](CanvasSize c) { return Vec2{static_cast<float>(c.width), static_cast<float>(c.height)}; };
    engine.anchors().setCanvas(vec(reference), vec(shape));
    return shape;
}

// A 720 x 1280 canvas in 1080 x 2400 pixels has ratios 1.5 and 1.875; the smaller fits whole,
// leaving 240 pixels above and below. Sizes are raised to at least 1 so that the scale stays above
// zero, since toCanvas divides by it.
Letterbox fitCanvas(int canvasWidth, int canvasHeight, int pixelWidth, int pixelHeight) {
    Letterbox box;
    box.canvasWidth = std::max(1, canvasWidth);
    box.canvasHeight = std::max(1, canvasHeight);
    float sx = static_cast<float>(std::max(1, pixelWidth)) / static_cast<float>(box.canvasWidth);
    float sy = static_cast<float>(std::max(1, pixelHeight)) / static_cast<float>(box.canvasHeight);
    box.scale = std::min(sx, sy);
    box.offsetX = (static_cast<float>(pixelWidth) - box.canvasWidth * box.scale) / 2.0f;
    box.offsetY = (static_cast<float>(pixelHeight) - box.canvasHeight * box.scale) / 2.0f;
    return box;
}

}  // namespace zipai::kit
