#include "screens/ScreenOpeners.h"

#include "board/GameModel.h"
#include "board/GameUI.h"
#include "platform/engine/Log.h"
#include "progress/SaveModel.h"
#include "screens/GetGoldUI.h"
#include "screens/GoldNotEnoughUI.h"
#include "screens/HintUI.h"
#include "screens/LoseUI.h"
#include "screens/MainUI.h"
#include "screens/RebornUI.h"
#include "screens/WinUI.h"
#include "services/SDKInterface.h"
#include "ui/UIManager.h"

#include <functional>
#include <string>

namespace {

// --- Seams --------------------------------------------------------------------------------
// Screens not built yet. Each warns once per call, naming the screen, so a run that reaches
// one says what it wanted to open.

void NotBuiltYet(const std::string& screen) { Log::Warning("ScreenOpeners: the " + screen + " screen is not built yet"); }

// The pause form answers the game form at once what a player who could not choose would:
// go on playing.
void AnswerGameForm(const std::string& screen, const GameUI::ResultCallback& onResult, const std::string& code) {
    NotBuiltYet(screen);
    Log::Info("ScreenOpeners: the " + screen + " screen answers \"" + code + "\"");
    if (onResult) onResult(code);
}
void OpenPauseSeam(const GameUI::ResultCallback& onResult) { AnswerGameForm("pause", onResult, GameModel::BACK_GAME_CONTIUE); }
// The tutorial calls back when it closes; this one closes at once.
void OpenGuideSeam(Node* /*oriObj*/, const std::function<void()>& callback, const std::string& tip) {
    NotBuiltYet("bomb tutorial");
    Log::Info("ScreenOpeners: the bomb tutorial would read: " + tip);
    if (callback) callback();
}

}  // namespace

void InstallScreenOpeners() {
    UIManager::SetLobbyViewCreator([] { MainUI::Create(); });
    SaveModel::openGoldGainPopup = [](int value) { GetGoldUI::Create(value); };
    SaveModel::openGoldShortagePopup = [] { GoldNotEnoughUI::Create(); };
    SDKInterface::showNotice = [](const std::string& text) { HintUI::Create(text); };
    GameUI::openWinForm = [](int score, int useTime) { WinUI::Create(score, useTime); };
    GameUI::openRebornUI = [](const GameUI::ResultCallback& onResult) { RebornUI::Create(onResult); };
    GameUI::openPauseUI = OpenPauseSeam;
    GameUI::openLoseUI = [] { LoseUI::Create(); };
    GameUI::openGuideUI = OpenGuideSeam;
}
