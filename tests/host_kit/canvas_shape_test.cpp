/*
 * Checks how the canvas takes its shape from the screen and how that shape is then fitted. The
 * width stays that of the reference, and the height follows the screen between the reference
 * height and 21:9.
 */
#include <gtest/gtest.h>

#include "hosts/kit/letterbox.h"

namespace zipai::kit {
namespace {

TEST(CanvasShape, KeepsTheWidthAndTakesTheHeightFromTheScreenUpTo21By9) {
    struct Case {
        int pixelWidth;
        int pixelHeight;
        int height;  // of the canvas, 720 wide
        const char* screen;
    };
    const Case cases[] = {
        {720, 1280, 1280, "16:9, the reference itself"},
        {1080, 1920, 1280, "16:9 at another density"},
        {720, 1560, 1560, "19.5:9"},
        {1080, 2400, 1600, "20:9"},
        {1080, 2520, 1680, "21:9, the tallest"},
        {1000, 3000, 1680, "taller than 21:9: letterboxed above and below"},
        {1536, 2048, 1280, "a tablet upright, 4:3: letterboxed at the sides"},
        {2048, 1536, 1280, "a tablet on its side"},
        {1170, 2532, 1558, "a phone of 2532 x 1170"},
        {0, 0, 1280, "no size yet"},
    };
    // For 1170 x 2532 the height is 720 * 2532 / 1170, about 1558. For 1000 x 3000 it would be
    // 2160, so the cap of 720 * 21 / 9 = 1680 holds. For 1536 x 2048 it would be 960, so the
    // reference's 1280 stays.
    for (const Case& c : cases) {
        CanvasSize shape = canvasShapeFor({720, 1280}, c.pixelWidth, c.pixelHeight);
        EXPECT_EQ(shape.width, 720) << c.screen;
        EXPECT_EQ(shape.height, c.height) << c.screen;
    }
}

TEST(CanvasShape, ATallShapeFillsATallScreenWithoutBands) {
    // 720 x 1560 on a 1080 x 2340 screen: scale 1.5 both ways, nothing left over.
    CanvasSize shape = canvasShapeFor({720, 1280}, 1080, 2340);
    Letterbox box = fitCanvas(shape.width, shape.height, 1080, 2340);
    EXPECT_FLOAT_EQ(box.scale, 1.5f);
    EXPECT_FLOAT_EQ(box.offsetX, 0.0f);
    EXPECT_FLOAT_EQ(box.offsetY, 0.0f);
    // The reference canvas on the same screen would leave bands of 210 pixels above and below.
    EXPECT_FLOAT_EQ(fitCanvas(720, 1280, 1080, 2340).offsetY, 210.0f);
}

// At a width of 600, 21:9 gives 1400, less than the reference's 1500, so the reference height must
// win over the cap.
TEST(CanvasShape, AReferenceTallerThan21By9IsKeptAsItIs) {
    EXPECT_EQ(canvasShapeFor({600, 1500}, 600, 1000).height, 1500) << "never shorter than the reference";
    EXPECT_EQ(canvasShapeFor({600, 1500}, 600, 3000).height, 1500) << "nor taller, past 21:9";
}

}  // namespace
}  // namespace zipai::kit
