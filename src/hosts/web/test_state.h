#pragma once

#include <string>

#include "hosts/kit/letterbox.h"
#include "hosts/kit/placeholder_ads.h"
#include "platform/engine.h"

namespace zipai::web {

// Where the canvas sits in the page.
struct TestGeometry {
    kit::Letterbox box;         // the portrait canvas in backing-store pixels
    float pixelsPerCss = 1.0f;  // backing-store pixels per CSS pixel
    int pixelWidth = 0;
    int pixelHeight = 0;
    int canvasWidth = 720;
};

// What the browser test needs to play as a finger would, as one JSON object: the screen, the frame
// count, the canvas' backing store, the game controller's fields, every shown button with its rect in
// CSS pixels from the canvas' top-left corner and the texts and sprite of its "Text", "Text2" and
// "Image" children, every shown label, and the ads (an interstitial takes every tap until closed).
std::string describeForTest(Engine& engine, const kit::PlaceholderAds& ads, const TestGeometry& geometry);

}  // namespace zipai::web
