#include "hosts/kit/cover_crop.h"

namespace zipai::kit {

CanvasRect coverCrop(float rectWidth, float rectHeight, int pictureWidth, int pictureHeight) {
    if (rectWidth <= 0.0f || rectHeight <= 0.0f || pictureWidth <= 0 || pictureHeight <= 0)
        return {0.0f, 0.0f, 1.0f, 1.0f};
    const float rect = rectWidth / rectHeight;
    const float picture = static_cast<float>(pictureWidth) / static_cast<float>(pictureHeight);
    if (rect < picture) {
        // The rect is narrower: the picture is as tall as it, and its sides are cut.
        const float share = rect / picture;
        return {(1.0f - share) / 2.0f, 0.0f, share, 1.0f};
    }
    const float share = picture / rect;
    return {0.0f, (1.0f - share) / 2.0f, 1.0f, share};
}

}  // namespace zipai::kit
