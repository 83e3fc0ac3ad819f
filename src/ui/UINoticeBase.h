// UINoticeBase: a form that chains notices: when it is destroyed it runs the next action
// queued in the pop-up registry for its queue, so the next notice opens as this one goes.
#pragma once

#include "ui/UIBase.h"

#include <string>

class UINoticeBase : public UIBase {
public:
    // The pop-up registry's queue the next notice is taken from.
    std::string uiPopType;
    bool needPopNext = true;

    // The base destruction, then, with `needPopNext`, PopUpManager::DoPopAction(uiPopType).
    void Destroy() override;
};
