#include "hosts/kit/letterbox.h"

#include <algorithm>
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
    return (end != v.c_str() && n > 0 && n < 100000) ? static_cast<int>(n) : fallback;
}
}  // namespace

CanvasSize canvasSizeOf(const Engine& engine) {
    CanvasSize fallback;
    return {settingInt(engine, "canvas.width", fallback.width),
            settingInt(engine, "canvas.height", fallback.height)};
}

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
