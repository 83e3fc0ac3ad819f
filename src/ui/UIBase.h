// UIBase: the base of every form (screen, dialog, hint, tutorial overlay).
//
// A form is a plain object held by std::shared_ptr: the forms manager's registry and
// stacks, the binding lists of other forms and the screens that open it keep it alive. It
// owns one view, `root`: the root node of its copy of the view template that carries its
// name, which the forms manager creates, places on the form's canvas layer and destroys.
// The descriptor (CurrentUIType) says on which layer, how it is shown and closed, and what
// mask lies under it.
//
// A screen follows one pattern (see UIManager.h for the whole API summary):
//   class PauseUI : public UIBase {
//   public:
//       static std::shared_ptr<PauseUI> Create(std::function<void(std::string)> onResult) {
//           auto form = std::make_shared<PauseUI>();
//           form->CurrentUIType().UIForms_Type = UIFormsType::PopUp;
//           form->CurrentUIType().UIForms_ShowMode = UIFormsShowMode::PopUp;
//           form->onResult_ = std::move(onResult);
//           form->Redisplay();
//           return form;
//       }
//       void Redisplay() override {
//           CreateAndAttachRoot("PauseUI");
//           AddBtnListener("Panel/Resume", WeakCall(&PauseUI::OnResume));
//       }
//       void OnDestroyRoot() override { /* release listeners and timers */ UIBase::OnDestroyRoot(); }
//   };
//
// Sections: view · per-form operations · controls below the view · bindings and links ·
// messages · callbacks and self references.
#pragma once

#include "platform/engine/Node.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeName.h"
#include "platform/resources/Sprite.h"
#include "ui/base/MessageCenter.h"
#include "ui/UIType.h"

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Button;
class Image;
class Text;

class UIBase : public std::enable_shared_from_this<UIBase> {
public:
    using Action = std::function<void()>;

    UIBase() = default;
    virtual ~UIBase() = default;
    UIBase(const UIBase&) = delete;
    UIBase& operator=(const UIBase&) = delete;

    // --- View -----------------------------------------------------------------------------
    // The view; set by the forms manager when it attaches one.
    Ref<Node> root;
    bool shouldHide = false;  // carried only
    // The registration name: the template's name, or that name + "&&" + a number for a
    // second pop-up or simple form of the same name.
    std::string uiName;
    std::vector<std::shared_ptr<UIBase>> BindedPopUpUIForm;  // pop-ups destroyed with this form
    std::vector<std::shared_ptr<UIBase>> LinkedPopUpUIForm;  // pop-ups shown again with it
    bool IsMannullyRefresh = false;     // carried only
    std::vector<std::string> timerList;  // carried only

    UIType& CurrentUIType() { return _currentUIType; }
    const UIType& CurrentUIType() const { return _currentUIType; }
    void SetCurrentUIType(UIType type) { _currentUIType = std::move(type); }

    // Names the form `rootName` and has the forms manager build, place, register and show
    // its view (any earlier view of this form goes). False, with an error, only when the
    // form is not held by a std::shared_ptr.
    bool CreateAndAttachRoot(const std::string& rootName);
    // Names the form and puts it on the normal stack without a view.
    void AddToUIStack(const std::string& rootName);

    // --- Per-form operations (virtual, in slot order) -------------------------------------
    // Activates the view and puts its layer's mask under it.
    virtual void Show();
    // Called by the manager every frame for the top normal form and the top pop-up while
    // they show.
    virtual void Update() {}
    // Deactivates the view and withdraws its layer's mask.
    virtual void Hide();
    // Runs the redisplay action, shows the linked pop-ups, and re-activates and re-masks a
    // pop-up (a fixed form gets its mask back, its view as it was). Screens that build
    // their view here replace this entirely.
    virtual void Redisplay();
    // Runs once whenever the view node is destroyed; screens release listeners and timers.
    virtual void OnDestroyRoot();
    // Runs the destroy action, destroys the view (at the end of the frame) and cleans up
    // after its layer: a normal form takes its bound pop-ups with it, a pop-up or fixed
    // form withdraws its mask. The form stays registered; the manager unregisters it.
    virtual void Destroy();
    // Fades the screen towards black, then runs `closeAction` (UIManager::FadOutClose).
    virtual void FadOutClose(Action closeAction);
    // Closes the form through the manager by its show mode; a form the manager does not
    // know logs "UI Manager can not close:" and destroys itself.
    virtual void Close();

    void CloseAndClearLinkedUI();
    // True while the view exists (until the end of the frame it was destroyed in) and its
    // own active flag is set.
    bool IsShowing() const;
    void SetRootActive(bool value);
    void RefreshCurrentView() { Redisplay(); }
    void BackAView();
    // The form's class name.
    std::string GetTypeName() const;

