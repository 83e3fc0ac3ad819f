// ContentSizeFitter: sizes its node to what the node's layout group needs, along the axes
// set to PreferredSize, as a scrolled list's content grows with its entries. The size
// changes about the pivot; the fitting happens whenever the layout is rebuilt.
#pragma once

#include "platform/engine/Component.h"

class ContentSizeFitter : public Cloneable<ContentSizeFitter> {
public:
    enum class FitMode { Unconstrained, PreferredSize };

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void Fit();

    void ReadProperties(const PropertyBag& properties) override;
    void WriteProperties(PropertyBag& properties) const override;
};
