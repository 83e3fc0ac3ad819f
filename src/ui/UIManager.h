// UIManager: the forms manager. It makes the user-interface canvas with its layer nodes
// and camera, keeps the registry of forms and the two stacks (normal forms, pop-ups), and
// shows and closes forms by their descriptors: it builds each form's view from the view
// template of the form's name, places it under its layer, gives it its draw order and
// depth, pushes and masks pop-ups, hides or destroys what the new form replaces, brings
// back what a closed pop-up covered, and walks the normal history back.
//
// Writing a form (a screen), in short:
//   - Create(...): make it with std::make_shared, set CurrentUIType().UIForms_Type and
//     UIForms_ShowMode when the defaults (Normal, Normal) do not fit, keep the arguments,
//     call Redisplay() and return the form. Forms are plain objects held by shared_ptr.
//   - Redisplay() override: CreateAndAttachRoot("TemplateName") builds, places, registers
//     and shows the view (`root`); then wire the controls below it by path:
//     AddBtnListener("Panel/Close", WeakCall(&MyForm::OnClose)), SetText, SetImage,
//     FindAChild<T>. The manager calls Redisplay again when the form comes back (a pop-up
//     above it closed, the player went back), so build the view from scratch there.
//   - OnDestroyRoot() override: runs once whenever the view node is destroyed, at the end
//     of that frame (a rebuilt view's predecessor goes after the new one exists): release
//     message listeners and timers there.
//   - Leave with Close(). Handlers that can outlive the form hold it weakly (WeakCall,
//     WeakSelf); message handlers can be Delegates with a weak target.
//
// The registry and the stacks are class-wide: they outlive any manager (and any engine),
// so tests empty them with ClearAllCache. Destroyed views go at the end of the frame; until
// then a form whose view was destroyed may still count as showing.
//
// Sections: class-wide state · set-up and showing (UIManager.cpp) · closing, navigation,
// queries and clearing (UIManagerNavigation.cpp) · instance state.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeName.h"
#include "ui/base/Map.h"
#include "ui/UIBase.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class Camera;
class Canvas;
class Sequence;
class WaitingPanel;

class UIManager : public Component {
public:
    using UIBasePtr = std::shared_ptr<UIBase>;

    // --- Class-wide state -----------------------------------------------------------------
    // The registry: every registered form by its uiName, in registration order.
    static inline Map<std::string, UIBasePtr> _DicALLUIForms;
    // The normal stack, top last: the current normal form and the history below it (forms
    // whose views were destroyed stay as history).
    static inline std::vector<UIBasePtr> _StaNormalUIForms;
    // The pop-up stack, top last.
    static inline std::vector<UIBasePtr> _StaPopUpForms;
    // Emptied with the normal history; nothing fills it.
    static inline Map<std::string, UIBasePtr> _DicCurrentShowUIForms;
    static constexpr const char* LobbyUIName = "MainUI";
    static inline Vector2 canvasReferenceResolution{0.0f, 0.0f};
    static constexpr float CloseAnimaDurration = 0.15f;

    // The manager, made on first use on its node "_UIManager" (kept across scenes), which
    // sets up the canvas, the camera and the waiting panel.
    static UIManager* GetInstance();
    // What ShowLobbyView and the back navigation from the last normal form call to open a
    // new main menu (the main-menu screen installs its Create here).
    static void SetLobbyViewCreator(std::function<void()> creator) { lobbyViewCreator = std::move(creator); }

    // --- Showing (UIManager.cpp) ----------------------------------------------------------
    // Shows a form by its show mode; always true.
    bool ShowUIForm(const UIBasePtr& uiBase);
    // Registers a normal-layer form and pushes it on the normal stack (other layers: no-op).
    static void AddNormalUIToStack(const UIBasePtr& uiBase);
    void EnterUIFormToCacheMix(const UIBasePtr& uiBase);
    void ShowNoviceGuideView(const UIBasePtr& uiBase);
    void ShowSimpleView(const UIBasePtr& uIBase);
    // Builds the form's view from its template and places it on its layer.
    void AttachUIRoot(const UIBasePtr& uiBase);
    // Registers the form, then AttachUIRoot.
    void AttachNoviceRoot(const UIBasePtr& uiBase);
    // Destroys the normal form the back navigation left, when `curUiBase` is Normal-mode.
    void CloseLastNormalUI(const UIBasePtr& curUiBase);
    int GetBaseNodeSortingOrder(UIFormsType type) const;
    // Move a node under "Front" or "Normal", keeping its local placement.
    void AddToFrontNode(Node* trans);
    void SetTransToNormalNode(Node* trans);
    // Input blocking: "BlockInput" is active exactly while more blocks than releases came.
    void ShowBlock();
    void HideBlock();
    void SetBlockActive();
    // Fades a "BackImage" over everything towards black in CloseAnimaDurration seconds,
    // then runs `closeAction`; ignored while an earlier fade still plays.
    void FadOutClose(std::function<void()> closeAction);
    void RemoveFadeOutBlackImage();
    WaitingPanel* ShowWaitingPanel(const std::string& content, bool showLogoBg, bool needDelayShow);
    void HideWaitingPanel(bool trueHide);
    void SetHallBgActive(bool value);
    void ResetUiCamera();
    // Destroys the camera, the canvas and the manager's own node.
    void Destroy();

