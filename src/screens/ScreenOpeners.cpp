#include "screens/ScreenOpeners.h"

#include "platform/engine/Log.h"
#include "progress/SaveModel.h"
#include "screens/MainUI.h"
#include "services/SDKInterface.h"
#include "ui/UIManager.h"

#include <string>

namespace {

// --- Seams --------------------------------------------------------------------------------
// Screens not built yet. Each warns once per call, naming the screen, so a run that reaches
// one says what it wanted to open.

void NotBuiltYet(const std::string& screen) { Log::Warning("ScreenOpeners: the " + screen + " screen is not built yet"); }

void OpenGoldGainSeam(int /*value*/) { NotBuiltYet("gold-gain pop-up"); }
void OpenGoldShortageSeam() { NotBuiltYet("gold-shortage pop-up"); }
void ShowNoticeSeam(const std::string& /*text*/) { NotBuiltYet("notice pop-up"); }

}  // namespace

void InstallScreenOpeners() {
    UIManager::SetLobbyViewCreator([] { MainUI::Create(); });
    SaveModel::openGoldGainPopup = OpenGoldGainSeam;
    SaveModel::openGoldShortagePopup = OpenGoldShortageSeam;
    SDKInterface::showNotice = ShowNoticeSeam;
}
