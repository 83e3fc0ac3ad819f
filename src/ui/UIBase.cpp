/*
 * Carries out a form's side of its life, while UIManager keeps the registry and stacks.
 * CreateAndAttachRoot names the form and hands it to the manager; from then on Show, Hide,
 * Redisplay and Destroy work on the view in root and keep the mask of its layer in step. Close
 * asks the manager first and destroys the form directly only when refused. The control helpers
 * search below a given node and return null for a missing control, so a screen can carry on
 * without it.
 */
#include "ui/UIBase.h"

#include "platform/engine/Log.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"
#include "ui/UIManager.h"
#include "ui/UIMaskMgr.h"
#include "util/AppHelper.h"
#include "util/LocalizedText.h"

#include <fmt/format.h>

#include <algorithm>
#include <typeinfo>

bool UIBase::CreateAndAttachRoot(const std::string& rootName) {
    uiName = rootName;
    // The lock gives null when no std::shared_ptr owns the form, which is also the case inside its
    // constructor.
    std::shared_ptr<UIBase> self = weak_from_this().lock();
    if (!self) {
        Log::Error(uiName + ": a form must be held by a std::shared_ptr before it shows (make it in Create)");
        return false;
    }
    UIManager::GetInstance()->ShowUIForm(self);
    return true;
}

void UIBase::AddToUIStack(const std::string& rootName) {
    uiName = rootName;
    if (std::shared_ptr<UIBase> self = weak_from_this().lock()) UIManager::AddNormalUIToStack(self);
}

// Without a view this does nothing, the mask included.
void UIBase::Show() {
    Node* view = root.Get();
    if (!view) return;
    view->SetActive(true);
    ShowMask(view);
}

void UIBase::ShowMask(Node* view) const {
    switch (_currentUIType.UIForms_Type) {
        case UIFormsType::PopUp:
            UIMaskMgr::GetInstance()->SetMaskWindow(view, _currentUIType.UIForms_LucencyType);
            break;
        case UIFormsType::Fixed:
            UIMaskMgr::GetInstance()->ShowFixedMask(view, _currentUIType.UIForms_LucencyType);
            break;
        default:
            break;
    }
}

void UIBase::Hide() {
    Node* view = root.Get();
    if (!view) return;
    view->SetActive(false);
    HideMask();
}

// Neither call names a view, so the mask manager's current mask goes, whichever form put it there.
// Hide therefore returns early for a form without a view.
void UIBase::HideMask() const {
    switch (_currentUIType.UIForms_Type) {
        case UIFormsType::PopUp:
            UIMaskMgr::GetInstance()->CancelMaskWindow();
            break;
        case UIFormsType::Fixed:
            UIMaskMgr::GetInstance()->HideFixedMask();
            break;
        default:
            break;
    }
}

void UIBase::Redisplay() {
    // The action or a linked form may drop the last outside reference to this form; this one keeps
    // its members valid to the end.
    std::shared_ptr<UIBase> keepAlive = weak_from_this().lock();
    if (_redisplayAction) {
        // Runs a copy, because the action may call SetRedisplayAction and so destroy the function
        // object while it is running.
        Action action = _redisplayAction;
        action();
    }
    // Show is virtual and may change the links; looping over a copy keeps the iterators valid and
    // the linked forms alive.
    const auto linked = LinkedPopUpUIForm;
    for (const auto& form : linked) form->Show();
    // Read only now, so that a view the action built or removed is taken into account.
    Node* view = root.Get();
    if (!view) return;
    // A pop-up comes back into view; a fixed form only gets its mask back and stays as
    // active as it was.
    if (_currentUIType.UIForms_Type == UIFormsType::PopUp) view->SetActive(true);
    ShowMask(view);
}

void UIBase::OnDestroyRoot() {
    if (_onDestroyAction) {
        Action action = _onDestroyAction;
        action();
    }
}

// The destroy action runs first, while the view still exists and its controls can be read.
void UIBase::Destroy() {
    std::shared_ptr<UIBase> keepAlive = weak_from_this().lock();
    if (_destroyAction) {
        Action action = _destroyAction;
        action();
    }
    // The :: picks the engine's function; a plain Destroy would find this member.
    if (Node* view = root.Get()) ::Destroy(view);
    if (_currentUIType.UIForms_Type == UIFormsType::Normal) {
        UIManager::CloseBindedUiForms(*this);
    } else {
        HideMask();
    }
}

void UIBase::FadOutClose(Action closeAction) { UIManager::GetInstance()->FadOutClose(std::move(closeAction)); }

