#pragma once

#include <vector>

#include "hosts/kit/draw_list.h"

namespace zipai::kit {

// How the keyboard focus is shown, apart from the walk that finds it.

// The focus ring's outer rect around a focused control: a few units outside it, and moved in where that
// would pass the canvas' edge, so the ring is drawn whole around a control at the edge of the screen.
CanvasRect focusRingRect(const CanvasRect& control, float canvasWidth, float canvasHeight);

// Whether a focus marker (an image that `marksFocus`) is drawn this frame: the focused control fits inside
// it, no other control is under it, and it lies whole on the canvas, so the marker frames one control,
// never covers a caption or a neighbour, and is never cut by the screen's edge (the ring, kept inside,
// marks a control there: the pause button in the corner). `controls` are the rects of the shown buttons
// other than the focused one.
bool markerShows(const CanvasRect& marker, const CanvasRect* focused, const std::vector<CanvasRect>& controls,
                 float canvasWidth, float canvasHeight);

}  // namespace zipai::kit
