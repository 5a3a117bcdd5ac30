#include "platform/grid_layout.h"

#include <algorithm>
#include <cmath>

namespace zipai {

void GridLayout::describe(SchemaBuilder<GridLayout>& s) {
    s.property("cellSize", &GridLayout::cellSize, &GridLayout::setCellSize)
        .field("spacing", &GridLayout::spacing)
        .field("columns", &GridLayout::columns, {0, 100});
}

void GridLayout::setCellSize(Vec2 size) {
    if (size == cellSize_) return;
    cellSize_ = size;
    dirty_ = true;
}

void GridLayout::layoutNow() {
    dirty_ = false;
    ++layoutCount_;
    // Laying out moves no child in order, so the children are walked in place, twice: to count the
    // active ones, then to place them.
    const ChildNodes children = node().childNodes();
    int count = 0;
    for (SceneNode c : children)
        count += c.active() ? 1 : 0;
    if (count == 0) return;
    Vec2 area = node().size();
    // More columns than children lay out as one row, as many as there are children; bounding them by the
    // count keeps the arithmetic below within an int whatever the width and cell size.
    int cols = std::min(columns, count);
    if (cols <= 0) {
        float step = cellSize_.x + spacing.x;
        float fit = step > 0 ? std::floor((area.x + spacing.x) / step) : 1.0f;
        cols = !(fit >= 1) ? 1 : fit < static_cast<float>(count) ? static_cast<int>(fit) : count;
    }
    int rows = (count + cols - 1) / cols;
    float height = static_cast<float>(rows) * cellSize_.y + static_cast<float>(rows - 1) * spacing.y;
    int i = 0;
    for (SceneNode child : children) {
        if (!child.active()) continue;
        int row = i / cols;
        int inRow = std::min(cols, count - row * cols);
        float width = static_cast<float>(inRow) * cellSize_.x + static_cast<float>(inRow - 1) * spacing.x;
        int col = i % cols;
        float x = -width / 2.0f + cellSize_.x / 2.0f + static_cast<float>(col) * (cellSize_.x + spacing.x);
        float y = -height / 2.0f + cellSize_.y / 2.0f + static_cast<float>(row) * (cellSize_.y + spacing.y);
        Vec3 local = child.localPosition();
        child.setLocalPosition({x, y, local.z});
        ++i;
    }
}

}  // namespace zipai
