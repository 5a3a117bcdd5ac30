/*
 * Draws the placeholder ads by appending plain rect and text items, in canvas units, to a list
 * that may already hold the game's picture. Later items lie over earlier ones, so the order of the
 * appends matters: band before label, shade before card, close control last.
 */
#include "hosts/kit/ad_overlay.h"

namespace zipai::kit {

namespace {
// The palette's cream, ink, jade and darkest tone.
constexpr Color kCream{1.0f, 0.984f, 0.953f, 1.0f};
constexpr Color kCreamEdge{0.831f, 0.737f, 0.576f, 1.0f};
constexpr Color kInk{0.137f, 0.192f, 0.227f, 1.0f};
constexpr Color kJade{0.129f, 0.478f, 0.420f, 1.0f};
constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kShade{0.055f, 0.11f, 0.133f, 0.94f};

DrawItem rect(CanvasRect r, Color c) {
    DrawItem item;
    item.kind = DrawKind::Rect;
    item.rect = r;
    item.color = c;
    return item;
}

DrawItem text(CanvasRect r, const char* s, float size, Color c) {
    DrawItem item;
    item.kind = DrawKind::Text;
    item.rect = r;
    item.text = s;
    item.fontSize = size;
    item.color = c;
    return item;
}
}  // namespace

// All four edges count as inside.
bool insideRect(const CanvasRect& r, Vec2 p) {
    return p.x >= r.x && p.x <= r.x + r.w && p.y >= r.y && p.y <= r.y + r.h;
}

// appendAdOverlay draws the control from this rect, so a hit test on the same rect matches what is
// seen; a width of 1080 puts it at x 876 to 1056.
CanvasRect interstitialCloseRect(int canvasWidth) {
    // A touch target of at least 88 units, clear of the corner.
    return {static_cast<float>(canvasWidth) - 24.0f - 180.0f, 24.0f, 180.0f, 96.0f};
}

void appendBanner(BannerSize size, AdPosition position, int canvasWidth, int canvasHeight, DrawList& list) {
    // A width of 0 or less spans the canvas.
    float w = static_cast<float>(size.width > 0 ? size.width : canvasWidth);
    float h = static_cast<float>(size.height);
    float x = (static_cast<float>(canvasWidth) - w) / 2.0f;
    float y = position == AdPosition::Bottom ? static_cast<float>(canvasHeight) - h : 0.0f;
    list.items.push_back(rect({x, y, w, h}, kCream));
    // The edge line lies on the side facing the middle of the canvas: the band's top when at the
    // bottom, its last 3 units when at the top.
    list.items.push_back(rect({x, position == AdPosition::Bottom ? y : y + h - 3.0f, w, 3.0f}, kCreamEdge));
    list.items.push_back(text({x, y, w, h}, "示範廣告", h * 0.42f, kInk));
}

void appendAdOverlay(const PlaceholderAds& ads, int canvasWidth, int canvasHeight, DrawList& list) {
    for (const auto& b : ads.bannersOnScreen())
        appendBanner(b.size, b.position, canvasWidth, canvasHeight, list);
    if (!ads.interstitialUp()) return;
    const float cw = static_cast<float>(canvasWidth);
    const float ch = static_cast<float>(canvasHeight);
    list.items.push_back(rect({0, 0, cw, ch}, kShade));
    // On a 1080 by 1920 canvas the card is 960 by 960 at (60, 480).
    CanvasRect card{60.0f, ch * 0.25f, cw - 120.0f, ch * 0.5f};
    list.items.push_back(rect(card, kCream));
    list.items.push_back(text({card.x, card.y + card.h * 0.18f, card.w, 120.0f}, "示範廣告", 88.0f, kInk));
    list.items.push_back(text({card.x + 40, card.y + card.h * 0.45f, card.w - 80, 160.0f},
                              "這是遊戲內建的示範廣告，按「關閉」回到遊戲。", 40.0f, kInk));
    CanvasRect close = interstitialCloseRect(canvasWidth);
    list.items.push_back(rect(close, kJade));
    list.items.push_back(text(close, "關閉", 44.0f, kWhite));
}

}  // namespace zipai::kit
