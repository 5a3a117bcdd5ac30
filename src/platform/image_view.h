#pragma once

#include "platform/component_registry.h"

namespace zipai {

// An image element: a sprite (or a plain colour when it has none), a tint, the colour of the material it
// draws with, and a horizontal fill amount for bars. It blocks pointer hits behind it when
// `raycastTarget` is set, as a panel should.
class ImageView final : public Component {
  public:
    static void describe(SchemaBuilder<ImageView>& s);

    Sprite sprite;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    Color materialColor{1.0f, 1.0f, 1.0f, 1.0f};
    bool enabled = true;
    bool raycastTarget = true;
    bool filled = false;  // draws only the left `fillAmount` share of itself
    // A marker of the keyboard focus (the tile cursor): drawn only while the focused control fits inside
    // it and it covers no other control, so it never hides a button's caption or a neighbour.
    bool marksFocus = false;
    // The picture keeps its proportions and covers the whole rect, centred, cut where it passes the rect's
    // sides: a background laid out for 16:9 fills a taller screen without being stretched.
    bool cover = false;

    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float amount);  // clamped into 0..1

  private:
    float fillAmount_ = 1.0f;
};

}  // namespace zipai