void UIBase::Close() {
    // The registry may hold the last reference; the form must outlive its own close.
    std::shared_ptr<UIBase> keepAlive = weak_from_this().lock();
    // The manager looks the form up by uiName, so the name must not change while the form is
    // registered.
    if (!UIManager::GetInstance()->CloseOrReturnUIForms(uiName)) {
        Log::Info("UI Manager can not close:" + uiName);
        Destroy();
    }
}

void UIBase::CloseAndClearLinkedUI() {
    // Closing a form can lead back to this list, so the loop uses a copy, which also holds each
    // form until its Close returns.
    const auto linked = LinkedPopUpUIForm;
    for (const auto& form : linked) form->Close();
    LinkedPopUpUIForm.clear();
}

bool UIBase::IsShowing() const {
    const Node* view = root.Get();
    return view && view->activeSelf();
}

void UIBase::SetRootActive(bool value) {
    if (Node* view = root.Get()) view->SetActive(value);
}

void UIBase::BackAView() { UIManager::GetInstance()->BackAView(); }

// typeid looks at the object itself, so a PauseUI called through a UIBase pointer gives PauseUI.
std::string UIBase::GetTypeName() const { return DemangledName(typeid(*this)); }

Node* UIBase::FindAChild(const Node* parent, std::string_view name) const {
    Node* found = AppHelper::FindTheChild(parent, name);
    if (!found) Log::Error("没有找到此节点: " + std::string(name));
    return found;
}

void UIBase::ReportMissingComponent(std::string_view name, const std::string& typeName) {
    Log::Warning(fmt::format("没有找到此控件: {0}<{1}>", name, typeName));
}

Component* UIBase::FindAChildByType(std::string_view name, std::string_view componentType) const {
    Node* found = FindAChild(name);
    return found ? found->GetComponent(componentType) : nullptr;
}

Button* UIBase::AddBtnListener(const Node* parent, std::string_view name, Action call, bool clearFirst) {
    auto* button = FindAChild<Button>(parent, name);
    if (!button) return nullptr;
    // A screen that wires its buttons on each Redisplay relies on this: after two calls one
    // handler is left, whereas with clearFirst false the button would run both.
    if (clearFirst) {
        // Every handler goes: the template's click bindings as well as those added in code,
        // or a screen replacing a template's click would run both.
        button->onClick.RemoveAllListeners();
        button->onClick.bindings.clear();
    }
    button->onClick.AddListener(std::move(call));
    return button;
}

Image* UIBase::SetImage(const Node* parent, std::string_view name, std::shared_ptr<Sprite> sprite) {
    auto* image = FindAChild<Image>(parent, name);
    if (image) image->sprite = std::move(sprite);
    return image;
}

Text* UIBase::SetText(const Node* parent, std::string_view name, const std::string& content) {
    auto* label = FindAChild<Text>(parent, name);
    if (label) LocalizedText::WritePlain(*label, content);
    return label;
}

Text* UIBase::SetTextId(const Node* parent, std::string_view name, std::string id, std::vector<std::string> args) {
    auto* label = FindAChild<Text>(parent, name);
    if (label) LocalizedText::Bind(label->node(), std::move(id), std::move(args));
    return label;
}

Node* UIBase::SetActive(const Node* parent, std::string_view name, bool active) {
    Node* found = FindAChild(parent, name);
    if (found) found->SetActive(active);
    return found;
}

void UIBase::UnbindUIForm(const std::shared_ptr<UIBase>& uiBase) {
    // Compares pointers, not names. A form bound twice stays bound once: unbinding A from A, B, A
    // leaves B, A.
    auto found = std::find(BindedPopUpUIForm.begin(), BindedPopUpUIForm.end(), uiBase);
    if (found != BindedPopUpUIForm.end()) BindedPopUpUIForm.erase(found);
}

void UIBase::SendMsg(int msgType, int msgName, std::any msgContent) {
    // msgType selects the listeners; msgName travels inside the message, for the handler to tell
    // apart messages of one type.
    MessageCenter::SendMessage(msgType, KeyValuesUpdate(msgName, std::move(msgContent)));
}

void UIBase::ReceiveMsg(int messageType, const MessageCenter::DelMessageDelivery& handler) {
    MessageCenter::AddMsgListener(messageType, handler);
}

void UIBase::RemoveMsgListener(int msgType, const MessageCenter::DelMessageDelivery& handler) {
    MessageCenter::RemoveMsgListener(msgType, handler);
}
