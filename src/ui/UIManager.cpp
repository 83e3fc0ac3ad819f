// UIManager, part one: set-up from the canvas and camera templates, showing forms by
// their show modes, views' layers, draw orders and depths, input blocking, the
// fade-to-black close and the waiting panel's entry points.
#include "ui/UIManager.h"

#include "config/IndexManager.h"
#include "config/iResourceManager.h"
#include "platform/engine/Log.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/WidgetTweens.h"
#include "platform/widgets/Camera.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/CanvasScaler.h"
#include "platform/widgets/GraphicRaycaster.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/SortingGroup.h"
#include "ui/base/BehaviourDelegate.h"
#include "ui/base/NodeTags.h"
#include "ui/SysDefine.h"
#include "ui/WaitingPanel.h"
#include "util/AppHelper.h"
#include "util/ViewUtils.h"


namespace {

constexpr const char* VIEW_TAG = "_TagView";
// NumberedName puts this between a form's name and its number, and AttachUIRoot cuts the name at
// its first occurrence to find the template, so no template name may contain it.
constexpr const char* NAME_NUMBER_SEPARATOR = "&&";
constexpr float UI_CAMERA_DEPTH = 100.0f;
// Draw orders each stacked pop-up takes: its own, its mask's just below, and room.
constexpr int ORDERS_PER_POPUP = 5;

Node* CopyOfTemplate(const std::string& path) {
    std::shared_ptr<ViewTemplate> prefab = iResourceManager::LoadPrefab(path);
    return prefab ? prefab->Instantiate(nullptr) : nullptr;
}

}  // namespace

// --- Set-up -------------------------------------------------------------------------------

std::string UIManager::NumberedName(const std::string& name) {
    // The first free number from 2 on: the same names every run, unlike an address.
    for (int number = 2;; ++number) {
        // With "Tip" and "Tip&&2" registered, the loop tries 2 and then returns "Tip&&3". A name
        // that already has a number gets a second one, "Tip&&2&&2", and still leads to the
        // template "Tip".
        std::string numbered = name + NAME_NUMBER_SEPARATOR + std::to_string(number);
        if (!_DicALLUIForms.Contains(numbered)) return numbered;
    }
}

// Awake, not this method, sets _Instance, so the return value relies on AddComponent running Awake
// before it comes back. Once OnDestroy has cleared _Instance, the next call makes a new manager.
UIManager* UIManager::GetInstance() {
    if (!_Instance) {
        Node* node = Node::Create("_UIManager");
        node->AddComponent<UIManager>();
        DontDestroyOnLoad(node);
    }
    return _Instance.Get();
}

// The order matters: the camera is tied to the canvas found before it, and the waiting panel and
// the input blocker need nodes that FindLayerNodes looks up.
void UIManager::Awake() {
    _Instance = this;
    SetUpCanvas();
    SetUpCamera();
    FindLayerNodes();
    SetUpWaitingPanel();
    SetBlockActive();
}

void UIManager::OnDestroy() {
    // A later manager's Awake takes _Instance over, so an older one that is destroyed afterwards
    // must not clear it.
    if (_Instance == this) _Instance = nullptr;
}

void UIManager::SetUpCanvas() {
    Node* canvasNode = NodeTags::FindWithTag(SysDefine::SYS_TAG_CANVAS);
    if (!canvasNode) canvasNode = CopyOfTemplate(SysDefine::SYS_PATH_CANVAS);
    uiCanvas = canvasNode ? canvasNode->GetComponent<Canvas>() : nullptr;
    if (!uiCanvas) {
        Log::Error(std::string("UIManager: no canvas; the template ") + SysDefine::SYS_PATH_CANVAS +
                   " is missing or has no Canvas");
        return;
    }
    if (auto* scaler = canvasNode->GetComponent<CanvasScaler>()) canvasReferenceResolution = scaler->referenceResolution;
    DontDestroyOnLoad(canvasNode);
}

