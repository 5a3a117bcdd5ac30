/*
 * Checks how the focused control is marked on a 720 x 1280 canvas: by a ring of outlines round it,
 * or by a game's own cursor image where that frames it. The first tests feed plain rectangles to
 * focusRingRect and markerShows. The fixture tests build nodes in a headless host, set the focus,
 * step the host and then read the list from buildDrawList, telling its items apart by colour and
 * kind.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "hosts/headless/headless_host.h"
#include "hosts/kit/draw_list.h"
#include "hosts/kit/focus_look.h"
#include "platform/engine.h"
#include "platform/image_view.h"
#include "platform/ui_button.h"

namespace zipai::kit {
namespace {

void expectRect(const CanvasRect& got, const CanvasRect& want, const char* what) {
    EXPECT_FLOAT_EQ(got.x, want.x) << what;
    EXPECT_FLOAT_EQ(got.y, want.y) << what;
    EXPECT_FLOAT_EQ(got.w, want.w) << what;
    EXPECT_FLOAT_EQ(got.h, want.h) << what;
}

TEST(FocusRing, SitsJustOutsideTheControlAndIsMovedInAtTheCanvasEdge) {
    struct Case {
        const char* what;
        CanvasRect control;
        CanvasRect ring;
    };
    // The ring is the control grown by 6 units on each side and then cut to the canvas. For the
    // pause button that gives x 606 to 714 and y -4 to 104; the top is cut to 0, so the height is
    // 104 and not 108. The last control would give x 674 to 766, cut at 720 to a width of 46.
    const Case cases[] = {
        {"in the middle: 6 units all round", {300, 600, 120, 80}, {294, 594, 132, 92}},
        {"the pause button at the top right", {612, 2, 96, 96}, {606, 0, 108, 104}},
        {"a pair button at the left edge", {0, 400, 340, 100}, {0, 394, 346, 112}},
        {"a button against the bottom", {200, 1200, 300, 80}, {194, 1194, 312, 86}},
        {"a control hanging over the right edge", {680, 600, 80, 80}, {674, 594, 46, 92}},
    };
    for (const Case& c : cases)
        expectRect(focusRingRect(c.control, 720, 1280), c.ring, c.what);
}

TEST(FocusMarker, ShowsOnlyWhileItFramesTheFocusedControlAlone) {
    const CanvasRect cursor{100, 100, 140, 140};
    const CanvasRect tile{100, 100, 140, 140};
    struct Case {
        const char* what;
        CanvasRect focused;
        std::vector<CanvasRect> others;
        bool shows;
    };
    // The cursor covers 100 to 240 on both axes. The wide button runs from -30 to 370, so the
    // cursor would lie inside it and frame nothing. The neighbour at 235 is overlapped by 5 units,
    // which is enough to hide the marker, while one that starts at 240 only shares an edge and
    // does not count.
    const Case cases[] = {
        {"on a tile, its neighbours 16 units away", tile, {{256, 100, 140, 140}, {100, 256, 140, 140}}, true},
        {"on a small button inside it", {115, 115, 110, 110}, {}, true},
        {"on a wide button it would sit inside", {-30, 115, 400, 110}, {}, false},
        {"over the edge of a neighbour", {115, 115, 110, 110}, {{235, 115, 110, 110}}, false},
        {"just touching a neighbour", tile, {{240, 100, 140, 140}}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(markerShows(cursor, &c.focused, c.others, 720, 1280), c.shows) << c.what;
    EXPECT_FALSE(markerShows(cursor, nullptr, {}, 720, 1280)) << "nothing focused";

    // Around a button in a corner the marker would be cut by the screen's edge; the ring marks it instead.
    const CanvasRect pause{612, 2, 96, 96};
    struct Edge {
        const char* what;
        CanvasRect marker;
        bool shows;
    };
    // The pause button covers x 612 to 708 and y 2 to 98, and each of these markers surrounds it,
    // so only the canvas edge decides. The first reaches x 730 and y -20, the second x 840. The
    // last ends exactly at 720 and starts at 0, which still counts as inside.
    const Edge edges[] = {
        {"a square cursor over the top edge", {590, -20, 140, 140}, false},
        {"a wide cursor over the right edge", {480, -8, 360, 112}, false},
        {"a cursor just inside the corner", {580, 0, 140, 140}, true},
    };
    for (const Edge& e : edges)
        EXPECT_EQ(markerShows(e.marker, &pause, {}, 720, 1280), e.shows) << e.what;
}

// The focused button looks focused only while keys are in use; the tile cursor is left out of the list
// where it would sit over another control.
struct FocusDrawing : ::testing::Test {
    void SetUp() override {
        registerPlatformComponents(registry);
        host = std::make_unique<headless::HeadlessHost>(registry);
    }
    SceneNode button(const char* name, Vec2 centre, Vec2 size) {
        SceneNode n = host->engine().tree().createNode(name);
        n.setPosition({centre.x, centre.y, 0});
        n.setSize(size);
        n.add<ImageView>().color = {1, 1, 1, 1};
        n.add<UiButton>();
        return n;
    }
    DrawList draw(bool keys) {
        DrawInputs inputs;
        inputs.showFocus = keys;
        return buildDrawList(host->engine(), inputs);
    }
    ComponentRegistry registry;
    std::unique_ptr<headless::HeadlessHost> host;
};

TEST_F(FocusDrawing, TheFocusedTintAndTheRingShowOnlyWhileKeysAreInUse) {
    SceneNode play = button("Play", {360, 640}, {300, 110});
    host->engine().focus().setFocus(play);
    host->step();
    const Color focused = play.get<UiButton>()->focusedColor;
    auto outlines = [](const DrawList& l) {
        return std::count_if(l.items.begin(), l.items.end(),
                             [](const DrawItem& d) { return d.kind == DrawKind::Outline; });
    };
    DrawList keys = draw(true);
    EXPECT_EQ(keys.items.front().color, focused);
    EXPECT_EQ(outlines(keys), 2) << "the ring's two lines";
    DrawList pointer = draw(false);
    EXPECT_EQ(pointer.items.front().color, play.get<UiButton>()->normalColor)
        << "after a touch the focused button looks like any other";
    EXPECT_EQ(outlines(pointer), 0);
}

TEST_F(FocusDrawing, TheTileCursorMarksATileAndTheRingMarksAWideButton) {
    SceneNode tile = button("Tile", {200, 400}, {140, 140});
    SceneNode hint = button("Hint", {360, 900}, {400, 110});
    SceneNode pause = button("Pause", {660, 50}, {96, 96});
    SceneNode cursor = host->engine().tree().createNode("Cursor");
    cursor.setSize({140, 140});
    auto& marker = cursor.add<ImageView>();
    marker.color = {1, 0, 0, 1};
    marker.marksFocus = true;
    // The focus has one mark: the cursor on a tile it frames, the ring on the button it would cover and on
    // the pause button in the corner, where the cursor would be cut by the screen's edge.
    for (auto [focus, cursorShows] :
         {std::pair{tile, true}, std::pair{hint, false}, std::pair{pause, false}}) {
        // Centred on the hint, the cursor spans x 290 to 430 inside a button of 160 to 560.
        // Centred on the pause button it spans x 590 to 730 and y -20 to 120, past the canvas.
        // Only the tile has the cursor's own size.
        host->engine().focus().setFocus(focus);
        cursor.setPosition(focus.position());  // as the controller's frame step puts it
        host->step();
        DrawList l = draw(true);
        const bool cursorDrawn = std::any_of(l.items.begin(), l.items.end(), [](const DrawItem& d) {
            return d.color == Color{1, 0, 0, 1};
        });
        const auto outlines = std::count_if(l.items.begin(), l.items.end(),
                                            [](const DrawItem& d) { return d.kind == DrawKind::Outline; });
        EXPECT_EQ(cursorDrawn, cursorShows) << focus.name();
        EXPECT_EQ(outlines, cursorShows ? 0 : 2) << focus.name() << ": the ring only where the cursor is not";
    }
    EXPECT_TRUE(cursor.active()) << "the game's own state of the cursor is left alone";
}

// A push past the last tile of a row leans the tile and its cursor that way and back; the cursor stays the
// focus' mark throughout, though at the screen's edge the lean takes it a little over.
TEST_F(FocusDrawing, ARefusedPushLeansTheFocusedTileAndItsCursorTogether) {
    // The tile covers x 575 to 715 and its 150-wide cursor 570 to 720, so at rest the cursor just
    // fits.
    SceneNode tile = button("Tile", {645, 400}, {140, 140});  // its cursor reaches the right edge
    SceneNode cursor = host->engine().tree().createNode("Cursor");
    cursor.setSize({150, 150});
    cursor.setPosition(tile.position());
    auto& marker = cursor.add<ImageView>();
    marker.color = {1, 0, 0, 1};
    marker.marksFocus = true;
    host->engine().focus().setFocus(tile);
    // Gives the left edge of the first item in that colour, or -1 if there is none. A missing tile
    // cannot pass the first check below: -1 is not greater than -1 + 1.
    auto xOf = [](const DrawList& l, Color color) {
        for (const DrawItem& d : l.items)
            if (d.color == color) return d.rect.x;
        return -1.0f;
    };
    const Color face = tile.get<UiButton>()->focusedColor;
    host->step();
    const DrawList still = draw(true);
    // No other control exists to take the focus, so the push is refused. Setting the axis back to
    // 0 is not stepped before the draw, so the list still shows the tile as the fourth step left
    // it.
    host->axis("Horizontal", 1);
    host->step(4);
    host->axis("Horizontal", 0);
    const DrawList leaning = draw(true);
    EXPECT_GT(xOf(leaning, face), xOf(still, face) + 1.0f) << "the tile leans right";
    EXPECT_FLOAT_EQ(xOf(leaning, {1, 0, 0, 1}) - xOf(still, {1, 0, 0, 1}),
                    xOf(leaning, face) - xOf(still, face))
        << "its cursor goes with it";
    for (const DrawList* l : {&still, &leaning})
        EXPECT_TRUE(std::none_of(l->items.begin(), l->items.end(), [](const DrawItem& d) {
            return d.kind == DrawKind::Outline;
        })) << "no ring: the cursor is the mark";
    host->stepSeconds(0.3);
    EXPECT_FLOAT_EQ(xOf(draw(true), face), xOf(still, face)) << "back in its place";
}

}  // namespace
}  // namespace zipai::kit
