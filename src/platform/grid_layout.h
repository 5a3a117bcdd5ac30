#pragma once

#include "platform/component_registry.h"

namespace zipai {

// Places the node's shown children in sibling order in cells of `cellSize`, row by row, centred in the
// node's rect. It re-places them only when dirty (a child added, removed, shown, hidden or moved in order,
// or the cell size changed), so a child moved by hand stays where it is until then.
class GridLayout final : public Component {
  public:
    static void describe(SchemaBuilder<GridLayout>& s);

    Vec2 cellSize() const { return cellSize_; }
    void setCellSize(Vec2 size);
    Vec2 spacing{8.0f, 8.0f};
    int columns = 0;  // 0: as many as fit in the node's width

    void markDirty() { dirty_ = true; }
    bool dirty() const { return dirty_; }
    // Re-places the children now if dirty; the engine calls it once a frame.
    void layoutIfDirty() {
        if (dirty_) layoutNow();
    }
    void layoutNow();
    int layoutCount() const { return layoutCount_; }  // how often it has re-placed, for tests

  private:
    Vec2 cellSize_{100.0f, 100.0f};
    bool dirty_ = true;
    int layoutCount_ = 0;
};

}  // namespace zipai
