#include "hosts/sdl/window_shape.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace zipai::sdl {

std::optional<double> parseWindowShape(const std::string& text) {
    double tall = 0, wide = 0;
    char colon = 0, rest = 0;
    if (std::sscanf(text.c_str(), "%lf%c%lf%c", &tall, &colon, &wide, &rest) != 3 || colon != ':') return {};
    if (!std::isfinite(tall) || !std::isfinite(wide) || wide <= 0 || tall < wide || tall > 4 * wide)
        return {};
    return tall / wide;
}

WindowSize windowFor(double shape, int usableWidth, int usableHeight) {
    // A little short of the display, so the window's frame and a panel fit beside it.
    int h = std::max(320, static_cast<int>(usableHeight * 0.92));
    int w = static_cast<int>(std::lround(h / shape));
    if (w > usableWidth && usableWidth > 0) {
        w = usableWidth;
        h = static_cast<int>(std::lround(w * shape));
    }
    return {w, h};
}

}  // namespace zipai::sdl