    // --- Closing and navigation (UIManagerNavigation.cpp) ---------------------------------
    // Closes the registered form of that name by its show mode; false (warned) when no form
    // of that name is registered.
    bool CloseOrReturnUIForms(const std::string& uiNameStr);
    // Destroys, unstacks and unregisters every pop-up bound to the form, then forgets them.
    static void CloseBindedUiForms(UIBase& uiBase);
    // Back by one normal form: the top is left (and destroyed when the next normal view is
    // attached) and the one below is shown again; from the last one, to a new main menu.
    void BackAView();
    void BackAViewToTop();
    void ShowLobbyView();
    static UIBasePtr GetLobbyView();
    static UIBasePtr GetCurrentNormalView();
    static void RefreshCurrentView();
    static void ReDispalyUIForm(const std::string& uiName);
    // Puts a stacked pop-up on top of the stack and of its siblings and re-displays it.
    static void ForcePopupView(const UIBasePtr& uiBase);
    static void HideShowingPopView();
    // The top pop-up has a view.
    static bool IsShowingPopView();
    // Some stacked pop-up's uiName contains `name`.
    static bool IsShowingPopView(const std::string& name);
    static bool HasShowingPopupView();
    // The current normal form shows a view and is registered as "MainUI".
    static bool IsInLeagueView();
    // The current normal form is a lobby form.
    static bool IsCurrentViewLeagueView();
    // The first registered form of class T (or derived from it).
    template <class T>
    static bool TryGetAView(std::shared_ptr<T>& view);
    static std::vector<UIBasePtr> GetCurrentShowingUIForms();

    // --- Clearing (UIManagerNavigation.cpp) -----------------------------------------------
    // Closes the current normal form, then drops every non-lobby form above the bottom.
    void ClearNormalStackExceptLobby();
    static void ClearPopUI();
    template <class T>
    static void ClearPopUIByType() {
        ClearPopUIByTypeName(FullTypeName<T>());
    }
    static void ClearPopUIByTypeName(const std::string& typeName);
    static void DestroyAndClearNormalUI();
    // Destroys every form but "MainUI", which alone stays registered and stacked.
    static void DestroyAllUIForm();
    // Forgets every form and listener; destroys nothing.
    static void ClearAllCache();
    // Forgets the normal history and every listener; destroys nothing.
    static void ClearNormalCache();

    // --- Instance state -------------------------------------------------------------------
    Ref<Node> _CanvasTransform;
    Ref<Node> _CanTransformNormal;
    Ref<Node> _CanTransformFixed;
    Ref<Node> _CanTransformFront;
    Ref<Node> _CanTransformMiddle;
    Ref<Node> _CanTransformPopUp;
    Ref<Node> _CanTransformNovice;
    Ref<Node> _CanTransformWaiting;
    Ref<Node> _CanTransformBlock;
    Ref<Node> fadeOutBlackImage;
    Ref<Camera> uiCamera;
    Ref<Camera> ui3DCamera;
    Ref<Node> hallBg;
    Ref<Canvas> uiCanvas;
    UIBasePtr lastNormalUiBase;
    Ref<WaitingPanel> _waitingPanel;
    std::map<UIFormsType, int> baseNodeOrderDic;
    float viewZGap = -200.0f;
    int blockCount = 0;
    std::shared_ptr<Sequence> closeSequence;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void SetUpCanvas();
    void SetUpCamera();
    void FindLayerNodes();
    void SetUpWaitingPanel();

    void ShowNormalView(const UIBasePtr& uiBase);
    void EnterNormalView(const UIBasePtr& uiBase);
    void ShowHideOtherView(const UIBasePtr& uiBase);
    void PushPopUpView(const UIBasePtr& uiBase);
    // A HideOther or NoviceGuide form whose name is registered replaces the registration.
    static void ReplaceRegistration(const UIBasePtr& uiBase);
    Node* LayerNode(UIFormsType type) const;
    void SetViewOrder(UIBase& uiBase);

    void ExitUIFormsCache(const std::string& uiName);
    void ExitUIFormsFromCacheAndShowOther();
    void PopPopUpForms(const UIBasePtr& uIBase);
    static bool RedisplayPopupForms();

    // `name` + "&&" + the first number from 2 on that no registered form has.
    static std::string NumberedName(const std::string& name);
    static void Register(const UIBasePtr& uiBase) { _DicALLUIForms.Set(uiBase->uiName, uiBase); }
    static void Unregister(const std::string& uiName) { _DicALLUIForms.Remove(uiName); }
    // Removes the first occurrence of `uiBase` from `stack`; false when absent.
    static bool RemoveFirst(std::vector<UIBasePtr>& stack, const UIBasePtr& uiBase);
    static bool Contains(const std::vector<UIBasePtr>& list, const UIBasePtr& uiBase);

    static inline Ref<UIManager> _Instance;
    static inline std::function<void()> lobbyViewCreator;
};

template <class T>
bool UIManager::TryGetAView(std::shared_ptr<T>& view) {
    for (const UIBasePtr& form : _DicALLUIForms.Values()) {
        if (auto typed = std::dynamic_pointer_cast<T>(form)) {
            view = std::move(typed);
            return true;
        }
    }
    view = nullptr;
    return false;
}
