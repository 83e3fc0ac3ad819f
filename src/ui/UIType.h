// UIType: a form's descriptor: its canvas layer, show mode and mask, and the flags that
// tune how the forms manager stacks, hides and brings it back. A new descriptor holds the
// defaults below; screens normally change only UIForms_Type and UIForms_ShowMode.
#pragma once

#include "ui/UIFormsLucencyType.h"
#include "ui/UIFormsShowMode.h"
#include "ui/UIFormsType.h"

#include <string>

struct UIType {
    // Every registered form is destroyed before this one is shown.
    bool IsClearAllOtherView = false;
    bool IsClearReverseChange = false;  // carried only
    // The pop-up stack is cleared before this one is shown.
    bool IsClearPopUp = false;
    bool IsNeedPush = true;  // carried only
    // This pop-up stays visible when another pop-up is pushed over it.
    bool NoHidePopUp = false;
    bool IsGuide = false;        // carried only
    bool CanPopMessage = false;  // carried only
    // When a pop-up above closes, this one may come back over any normal form; when false,
    // only while a lobby form is current.
    bool IsOverAllPop = true;
    // Closing this pop-up as the last one re-displays the current normal form.
    bool IsRefreshCurrentNormalViewWhenIsLastPopClosed = false;
    // A pushed pop-up is bound to the current normal form and destroyed with it.
    bool NeedBind = true;
    // A lobby (home) form: showing it drops the normal history; clearing spares it.
    bool IsLobbyView = false;
    bool IsForcedPop = false;  // set by UIManager::ForcePopupView
    // A pushed pop-up plays the entrance punch of its scale.
    bool PopUpNeedAnime = true;
    // The top pop-up is hidden while a tutorial form shows over it.
    bool IsNeedHideWhenGuiding = true;
    UIFormsType UIForms_Type = UIFormsType::Normal;
    UIFormsShowMode UIForms_ShowMode = UIFormsShowMode::Normal;
    UIFormsLucencyType UIForms_LucencyType = UIFormsLucencyType::Translucence;
    // Pushing this pop-up hides the current normal form until the pop-up closes.
    bool IsHideNormalView = false;
    // When set, the pop-up belongs to the normal form of that name and comes back only
    // while that form is current.
    std::string LinkUIName;
};