    // --- Controls below the view (the descendant search: path first, then depth-first) ---
    // Missing nodes log "没有找到此节点: " + name; missing components log
    // "没有找到此控件: {0}<{1}>"; both give null.
    Node* FindAChild(const Node* parent, std::string_view name) const;
    Node* FindAChild(std::string_view name) const { return FindAChild(root.Get(), name); }
    template <class T>
    T* FindAChild(const Node* parent, std::string_view name) const;
    template <class T>
    T* FindAChild(std::string_view name) const {
        return FindAChild<T>(root.Get(), name);
    }
    // The component registered under `componentType` on the node found below the view.
    Component* FindAChildByType(std::string_view name, std::string_view componentType) const;
    // Adds `call` as a click handler of the button found (after removing every click
    // handler, the template's bindings included, when `clearFirst`); the button, or null.
    Button* AddBtnListener(const Node* parent, std::string_view name, Action call, bool clearFirst = true);
    Button* AddBtnListener(std::string_view name, Action call, bool clearFirst = true) {
        return AddBtnListener(root.Get(), name, std::move(call), clearFirst);
    }
    Image* SetImage(const Node* parent, std::string_view name, std::shared_ptr<Sprite> sprite);
    Image* SetImage(std::string_view name, std::shared_ptr<Sprite> sprite) {
        return SetImage(root.Get(), name, std::move(sprite));
    }
    Text* SetText(const Node* parent, std::string_view name, const std::string& content);
    Text* SetText(std::string_view name, const std::string& content) { return SetText(root.Get(), name, content); }
    // Binds the label found to the text `id` of the string table (LocalizedText), its
    // placeholders filled by `args`: it shows the player's language and follows a change of it.
    Text* SetTextId(const Node* parent, std::string_view name, std::string id, std::vector<std::string> args = {});
    Text* SetTextId(std::string_view name, std::string id, std::vector<std::string> args = {}) {
        return SetTextId(root.Get(), name, std::move(id), std::move(args));
    }
    Node* SetActive(const Node* parent, std::string_view name, bool active);
    Node* SetActive(std::string_view name, bool active) { return SetActive(root.Get(), name, active); }

    // --- Bindings and links ---------------------------------------------------------------
    void BindUIForm(std::shared_ptr<UIBase> uiBase) { BindedPopUpUIForm.push_back(std::move(uiBase)); }
    // Removes the first occurrence; nothing when absent.
    void UnbindUIForm(const std::shared_ptr<UIBase>& uiBase);
    void LinkUIForm(std::shared_ptr<UIBase> uiBase) { LinkedPopUpUIForm.push_back(std::move(uiBase)); }

    // --- Messages -------------------------------------------------------------------------
    void SendMsg(int msgType, int msgName, std::any msgContent);
    void SendMsg(int msgType, int msgName) { SendMsg(msgType, msgName, std::any()); }
    void ReceiveMsg(int messageType, const MessageCenter::DelMessageDelivery& handler);
    void RemoveMsgListener(int msgType, const MessageCenter::DelMessageDelivery& handler);

    // --- Callbacks and self references ----------------------------------------------------
    void SetRedisplayAction(Action action) { _redisplayAction = std::move(action); }
    void SetDestroyAction(Action action) { _destroyAction = std::move(action); }
    void SetOnDestroyAction(Action action) { _onDestroyAction = std::move(action); }

    // This form, weakly, as the derived class: for message handlers that must not keep a
    // closed form alive, `MessageCenter::DelMessageDelivery(WeakSelf<GameUI>(), &GameUI::OnMsg)`.
    template <class T>
    std::weak_ptr<T> WeakSelf() {
        return std::static_pointer_cast<T>(weak_from_this().lock());
    }
    // A callback that calls `method` on this form while the form lives, and nothing after:
    // what button handlers and timers should hold.
    template <class T>
    Action WeakCall(void (T::*method)()) {
        return [weak = WeakSelf<T>(), method] {
            if (std::shared_ptr<T> self = weak.lock()) ((*self).*method)();
        };
    }

protected:
    UIType _currentUIType;
    Action _redisplayAction;
    Action _destroyAction;
    Action _onDestroyAction;

private:
    // Puts the mask of a pop-up or fixed form under its view; other forms have none.
    void ShowMask(Node* view) const;
    // Takes that mask away again.
    void HideMask() const;
    // Logs the missing component the way every look-up here reports it.
    static void ReportMissingComponent(std::string_view name, const std::string& typeName);
};

template <class T>
T* UIBase::FindAChild(const Node* parent, std::string_view name) const {
    Node* found = FindAChild(parent, name);
    if (!found) return nullptr;
    T* component = found->GetComponent<T>();
    if (!component) ReportMissingComponent(name, FullTypeName<T>());
    return component;
}
