// HorizontalOrVerticalLayoutGroup: children in one row or one column, `spacing` apart.
// Along the row (column) each child takes a cell of its preferred size; with force-expand
// the spare room is shared out equally among the cells. Across it, a cell spans the
// padded rectangle with force-expand, else the child's preferred size. A group that
// controls a child's width (height) sizes the child to its cell; otherwise the child keeps
// its size and sits in its cell by the alignment.
#pragma once

#include "platform/widgets/LayoutGroup.h"

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.0f;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;

    void ReadProperties(const PropertyBag& properties) override;
    void WriteProperties(PropertyBag& properties) const override;

protected:
    void ArrangeAlong(bool vertical);
    Vector2 PreferredAlong(bool vertical) const;
    void AppendSettings(std::vector<float>& out) const override;
};
