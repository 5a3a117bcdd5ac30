#pragma once

#include "hosts/kit/draw_list.h"

namespace zipai::kit {

// The part of a picture of `pictureWidth` x `pictureHeight` pixels that covers a rect of `rectWidth` x
// `rectHeight` without being stretched: the picture scaled until it covers the rect, centred, and cut
// where it passes the rect's sides. The part is in shares of the picture's width and height, so a
// background laid out for 16:9 shows its middle on a taller screen. The whole picture when either size is
// unknown (0).
CanvasRect coverCrop(float rectWidth, float rectHeight, int pictureWidth, int pictureHeight);

}  // namespace zipai::kit