void UIManager::SetUpCamera() {
    Node* cameraNode = NodeTags::FindWithTag(SysDefine::SYS_TAG_UICAMERA);
    if (!cameraNode) cameraNode = CopyOfTemplate(SysDefine::SYS_PATH_UICAMERA);
    uiCamera = cameraNode ? cameraNode->GetComponent<Camera>() : nullptr;
    if (!uiCamera) {
        Log::Error(std::string("UIManager: no camera; the template ") + SysDefine::SYS_PATH_UICAMERA +
                   " is missing or has no Camera");
        return;
    }
    uiCamera->depth = UI_CAMERA_DEPTH;
    if (uiCanvas) {
        uiCanvas->worldCamera = uiCamera.Get();
        ui3DCamera = AppHelper::GetTheChildComponent<Camera>(uiCanvas->node(), "UI3DMaskCamera");
    }
    DontDestroyOnLoad(cameraNode);
}

void UIManager::FindLayerNodes() {
    // Looked up by tag again instead of being taken from uiCanvas, so the canvas template must
    // itself carry this tag for the layers of a fresh copy to be found.
    _CanvasTransform = NodeTags::FindWithTag(SysDefine::SYS_TAG_CANVAS);
    const Node* canvas = _CanvasTransform.Get();
    _CanTransformNormal = AppHelper::FindTheChild(canvas, SysDefine::SYS_CANVAS_NORMAL_NODE_NAME);
    _CanTransformPopUp = AppHelper::FindTheChild(canvas, SysDefine::SYS_CANVAS_POPUP_NODE_NAME);
    _CanTransformFixed = AppHelper::FindTheChild(canvas, SysDefine::SYS_CANVAS_FIXED_NODE_NAME);
    _CanTransformWaiting = AppHelper::FindTheChild(canvas, SysDefine::SYS_CANVAS_WAITING_NODE_NAME);
    _CanTransformFront = AppHelper::FindTheChild(canvas, SysDefine::SYS_CANVAS_FRONT_NODE_NAME);
    _CanTransformMiddle = AppHelper::FindTheChild(canvas, SysDefine::SYS_CANVAS_MIDDLE_NODE_NAME);
    _CanTransformNovice = AppHelper::FindTheChild(canvas, SysDefine::SYS_CANVAS_NOVICE_NODE_NAME);
    _CanTransformBlock = AppHelper::FindTheChild(canvas, SysDefine::SYS_CANVAS_BLOCK_NODE_NAME);

    const std::pair<UIFormsType, const Ref<Node>*> layers[] = {
        {UIFormsType::Normal, &_CanTransformNormal}, {UIFormsType::PopUp, &_CanTransformPopUp},
        {UIFormsType::Fixed, &_CanTransformFixed},   {UIFormsType::Waiting, &_CanTransformWaiting},
        {UIFormsType::Front, &_CanTransformFront},   {UIFormsType::Middle, &_CanTransformMiddle},
        {UIFormsType::NoviceGuide, &_CanTransformNovice},
    };
    // Each layer's Canvas order becomes the base that SetViewOrder builds on; a layer without a
    // node or a Canvas counts as 0.
    for (const auto& [type, layer] : layers) {
        const Canvas* order = *layer ? (*layer)->GetComponent<Canvas>() : nullptr;
        baseNodeOrderDic[type] = order ? order->sortingOrder : 0;
    }
}

void UIManager::SetUpWaitingPanel() {
    if (_waitingPanel) return;
    Node* panelNode = CopyOfTemplate("Prefabs/UIBase/WaitingPanel");
    _waitingPanel = panelNode ? panelNode->GetComponent<WaitingPanel>() : nullptr;
    if (!_waitingPanel) {
        Log::Error("UIManager: the template Prefabs/UIBase/WaitingPanel is missing or has no WaitingPanel");
        if (panelNode) ::Destroy(panelNode);
        return;
    }
    if (_CanTransformWaiting) panelNode->transform()->SetParent(_CanTransformWaiting.Get(), false);
}

// --- Showing ------------------------------------------------------------------------------

