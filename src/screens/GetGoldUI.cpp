#include "screens/GetGoldUI.h"

#include "platform/tween/NodeTweens.h"
#include "platform/widgets/Button.h"

#include <string>

std::shared_ptr<GetGoldUI> GetGoldUI::Create(int gold) {
    auto form = std::make_shared<GetGoldUI>();
    form->CurrentUIType().UIForms_Type = UIFormsType::PopUp;
    form->CurrentUIType().UIForms_ShowMode = UIFormsShowMode::PopUp;
    form->gold = gold;
    form->Redisplay();
    return form;
}

void GetGoldUI::Redisplay() {
    CreateAndAttachRoot("GetGoldUI");
    if (!root) return;
    // The tween is bound to the rays' node, so it turns exactly as long as the view exists.
    if (Node* rays = FindAChild("Bg")) {
        DOLocalRotate(rays, {0.0f, 0.0f, 360.0f}, RAY_TURN_SECONDS)->SetEase(Ease::Linear)->SetLoops(-1, LoopType::Restart);
    }
    SetTextId("Value", "goldgain.amount", {std::to_string(gold)});
    // The whole view is the button: a tap anywhere closes it.
    if (auto* button = root->GetComponent<Button>()) {
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener(WeakCall(&GetGoldUI::Close));
    }
}
