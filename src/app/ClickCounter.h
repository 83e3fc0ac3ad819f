// ClickCounter: a component for view templates that tools and tests drive from outside
// (see `--scene-template` and docs/automation.md): a Button bound to its method "Count"
// adds one to the count, shows it in the label at `label` (a path below the counter's
// node) and keeps it in the preference store under `prefsKey` when one is given.
//   {"type": "ClickCounter", "label": "Panel/Count", "prefsKey": "Taps"}
//   {"type": "Button", "onClick": [{"component": "ClickCounter", "method": "Count"}]}
#pragma once

#include "platform/engine/Component.h"

#include <string>

class ClickCounter : public Cloneable<ClickCounter> {
public:
    std::string label;
    std::string prefsKey;

    int count() const { return count_; }
    void Count();

    void ReadProperties(const PropertyBag& properties) override;
    void WriteProperties(PropertyBag& properties) const override;

    // Makes the type and its method known to templates.
    static void Register();

protected:
    void Start() override;

private:
    void Show() const;

    int count_ = 0;
};
