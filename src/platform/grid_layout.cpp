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

void GridLayout::layoutIfDirty() {
    if (dirty_) layoutNow();
}

void GridLayout::layoutNow() {
    dirty_ = false;
    ++layoutCount_;
    std::vector<SceneNode> shown;
    for (SceneNode c : node().children())
        if (c.active()) shown.push_back(c);
    if (shown.empty()) return;
    Vec2 area = node().size();
    int count = static_cast<int>(shown.size());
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
    for (int i = 0; i < count; ++i) {
        int row = i / cols;
        int inRow = std::min(cols, count - row * cols);
        float width = static_cast<float>(inRow) * cellSize_.x + static_cast<float>(inRow - 1) * spacing.x;
        int col = i % cols;
        float x = -width / 2.0f + cellSize_.x / 2.0f + static_cast<float>(col) * (cellSize_.x + spacing.x);
        float y = -height / 2.0f + cellSize_.y / 2.0f + static_cast<float>(row) * (cellSize_.y + spacing.y);
        Vec3 local = shown[static_cast<size_t>(i)].localPosition();
        shown[static_cast<size_t>(i)].setLocalPosition({x, y, local.z});
    }
}

}  // namespace zipai
