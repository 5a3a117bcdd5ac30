#pragma once

#include "hosts/kit/draw_list.h"
#include "hosts/kit/placeholder_ads.h"

namespace zipai::kit {

// How the placeholder network's ads look on the canvas: banners in their band, the interstitial over
// everything with its close control at the top right.
void appendAdOverlay(const PlaceholderAds& ads, int canvasWidth, int canvasHeight, DrawList& list);
// A banner band drawn like a loaded placeholder banner (also for screenshots of headless runs).
void appendBanner(BannerSize size, AdPosition position, int canvasWidth, int canvasHeight, DrawList& list);
CanvasRect interstitialCloseRect(int canvasWidth);
bool insideRect(const CanvasRect& r, Vec2 p);

}  // namespace zipai::kit
