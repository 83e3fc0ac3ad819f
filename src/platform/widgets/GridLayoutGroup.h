// GridLayoutGroup: children in cells of `cellSize`, `spacing` apart, filling rows (or
// columns, with startAxis Vertical) from `startCorner`. The number of columns is fixed,
// the number of rows is fixed, or (Flexible) as many cells fit across the padded width
// (height) as there is room for. The grid as a whole is aligned by `childAlignment`.
#pragma once

#include "platform/widgets/LayoutGroup.h"

class GridLayoutGroup : public Cloneable<GridLayoutGroup, LayoutGroup> {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 cellSize{100.0f, 100.0f};
    Vector2 spacing;
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    // Columns and rows the children take with the node's current size.
    void GridShape(int childCount, int& columns, int& rows) const;
    Vector2 PreferredSize() const override;

    void ReadProperties(const PropertyBag& properties) override;
    void WriteProperties(PropertyBag& properties) const override;

protected:
    void Arrange() override;
    void AppendSettings(std::vector<float>& out) const override;
};
