// The window a desktop player gets without naming a size: a phone upright, as tall as the display allows.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "hosts/sdl/sdl_host.h"
#include "hosts/sdl/window_shape.h"
#include "platform/prefs_store.h"

namespace zipai::sdl {
namespace {

TEST(WindowShape, ReadsAPhonesShapeLongSideFirst) {
    struct Case {
        const char* text;
        double shape;  // 0: refused
    };
    const Case cases[] = {
        {"19.5:9", 19.5 / 9}, {"16:9", 16.0 / 9}, {"20:9", 20.0 / 9}, {"1:1", 1.0},
        {"9:16", 0},          {"16x9", 0},        {"16:0", 0},        {"", 0},
        {"19.5:9 tall", 0},   {"40:9", 0},        {"nan:9", 0},       {"-16:-9", 0},
    };
    for (const Case& c : cases) {
        const auto shape = parseWindowShape(c.text);
        if (c.shape == 0)
            EXPECT_FALSE(shape) << c.text;
        else
            EXPECT_NEAR(shape.value_or(0), c.shape, 1e-9) << c.text;
    }
}

TEST(WindowShape, FillsMostOfTheDisplaysHeightAndNeverPassesItsWidth) {
    struct Case {
        int usableW, usableH;
        int width, height;
        const char* display;
    };
    const Case cases[] = {
        {1920, 1050, 446, 966, "a laptop's 1080p screen less its panel"},
        {2560, 1400, 594, 1288, "a 1440p monitor"},
        {400, 1000, 400, 867, "narrower than a phone's shape: as wide as it"},
        {800, 200, 148, 320, "a tiny display: never shorter than 320"},
    };
    for (const Case& c : cases) {
        const WindowSize size = windowFor(kPhoneShape, c.usableW, c.usableH);
        EXPECT_EQ(size.width, c.width) << c.display;
        EXPECT_EQ(size.height, c.height) << c.display;
    }
}

// Opened with no size, on SDL's dummy display: a phone's window, whose canvas is that phone's. The setting
// names another shape; one that is not a shape leaves the phone's.
TEST(WindowShape, AWindowOpenedWithNoSizeIsAPhoneAndItsCanvasIsAPhones) {
    struct Case {
        const char* setting;
        float canvasHeight;
    };
    const Case cases[] = {{"", 1560}, {"16:9", 1280}, {"20:9", 1600}, {"tall", 1560}};
    for (const Case& c : cases) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ComponentRegistry registry;
        registerPlatformComponents(registry);
        MemoryPrefsStore prefs;
        SdlHost host(registry, prefs, 1);
        if (*c.setting) host.engine().setSetting("window.shape", c.setting);
        const std::string why = host.open(WindowOptions{});
        unsetenv("SDL_VIDEODRIVER");
        unsetenv("SDL_AUDIODRIVER");
        ASSERT_EQ(why, "") << c.setting;
        const Vec2 canvas = host.engine().anchors().canvas();
        EXPECT_FLOAT_EQ(canvas.x, 720) << c.setting;
        EXPECT_NEAR(canvas.y, c.canvasHeight, 4) << c.setting << ": a 720-wide canvas of the window's shape";
    }
}

}  // namespace
}  // namespace zipai::sdl
