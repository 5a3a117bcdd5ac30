#pragma once

#include <vector>

#include "hosts/kit/draw_list.h"

namespace zipai::kit {

// How the keyboard focus is shown, apart from the walk that finds it.

// The focus ring's outer rect around a focused control: a few units outside it, and moved in where that
// would pass the canvas' edge, so the ring is drawn whole around a control at the edge of the screen.
CanvasRect focusRingRect(const CanvasRect& control, float canvasWidth, float canvasHeight);

// Whether a focus marker (an image that `marksFocus`) is drawn this frame: the focused control fits inside
// it, and no other control under it, so the marker frames one control and never covers a caption or a
// neighbour. `controls` are the rects of the shown buttons other than the focused one.
bool markerShows(const CanvasRect& marker, const CanvasRect* focused,
                 const std::vector<CanvasRect>& controls);

}  // namespace zipai::kit
