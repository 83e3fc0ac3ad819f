// LayoutElement: how a child takes part in its parent's layout group: left out
// altogether, or with a preferred size other than its current one (-1: not set).
#pragma once

#include "platform/engine/Component.h"

class LayoutElement : public Cloneable<LayoutElement> {
public:
    bool ignoreLayout = false;
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;

    void ReadProperties(const PropertyBag& properties) override;
    void WriteProperties(PropertyBag& properties) const override;
};
