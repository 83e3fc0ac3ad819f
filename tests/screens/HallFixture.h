// HallFixture: the game's own two scenes over the real templates, on the GameFixture world,
// with silent audio, a fresh analytics service and the stand-ins of the outside services as
// packaged, for a player who has given consent before (so no consent form stands in the
// way): a test loads the loading scene or enters the hall as a run of the game does, then
// drives frames and taps.
#pragma once

#include "platform/audio/AudioSystem.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/sdk/AppEventsService.h"
#include "platform/sdk/StandInSdk.h"
#include "platform/widgets/Text.h"
#include "screens/GameScenes.h"
#include "screens/MainUI.h"
#include "screens/Modes.h"
#include "services/AD_Wrapper.h"
#include "services/GDPRAndATT.h"
#include "services/ServiceObjects.h"
#include "services/ServiceSettings.h"
#include "support/GameFixture.h"

#include <fstream>
#include <sstream>
#include <string>

class HallFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        AudioSystem::Use(nullptr);
        AppEventsService::Shutdown();
        // Input reaches every scene through one event system, as in the game.
        DontDestroyOnLoad(events->node());
        ASSERT_TRUE(GameScenes::Register(engine));
        PlayerPrefs::SetInt(GDPRAndATT::GDPR_CONSENT_KEY, 1);
        const ServiceSettings settings = ServiceSettings::Load();
        ServiceSettings::Use(settings);
        sdk = ServiceObjects::InstallStandIns(engine, settings, false);
    }
    void TearDown() override {
        sdk.reset();
        Application::SetReachabilityOverride(std::nullopt);
        AppEventsService::Shutdown();
        AudioSystem::Close();
        GameFixture::TearDown();
    }

    // Loads the hall scene and runs its first frames: the start-up sequence, and the frame
    // in which the analytics service becomes ready. The first entry finds the services as
    // the loading screen leaves them: made, and two seconds old.
    void EnterHall() {
        if (!AD_Wrapper::instance) {
            ASSERT_NE(ServiceObjects::Create(), nullptr);
            Tick(120);
        }
        ASSERT_TRUE(engine.LoadScene(GameScenes::HALL));
        Tick(2);
    }
    static std::shared_ptr<UIBase> Menu() { return UIManager::GetLobbyView(); }
    static Node* ThemeChooser() { return Modes::instance ? Modes::instance->_Canvas.Get() : nullptr; }
    Node* MenuNode(const std::string& path) const {
        const std::shared_ptr<UIBase> menu = Menu();
        return menu && menu->root ? AppHelper::FindTheChild(menu->root.Get(), path) : nullptr;
    }
    std::string MenuText(const std::string& path) const {
        Node* node = MenuNode(path);
        Text* label = node ? node->GetComponent<Text>() : nullptr;
        return label ? label->text : "<no label at " + path + ">";
    }
    // The analytics records written so far, one line each.
    std::string AnalyticsRecords() const {
        std::ifstream file(AppEventsService::EventFilePath());
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
    int Warnings(const std::string& text) const { return log.Count(LogLevel::Warning, text); }
    int Infos(const std::string& text) const { return log.Count(LogLevel::Info, text); }

    std::unique_ptr<StandInSdk> sdk;
};