bool UIManager::ShowUIForm(const UIBasePtr& uiBase) {
    // Held here: the steps below may drop every other reference to the form.
    const UIBasePtr form = uiBase;
    const UIType& type = form->CurrentUIType();
    if (Node* oldView = form->root.Get()) ::Destroy(oldView);

    if (type.IsClearPopUp) {
        // Each pop-up leaves the stack before its Destroy runs, so code called from there no
        // longer finds it on top. Reading the stack afresh each round copes with entries that
        // Destroy itself takes off.
        while (!_StaPopUpForms.empty()) {
            UIBasePtr top = _StaPopUpForms.back();
            _StaPopUpForms.pop_back();
            top->Destroy();
        }
    }
    if (type.IsClearAllOtherView) {
        // Works from a copy of the names, newest first, because Destroy may change the registry.
        // Each name is looked up again, and one that has gone meanwhile is skipped.
        const std::vector<std::string> names = _DicALLUIForms.Keys();
        for (auto name = names.rbegin(); name != names.rend(); ++name) {
            if (UIBasePtr registered = _DicALLUIForms[*name]) registered->Destroy();
        }
    }

    // Looked up after the clearing steps, so a form they unregistered no longer counts as a name
    // clash. Mixed is left to EnterUIFormToCacheMix.
    if (UIBasePtr registered = _DicALLUIForms[form->uiName]) {
        switch (type.UIForms_ShowMode) {
            case UIFormsShowMode::Normal:
                ExitUIFormsCache(form->uiName);
                break;
            case UIFormsShowMode::PopUp:
            case UIFormsShowMode::Simple:
                // A second form of the same name gets a name of its own; a form showing
                // itself again keeps its name (and, for a pop-up, its one stack entry).
                if (registered != form) form->uiName = NumberedName(form->uiName);
                break;
            case UIFormsShowMode::HideOther:
            case UIFormsShowMode::NoviceGuide:
                ReplaceRegistration(form);
                break;
            default:
                break;
        }
    }

    switch (type.UIForms_ShowMode) {
        case UIFormsShowMode::Normal:
            ShowNormalView(form);
            break;
        case UIFormsShowMode::ReverseChange:
            break;
        case UIFormsShowMode::HideOther:
            ShowHideOtherView(form);
            break;
        case UIFormsShowMode::PopUp:
            PushPopUpView(form);
            break;
        case UIFormsShowMode::Mixed:
            EnterUIFormToCacheMix(form);
            break;
        case UIFormsShowMode::NoviceGuide:
            ShowNoviceGuideView(form);
            break;
        case UIFormsShowMode::Simple:
            ShowSimpleView(form);
            break;
    }
    return true;
}

// ShowHideOtherView pushes without checking, so the old stack entry has to go along with the
// registration. A form that replaces itself gives up its entries but is not destroyed.
void UIManager::ReplaceRegistration(const UIBasePtr& uiBase) {
    UIBasePtr old = _DicALLUIForms.Remove(uiBase->uiName);
    if (!old) return;
    RemoveFirst(_StaNormalUIForms, old);
    if (old != uiBase) old->Destroy();
}

void UIManager::ShowNormalView(const UIBasePtr& uiBase) {
    // A copy, since Hide and Destroy may alter the stack. Lobby forms keep their views; the others
    // lose them, but nothing here takes them off the stack, so they remain as history.
    const std::vector<UIBasePtr> history = _StaNormalUIForms;
    for (const UIBasePtr& form : history) {
        if (form->CurrentUIType().IsLobbyView) {
            form->Hide();
        } else {
            form->Destroy();
        }
    }
    // Forms of the Fixed layer do not outlast a change of normal screen. The loop unregisters as
    // it goes, so it depends on EntryArray giving a snapshot and not a live view of the registry.
    for (const auto& [name, form] : _DicALLUIForms.EntryArray()) {
        if (form->CurrentUIType().UIForms_Type != UIFormsType::Fixed) continue;
        Unregister(name);
        form->Destroy();
    }
    EnterNormalView(uiBase);
}

// A lobby form empties the history first and so becomes the bottom of the stack. Otherwise an
// entry of the same name on top is dropped: showing "Bag" on [MainUI, Bag] ends as [MainUI, Bag]
// again.
void UIManager::EnterNormalView(const UIBasePtr& uiBase) {
    if (uiBase->CurrentUIType().IsLobbyView) ClearNormalCache();
    if (!_StaNormalUIForms.empty() && _StaNormalUIForms.back()->uiName == uiBase->uiName) _StaNormalUIForms.pop_back();
    AttachUIRoot(uiBase);
    RemoveFadeOutBlackImage();
    uiBase->Show();
    AddNormalUIToStack(uiBase);
    if (!_StaPopUpForms.empty() && _StaPopUpForms.back()->IsShowing()) _StaPopUpForms.back()->Hide();
}

