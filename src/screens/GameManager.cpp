#include "screens/GameManager.h"

#include "audio/AudioManager.h"
#include "config/Config.h"
#include "config/PageAddresses.h"
#include "config/Strings.h"
#include "platform/engine/Application.h"
#include "platform/engine/Time.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/EventSystem.h"
#include "progress/SaveModel.h"
#include "screens/HintUI.h"
#include "services/AD_Wrapper.h"
#include "services/FBstatistics.h"
#include "ui/UIManager.h"

void GameManager::Init() {
    if (init) return;
    init = true;
    Config::Instance()->Init();
    Config::Instance()->LimitGalleryTypesToPictures();
    // A new record takes its first galleries from the configuration, so this comes second.
    SaveModel::DeSerialize();
    UIManager::GetInstance()->ShowLobbyView();
    if (SaveModel::keptAside || PlayerPrefs::Current().MovedAside()) {
        SaveModel::keptAside = false;
        HintUI::Create(Strings::Get(KEPT_ASIDE_NOTICE));
        // A second notice would close this one at once.
        noticeShownUntil_ = Time::time + HintUI::SHOW_SECONDS;
    }
    // Read once now, so that a broken document is reported at start rather than at the tap.
    PageAddresses::Load();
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
    // The store has logged why; the player learns that playing on risks the progress.
    if (init && !cannotSaveShown_ && Time::time >= noticeShownUntil_ && PlayerPrefs::Current().WriteFailing()) {
        cannotSaveShown_ = true;
        HintUI::Create(Strings::Get(CANNOT_SAVE_NOTICE));
    }
}
