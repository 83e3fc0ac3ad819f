// UIManager, part two: closing a form by its show mode, bringing back what a closed pop-up
// covered, the back navigation over the normal stack, the lobby operations, the queries
// over the stacks and the bulk clearing operations.
#include "ui/UIManager.h"

#include "platform/engine/Log.h"
#include "ui/base/MessageCenter.h"

#include <algorithm>

namespace {

bool IsLobby(const UIManager::UIBasePtr& form) { return form->CurrentUIType().IsLobbyView; }

}  // namespace

// Matches by pointer, not by name, and takes out only the first match, keeping the order of the
// rest. The argument must not refer to an element of the same stack if the caller needs it
// afterwards, because the erase shifts the elements.
bool UIManager::RemoveFirst(std::vector<UIBasePtr>& stack, const UIBasePtr& uiBase) {
    auto found = std::find(stack.begin(), stack.end(), uiBase);
    if (found == stack.end()) return false;
    stack.erase(found);
    return true;
}

bool UIManager::Contains(const std::vector<UIBasePtr>& list, const UIBasePtr& uiBase) {
    return std::find(list.begin(), list.end(), uiBase) != list.end();
}

// --- Closing ------------------------------------------------------------------------------

bool UIManager::CloseOrReturnUIForms(const std::string& uiNameStr) {
    // A local copy, because the cases below take the entry out of the registry and still call
    // Destroy on the form. An unknown name gives null and ends in the warning.
    const UIBasePtr form = _DicALLUIForms[uiNameStr];
    if (!form) {
        Log::Warning("没有找到此UI界面 name:" + uiNameStr);
        return false;
    }
    switch (form->CurrentUIType().UIForms_ShowMode) {
        case UIFormsShowMode::Normal:
            ExitUIFormsCache(uiNameStr);
            break;
        case UIFormsShowMode::ReverseChange:
            break;
        // The name plays no part here: the form closed is the top of the normal stack, whichever
        // that is.
        case UIFormsShowMode::HideOther:
            ExitUIFormsFromCacheAndShowOther();
            break;
        case UIFormsShowMode::PopUp:
            PopPopUpForms(form);
            break;
        case UIFormsShowMode::Mixed:
            if (!_DicALLUIForms.Contains(uiNameStr)) {
                Log::Error("没有找到此UI界面 name:" + uiNameStr);
                break;
            }
            Unregister(uiNameStr);
            form->Destroy();
            break;
        case UIFormsShowMode::NoviceGuide:
        case UIFormsShowMode::Simple:
            Unregister(uiNameStr);
            form->Destroy();
            break;
    }
    // True tells that the name was registered, not that something closed: a ReverseChange form is
    // left untouched and still gives true.
    return true;
}

void UIManager::ExitUIFormsCache(const std::string& uiName) {
    // With an empty normal stack the registry is not touched either, so the form stays registered.
    // Otherwise the oldest stack entry of that name goes, and the new top is not redisplayed.
    if (_StaNormalUIForms.empty()) return;
    auto stacked = std::find_if(_StaNormalUIForms.begin(), _StaNormalUIForms.end(),
                                [&](const UIBasePtr& form) { return form->uiName == uiName; });
    if (stacked != _StaNormalUIForms.end()) _StaNormalUIForms.erase(stacked);
    // The registered form may be another one than the stack entry taken out.
    if (UIBasePtr registered = _DicALLUIForms.Remove(uiName)) registered->Destroy();
}

void UIManager::ExitUIFormsFromCacheAndShowOther() {
    // The last normal form is never closed here. With [A, B], B is unregistered and destroyed and
    // A comes back; with [A] nothing happens.
    if (_StaNormalUIForms.size() < 2) return;
    const UIBasePtr top = _StaNormalUIForms.back();
    _StaNormalUIForms.pop_back();
    Unregister(top->uiName);
    top->Destroy();
    const UIBasePtr newTop = _StaNormalUIForms.back();
    // A stacked form may have no node any more; it then goes through the full ShowUIForm instead
    // of Redisplay.
    if (!newTop->root) {
        ShowUIForm(newTop);
    } else {
        newTop->Redisplay();
    }
}

