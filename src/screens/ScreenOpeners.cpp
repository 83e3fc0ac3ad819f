#include "screens/ScreenOpeners.h"

#include "board/GameUI.h"
#include "platform/engine/Log.h"
#include "progress/SaveModel.h"
#include "screens/GetGoldUI.h"
#include "screens/GoldNotEnoughUI.h"
#include "screens/HintUI.h"
#include "screens/MainUI.h"
#include "services/SDKInterface.h"
#include "ui/UIManager.h"

#include <fmt/format.h>

#include <string>

namespace {

// --- Seams --------------------------------------------------------------------------------
// Screens not built yet. Each warns once per call, naming the screen, so a run that reaches
// one says what it wanted to open.

void OpenWinSeam(int score, int useTime) {
    Log::Warning(fmt::format("ScreenOpeners: the win screen is not built yet ({} stars, {} seconds)", score, useTime));
}

}  // namespace

void InstallScreenOpeners() {
    UIManager::SetLobbyViewCreator([] { MainUI::Create(); });
    SaveModel::openGoldGainPopup = [](int value) { GetGoldUI::Create(value); };
    SaveModel::openGoldShortagePopup = [] { GoldNotEnoughUI::Create(); };
    SDKInterface::showNotice = [](const std::string& text) { HintUI::Create(text); };
    GameUI::openWinForm = OpenWinSeam;
}
