#include "screens/GuideUI.h"

#include "platform/engine/Log.h"
#include "platform/widgets/RectTransform.h"

#include <algorithm>

std::shared_ptr<GuideUI> GuideUI::Create(Node* oriObj, std::function<void()> callback, const std::string& tip) {
    auto form = std::make_shared<GuideUI>();
    form->CurrentUIType().UIForms_Type = UIFormsType::NoviceGuide;
    form->CurrentUIType().UIForms_ShowMode = UIFormsShowMode::NoviceGuide;
    form->oriObj = Ref<Node>(oriObj);
    form->callback = std::move(callback);
    form->tip = tip;
    form->Redisplay();
    return form;
}

void GuideUI::Redisplay() {
    CreateAndAttachRoot(VIEW);
    Node* view = root.Get();
    if (!view) return;
    SetTextId("GuideTipLabel", tip);
    AddBtnListener("Button", WeakCall(&GuideUI::Close));

    Node* original = oriObj.Get();
    if (!original) {
        Log::Warning("GuideUI: there is no node to highlight");
        return;
    }
    // The copy stands directly above the cover, below the tip box and the tap catcher. It
    // shows the node and does nothing: a bomb tile's copy neither counts down nor links.
    Node* copy = InstantiateLook(original, view);
    copy->SetSiblingIndex(1);
    copy->transform()->SetPosition(original->transform()->position());
    copy->transform()->SetLocalScale(original->transform()->localScale());
    original->SetActive(false);
    PlaceTip(copy->transform()->localPosition());
}

void GuideUI::PlaceTip(const Vector3& copyPosition) {
    Node* box = FindAChild("GuideTip");
    if (!box) return;
    const Rect screen = root->transform()->rect();
    const Rect tipBox = box->transform()->rect();
    // The negative of the free space on each side: a box 600 wide on a screen 1080 wide gives 300
    // - 540 = -240, so x stays within -240 and 240. A positive result would give clamp reversed
    // bounds, which it does not allow.
    const float a = tipBox.width / 2 - screen.width / 2;
    // A box wider than the screen stands in the middle.
    const float x = a <= 0 ? std::clamp(copyPosition.x, a, -a) : 0.0f;
    // Capped so the box's top edge meets the screen's: with heights 1920 and 200 the limit is 860,
    // so a copy at 700 gives 860, not 900.
    const float y = std::min(copyPosition.y + TIP_RISE, screen.height / 2 - tipBox.height / 2);
    box->transform()->SetLocalPosition({x, y, copyPosition.z});
}

void GuideUI::OnDestroyRoot() {
    if (Node* original = oriObj.Get()) original->SetActive(true);
    if (callback) callback();
    UIBase::OnDestroyRoot();
}