void UIManager::PopPopUpForms(const UIBasePtr& uIBase) {
    if (_StaPopUpForms.empty()) return;
    UIBasePtr closed = uIBase;
    // The form may lie anywhere in the stack. If it is not stacked, the top pop-up is closed in
    // its place: with [P1, P2], closing P1 leaves [P2], while closing an unstacked P3 takes out
    // P2. The steps below therefore use `closed`, not the argument.
    if (!RemoveFirst(_StaPopUpForms, uIBase)) {
        closed = _StaPopUpForms.back();
        _StaPopUpForms.pop_back();
    }
    Unregister(closed->uiName);
    closed->Destroy();

    if (!_StaPopUpForms.empty()) {
        RedisplayPopupForms();
    } else if (closed->CurrentUIType().IsRefreshCurrentNormalViewWhenIsLastPopClosed) {
        RefreshCurrentView();
    }

    // Read only now, since the redisplays above may have changed which normal form is on top.
    const UIBasePtr current = GetCurrentNormalView();
    if (!current) return;
    // Searches from the bottom of the stack and looks at the first hiding pop-up only. With "A"
    // current, a hider linked to "B" leaves A free, while one linked to "A" or to nothing keeps it
    // hidden.
    auto hider = std::find_if(_StaPopUpForms.begin(), _StaPopUpForms.end(),
                              [](const UIBasePtr& form) { return form->CurrentUIType().IsHideNormalView; });
    // The normal form is free when no stacked pop-up hides it, or the first that would
    // belongs to another normal form.
    const bool normalIsFree = hider == _StaPopUpForms.end() ||
                              (!(*hider)->CurrentUIType().LinkUIName.empty() &&
                               (*hider)->CurrentUIType().LinkUIName != current->uiName);
    // An empty stack shows the normal form whatever the closed pop-up's flags; otherwise the
    // closed one must itself have been hiding it.
    if (_StaPopUpForms.empty() || (closed->CurrentUIType().IsHideNormalView && normalIsFree)) current->Show();
}

// Brings back at most one pop-up, the highest that may show over the current normal form. Those
// passed over stay stacked for a later call. With [P1, P2], P2 linked to "Shop" and "Home"
// current, P2 is skipped and P1 returns, if its own flags allow it.
bool UIManager::RedisplayPopupForms() {
    const UIBasePtr current = GetCurrentNormalView();
    // A copy, so that a Redisplay that changes the stack cannot invalidate the iterator in use.
    const std::vector<UIBasePtr> stack = _StaPopUpForms;
    for (auto form = stack.rbegin(); form != stack.rend(); ++form) {
        const UIType& type = (*form)->CurrentUIType();
        if (!type.IsOverAllPop && !IsCurrentViewLeagueView()) continue;
        if (!type.LinkUIName.empty() && (!current || type.LinkUIName != current->uiName)) continue;
        if (Node* view = (*form)->root.Get()) view->SetAsLastSibling();
        (*form)->Redisplay();
        return true;
    }
    return false;
}

void UIManager::CloseBindedUiForms(UIBase& uiBase) {
    // A copy again, in case a Destroy edits the bound list during the loop. Each form is still
    // stacked and registered while its Destroy runs, the reverse of the order in PopPopUpForms,
    // and no pop-up underneath is brought back.
    const std::vector<UIBasePtr> bound = uiBase.BindedPopUpUIForm;
    for (const UIBasePtr& form : bound) {
        form->Destroy();
        RemoveFirst(_StaPopUpForms, form);
        Unregister(form->uiName);
    }
    uiBase.BindedPopUpUIForm.clear();
}

// --- Navigation ---------------------------------------------------------------------------

void UIManager::BackAView() {
    // Counted before the pop, so the test below means that no form was left underneath.
    const size_t stacked = _StaNormalUIForms.size();
    UIBasePtr popped;
    if (!_StaNormalUIForms.empty()) {
        popped = _StaNormalUIForms.back();
        _StaNormalUIForms.pop_back();
    }
    if (stacked < 2) {
        if (popped) popped->Destroy();
        ShowLobbyView();
        return;
    }
    // The popped form is remembered, not destroyed, and is set before Redisplay so that code run
    // from there can read it. From [A, B, C] the stack becomes [A, B], C is kept here and B is
    // redisplayed.
    lastNormalUiBase = popped;
    const UIBasePtr top = _StaNormalUIForms.back();
    top->Redisplay();
    if (IsLobby(top)) {
        CloseLastNormalUI(top);
        RemoveFadeOutBlackImage();
    }
}