void UIManager::AddNormalUIToStack(const UIBasePtr& uiBase) {
    if (uiBase->CurrentUIType().UIForms_Type != UIFormsType::Normal) return;
    if (_DicALLUIForms.Contains(uiBase->uiName)) {
        // Just the top entry is compared: adding "A" to [A, B] gives [A, B, A], so a name can
        // occur more than once in the history. Unregistering it first makes the form the newest in
        // registration order.
        if (!_StaNormalUIForms.empty() && _StaNormalUIForms.back()->uiName == uiBase->uiName) {
            _StaNormalUIForms.pop_back();
        }
        Unregister(uiBase->uiName);
    }
    Register(uiBase);
    _StaNormalUIForms.push_back(uiBase);
}

void UIManager::ShowHideOtherView(const UIBasePtr& uiBase) {
    AttachUIRoot(uiBase);
    // The new form is registered after this loop; an entry made earlier would have its fresh view
    // hidden with the rest. ShowUIForm has already removed an older registration of the name.
    for (const UIBasePtr& form : _DicALLUIForms.Values()) form->Hide();
    Register(uiBase);
    _StaNormalUIForms.push_back(uiBase);
}

void UIManager::PushPopUpView(const UIBasePtr& uiBase) {
    // A pop-up showing itself again (it came back after a pop-up above it closed) moves
    // to the top instead of being stacked a second time.
    const bool alreadyStacked = RemoveFirst(_StaPopUpForms, uiBase);
    // The stack must not hold this form while its view is built, because SetViewOrder takes the
    // stack size as the number of pop-ups below. Left in place, the form would count itself and
    // sit one step too high.
    AttachUIRoot(uiBase);
    Register(uiBase);
    if (!_StaPopUpForms.empty()) {
        const UIBasePtr& top = _StaPopUpForms.back();
        if (top->IsShowing() && !top->CurrentUIType().NoHidePopUp) top->Hide();
    }
    _StaPopUpForms.push_back(uiBase);
    uiBase->Show();

    const UIType& type = uiBase->CurrentUIType();
    UIBasePtr current = GetCurrentNormalView();
    if (type.IsHideNormalView) {
        if (current) {
            current->Hide();
        } else {
            Log::Error(uiBase->uiName + ": a pop-up that hides the normal view was pushed with no normal view");
        }
    }
    // A pop-up shown again is bound again if the current normal form does not list it yet, as when
    // that form has changed since. Without the test the list could hold it twice.
    if (type.NeedBind && current && !(alreadyStacked && Contains(current->BindedPopUpUIForm, uiBase))) {
        current->BindUIForm(uiBase);
    }
    if (!type.LinkUIName.empty() && current && !(alreadyStacked && Contains(current->LinkedPopUpUIForm, uiBase))) {
        current->LinkUIForm(uiBase);
    }
    if (type.PopUpNeedAnime && uiBase->root) DOPunchScale(uiBase->root.Get(), {0.1f, 0.1f, 0.1f}, 0.3f, 8, 1.0f);
}

void UIManager::EnterUIFormToCacheMix(const UIBasePtr& uiBase) {
    AttachUIRoot(uiBase);
    uiBase->Show();
    // Only another form of the name is replaced: closing this one would take the view
    // just built.
    UIBasePtr registered = _DicALLUIForms[uiBase->uiName];
    if (registered && registered != uiBase) registered->Close();
    // Registered after the other form's Close: a close that works by name could otherwise remove
    // the new entry in place of the old one.
    Register(uiBase);
}

void UIManager::ShowNoviceGuideView(const UIBasePtr& uiBase) {
    if (!_StaPopUpForms.empty()) {
        const UIBasePtr& top = _StaPopUpForms.back();
        if (top->IsShowing() && top->CurrentUIType().IsNeedHideWhenGuiding) top->Hide();
    }
    AttachNoviceRoot(uiBase);
}

void UIManager::ShowSimpleView(const UIBasePtr& uIBase) {
    Unregister(uIBase->uiName);
    Register(uIBase);
    AttachUIRoot(uIBase);
}

void UIManager::AttachNoviceRoot(const UIBasePtr& uiBase) {
    Register(uiBase);
    AttachUIRoot(uiBase);
}

