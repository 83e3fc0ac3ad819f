// SortingGroup: a draw-order scope inside a view. Everything below the group's node is
// drawn at the group's sorting order, as a nested canvas with override sorting would be.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/PropertyBag.h"

class SortingGroup : public Cloneable<SortingGroup> {
public:
    ~SortingGroup() override { ForgetWidgetPart(*this); }
    int sortingOrder = 0;

    void ReadProperties(const PropertyBag& properties) override {
        sortingOrder = properties.GetInt("sortingOrder", sortingOrder);
    }
    void WriteProperties(PropertyBag& properties) const override { properties.Set("sortingOrder", sortingOrder); }
};