void UIManager::BackAViewToTop() {
    while (_StaNormalUIForms.size() >= 2) {
        // Each step goes through the top form's own BackAView, not the manager's. Four forms need
        // three steps; a step that leaves the count unchanged ends the loop instead of repeating
        // forever.
        const size_t before = _StaNormalUIForms.size();
        _StaNormalUIForms.back()->BackAView();
        // A screen whose Redisplay does not re-enter still leaves one form fewer; guard
        // against a form that pushes itself back anyway.
        if (_StaNormalUIForms.size() >= before) break;
    }
}

void UIManager::ShowLobbyView() {
    if (!lobbyViewCreator) {
        Log::Warning("UIManager: no main menu to show; SetLobbyViewCreator was not called");
        return;
    }
    // Called through a copy, so the creator may replace lobbyViewCreator while it runs without
    // destroying the function being executed.
    const std::function<void()> create = lobbyViewCreator;
    create();
}

// --- Queries ------------------------------------------------------------------------------

UIManager::UIBasePtr UIManager::GetLobbyView() { return _DicALLUIForms[LobbyUIName]; }

UIManager::UIBasePtr UIManager::GetCurrentNormalView() {
    return _StaNormalUIForms.empty() ? nullptr : _StaNormalUIForms.back();
}

void UIManager::RefreshCurrentView() {
    if (UIBasePtr current = GetCurrentNormalView()) current->Redisplay();
}

void UIManager::ReDispalyUIForm(const std::string& uiName) {
    if (UIBasePtr form = _DicALLUIForms[uiName]) form->Redisplay();
}

void UIManager::ForcePopupView(const UIBasePtr& uiBase) {
    // The argument may refer to an element of the pop-up stack, which RemoveFirst shifts or
    // erases; the copy keeps naming the right form. It must not be null.
    const UIBasePtr form = uiBase;
    form->CurrentUIType().IsForcedPop = true;
    if (Node* view = form->root.Get()) view->SetAsLastSibling();
    // Removing before pushing moves an already stacked form to the top instead of listing it
    // twice.
    RemoveFirst(_StaPopUpForms, form);
    _StaPopUpForms.push_back(form);
    form->Redisplay();
}

// Looks at the top pop-up only and leaves it stacked, so a later redisplay can bring it back.
void UIManager::HideShowingPopView() {
    if (_StaPopUpForms.empty()) return;
    const UIBasePtr top = _StaPopUpForms.back();
    if (top->IsShowing() && !top->CurrentUIType().NoHidePopUp) top->Hide();
}

// Asks whether the top pop-up has a node, not whether it is visible: a hidden one still counts.
// HasShowingPopupView tests visibility, at any depth.
bool UIManager::IsShowingPopView() { return !_StaPopUpForms.empty() && _StaPopUpForms.back()->root; }

// Matches part of the name, so "Shop" also finds "ShopDetail", and counts hidden pop-ups too.
bool UIManager::IsShowingPopView(const std::string& name) {
    return std::any_of(_StaPopUpForms.begin(), _StaPopUpForms.end(),
                       [&](const UIBasePtr& form) { return form->uiName.find(name) != std::string::npos; });
}

bool UIManager::HasShowingPopupView() {
    return std::any_of(_StaPopUpForms.begin(), _StaPopUpForms.end(),
                       [](const UIBasePtr& form) { return form->IsShowing(); });
}

// Decides by the registered lobby name and needs a live node, whereas IsCurrentViewLeagueView goes
// by the descriptor's IsLobbyView flag alone.
bool UIManager::IsInLeagueView() {
    const UIBasePtr current = GetCurrentNormalView();
    return current && current->root && current->uiName == LobbyUIName;
}

bool UIManager::IsCurrentViewLeagueView() {
    const UIBasePtr current = GetCurrentNormalView();
    return current && IsLobby(current);
}

