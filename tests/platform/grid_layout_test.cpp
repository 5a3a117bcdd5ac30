#include <gmock/gmock.h>

#include <functional>

#include "platform/grid_layout.h"
#include "test_components.h"

namespace zipai::test {
namespace {

using Grid = EngineTest;

struct Placement {
    int children;
    std::vector<int> hidden;
    int columns;
    Vec2 cell;
    Vec2 spacing;
    std::vector<Vec2> expected;  // local positions of the shown children, in sibling order
};

// A grid 400 wide: with cells of 100 and spacing 10, three columns fit ((400 + 10) / 110).
// Rows are centred in the grid's rect and run top to bottom (y grows downwards).
TEST_F(Grid, PlacesShownChildrenInSiblingOrderInCentredRows) {
    const Placement cases[] = {
        {5, {}, 0, {100, 100}, {10, 10}, {{-110, -55}, {0, -55}, {110, -55}, {-55, 55}, {55, 55}}},
        {4, {}, 2, {80, 60}, {0, 0}, {{-40, -30}, {40, -30}, {-40, 30}, {40, 30}}},
        {1, {}, 0, {100, 100}, {10, 10}, {{0, 0}}},
        {3, {1}, 0, {100, 100}, {10, 10}, {{-55, 0}, {55, 0}}},
        {3, {}, 1, {50, 40}, {0, 20}, {{0, -60}, {0, 0}, {0, 60}}},
    };
    for (const Placement& c : cases) {
        SCOPED_TRACE(std::to_string(c.children) + " children, " + std::to_string(c.columns) + " columns");
        SceneNode node = tree().createNode("Grid");
        node.setPosition({360, 640, 0});
        node.setSize({400, 300});
        GridLayout& grid = node.add<GridLayout>();
        grid.setCellSize(c.cell);
        grid.spacing = c.spacing;
        grid.columns = c.columns;
        std::vector<SceneNode> kids;
        for (int i = 0; i < c.children; ++i) {
            kids.push_back(tree().createNode("Cell" + std::to_string(i), node));
            kids.back().setLocalPosition({-999, -999, 3});
        }
        for (int h : c.hidden)
            kids[static_cast<size_t>(h)].setActive(false);
        host.step();
        size_t shown = 0;
        for (SceneNode kid : kids) {
            if (!kid.active()) {
                EXPECT_EQ(kid.localPosition(), (Vec3{-999, -999, 3})) << "a hidden child is left alone";
                continue;
            }
            ASSERT_LT(shown, c.expected.size());
            Vec2 want = c.expected[shown++];
            EXPECT_EQ(kid.localPosition(), (Vec3{want.x, want.y, 3})) << kid.name();
        }
        EXPECT_EQ(shown, c.expected.size());
        node.remove();
    }
}

// More columns than children, given or fitted (cells next to nothing wide), is one row of all of them: the
// count of columns never reaches the arithmetic of the rows, where 2147483647 once overflowed.
TEST_F(Grid, ColumnsBeyondTheChildrenLayOutOneRow) {
    struct Columns {
        int columns;
        Vec2 cell;
        Vec2 spacing;
    };
    for (const Columns& c : {Columns{2147483647, {100, 100}, {10, 10}}, Columns{0, {1e-30f, 100}, {0, 0}},
                             Columns{3, {100, 100}, {10, 10}}}) {
        SCOPED_TRACE(std::to_string(c.columns) + " columns, cell width " + std::to_string(c.cell.x));
        SceneNode node = tree().createNode("Grid");
        node.setSize({400, 300});
        GridLayout& grid = node.add<GridLayout>();
        grid.setCellSize(c.cell);
        grid.spacing = c.spacing;
        grid.columns = c.columns;
        std::vector<SceneNode> kids;
        for (int i = 0; i < 3; ++i)
            kids.push_back(tree().createNode("Cell" + std::to_string(i), node));
        host.step();
        const float step = c.cell.x + c.spacing.x;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(kids[static_cast<size_t>(i)].localPosition(),
                      (Vec3{static_cast<float>(i - 1) * step, 0, 0}))
                << i;
        node.remove();
    }
}

// Four children, the last hidden; the first is moved by hand (a tile in mid-swap).
TEST_F(Grid, ChildMovedByHandStaysUntilTheGridIsDirty) {
    struct Trigger {
        const char* what;
        std::function<void(GridLayout&, std::vector<SceneNode>&)> apply;
    };
    const Trigger triggers[] = {
        {"a child is added", [&](GridLayout& g, auto&) { tree().createNode("New", g.node()); }},
        {"a child is removed", [](GridLayout&, auto& kids) { kids[2].remove(); }},
        {"a child is hidden", [](GridLayout&, auto& kids) { kids[1].setActive(false); }},
        {"a child is shown", [](GridLayout&, auto& kids) { kids[3].setActive(true); }},
        {"a child is reordered", [](GridLayout&, auto& kids) { kids[2].setAsFirstSibling(); }},
        {"a child is attached",
         [&](GridLayout& g, auto&) { tree().createNode("Loose").setParent(g.node()); }},
        {"the cell size changes",
         [](GridLayout& g, auto&) {
             g.setCellSize({90, 90});
         }},
    };
    for (const Trigger& t : triggers) {
        SCOPED_TRACE(t.what);
        SceneNode node = tree().createNode("Grid");
        node.setSize({400, 100});
        GridLayout& grid = node.add<GridLayout>();
        std::vector<SceneNode> kids;
        for (int i = 0; i < 4; ++i)
            kids.push_back(tree().createNode("Cell" + std::to_string(i), node));
        kids[3].setActive(false);
        host.step();
        int layouts = grid.layoutCount();
        kids[0].setLocalPosition({7, 7, 0});
        grid.setCellSize(grid.cellSize());  // the same size is no change
        host.step(3);
        EXPECT_EQ(kids[0].localPosition(), (Vec3{7, 7, 0})) << "not pulled back while clean";
        EXPECT_EQ(grid.layoutCount(), layouts);

        t.apply(grid, kids);
        host.step(2);  // a removal completes at the end of the frame; the layout follows in the next
        EXPECT_NE(kids[0].localPosition(), (Vec3{7, 7, 0}));
        EXPECT_EQ(grid.layoutCount(), layouts + 1) << "re-placed once, not every frame";
        node.remove();
        host.step();
    }
}

}  // namespace
}  // namespace zipai::test
