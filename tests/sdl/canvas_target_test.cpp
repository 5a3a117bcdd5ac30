#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>

#include "hosts/headless/headless_host.h"
#include "hosts/kit/draw_list.h"
#include "hosts/sdl/canvas_target.h"
#include "hosts/sdl/screenshot.h"
#include "platform/image_view.h"
#include "platform/text_label.h"

namespace zipai::sdl {
namespace {

// The number of pixels in which two surfaces of one size differ.
long differingPixels(SDL_Surface* a, SDL_Surface* b) {
    long n = 0;
    for (int y = 0; y < a->h; ++y) {
        const auto* ra = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(a->pixels) + y * a->pitch);
        const auto* rb = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(b->pixels) + y * b->pitch);
        for (int x = 0; x < a->w; ++x)
            n += (ra[x] & 0xFFFFFF) != (rb[x] & 0xFFFFFF);
    }
    return n;
}

// A window-sized picture kept frame after frame, as the desktop host keeps it, next to a picture drawn
// afresh from the same list: after every change they must be the same, pixel for pixel. Kept in the
// software renderer's own surface, or (as on a GPU) in a render-target texture copied to it.
class CanvasTargetTest : public ::testing::TestWithParam<bool> {
  protected:
    static constexpr int kWidth = 720, kHeight = 1280;  // a pixel a canvas unit

    void SetUp() override {
        registerPlatformComponents(registry);
        host = std::make_unique<headless::HeadlessHost>(registry);
        window = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(window, nullptr);
        renderer = SDL_CreateSoftwareRenderer(window);
        ASSERT_NE(renderer, nullptr);
        const FontChoice& font = traditionalChineseFont();
        canvas = std::make_unique<CanvasRenderer>(renderer, log, font.face, font.why);
        target = std::make_unique<CanvasTarget>(renderer, *canvas, outputKeepsPixels());
        root = host->engine().tree().createNode("Canvas");
        root.setPosition({360, 640, 0});
        root.setSize({720, 1280});
    }
    void TearDown() override {
        target.reset();
        canvas.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_FreeSurface(window);
    }

    static bool outputKeepsPixels() { return GetParam(); }

    SceneNode node(const char* name, Vec2 centre, Vec2 size) {
        SceneNode n = host->engine().tree().createNode(name, root);
        n.setPosition({centre.x, centre.y, 0});
        n.setSize(size);
        return n;
    }

    // One frame: the kept picture redraws what changed; returns the pixels it drew.
    long frame(bool full = false) {
        host->step();
        kit::buildDrawList(host->engine(), {}, list);
        target->draw(list, box, full);
        SDL_RenderPresent(renderer);
        return target->drawnPixels();
    }

    long differencesFromAFreshDrawing() {
        SDL_Surface* fresh = renderCanvas(list, 720, 1280, kWidth, kHeight, log);
        EXPECT_NE(fresh, nullptr);
        if (!fresh) return -1;
        long n = differingPixels(window, fresh);
        SDL_FreeSurface(fresh);
        return n;
    }

    ComponentRegistry registry;
    std::unique_ptr<headless::HeadlessHost> host;
    MemoryLog log;
    SDL_Surface* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<CanvasRenderer> canvas;
    std::unique_ptr<CanvasTarget> target;
    kit::Letterbox box = kit::fitCanvas(720, 1280, kWidth, kHeight);
    kit::DrawList list;
    SceneNode root;
};

TEST_P(CanvasTargetTest, EveryFrameDrawnOnlyWhereItChangedLooksAsIfDrawnWhole) {
    SceneNode panel = node("Panel", {360, 300}, {600, 400});
    panel.add<ImageView>().color = {0.9f, 0.85f, 0.7f, 1.0f};
    // At the picture's own size (480 x 28 pixels), so that a shrinking fill is drawn as a strip.
    SceneNode bar = node("Bar", {360, 200}, {480, 28});
    auto& fill = bar.add<ImageView>();
    fill.sprite = makeSprite("timer_bar_fill", ZIPAI_CONTENT_DIR "/sprites/timer_bar_fill.png");
    fill.filled = true;
    SceneNode plain = node("Plain", {360, 260}, {480, 20});
    auto& plainFill = plain.add<ImageView>();
    plainFill.color = {0.2f, 0.6f, 0.3f, 1.0f};
    plainFill.filled = true;
    // A see-through band over both bars: what lies under a change is drawn again beneath it.
    SceneNode shade = node("Shade", {360, 230}, {200, 120});
    shade.add<ImageView>().color = {0.0f, 0.0f, 0.0f, 0.4f};
    SceneNode count = node("Count", {600, 200}, {100, 80});
    auto& label = count.add<TextLabel>();
    label.setText("60");
    label.fontSize = 44;
    SceneNode tile = node("Tile", {200, 700}, {128, 128});
    tile.add<ImageView>().color = {0.95f, 0.9f, 0.8f, 1.0f};
    SceneNode banner = node("Banner", {360, 1200}, {720, 100});
    banner.add<ImageView>().color = {0.1f, 0.1f, 0.1f, 1.0f};
    banner.setActive(false);

    const long first = frame();
    EXPECT_EQ(first, target->windowPixels()) << "the first frame is drawn whole, straight to the window";
    ASSERT_EQ(differencesFromAFreshDrawing(), 0);
    if (!outputKeepsPixels()) {
        EXPECT_EQ(frame(), target->windowPixels()) << "the next one whole into the kept texture";
        ASSERT_EQ(differencesFromAFreshDrawing(), 0);
    }

    struct Step {
        const char* what;
        std::function<void()> change;
        double mostOfTheWindow;  // the share of the window it may draw
    };
    const Step steps[] = {
        {"a picture bar shrinks by a few pixels", [&] { fill.setFillAmount(0.97f); }, 0.02},
        {"it shrinks again, twice as far", [&] { fill.setFillAmount(0.91f); }, 0.02},
        {"a plain bar shrinks under the band", [&] { plainFill.setFillAmount(0.6f); }, 0.02},
        {"the countdown's text changes", [&] { label.setText("59"); }, 0.05},
        {"a tile moves away",
         [&] {
             tile.setPosition({520, 900, 0});
         },
         0.15},
        {"the band goes", [&] { shade.setActive(false); }, 0.15},
        {"a banner comes at the end of the list", [&] { banner.setActive(true); }, 0.1},
        {"the panel fades", [&] { panel.get<ImageView>()->color.a = 0.5f; }, 0.5},
        {"the panel goes, and the items after it move up in the list", [&] { panel.setActive(false); }, 0.5},
    };
    for (const Step& s : steps) {
        s.change();
        const long drawn = frame();
        EXPECT_EQ(differencesFromAFreshDrawing(), 0) << s.what;
        EXPECT_GT(drawn, 0) << s.what;
        EXPECT_LE(static_cast<double>(drawn), s.mostOfTheWindow * static_cast<double>(target->windowPixels()))
            << s.what;
    }
    EXPECT_EQ(frame(), 0) << "a frame with nothing changed draws nothing";
    const long uncovered = frame(/*full=*/true);
    EXPECT_EQ(uncovered, target->windowPixels()) << "an uncovered window is drawn whole";
    EXPECT_EQ(differencesFromAFreshDrawing(), 0);
}

INSTANTIATE_TEST_SUITE_P(KeptIn, CanvasTargetTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "TheOutputItself" : "ATextureOfItsOwn";
                         });

}  // namespace
}  // namespace zipai::sdl
