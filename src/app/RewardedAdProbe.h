// RewardedAdProbe: a component for view templates that tools and tests drive from outside
// (see `--scene-template` and docs/automation.md), to watch the advertising path work end to
// end. When it starts it makes the outside services' node, as the loading scene does; a
// Button bound to its method "Show" asks the ad facade for a rewarded advertisement, and
// every reward paid adds one to the count shown in the label at `label`.
//   {"type": "RewardedAdProbe", "label": "Panel/Rewards"}
//   {"type": "Button", "onClick": [{"component": "RewardedAdProbe", "method": "Show"}]}
#pragma once

#include "platform/engine/Component.h"

#include <string>

class RewardedAdProbe : public Cloneable<RewardedAdProbe> {
public:
    std::string label;

    int rewards() const { return rewards_; }
    void Show();

    void ReadProperties(const PropertyBag& properties) override;
    void WriteProperties(PropertyBag& properties) const override;

    // Makes the type and its method known to templates.
    static void Register();

protected:
    void Start() override;

private:
    void Refresh() const;

    int rewards_ = 0;
};
