#include "screens/ScreenOpeners.h"

#include "platform/engine/Log.h"
#include "progress/SaveModel.h"
#include "screens/GalleryUI.h"
#include "services/SDKInterface.h"
#include "ui/UIManager.h"

#include <string>

namespace {

// --- Seams --------------------------------------------------------------------------------
// Screens not built yet. Each warns once per call, naming the screen, so a run that reaches
// one says what it wanted to open.

void NotBuiltYet(const std::string& screen) { Log::Warning("ScreenOpeners: the " + screen + " screen is not built yet"); }

void OpenMainMenuSeam() { NotBuiltYet("main menu"); }
void OpenGoldGainSeam(int /*value*/) { NotBuiltYet("gold-gain pop-up"); }
void OpenGoldShortageSeam() { NotBuiltYet("gold-shortage pop-up"); }
void ShowHintSeam(const std::string& content) {
    NotBuiltYet("notice pop-up");
    Log::Info("ScreenOpeners: the hint would read: " + content);
}

}  // namespace

void InstallScreenOpeners() {
    UIManager::SetLobbyViewCreator(OpenMainMenuSeam);
    SaveModel::openGoldGainPopup = OpenGoldGainSeam;
    SaveModel::openGoldShortagePopup = OpenGoldShortageSeam;
    GalleryUI::openHint = ShowHintSeam;
    SDKInterface::showNotice = ShowHintSeam;
}
