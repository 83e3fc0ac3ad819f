// HorizontalLayoutGroup: children in one row, left to right.
#pragma once

#include "platform/widgets/HorizontalOrVerticalLayoutGroup.h"

class HorizontalLayoutGroup : public Cloneable<HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup> {
public:
    Vector2 PreferredSize() const override { return PreferredAlong(false); }

protected:
    void Arrange() override { ArrangeAlong(false); }
};
