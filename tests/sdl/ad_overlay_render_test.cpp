/*
 * Loads a placeholder banner at the bottom, draws the ad overlay onto a 720 by 1280 surface and
 * compares one pixel inside the band with one above it.
 */
#include <gtest/gtest.h>

#include <array>

#include "hosts/kit/ad_overlay.h"
#include "hosts/kit/placeholder_ads.h"
#include "hosts/sdl/screenshot.h"

namespace zipai::sdl {
namespace {

using kit::PlaceholderAds;

TEST(AdOverlayRender, BannerIsDrawnOverTheBottomBandOnly) {
    PlaceholderAds ads{[] { return 0.0; }};
    ads.setSettings({0.0, false, false});
    BannerHandle b = ads.createBanner("unit", ads.adaptiveBannerSize(720), AdPosition::Bottom);
    ads.loadBanner(b, ads.buildRequest({}));
    ads.update();
    kit::DrawList list;
    appendAdOverlay(ads, 720, 1280, list);
    MemoryLog log;
    SDL_Surface* s = renderCanvas(list, 720, 1280, 720, 1280, log);
    ASSERT_TRUE(s);
    auto at = [&](int x, int y) {
        // The pitch is in bytes, so a quarter of it is the row length in four-byte pixels.
        Uint32 v = static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
        Uint8 r, g, bl, a;
        SDL_GetRGBA(v, s->format, &r, &g, &bl, &a);
        return std::array<int, 3>{r, g, bl};
    };
    // Rows 1235 and 1185 lie on either side of the band's upper edge.
    EXPECT_EQ(at(10, 1280 - 45), (std::array<int, 3>{255, 251, 243})) << "cream band";
    EXPECT_EQ(at(10, 1280 - 95), (std::array<int, 3>{23, 62, 76})) << "the screen above the band";
    SDL_FreeSurface(s);
}

}  // namespace
}  // namespace zipai::sdl
