// HallFixture: the game's own two scenes over the real templates, on the GameFixture world,
// with silent audio and a fresh analytics service: a test loads the loading scene or enters
// the hall as a run of the game does, then drives frames and taps.
#pragma once

#include "platform/audio/AudioSystem.h"
#include "platform/sdk/AppEventsService.h"
#include "platform/widgets/Text.h"
#include "screens/GameScenes.h"
#include "screens/MainUI.h"
#include "screens/Modes.h"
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
    }
    void TearDown() override {
        AppEventsService::Shutdown();
        AudioSystem::Close();
        GameFixture::TearDown();
    }

    // Loads the hall scene and runs its first frames: the start-up sequence, and the frame
    // in which the analytics service becomes ready.
    void EnterHall() {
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
};
