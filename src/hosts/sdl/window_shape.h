#pragma once

#include <optional>
#include <string>

namespace zipai::sdl {

// The shape a window opens at when the player names no size: a phone held upright, 19.5:9, the shape of
// most phones sold today, so the desktop shows the game as a phone does (the canvas takes the window's
// height: kit::canvasShapeFor). The setting "window.shape" names another ("16:9", "20:9").
inline constexpr double kPhoneShape = 19.5 / 9.0;  // height over width

// "19.5:9" as 19.5 / 9: two positive numbers, the long side first, at most 4:1; else nothing.
std::optional<double> parseWindowShape(const std::string& text);

struct WindowSize {
    int width = 0;
    int height = 0;
};

// The window of `shape` (height over width) as tall as most of a display's usable area
// (`usableWidth` x `usableHeight` points) allows, and never wider than it.
WindowSize windowFor(double shape, int usableWidth, int usableHeight);

}  // namespace zipai::sdl