std::vector<UIManager::UIBasePtr> UIManager::GetCurrentShowingUIForms() {
    std::vector<UIBasePtr> showing;
    for (const UIBasePtr& form : _DicALLUIForms.Values()) {
        if (form->IsShowing()) showing.push_back(form);
    }
    return showing;
}

// --- Clearing -----------------------------------------------------------------------------

namespace {

// Drops the non-lobby forms from positions top down to the second from the bottom: the
// bottom entry always stays.
void DropNonLobbyAboveBottom(std::vector<UIManager::UIBasePtr>& stack) {
    // The test compares before it decrements, so four entries visit 3, 2, 1 and an empty stack
    // visits none. Going downwards keeps the indices still to come valid after an erase: [A, B,
    // Lobby, C] becomes [A, Lobby].
    for (size_t index = stack.size(); index-- > 1;) {
        if (!IsLobby(stack[index])) stack.erase(stack.begin() + static_cast<long>(index));
    }
}

}  // namespace

void UIManager::ClearNormalStackExceptLobby() {
    // The top form is closed first, even a lobby, and the stack is then trimmed as Close left it.
    // The trimming only drops entries; it neither destroys nor unregisters the forms.
    if (UIBasePtr current = GetCurrentNormalView()) current->Close();
    DropNonLobbyAboveBottom(_StaNormalUIForms);
}

void UIManager::ClearPopUI() {
    // Reads the live stack at each pass, so a pop-up pushed during a Destroy is cleared as well.
    // No normal form is shown again here.
    while (!_StaPopUpForms.empty()) {
        const UIBasePtr top = _StaPopUpForms.back();
        _StaPopUpForms.pop_back();
        Unregister(top->uiName);
        top->Destroy();
    }
}

void UIManager::ClearPopUIByTypeName(const std::string& typeName) {
    // Works from a snapshot, top first: pop-ups pushed meanwhile are not considered, and other
    // types keep their places.
    const std::vector<UIBasePtr> stack = _StaPopUpForms;
    for (auto form = stack.rbegin(); form != stack.rend(); ++form) {
        if ((*form)->GetTypeName() != typeName) continue;
        RemoveFirst(_StaPopUpForms, *form);
        Unregister((*form)->uiName);
        (*form)->Destroy();
    }
}

void UIManager::DestroyAndClearNormalUI() {
    // Copied because Destroy and CloseAndClearLinkedUI may change the stack while the loop runs.
    const std::vector<UIBasePtr> history = _StaNormalUIForms;
    for (const UIBasePtr& form : history) {
        if (IsLobby(form)) continue;
        form->Destroy();
        form->CloseAndClearLinkedUI();
        Unregister(form->uiName);
    }
    DropNonLobbyAboveBottom(_StaNormalUIForms);
}

void UIManager::DestroyAllUIForm() {
    // Fetched before the registry is cleared. The lobby is spared by name, not by flag, and
    // becomes the sole registered and stacked form; without one, everything ends empty.
    const UIBasePtr lobby = _DicALLUIForms[LobbyUIName];
    for (const auto& [name, form] : _DicALLUIForms.EntryArray()) {
        if (name != LobbyUIName) form->Destroy();
    }
    _StaNormalUIForms.clear();
    _StaPopUpForms.clear();
    _DicALLUIForms.Clear();
    if (lobby) {
        _DicALLUIForms.Set(LobbyUIName, lobby);
        _StaNormalUIForms.push_back(lobby);
    }
}

// Only forgets the forms: none is destroyed here, so their nodes need to be disposed of elsewhere.
void UIManager::ClearAllCache() {
    _DicALLUIForms.Clear();
    _StaNormalUIForms.clear();
    _StaPopUpForms.clear();
    _DicCurrentShowUIForms.Clear();
    MessageCenter::RemoveAllMsgListener();
}

void UIManager::ClearNormalCache() {
    // Walks the live stack, so Unregister must not change it. Stacked pop-ups stay, but the
    // listener removal below is not limited to normal forms.
    for (const UIBasePtr& form : _StaNormalUIForms) Unregister(form->uiName);
    _StaNormalUIForms.clear();
    _DicCurrentShowUIForms.Clear();
    MessageCenter::RemoveAllMsgListener();
}
