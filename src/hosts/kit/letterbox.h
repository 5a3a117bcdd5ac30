#pragma once

#include "platform/math_types.h"

namespace zipai {
class Engine;
}

namespace zipai::kit {

// The portrait canvas the screens are laid out on, in canvas units: the content's "canvas.width" and
// "canvas.height" settings, else 720 x 1280. Every host and picture reads it here.
struct CanvasSize {
    int width = 720;
    int height = 1280;
    friend bool operator==(const CanvasSize&, const CanvasSize&) = default;
};
CanvasSize canvasSizeOf(const Engine& engine);

// The canvas for a screen of `pixelWidth` x `pixelHeight`: as wide as the reference, and as tall as the
// screen's proportions make it, from the reference's own (16:9 for 720 x 1280) up to 21:9, so a tall
// phone shows more background instead of bands. A screen wider than the reference (a landscape tablet) or
// taller than 21:9 keeps the nearest of those and is letterboxed.
CanvasSize canvasShapeFor(CanvasSize reference, int pixelWidth, int pixelHeight);
inline constexpr float kTallestCanvas = 21.0f / 9.0f;  // height over width
// The same, told to the engine, whose anchored nodes move to the new canvas' edges: what a host calls
// when it opens and whenever its drawable size changes.
CanvasSize shapeCanvas(Engine& engine, CanvasSize reference, int pixelWidth, int pixelHeight);

// Where the portrait canvas sits in the window's pixels: scaled to fit whole, centred, bars on the sides
// that are too long.
struct Letterbox {
    float scale = 1.0f;
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    int canvasWidth = 720;
    int canvasHeight = 1280;

    Vec2 toPixels(Vec2 canvas) const { return {offsetX + canvas.x * scale, offsetY + canvas.y * scale}; }
    Vec2 toCanvas(Vec2 pixels) const { return {(pixels.x - offsetX) / scale, (pixels.y - offsetY) / scale}; }
    bool insideCanvas(Vec2 canvas) const {
        return canvas.x >= 0 && canvas.y >= 0 && canvas.x <= canvasWidth && canvas.y <= canvasHeight;
    }
};

Letterbox fitCanvas(int canvasWidth, int canvasHeight, int pixelWidth, int pixelHeight);

}  // namespace zipai::kit
