/*
 * Empties the game's class-wide state and sets up a run on top of what is then blank. The reset
 * drops registries, shared objects, hooks, caches and clocks. The start calls that reset itself,
 * then puts in the resource store, the language, the asset loaders, the component types and the
 * screen openers, in that order. A clock or hook set before StartGameState is therefore lost, so a
 * caller that needs its own sets it afterwards.
 */
#include "screens/GameState.h"

#include "board/GameUI.h"
#include "board/TextTimer.h"
#include "config/Config.h"
#include "config/IndexManager.h"
#include "config/ResourcesLoader.h"
#include "config/Strings.h"
#include "config/iResourceManager.h"
#include "platform/widgets/WidgetAssets.h"
#include "progress/GalleryModel.h"
#include "progress/LevelPlayModel.h"
#include "progress/LocalSave.h"
#include "progress/SaveModel.h"
#include "progress/StatsModel.h"
#include "services/FBstatistics.h"
#include "services/GoogleAdMobController_Single.h"
#include "services/AD_Wrapper.h"
#include "services/SDKInterface.h"
#include "services/ServiceSettings.h"
#include "screens/GameComponents.h"
#include "screens/ScreenOpeners.h"
#include "ui/base/AllSceneSingletonSet.h"
#include "ui/base/MessageCenter.h"
#include "ui/PopUpManager.h"
#include "ui/UIManager.h"
#include "ui/WaitingPanel.h"

void ResetGameState() {
    UIManager::ClearAllCache();
    UIManager::SetLobbyViewCreator(nullptr);
    UIManager::canvasReferenceResolution = {0.0f, 0.0f};
    MessageCenter::RemoveAllMsgListener();

    Singleton<Config>::Destory();
    Singleton<IndexManager>::Destory();
    Singleton<PopUpManager>::Destory();
    Strings::Reset();

    SaveModel::player.reset();
    SaveModel::keptAside = false;
    SaveModel::loaded = false;
    SaveModel::openGoldGainPopup = nullptr;
    SaveModel::openGoldShortagePopup = nullptr;
    SDKInterface::showNotice = nullptr;
    AD_Wrapper::showNotice = nullptr;
    GameUI::openWinForm = nullptr;
    GameUI::openRebornUI = nullptr;
    GameUI::openPauseUI = nullptr;
    GameUI::openLoseUI = nullptr;
    GameUI::showNotice = nullptr;
    GameUI::openGuideUI = nullptr;
    GalleryModel::Reset();
    LocalSave::client_id = 0;
    LevelPlayModel::Reset();
    StatsModel::lastWin.reset();
    FBstatistics::levelParameters.clear();

    AllSceneSingletonSet::Forget();
    ResourcesLoader::resourceDic.clear();
    // Null takes the store away, and the loaders below go with it, because StartGameState's
    // loaders read through that store.
    iResourceManager::UseStore(nullptr);
    WidgetAssets::SetSpriteLoader(nullptr);
    WidgetAssets::SetTextureLoader(nullptr);
    WidgetAssets::SetMaterialLoader(nullptr);

    WaitingPanel::UseClock(nullptr);
    TextTimer::UseClock(nullptr);
    GoogleAdMobController_Single::UseClock(nullptr);
    ServiceSettings::Reset();
}

void StartGameState(std::shared_ptr<ResourceStore> store) {
    // Has to come first: the reset nulls the store and the three loaders, so run any later it
    // would undo the lines below.
    ResetGameState();
    // The pointer is moved on here, so nothing further down may rely on `store`.
    iResourceManager::UseStore(std::move(store));
    // Every run and test speaks English until it is told otherwise.
    Strings::Use(Strings::ENGLISH);
    // The three loaders capture nothing and ask iResourceManager by name on each call, so they
    // hold no store of their own.
    WidgetAssets::SetSpriteLoader([](const std::string& name) { return iResourceManager::LoadSprite(name); });
    WidgetAssets::SetTextureLoader([](const std::string& name) { return iResourceManager::LoadTexture(name); });
    WidgetAssets::SetMaterialLoader([](const std::string& name) { return iResourceManager::LoadMaterial(name); });
    RegisterGameComponents();
    InstallScreenOpeners();
}
