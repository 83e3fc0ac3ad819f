// VerticalLayoutGroup: children in one column, top to bottom.
#pragma once

#include "platform/widgets/HorizontalOrVerticalLayoutGroup.h"

class VerticalLayoutGroup : public Cloneable<VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup> {
public:
    Vector2 PreferredSize() const override { return PreferredAlong(true); }

protected:
    void Arrange() override { ArrangeAlong(true); }
};
