/*
 * Checks what a copy of a node tree takes along and what it leaves behind. The fixture puts a tile
 * under a board and gives it node references and click targets that lead both into the tile's own
 * subtree and out of it. The tests clone the tile and compare the copy with the original, which
 * must stay as it was, or they ask for a clone of a node that does not exist.
 */
#include <gmock/gmock.h>

#include "platform/image_view.h"
#include "platform/text_label.h"
#include "platform/ui_button.h"
#include "test_components.h"

namespace zipai::test {
namespace {

using ::testing::ElementsAre;

// Board (a probe)
//   Tile at (100, 200) under the board at (10, 20): a button that calls Probe.Hit on itself with itself
//   and Probe.Ping on the board; a probe pointing at its own Text (inside) and at the board (outside)
//     Text "字"
//     Image (hidden)
class Clone : public EngineTest {
  protected:
    Clone() {
        board = tree().createNode("Board");
        board.setPosition({10, 20, 0});
        boardProbe = &board.add<Probe>();
        tile = tree().createNode("Tile", board);
        // The offset is relative to the board: 10 + 90 and 20 + 180 give the world position (100,
        // 200). The board is kept off the origin so that a copy which merely kept the local offset
        // would land at (90, 180) and fail.
        tile.setLocalPosition({90, 180, 0});
        tile.setLocalScale({2, 2, 1});
        tile.setSize({120, 130});
        tile.addTag("Tile");
        text = tree().createNode("Text", tile);
        text.add<TextLabel>().setText("字");
        SceneNode image = tree().createNode("Image", tile);
        image.add<ImageView>().setFillAmount(0.5f);
        image.setActive(false);
        Probe& probe = tile.add<Probe>();
        probe.target = text;
        probe.other = board;
        probe.group = {tile, text, board};
        UiButton& button = tile.add<UiButton>();
        button.interactable = false;
        button.onClick = {ClickTarget{tile, "Probe", "Hit", tile}, ClickTarget{board, "Probe", "Ping", {}}};
        button.addListener([this] { ++codeClicks; });
    }
    SceneNode board, tile, text;
    Probe* boardProbe = nullptr;
    int codeClicks = 0;
};

TEST_F(Clone, CopyStartsAtTheTopLevelNamedCloneAtTheOriginalsWorldPosition) {
    SceneNode copy = tree().clone(tile);
    EXPECT_EQ(copy.name(), "Tile(Clone)");
    EXPECT_FALSE(copy.parent());
    EXPECT_EQ(copy.position(), (Vec3{100, 200, 0}));
    EXPECT_EQ(copy.localScale(), (Vec3{2, 2, 1}));
    EXPECT_EQ(copy.size(), (Vec2{120, 130}));
    EXPECT_TRUE(copy.hasTag("Tile"));
    ASSERT_EQ(copy.childCount(), 2);
    EXPECT_EQ(copy.child(0).name(), "Text");
    EXPECT_EQ(copy.child(0).get<TextLabel>()->text(), "字");
    EXPECT_FALSE(copy.child(1).active());
    EXPECT_EQ(copy.child(1).get<ImageView>()->fillAmount(), 0.5f);
    EXPECT_FALSE(copy.get<UiButton>()->interactable);
    EXPECT_EQ(tile.parent(), board) << "the original stays";
    // The count shows that the copy was not also attached to the original's parent.
    EXPECT_EQ(board.childCount(), 1);
}

TEST_F(Clone, ReferencesInsideTheCopyPointAtTheCopyAndOutsideOnesStay) {
    SceneNode copy = tree().clone(tile);
    SceneNode copyText = copy.childNamed("Text");
    const Probe& probe = *copy.get<Probe>();
    EXPECT_EQ(probe.target, copyText);
    EXPECT_EQ(probe.other, board);
    EXPECT_THAT(probe.group, ElementsAre(copy, copyText, board));
    EXPECT_EQ(tile.get<Probe>()->target, text) << "the original keeps its own";
}

TEST_F(Clone, CopiedClickListenersReachTheCopyWhileCodeListenersStayWithTheOriginal) {
    SceneNode copy = tree().clone(tile);
    UiButton& button = *copy.get<UiButton>();
    ASSERT_EQ(button.onClick.size(), 2u);
    EXPECT_EQ(button.onClick[0].target, copy);
    EXPECT_EQ(std::get<SceneNode>(button.onClick[0].argument), copy);
    EXPECT_EQ(button.onClick[1].target, board);
    // Two is the number of onClick entries; the lambda the fixture added in code is not among the
    // copy's listeners.
    EXPECT_EQ(button.listenerCount(), 2);

    // click() runs the listeners even though both buttons have interactable set to false.
    button.click();
    EXPECT_THAT(copy.get<Probe>()->hits, ElementsAre(copy));
    EXPECT_TRUE(tile.get<Probe>()->hits.empty());
    // Checked before the original is clicked, because its own second entry pings the same board
    // and would raise the count.
    EXPECT_EQ(journalCount("Board.Ping"), 1);
    EXPECT_EQ(codeClicks, 0);
    tile.get<UiButton>()->click();
    EXPECT_EQ(codeClicks, 1);
}

TEST_F(Clone, CopyOfARemovedOrNoNodeIsNone) {
    EXPECT_FALSE(tree().clone(SceneNode{}));
    tile.remove();
    // The removal is complete only after the frame has ended, so the step must come before the
    // handle can count as gone.
    host.step();
    EXPECT_FALSE(tree().clone(tile));
}

}  // namespace
}  // namespace zipai::test
