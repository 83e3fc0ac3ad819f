/*
 * Fills the function hooks that lower layers call when they need a screen. It has to run before
 * those layers first use a hook. Each hook is assigned rather than added to, so running it again
 * leaves one opener in each place.
 */
#include "screens/ScreenOpeners.h"

#include "board/GameUI.h"
#include "progress/SaveModel.h"
#include "screens/GetGoldUI.h"
#include "screens/GoldNotEnoughUI.h"
#include "screens/GuideUI.h"
#include "screens/HintUI.h"
#include "screens/LoseUI.h"
#include "screens/MainUI.h"
#include "screens/PauseUI.h"
#include "screens/RebornUI.h"
#include "screens/WinUI.h"
#include "services/AD_Wrapper.h"
#include "services/SDKInterface.h"
#include "ui/UIManager.h"

#include <functional>
#include <string>

void InstallScreenOpeners() {
    UIManager::SetLobbyViewCreator([] { MainUI::Create(); });
    SaveModel::openGoldGainPopup = [](int value) { GetGoldUI::Create(value); };
    SaveModel::openGoldShortagePopup = [] { GoldNotEnoughUI::Create(); };
    // This notice, the ad facade's and the game form's all lead to the same HintUI.
    SDKInterface::showNotice = [](const std::string& text) { HintUI::Create(text); };
    AD_Wrapper::showNotice = [](const std::string& text) { HintUI::Create(text); };
    GameUI::openWinForm = [](int score, int useTime) { WinUI::Create(score, useTime, true); };
    // The callback arrives as a const reference, so the form gets a copy; the pause opener below
    // takes its own by value and can move it on.
    GameUI::openRebornUI = [](const GameUI::ResultCallback& onResult, const std::string& reason) {
        RebornUI::Create(onResult, reason);
    };
    // The one opener that hands its form back to the caller.
    GameUI::openPauseUI = [](GameUI::ResultCallback onResult) -> std::shared_ptr<UIBase> {
        return PauseUI::Create(std::move(onResult));
    };
    GameUI::openLoseUI = [](const std::string& reason) { LoseUI::Create(reason); };
    GameUI::showNotice = [](const std::string& text) { HintUI::Create(text); };
    GameUI::openGuideUI = [](Node* oriObj, std::function<void()> callback, const std::string& tip) {
        GuideUI::Create(oriObj, std::move(callback), tip);
    };
}