void UIManager::CloseLastNormalUI(const UIBasePtr& curUiBase) {
    if (curUiBase->CurrentUIType().UIForms_ShowMode != UIFormsShowMode::Normal || !lastNormalUiBase) return;
    // The member is emptied before Destroy, so a nested call finds nothing left to close.
    // Unregistering goes by name: a Normal-mode form of the same name must be registered after
    // AttachUIRoot, as EnterNormalView does, or it would lose its entry.
    const UIBasePtr left = std::move(lastNormalUiBase);
    lastNormalUiBase = nullptr;
    Unregister(left->uiName);
    left->Destroy();
}

void UIManager::AttachUIRoot(const UIBasePtr& uiBase) {
    CloseLastNormalUI(uiBase);
    const std::string& name = uiBase->uiName;
    const std::string templateName = name.substr(0, name.find(NAME_NUMBER_SEPARATOR));
    const std::string path = IndexManager::Instance()->getPrefabPath(templateName);
    // The form's earlier view, if any, is on its way out: the new copy replaces it.
    Node* view = path.empty() ? nullptr : CopyOfTemplate(path);
    // Set even when there is no copy, so the form does not keep pointing at its earlier view.
    // Callers get no failure result and must test root themselves.
    uiBase->root = view;
    if (!view) {
        Log::Error(name + " root 为空. strUIFormPath: " + path);
        return;
    }
    view->SetActive(true);

    auto* forwarder = view->AddComponent<BehaviourDelegate>();
    forwarder->uIBase = uiBase;
    // The view keeps its form alive until the form has seen it go: a closed form the
    // registry let go of still releases its listeners and timers at the end of the frame.
    // No cycle: the form refers to its view only weakly, and the hook goes with the view.
    forwarder->_OnDestroy = [form = uiBase] { form->OnDestroyRoot(); };
    view->tag = VIEW_TAG;

    const UIFormsType layer = uiBase->CurrentUIType().UIForms_Type;
    if (Node* layerNode = LayerNode(layer)) {
        view->transform()->SetParent(layerNode, false);
        if (layer == UIFormsType::PopUp) {
            Vector3 place = view->transform()->anchoredPosition3D();
            place.z = -200.0f;
            view->transform()->SetAnchoredPosition3D(place);
        }
    }
    // SetViewOrder uses root without a test, so it must come after the early return above, and
    // before the caller pushes the form on the pop-up stack.
    SetViewOrder(*uiBase);
}

Node* UIManager::LayerNode(UIFormsType type) const {
    switch (type) {
        case UIFormsType::Normal:
            return _CanTransformNormal.Get();
        case UIFormsType::Fixed:
            return _CanTransformFixed.Get();
        case UIFormsType::Middle:
            return _CanTransformMiddle.Get();
        case UIFormsType::PopUp:
            return _CanTransformPopUp.Get();
        case UIFormsType::NoviceGuide:
            return _CanTransformNovice.Get();
        case UIFormsType::Front:
            return _CanTransformFront.Get();
        case UIFormsType::Waiting:
            return nullptr;
    }
    return nullptr;
}

void UIManager::SetViewOrder(UIBase& uiBase) {
    Node* view = uiBase.root.Get();
    auto* order = view->GetComponent<Canvas>();
    // A template's own Canvas keeps its settings apart from the order. An added one needs
    // overrideSorting to use that order instead of its parent's.
    if (!order) {
        order = view->AddComponent<Canvas>();
        order->overrideSorting = true;
        view->AddComponent<GraphicRaycaster>();
    }
    const UIFormsType layer = uiBase.CurrentUIType().UIForms_Type;
    const int base = GetBaseNodeSortingOrder(layer);
    // The pop-ups below this one (a pop-up being pushed is not on the stack yet).
    const int below = static_cast<int>(_StaPopUpForms.size());
    int sortingOrder = base;
    if (layer == UIFormsType::PopUp) {
        // With a base of 100 the first pop-up gets 101, the second 106 and the third 111; the
        // order just below each is left for its mask.
        sortingOrder = base + ORDERS_PER_POPUP * below + 1;
        // Centred on the layer, each stacked pop-up one gap deeper than the one below.
        const Vector3 layerPlace = _CanTransformPopUp ? _CanTransformPopUp->transform()->localPosition() : Vector3{};
        // With viewZGap at -200 the first three pop-ups lie at -100, -300 and -500.
        view->transform()->SetLocalPosition({layerPlace.x, layerPlace.y, viewZGap * static_cast<float>(below) - 100.0f});
    }
    order->sortingOrder = sortingOrder;
    // Sorting groups, those on inactive nodes included, take the view's order too, so their
    // content is not left behind.
    for (SortingGroup* group : view->GetComponentsInChildren<SortingGroup>(true)) group->sortingOrder = sortingOrder;
}

