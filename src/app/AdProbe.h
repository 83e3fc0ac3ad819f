// AdProbe: a component for view templates that tools and tests drive from outside (see
// `--scene-template` and docs/automation.md), to watch the advertising path work end to end.
// When it starts it makes the outside services' node, as the loading scene does. Buttons bound
// to its methods ask the ad facade for a rewarded advertisement ("ShowRewarded"), the bottom
// banner ("ShowBanner") or the fake loading panel with an interstitial at its end
// ("ShowFakeLoading"); every reward paid adds one to the count in the label at `label`.
//   {"type": "AdProbe", "label": "Panel/Rewards"}
//   {"type": "Button", "onClick": [{"component": "AdProbe", "method": "ShowRewarded"}]}
#pragma once

#include "platform/engine/Component.h"

#include <string>

class AdProbe : public Cloneable<AdProbe> {
public:
    std::string label;

    int rewards() const { return rewards_; }
    void ShowRewarded();
    void ShowBanner();
    void ShowFakeLoading();

    void ReadProperties(const PropertyBag& properties) override;
    void WriteProperties(PropertyBag& properties) const override;

    // Makes the type and its methods known to templates.
    static void Register();

protected:
    void Start() override;

private:
    void Refresh() const;

    int rewards_ = 0;
};
