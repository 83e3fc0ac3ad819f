#include "screens/GameManager.h"

#include "audio/AudioManager.h"
#include "config/Config.h"
#include "platform/engine/Application.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/EventSystem.h"
#include "progress/SaveModel.h"
#include "services/AD_Wrapper.h"
#include "services/FBstatistics.h"
#include "ui/UIManager.h"

void GameManager::Init() {
    if (init) return;
    init = true;
    Config::Instance()->Init();
    // A new record takes its first galleries from the configuration, so this comes second.
    SaveModel::DeSerialize();
    UIManager::GetInstance()->ShowLobbyView();
    FBstatistics::Instance()->Init();
    if (AD_Wrapper* ads = AD_Wrapper::instance.Get()) ads->ShowBanner(AdPosition::Bottom, AdSize::Banner());
    AudioManager::Instance()->PlayBGM(BGM_PATH);
}

void GameManager::Update() {
    EventSystem* events = EventSystem::Current();
    if (!events) return;
    if (events->pointerDownThisFrame()) {
        Node* selected = events->currentSelectedGameObject();
        if (selected && selected->GetComponent<Button>()) AudioManager::Instance()->PlaySingle(CLICK_SOUND_PATH);
    }
    if (events->backKeyDownThisFrame()) Application::Quit();
}
