// PopUpFormsFixture: the game's start (GameFixture) with the configuration loaded and a new
// player record, as the pop-ups find them in play, and what their tests read back: a label's
// text and the pop-up stack. StartAds() brings up the ad services over their stand-ins, as
// the loading scene does, and waits until a rewarded advertisement is loaded.
#pragma once

#include "config/Config.h"
#include "platform/engine/Application.h"
#include "platform/sdk/StandInSdk.h"
#include "services/AD_Wrapper.h"
#include "services/GoogleAdMobController_Single.h"
#include "services/ServiceObjects.h"
#include "services/ServiceSettings.h"
#include "platform/widgets/Text.h"
#include "progress/SaveModel.h"
#include "support/GameFixture.h"
#include "ui/base/MessageCenter.h"
#include "ui/base/MyMessage.h"
#include "ui/base/MyMessageType.h"

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Records the gold refreshes an open game form would receive.
class RefreshListener {
public:
    RefreshListener() { MessageCenter::AddMsgListener(MyMessageType::GAME_UI, Delegate()); }
    ~RefreshListener() { MessageCenter::RemoveMsgListener(MyMessageType::GAME_UI, Delegate()); }
    void OnMessage(const KeyValuesUpdate& message) {
        if (message.Key() != MyMessage::REFRESH_RES) return;
        amounts.push_back(message.Values().has_value() ? std::any_cast<int>(message.Values()) : -1);
    }
    std::vector<int> amounts;

private:
    MessageCenter::DelMessageDelivery Delegate() { return {this, &RefreshListener::OnMessage}; }
};

class PopUpFormsFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        ASSERT_TRUE(Config::Instance()->Init());
        SaveModel::DeSerialize();
    }

    void TearDown() override {
        sdk.reset();
        Application::SetReachabilityOverride(std::nullopt);
        ServiceSettings::Reset();
        GameFixture::TearDown();
    }

    void StartAds() {
        ServiceSettings settings = ServiceSettings::Load();
        settings.remoteConfig.configText = "{}";
        settings.storePageUrl = "https://store.example/quorvane";  // where the rating prompt goes
        ServiceSettings::Use(settings);
        PlayerPrefs::SetInt("GDPRConsent", 1);
        sdk = ServiceObjects::InstallStandIns(engine, settings, false);
        ASSERT_NE(ServiceObjects::Create(), nullptr);
        TickSeconds(3.0f);
        ASSERT_TRUE(GoogleAdMobController_Single::instance && GoogleAdMobController_Single::instance->IsRewardedAdAvailable());
        rewardedSeconds = static_cast<float>(settings.ads.rewardedSeconds);
    }
    static void SetOnline(bool online) {
        Application::SetReachabilityOverride(online ? std::nullopt
                                                    : std::optional<NetworkReachability>(NetworkReachability::NotReachable));
    }
    // The advertisement's full-screen overlay, while one shows.
    Node* ShownAdOverlay() const {
        for (Node* root : engine.AllRoots()) {
            if (root->name == "AdOverlay" && !root->IsPendingDestroy()) return root;
        }
        return nullptr;
    }

    void TickSeconds(float seconds) { Tick(static_cast<int>(seconds / FRAME + 0.5f)); }
    // A tap on the middle of the form's whole view.
    void TapOnView(const std::shared_ptr<UIBase>& form) {
        ASSERT_TRUE(form->root) << form->uiName << " has no view";
        TapOn(form->root.Get());
    }

    static std::string TextOf(const std::shared_ptr<UIBase>& form, const std::string& path) {
        const Node* node = form->root ? AppHelper::FindTheChild(form->root.Get(), path) : nullptr;
        const Text* label = node ? node->GetComponent<Text>() : nullptr;
        return label ? label->text : "<no label at " + path + ">";
    }

    static const std::vector<UIManager::UIBasePtr>& PopUpStack() { return UIManager::_StaPopUpForms; }
    // The pop-up on top of the stack when it is of class T, else null.
    template <class T>
    static std::shared_ptr<T> TopPopUp() {
        return PopUpStack().empty() ? nullptr : std::dynamic_pointer_cast<T>(PopUpStack().back());
    }

    std::unique_ptr<StandInSdk> sdk;
    float rewardedSeconds = 0.0f;
};
