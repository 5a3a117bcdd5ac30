/*
 * Lists an image element's fields under their content names and keeps its fill share within 0..1;
 * fillAmount alone is registered with a setter.
 */
#include "platform/image_view.h"

#include <algorithm>
#include <cmath>

namespace zipai {

void ImageView::describe(SchemaBuilder<ImageView>& s) {
    s.field("sprite", &ImageView::sprite)
        .field("color", &ImageView::color)
        .field("materialColor", &ImageView::materialColor)
        .field("enabled", &ImageView::enabled)
        .field("raycastTarget", &ImageView::raycastTarget)
        .field("filled", &ImageView::filled)
        .field("marksFocus", &ImageView::marksFocus)
        .field("cover", &ImageView::cover)
        .property("fillAmount", &ImageView::fillAmount, &ImageView::setFillAmount);
}

void ImageView::setFillAmount(float amount) {
    // std::clamp would return NaN unchanged, as its comparisons are all false; 1.7 becomes 1.
    if (std::isnan(amount)) amount = 0.0f;
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

}  // namespace zipai
