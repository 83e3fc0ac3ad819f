/*
 * Works out a grid's columns and rows, then turns each child's index into a cell position.
 * GridShape is the shared step: PreferredSize measures with it and Arrange places with it, so both
 * agree on the shape for the same child count and node size. In Flexible mode the shape comes from
 * the node's current rectangle, so the preferred size changes with it too.
 */
#include "platform/widgets/GridLayoutGroup.h"

#include "platform/engine/Node.h"
#include "platform/engine/PropertyBag.h"
#include "platform/widgets/PropertyEnum.h"

#include <algorithm>
#include <cmath>

namespace {
// The names in these three tables stand in the order of the enumerators in the header; keep both
// in step.
constexpr std::array<const char*, 4> CORNER_NAMES{"UpperLeft", "UpperRight", "LowerLeft", "LowerRight"};
constexpr std::array<const char*, 2> AXIS_NAMES{"Horizontal", "Vertical"};
constexpr std::array<const char*, 3> CONSTRAINT_NAMES{"Flexible", "FixedColumnCount", "FixedRowCount"};

// Rounds up, so a part-filled line still counts: 7 children by 3 gives 9 / 3 = 3 lines, and 0
// children give 0.
int CeilDivide(int value, int by) { return by > 0 ? (value + by - 1) / by : value; }

// How many cells of `cell` with `gap` between them fit into `room`; at least one.
int CellsThatFit(float room, float cell, float gap) {
    // Keeps the division below away from a zero or negative step.
    if (cell + gap <= 0.0f) return 1;
    // n cells have only n - 1 gaps, so one gap is added to the room: 320 with cells of 100 and
    // gaps of 10 gives 330 / 110 = 3, while 319 gives 2. The 0.001 keeps a rounding error from
    // dropping a cell that fits exactly.
    return std::max(1, static_cast<int>(std::floor((room + gap + 0.001f) / (cell + gap))));
}
}

// Sets one dimension from the constraint or the free room and derives the other from the child
// count. With no children the derived one can be 0, which PreferredSize and Arrange handle
// themselves.
void GridLayoutGroup::GridShape(int childCount, int& columns, int& rows) const {
    const int count = std::max(1, constraintCount);
    if (constraint == Constraint::FixedColumnCount) {
        columns = count;
        rows = CeilDivide(childCount, columns);
    } else if (constraint == Constraint::FixedRowCount) {
        rows = count;
        columns = CeilDivide(childCount, rows);
    } else {
        const Rect own = node()->transform()->rect();
        if (startAxis == Axis::Horizontal) {
            columns = CellsThatFit(own.width - padding.horizontal(), cellSize.x, spacing.x);
            rows = CeilDivide(childCount, columns);
        } else {
            rows = CellsThatFit(own.height - padding.vertical(), cellSize.y, spacing.y);
            columns = CeilDivide(childCount, rows);
        }
    }
    // A grid never spans more cells than it has children along its filling axis.
    if (startAxis == Axis::Horizontal) {
        // Room for 3 columns but only 2 children gives 2 columns, so the alignment acts on the
        // cells in use. The lower bound of 1 also keeps Arrange from dividing by zero.
        columns = std::clamp(columns, 1, std::max(1, childCount));
    } else {
        rows = std::clamp(rows, 1, std::max(1, childCount));
    }
}

Vector2 GridLayoutGroup::PreferredSize() const {
    const int children = static_cast<int>(LayoutChildren().size());
    int columns = 0;
    int rows = 0;
    GridShape(children, columns, rows);
    // Without children the clamp in GridShape still leaves one line, so both counts are zeroed and
    // only the padding remains.
    rows = children == 0 ? 0 : rows;
    columns = children == 0 ? 0 : columns;
    return {padding.horizontal() + columns * cellSize.x + std::max(0, columns - 1) * spacing.x,
            padding.vertical() + rows * cellSize.y + std::max(0, rows - 1) * spacing.y};
}

void GridLayoutGroup::Arrange() {
    const std::vector<RectTransform*> children = LayoutChildren();
    if (children.empty()) return;
    const int count = static_cast<int>(children.size());
    int columns = 0;
    int rows = 0;
    GridShape(count, columns, rows);
    const Rect own = node()->transform()->rect();
    const Vector2 alignment = AlignmentFromTopLeft();
    const float gridWidth = columns * cellSize.x + (columns - 1) * spacing.x;
    const float gridHeight = rows * cellSize.y + (rows - 1) * spacing.y;
    const float startX = StartOffset(padding.left, own.width - padding.horizontal(), gridWidth, alignment.x);
    const float startY = StartOffset(padding.top, own.height - padding.vertical(), gridHeight, alignment.y);
    const bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
    const bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;

    for (int i = 0; i < count; ++i) {
        // Horizontal fills a row before going down: with 3 columns, child 3 lands in column 0, row
        // 1. Vertical fills a column first, so the divisor is the row count.
        int column = startAxis == Axis::Horizontal ? i % columns : i / rows;
        int row = startAxis == Axis::Horizontal ? i / columns : i % rows;
        // Mirrors the index within the whole grid, so child 3 of the example moves from column 0
        // to column 2. A part-filled last row then leaves its gap on the left.
        if (fromRight) column = columns - 1 - column;
        if (fromBottom) row = rows - 1 - row;
        // Offsets run from the left and top edges, so a higher row number lies further down.
        PlaceChild(*children[static_cast<size_t>(i)], startX + column * (cellSize.x + spacing.x),
                   startY + row * (cellSize.y + spacing.y), cellSize);
    }
}

// Enums and the count are turned into floats to fit the one list. Padding and alignment, which
// Arrange also uses, belong to the base class and are not added here.
void GridLayoutGroup::AppendSettings(std::vector<float>& out) const {
    out.insert(out.end(),
               {cellSize.x, cellSize.y, spacing.x, spacing.y, static_cast<float>(startCorner),
                static_cast<float>(startAxis), static_cast<float>(constraint), static_cast<float>(constraintCount)});
}

void GridLayoutGroup::ReadProperties(const PropertyBag& properties) {
    // The current values serve as fallbacks below, so a bag with only some keys changes only those
    // fields. A constraintCount below 1 is stored as read; GridShape raises it to 1 when it is
    // used.
    ReadCommon(properties);
    cellSize = properties.GetVector2("cellSize", cellSize);
    spacing = properties.GetVector2("spacing", spacing);
    startCorner = ReadEnum(properties, "startCorner", startCorner, CORNER_NAMES);
    startAxis = ReadEnum(properties, "startAxis", startAxis, AXIS_NAMES);
    constraint = ReadEnum(properties, "constraint", constraint, CONSTRAINT_NAMES);
    constraintCount = properties.GetInt("constraintCount", constraintCount);
}

void GridLayoutGroup::WriteProperties(PropertyBag& properties) const {
    WriteCommon(properties);
    properties.Set("cellSize", cellSize);
    properties.Set("spacing", spacing);
    WriteEnum(properties, "startCorner", startCorner, CORNER_NAMES);
    WriteEnum(properties, "startAxis", startAxis, AXIS_NAMES);
    WriteEnum(properties, "constraint", constraint, CONSTRAINT_NAMES);
    properties.Set("constraintCount", constraintCount);
}
