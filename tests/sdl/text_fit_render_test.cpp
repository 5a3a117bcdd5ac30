#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <vector>

#include "hosts/headless/headless_host.h"
#include "hosts/kit/draw_list.h"
#include "hosts/sdl/font_finder.h"
#include "hosts/sdl/screenshot.h"
#include "hosts/sdl/text_cache.h"
#include "platform/text_label.h"
#include "platform/text_layout.h"

namespace zipai::sdl {
namespace {

// `zipai check` measures bank texts without the font: its estimate must agree with the face the game
// draws with, or it would warn of texts that fit and miss those that do not.
TEST(EstimatedMeasure, AgreesWithTheGamesFaceWithinTwoPerCent) {
    const FontChoice& choice = traditionalChineseFont();
    if (!choice.face) GTEST_SKIP() << "no Traditional Chinese font: " << choice.why;
    if (!TTF_WasInit()) TTF_Init();
    TTF_Font* font = TTF_OpenFontIndex(choice.face->file.c_str(), 100, choice.face->index);
    ASSERT_NE(font, nullptr) << TTF_GetError();
    EstimatedMeasure estimate;
    const char* texts[] = {"一寸光陰一寸金", "點兩個字牌交換位置，排出正確的詞句。",
                           "1000分解鎖",     "最佳 2860",
                           "第2關　+5秒",    "Hint (-15s)",
                           "回合 10",        "分享"};
    for (const char* text : texts) {
        int w = 0, h = 0;
        TTF_SizeUTF8(font, text, &w, &h);
        const int guess = estimate.width(text, 100);
        EXPECT_GE(guess, w * 0.98) << text;
        EXPECT_LE(guess, w * 1.02) << text;
    }
    EXPECT_NEAR(estimate.lineSkip(100), TTF_FontLineSkip(font), 2);
    TTF_CloseFont(font);
}

// The pixels of a rendered text, drawn alone onto a blank surface.
std::vector<Uint32> pixelsOf(const TextCache::Rendered& r) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, r.width, r.height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    SDL_RenderCopy(renderer, r.texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
    const auto* first = static_cast<const Uint32*>(surface->pixels);
    std::vector<Uint32> out(first, first + surface->pitch / 4 * surface->h);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    return out;
}

// The window's face is found and opened on another thread while the window opens, at a size of its own:
// its texts are the same, pixel for pixel, as those of a face opened at their size.
TEST(TextCacheFace, AFaceOpenedAheadDrawsTheSameTexts) {
    const FontChoice& choice = traditionalChineseFont();
    if (!choice.face) GTEST_SKIP() << "no Traditional Chinese font: " << choice.why;
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    MemoryLog log;
    TextCache here(renderer, log, choice.face);
    TextCache ahead(renderer, log, [&] { return TextCache::open(choice); });
    for (const int size : {40, 26, 60}) {
        const TextCache::Rendered* a = here.get("點兩個字牌交換位置", size, 300, TextAlign::Center, 200, 20);
        const TextCache::Rendered* b = ahead.get("點兩個字牌交換位置", size, 300, TextAlign::Center, 200, 20);
        ASSERT_TRUE(a && b) << size;
        EXPECT_EQ(a->width, b->width) << size;
        EXPECT_EQ(a->height, b->height) << size;
        EXPECT_TRUE(pixelsOf(*a) == pixelsOf(*b)) << size;
    }
    EXPECT_TRUE(log.messages().empty());
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}

// A level button's status line, 112 x 28 at 26 units: too wide as it is, so drawn smaller inside its box.
TEST(TextFitDrawing, ALabelTooWideForItsBoxIsDrawnSmallerInsideIt) {
    if (!traditionalChineseFont().face) GTEST_SKIP() << "no Traditional Chinese font";
    ComponentRegistry registry;
    registerPlatformComponents(registry);
    headless::HeadlessHost host(registry);
    SceneNode n = host.engine().tree().createNode("Status");
    n.setPosition({360, 640, 0});
    n.setSize({112, 28});
    auto& label = n.add<TextLabel>();
    label.setText("1000分解鎖");
    label.fontSize = 26;
    label.minFontSize = 16;
    label.color = {1, 1, 1, 1};
    host.step();
    MemoryLog log;
    SDL_Surface* s = renderCanvas(kit::buildDrawList(host.engine(), {}), 720, 1280, 720, 1280, log);
    ASSERT_NE(s, nullptr);
    int left = 720, right = 0;
    for (int y = 600; y < 680; ++y)
        for (int x = 200; x < 520; ++x) {
            Uint32 v = static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
            Uint8 r, g, b, a;
            SDL_GetRGBA(v, s->format, &r, &g, &b, &a);
            if (r > 160 && g > 160 && b > 160) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    SDL_FreeSurface(s);
    EXPECT_GE(left, 360 - 56) << "nothing left of the box";
    EXPECT_LE(right, 360 + 56) << "nothing right of it";
    EXPECT_GT(right - left, 90) << "and still most of its width: shrunk, not cut";
}

}  // namespace
}  // namespace zipai::sdl