int UIManager::GetBaseNodeSortingOrder(UIFormsType type) const {
    auto found = baseNodeOrderDic.find(type);
    return found == baseNodeOrderDic.end() ? 0 : found->second;
}

void UIManager::AddToFrontNode(Node* trans) {
    if (trans && _CanTransformFront) trans->transform()->SetParent(_CanTransformFront.Get(), false);
}

void UIManager::SetTransToNormalNode(Node* trans) {
    if (trans && _CanTransformNormal) trans->transform()->SetParent(_CanTransformNormal.Get(), false);
}

// --- Every frame --------------------------------------------------------------------------

void UIManager::Update() {
    // With no normal form the pop-ups get no update either. Their stack is read after the normal
    // form's Update, so a pop-up opened or closed there counts in the same frame.
    if (_StaNormalUIForms.empty()) return;
    // Held for the call: an Update may close its own form.
    if (UIBasePtr top = _StaNormalUIForms.back(); top->IsShowing()) top->Update();
    if (_StaPopUpForms.empty()) return;
    if (UIBasePtr top = _StaPopUpForms.back(); top->IsShowing()) top->Update();
}

// --- Input blocking, fade-out, waiting panel, camera -----------------------------------------

void UIManager::ShowBlock() {
    ++blockCount;
    SetBlockActive();
}

void UIManager::HideBlock() {
    // Blocks nest: after two ShowBlock calls one HideBlock leaves the count at 1 and input still
    // blocked. The count may go below zero, where a surplus release cancels a later block, so
    // calls must come in pairs.
    --blockCount;
    SetBlockActive();
}

void UIManager::SetBlockActive() {
    if (_CanTransformBlock) _CanTransformBlock->SetActive(blockCount > 0);
}

void UIManager::FadOutClose(std::function<void()> closeAction) {
    // A call during a running fade is dropped along with its closeAction, which then never runs.
    if (closeSequence && closeSequence->IsPlaying()) return;
    Node* image = ViewUtils::CreatePrefab("BackImage");
    fadeOutBlackImage = image;
    if (image) AddToFrontNode(image);
    Image* graphic = image ? image->GetComponent<Image>() : nullptr;
    closeSequence = Sequence::Create();
    if (graphic) {
        closeSequence->Append(DOColor(graphic, {0.0f, 0.0f, 0.0f, 0.7f}, CloseAnimaDurration));
    } else {
        // Without the image the close still comes, after the same time.
        closeSequence->AppendInterval(CloseAnimaDurration);
    }
    // The image is not removed here: it stays until EnterNormalView or another caller runs
    // RemoveFadeOutBlackImage.
    closeSequence->AppendCallback(std::move(closeAction));
}

void UIManager::RemoveFadeOutBlackImage() {
    if (fadeOutBlackImage) ::Destroy(fadeOutBlackImage.Get());
    fadeOutBlackImage = nullptr;
}

WaitingPanel* UIManager::ShowWaitingPanel(const std::string& content, bool showLogoBg, bool needDelayShow) {
    if (_waitingPanel) _waitingPanel->Show(content, showLogoBg, needDelayShow);
    return _waitingPanel.Get();
}

void UIManager::HideWaitingPanel(bool trueHide) {
    if (!_waitingPanel) return;
    if (trueHide) {
        _waitingPanel->TrueHide();
    } else {
        _waitingPanel->Hide();
    }
}

void UIManager::SetHallBgActive(bool value) {
    if (hallBg) hallBg->SetActive(value);
}

void UIManager::ResetUiCamera() {
    if (!uiCamera) return;
    // Switching the node off and on leaves it active, even if it was inactive before.
    uiCamera->node()->SetActive(false);
    uiCamera->node()->SetActive(true);
}

// The canvas and camera are nodes of their own, kept across scenes, so destroying the manager's
// node alone would leave them behind. The class-wide registry and stacks are not emptied here.
void UIManager::Destroy() {
    if (uiCamera) ::Destroy(uiCamera->node());
    if (uiCanvas) ::Destroy(uiCanvas->node());
    ::Destroy(node());
}
