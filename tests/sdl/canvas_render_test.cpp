/*
 * Builds small scenes, renders them to an SDL surface and compares single pixels with the colours
 * worked out for them. The fixture supplies a headless host and a root node covering the 720 by
 * 1280 canvas; a test hangs nodes below it, and draw() steps one frame, builds the draw list and
 * renders it. Tests that need another window shape or a chosen font call renderCanvas themselves,
 * after stepping the host. Two tests without the fixture cover the search for a Traditional
 * Chinese font.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <filesystem>

#include "hosts/headless/headless_host.h"
#include "hosts/kit/draw_list.h"
#include "hosts/sdl/font_finder.h"
#include "hosts/sdl/png_file.h"
#include "hosts/sdl/screenshot.h"
#include "platform/animation.h"
#include "platform/image_view.h"
#include "platform/text_label.h"
#include "platform/ui_button.h"
#include "support/temp_dir.h"

namespace zipai::sdl {

using kit::buildDrawList;
using kit::DrawInputs;
namespace {

struct Rgb {
    int r, g, b;
};

// Reads the pixel as one 32-bit value, so the surface must have four bytes per pixel; the pitch is
// in bytes, hence the division. There is no bounds check: x and y must lie inside the surface.
Rgb pixel(SDL_Surface* s, int x, int y) {
    Uint32 v = static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
    Uint8 r, g, b, a;
    SDL_GetRGBA(v, s->format, &r, &g, &b, &a);
    return {r, g, b};
}

// Two steps of tolerance per channel absorb rounding in tinting and blending: half of 255 is
// 127.5, which may come out as 127 or 128.
void expectNear(Rgb got, Rgb want, const char* what) {
    EXPECT_NEAR(got.r, want.r, 2) << what;
    EXPECT_NEAR(got.g, want.g, 2) << what;
    EXPECT_NEAR(got.b, want.b, 2) << what;
}

// The colour the renderer puts behind every screen.
constexpr Rgb kCanvas{23, 62, 76};

// A fixture screen on a 720 x 1280 canvas, drawn 1:1 by the software renderer.
class CanvasRenderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        registerPlatformComponents(registry);
        host = std::make_unique<headless::HeadlessHost>(registry);
        root = tree().createNode("Canvas");
        // Positions are centres, so this and the size below make the root span 0 to 720 and 0 to
        // 1280.
        root.setPosition({360, 640, 0});
        root.setSize({720, 1280});
    }
    void TearDown() override {
        if (surface) SDL_FreeSurface(surface);
    }
    SceneTree& tree() { return host->engine().tree(); }

    // Without a parent the node hangs below the root. The centre is in canvas coordinates even for
    // a nested node, not an offset from its parent.
    SceneNode node(const char* name, Vec2 centre, Vec2 size, SceneNode parent = {}) {
        SceneNode n = tree().createNode(name, parent ? parent : root);
        n.setPosition({centre.x, centre.y, 0});
        n.setSize(size);
        return n;
    }

    // The fixture owns the surface returned: the next draw() frees it, so a test must not keep an
    // older pointer. A failed render is recorded with EXPECT, since ASSERT cannot be used in a
    // function that returns a value; callers assert on the pointer before they read pixels.
    SDL_Surface* draw(DrawInputs inputs = {}) {
        host->step();
        if (surface) SDL_FreeSurface(surface);
        surface = renderCanvas(buildDrawList(host->engine(), inputs), 720, 1280, 720, 1280, log);
        EXPECT_NE(surface, nullptr) << SDL_GetError();
        return surface;
    }

    // Declared before the host, so it is destroyed after it.
    ComponentRegistry registry;
    std::unique_ptr<headless::HeadlessHost> host;
    SceneNode root;
    MemoryLog log;
    SDL_Surface* surface = nullptr;
};

TEST_F(CanvasRenderTest, LabelTextIsDrawnInsideItsRectOnly) {
    if (!traditionalChineseFont().face)
        GTEST_SKIP() << "no Traditional Chinese font: " << traditionalChineseFont().why;
    SceneNode n = node("Title", {360, 200}, {400, 120});
    auto& label = n.add<TextLabel>();
    label.setText("字牌");
    label.fontSize = 80;
    label.color = {1, 1, 1, 1};
    SDL_Surface* s = draw();
    ASSERT_TRUE(s);
    // The label's rect spans x 160 to 560 and y 140 to 260. The scan goes 60 pixels beyond it on
    // the left and right and 40 above and below, so text that spills over is counted as outside.
    int inside = 0, outside = 0;
    for (int y = 100; y < 300; ++y)
        for (int x = 100; x < 620; ++x) {
            // The canvas has red 23 and the text is white, so only pixels mostly covered by a
            // glyph pass 200; faint antialiased edges do not count.
            bool lit = pixel(s, x, y).r > 200;
            bool within = x >= 160 && x < 560 && y >= 140 && y < 260;
            (within ? inside : outside) += lit ? 1 : 0;
        }
    EXPECT_GT(inside, 400) << "the two characters cover a good part of 80 x 160 pixels";
    EXPECT_EQ(outside, 0);
}

TEST_F(CanvasRenderTest, FilledBarDrawsOnlyItsShareFromTheLeft) {
    SceneNode bar = node("Bar", {360, 600}, {400, 40});
    auto& image = bar.add<ImageView>();
    image.color = {1, 0, 0, 1};
    image.filled = true;
    // The fill therefore ends at x = 260, and the checks at 255 and 265 sit five pixels to either
    // side of that edge.
    image.setFillAmount(0.25f);  // 100 of 400 pixels, from x = 160
    SDL_Surface* s = draw();
    ASSERT_TRUE(s);
    expectNear(pixel(s, 165, 600), {255, 0, 0}, "just inside the fill");
    expectNear(pixel(s, 255, 600), {255, 0, 0}, "just left of the fill edge");
    expectNear(pixel(s, 265, 600), kCanvas, "just right of the fill edge");
    expectNear(pixel(s, 550, 600), kCanvas, "the empty end of the bar");
}

TEST_F(CanvasRenderTest, ButtonColourFollowsItsState) {
    // Returns the node and a pointer to its button. At 160 wide and 200 apart the three buttons do
    // not overlap, so each sampled centre belongs to one of them.
    auto button = [&](const char* name, float x) {
        SceneNode n = node(name, {x, 900}, {160, 100});
        n.add<ImageView>().color = {1, 1, 1, 1};
        return std::pair{n, &n.add<UiButton>()};
    };
    auto [normal, normalButton] = button("Normal", 100);
    auto [disabled, disabledButton] = button("Disabled", 300);
    auto [focused, focusedButton] = button("Focused", 500);
    disabledButton->interactable = false;
    // The focus stays here for both draws; only showFocus differs, so a change of colour comes
    // from that input and not from the focus itself.
    host->engine().focus().setFocus(focused);
    SDL_Surface* s = draw();
    ASSERT_TRUE(s);
    expectNear(pixel(s, 500, 900), {255, 255, 255}, "focused, after a touch: as normal as the others");
    DrawInputs keys;
    keys.showFocus = true;
    s = draw(keys);
    ASSERT_TRUE(s);
    expectNear(pixel(s, 100, 900), {255, 255, 255}, "normal: the image as it is");
    // Disabled: white times (0.78, 0.78, 0.78) at half opacity over the canvas.
    const Color d = disabledButton->disabledColor;
    // Ordinary alpha blending of a white image tinted by c over the background. For red with a
    // tint of 0.78 and half opacity: 255 * 0.78 * 0.5 + 23 * 0.5 = 110.95, so 111.
    auto over = [&](float c, int bg) {
        return static_cast<int>(std::lround(255 * c * d.a + bg * (1 - d.a)));
    };
    expectNear(pixel(s, 300, 900), {over(d.r, kCanvas.r), over(d.g, kCanvas.g), over(d.b, kCanvas.b)},
               "disabled");
    // Compared without blending, so this expects the focused colour to be opaque.
    const Color f = focusedButton->focusedColor;
    expectNear(pixel(s, 500, 900),
               {static_cast<int>(std::lround(255 * f.r)), static_cast<int>(std::lround(255 * f.g)),
                static_cast<int>(std::lround(255 * f.b))},
               "focused");
    (void)normalButton;
}

TEST_F(CanvasRenderTest, FocusRingOnlyWhenThePlayerUsesKeys) {
    SceneNode n = node("Play", {360, 640}, {200, 100});
    n.add<ImageView>().color = {1, 1, 1, 1};
    n.add<UiButton>();
    // Focus is held through both draws, so the ring's absence in the second depends on showFocus
    // alone. The sampled row, 588, is two pixels above the control's top edge at 590.
    host->engine().focus().setFocus(n);
    DrawInputs keys;
    keys.showFocus = true;
    SDL_Surface* s = draw(keys);
    ASSERT_TRUE(s);
    // The ring sits just outside the control: amber between dark lines.
    expectNear(pixel(s, 360, 640 - 50 - 2), {255, 201, 60}, "amber ring above the control");
    s = draw();
    expectNear(pixel(s, 360, 640 - 50 - 2), kCanvas, "no ring after pointer input");
}

TEST_F(CanvasRenderTest, TheFocusRingOfAControlAtTheScreensEdgeIsDrawnWhole) {
    SceneNode corner = node("Pause", {672, 50}, {96, 96});  // 2 units from the top, 0 from the right
    corner.add<ImageView>().color = {1, 1, 1, 1};
    corner.add<UiButton>();
    host->engine().focus().setFocus(corner);
    DrawInputs keys;
    keys.showFocus = true;
    SDL_Surface* s = draw(keys);
    ASSERT_TRUE(s);
    // The amber line runs 2 to 8 units inside the ring's outer edge, which stops at the canvas' edge.
    expectNear(pixel(s, 672, 4), {255, 201, 60}, "amber along the top, inside the screen");
    // Both sampled points lie on the control's own face, which spans x 624 to 720 and y 2 to 98.
    // White there would mean the ring had not been moved inwards.
    expectNear(pixel(s, 715, 50), {255, 201, 60}, "amber along the right side");
}

TEST_F(CanvasRenderTest, SpriteIsTintedByColourAndMaterial) {
    const zipai::testing::TempDir folder;  // of this run alone: two build folders may test at once
    const std::filesystem::path& dir = folder.path();
    std::string path = (dir / "white.png").string();
    SDL_Surface* white = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(white, nullptr, SDL_MapRGBA(white->format, 255, 255, 255, 255));
    // writePng returns an empty string on success and otherwise a message, which the assertion
    // then shows.
    ASSERT_EQ(writePng(white, path), "");
    SDL_FreeSurface(white);

    SceneNode n = node("Picture", {360, 400}, {200, 200});
    auto& image = n.add<ImageView>();
    image.sprite = makeSprite("white", path);
    // The two tints dim different channels, so leaving either out shows up: red is halved only by
    // the material colour, green only by the image's colour.
    image.color = {1, 0.5f, 1, 1};
    image.materialColor = {0.5f, 1, 1, 1};
    SDL_Surface* s = draw();
    ASSERT_TRUE(s);
    expectNear(pixel(s, 360, 400), {128, 128, 255}, "colour times material colour");
}

TEST_F(CanvasRenderTest, AnimationOverlayScalesTheSubtreeAboutItsNode) {
    auto clips = std::make_shared<AnimationClipSet>();
    AnimationClip grow;
    grow.name = "Grow";
    grow.length = 1.0f;
    // The only key is at time 0, so the tile is already scaled on the first frame drawn.
    grow.scale = {{0.0f, {2.0f, 0.0f}}};
    clips->clips["Grow"] = grow;
    SceneNode tile = node("Tile", {360, 640}, {100, 100});
    tile.add<ImageView>().color = {0, 0, 1, 1};
    SceneNode mark = node("Mark", {360, 640}, {20, 20}, tile);
    mark.add<ImageView>().color = {1, 1, 0, 1};
    auto& player = tile.add<AnimationPlayer>();
    player.clips = clips;
    player.play("Grow");
    SDL_Surface* s = draw();
    ASSERT_TRUE(s);
    // Unscaled, the tile would end at x = 410 and the mark at 370. Doubled about the centre they
    // end at 460 and 380, so 450 and 375 are covered only when scaling reaches both, while 470
    // stays clear.
    expectNear(pixel(s, 360 + 90, 640), {0, 0, 255}, "the tile drawn twice as wide");
    expectNear(pixel(s, 360 + 15, 640), {255, 255, 0}, "its child grows with it");
    expectNear(pixel(s, 360 + 110, 640), kCanvas, "nothing beyond the scaled tile");
}

TEST_F(CanvasRenderTest, MissingFontSaysSoOnceAndDrawsTheRest) {
    SceneNode n = node("Label", {360, 200}, {400, 120});
    n.add<TextLabel>().setText("字牌");
    SceneNode box = node("Box", {360, 600}, {100, 100});
    box.add<ImageView>().color = {0, 1, 0, 1};
    host->step();
    DrawList list = buildDrawList(host->engine(), {});
    // An empty face with a reason stands for a machine without the font, so the test runs the same
    // whatever fonts are installed.
    FontChoice none{std::nullopt, "no font with Traditional Chinese characters"};
    // Rendered twice into the same log, because a message repeated on every frame would show only
    // from the second pass on. These surfaces do not belong to the fixture, so the loop frees
    // them.
    for (int i = 0; i < 2; ++i) {
        SDL_Surface* s = renderCanvas(list, 720, 1280, 720, 1280, log, none);
        ASSERT_TRUE(s);
        expectNear(pixel(s, 360, 600), {0, 255, 0}, "images are still drawn");
        expectNear(pixel(s, 360, 200), kCanvas, "text is skipped");
        SDL_FreeSurface(s);
    }
    int fontMessages = 0;
    for (const auto& m : log.messages())
        fontMessages += m.find("no font") != std::string::npos ? 1 : 0;
    EXPECT_EQ(fontMessages, 1);
}

TEST_F(CanvasRenderTest, LetterboxCentresTheCanvasInAWideWindow) {
    SceneNode n = node("Corner", {10, 10}, {20, 20});
    n.add<ImageView>().color = {1, 0, 0, 1};
    host->step();
    // The 20-unit node in the corner covers only window pixels 320 to 330 by 0 to 10, so the point
    // (325, 5) checks both scale and centring.
    SDL_Surface* s = renderCanvas(buildDrawList(host->engine(), {}), 720, 1280, 1000, 640, log);
    ASSERT_TRUE(s);
    // 1280 canvas rows into 640 pixels: scale 0.5, the 360-pixel-wide canvas centred at x 320..680.
    expectNear(pixel(s, 325, 5), {255, 0, 0}, "the canvas's top-left corner");
    expectNear(pixel(s, 100, 300), {14, 28, 34}, "a side bar");
    SDL_FreeSurface(s);
}

// A collection file holds several faces, so the index matters as much as the path: the face is
// opened at that index and its family name must contain TC. A font that is not a .ttc only has to
// open.
TEST(FontFinder, FindsTheTraditionalChineseFaceOfTheCollection) {
    std::string why;
    auto face = findTraditionalChineseFont(why);
    if (!face) GTEST_SKIP() << why;
    ASSERT_TRUE(TTF_WasInit() || TTF_Init() == 0);
    TTF_Font* font = TTF_OpenFontIndex(face->file.c_str(), 32, face->index);
    ASSERT_NE(font, nullptr) << TTF_GetError();
    // Copied into a string before the font is closed, since the name returned belongs to the font.
    std::string family = TTF_FontFaceFamilyName(font);
    TTF_CloseFont(font);
    if (face->file.find(".ttc") != std::string::npos) {
        EXPECT_NE(family.find("TC"), std::string::npos) << family;
    }
}

TEST(FontFinder, AFontOptionNamingNoFileIsRefusedWithAReason) {
    setenv("ZIPAI_FONT", "/nonexistent/font.ttc#3", 1);
    std::string why;
    auto face = findTraditionalChineseFont(why);
    // Cleared at once, so the path does not reach later tests in the same process.
    unsetenv("ZIPAI_FONT");
    EXPECT_FALSE(face.has_value());
    EXPECT_NE(why.find("/nonexistent/font.ttc"), std::string::npos) << why;
}

}  // namespace
}  // namespace zipai::sdl

namespace zipai::sdl {
namespace {

// A tall phone (720 x 1560 pixels) against the 16:9 layout: the canvas takes the phone's shape, the
// background that fills it reaches both edges, a header anchored to the top stays there, and nothing of
// the letterbox's bars is left.
TEST_F(CanvasRenderTest, ATallScreenIsFilledByTheBackgroundWithTheHeaderAtTheTop) {
    SceneNode background = node("Background", {360, 640}, {720, 1280}, root);
    background.add<ImageView>().color = {0, 0.5f, 0, 1};
    SceneNode header = node("Header", {360, 40}, {720, 80}, root);
    header.add<ImageView>().color = {1, 0, 0, 1};
    // The anchors are set before the canvas is shaped, and a frame is stepped after that, before
    // the draw list is built.
    host->engine().anchors().anchor(root, Anchor::Fill);
    host->engine().anchors().anchor(background, Anchor::Fill);
    host->engine().anchors().anchor(header, Anchor::Top);
    const kit::CanvasSize shape = kit::shapeCanvas(host->engine(), {720, 1280}, 720, 1560);
    // At 720 by 1560 one canvas unit is one window pixel, so the points below read the same in
    // both.
    ASSERT_EQ(shape.height, 1560);
    host->step();
    if (surface) SDL_FreeSurface(surface);
    surface = renderCanvas(buildDrawList(host->engine(), {}), shape.width, shape.height, 720, 1560, log);
    ASSERT_TRUE(surface);
    expectNear(pixel(surface, 360, 20), {255, 0, 0}, "the header at the very top");
    expectNear(pixel(surface, 360, 120), {0, 128, 0}, "background under it");
    // Row 1555 lies below the layout's original 1280 rows, so it is green only if the background
    // has grown with the canvas.
    expectNear(pixel(surface, 10, 1555), {0, 128, 0}, "background down to the bottom edge");
    expectNear(pixel(surface, 710, 2), {255, 0, 0}, "no band above");
}

}  // namespace
}  // namespace zipai::sdl

namespace zipai::sdl {
namespace {

// Keys on the board: the focused tile is framed by the tile cursor alone, and a button the cursor cannot
// frame gets the ring; never both around one control.
TEST_F(CanvasRenderTest, TheFocusedTileShowsTheCursorAndNoRingAndAWideButtonTheRing) {
    SceneNode tile = node("Tile", {200, 400}, {140, 140});
    tile.add<ImageView>().color = {1, 1, 1, 1};
    tile.add<UiButton>();
    SceneNode hint = node("Hint", {360, 900}, {400, 110});
    hint.add<ImageView>().color = {1, 1, 1, 1};
    hint.add<UiButton>();
    // Five units larger than the tile on every side and created last; the checks expect it to be
    // drawn over the tile.
    SceneNode cursor = node("Cursor", {200, 400}, {150, 150});
    auto& marker = cursor.add<ImageView>();
    marker.color = {1, 0, 0, 1};
    // Marks this image as the focus cursor. The renderer must then choose between it and the ring,
    // according to whether it can frame the focused control.
    marker.marksFocus = true;
    DrawInputs keys;
    keys.showFocus = true;
    constexpr Rgb kAmber{255, 201, 60};

    host->engine().focus().setFocus(tile);
    SDL_Surface* s = draw(keys);
    ASSERT_TRUE(s);
    expectNear(pixel(s, 200, 400), {255, 0, 0}, "the cursor over the tile");
    // The ring's amber line would run 4 to 0 units outside the tile's edge (y 330, x 130), over the
    // cursor's frame.
    expectNear(pixel(s, 200, 328), {255, 0, 0}, "no ring above the tile");
    expectNear(pixel(s, 128, 400), {255, 0, 0}, "no ring beside it");

    host->engine().focus().setFocus(hint);
    cursor.setPosition(hint.position());  // the cursor follows the focus, and cannot frame the button
    s = draw(keys);
    // The button's top edge is at 845. The cursor would cover y 825 to 975 here, so amber at 843
    // also shows that the cursor was left out.
    expectNear(pixel(s, 360, 900 - 55 - 2), kAmber, "the ring above the wide button");
    // Only green is checked, with a loose bound: the focused tint may alter the white face a
    // little, while a red cursor would give 0.
    EXPECT_GT(pixel(s, 360, 900).g, 200) << "the button's face, no red cursor over it";
}

}  // namespace
}  // namespace zipai::sdl

namespace zipai::sdl {
namespace {

// The background of a 16:9 layout on a 19.5:9 phone: it covers the whole canvas at its own proportions,
// its sides cut, where stretching would widen everything in it by a fifth.
TEST_F(CanvasRenderTest, ABackgroundThatCoversATallScreenKeepsItsProportions) {
    // 360 x 640 pixels, red but for a green stripe 40 pixels wide down its left side.
    const zipai::testing::TempDir folder;  // of this run alone: two build folders may test at once
    const std::filesystem::path& dir = folder.path();
    const std::string path = (dir / "striped.png").string();
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 360, 640, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(picture, nullptr, SDL_MapRGBA(picture->format, 255, 0, 0, 255));
    SDL_Rect stripe{0, 0, 40, 640};
    SDL_FillRect(picture, &stripe, SDL_MapRGBA(picture->format, 0, 255, 0, 255));
    ASSERT_EQ(writePng(picture, path), "");
    SDL_FreeSurface(picture);

    SceneNode stretched = node("Stretched", {360, 640}, {720, 1280}, root);
    SceneNode covering = node("Covering", {360, 640}, {720, 1280}, root);
    host->engine().anchors().anchor(root, Anchor::Fill);
    for (SceneNode n : {stretched, covering}) {
        auto& image = n.add<ImageView>();
        image.sprite = makeSprite("striped", path);
        // The two nodes differ in this flag alone, so any difference between the renders comes
        // from it.
        image.cover = n == covering;
        host->engine().anchors().anchor(n, Anchor::Fill);
    }
    const kit::CanvasSize shape = kit::shapeCanvas(host->engine(), {720, 1280}, 720, 1560);
    for (bool cover : {false, true}) {
        // Just one of the two is active in each pass, since they fill the same area and one would
        // hide the other.
        stretched.setActive(!cover);
        covering.setActive(cover);
        host->step();
        if (surface) SDL_FreeSurface(surface);
        surface = renderCanvas(buildDrawList(host->engine(), {}), shape.width, shape.height, 720, 1560, log);
        ASSERT_TRUE(surface);
        // Scaled by 1560 / 640 to cover: 877.5 units wide, 78.75 cut on each side, so 18.75 of the
        // stripe's 97.5 are left; stretched to 720 it would be 80 wide.
        expectNear(pixel(surface, 8, 780), {0, 255, 0}, "the stripe at the left edge");
        // Column 40 lies between the two stripe widths, 18.75 and 80, so it tells the modes apart;
        // column 8 is green in both.
        expectNear(pixel(surface, 40, 780), cover ? Rgb{255, 0, 0} : Rgb{0, 255, 0},
                   cover ? "covering: the stripe as wide as the picture's proportions make it"
                         : "stretched: the stripe widened");
        expectNear(pixel(surface, 360, 1555), {255, 0, 0}, "down to the bottom edge");
    }
}

}  // namespace
}  // namespace zipai::sdl
