// GameFixture: the world every form test starts from, as a run of the game would: the game's
// class-wide state reset and started (StartGameState) over the real resource folders (the
// source tree's resources/ and the baked build/resources/, with a test's own folders in
// front when FrontFolders names some), a portrait 1080 x 1920 screen, an engine with an
// event system, the forms manager ready to set up, a capturing log and a fresh data folder with its
// preference store. TearDown resets the class-wide state again, so no test sees another's.
#pragma once

#include "platform/engine/Application.h"
#include "platform/engine/CapturingLogSink.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/resources/DirectoryFileSource.h"
#include "platform/resources/ResourceStore.h"
#include "platform/widgets/EventSystem.h"
#include "platform/widgets/Screen.h"
#include "platform/widgets/Text.h"
#include "screens/GameState.h"
#include "support/RecordingStorage.h"
#include "support/TempFolder.h"
#include "ui/UIBase.h"
#include "ui/UIManager.h"
#include "util/AppHelper.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class GameFixture : public ::testing::Test {
protected:
    static constexpr float FRAME = 1.0f / 60.0f;

    void SetUp() override {
        Screen::SetResolution(1080, 1920);
        previousDataPath = Application::persistentDataPath();
        Application::SetPersistentDataPath(dataFolder.path().string());
        prefs = std::make_unique<PrefsStore>(dataFolder / "prefs.json");
        PlayerPrefs::Use(prefs.get());

        std::vector<std::filesystem::path> folders = FrontFolders();
        folders.emplace_back(QUORVANE_RESOURCES);
        folders.emplace_back(QUORVANE_BUILD_RESOURCES);
        StartGameState(std::make_shared<ResourceStore>(std::make_shared<DirectoryFileSource>(folders)));

        events = Node::Create("EventSystem")->AddComponent<EventSystem>();
    }

    void TearDown() override {
        ResetGameState();
        PlayerPrefs::Use(nullptr);
        Application::SetPersistentDataPath(previousDataPath);
        Screen::SetResolution(1080, 1920);
    }

    // The text of the hint pop-up showing, or "" when none shows.
    static std::string ShownHint() {
        const auto hint = UIManager::_DicALLUIForms.Get("HintUI", false);
        const Text* label = hint && hint->root ? AppHelper::GetTheChildComponent<Text>(hint->root.Get(), "Content") : nullptr;
        return label ? label->text : "";
    }

    // From now on every file the store writes is also kept in `writes`, and its syncs counted
    // in `syncs`.
    void RecordWrites() {
        prefs->Flush();
        auto recording = std::make_unique<PrefsStore>(dataFolder / "prefs.json", std::make_unique<RecordingStorage>(writes, syncs));
        PlayerPrefs::Use(recording.get());
        prefs = std::move(recording);
    }

    // Folders searched before the game's own resources (a test's templates and indexes).
    virtual std::vector<std::filesystem::path> FrontFolders() const { return {}; }

    // The forms manager, set up on first use as in the game: its canvas, camera and waiting
    // panel come from the real templates. A test that builds a canvas of its own never asks.
    UIManager& Manager() { return *UIManager::GetInstance(); }

    void Tick(int frames = 1, float dt = FRAME) {
        for (int i = 0; i < frames; ++i) engine.Tick(dt);
    }

    // Presses and releases the pointer on the middle of `node` as placed on the screen,
    // then runs the frame that dispatches it.
    void TapOn(const Node* node) {
        ASSERT_NE(node, nullptr);
        const auto corners = node->transform()->GetWorldCorners();
        const float x = (corners[0].x + corners[2].x) * 0.5f;
        const float y = (corners[0].y + corners[2].y) * 0.5f;
        events->PushPointer(PointerAction::Down, x, y);
        events->PushPointer(PointerAction::Up, x, y);
        Tick();
    }
    void TapOn(const std::shared_ptr<UIBase>& form, const std::string& path) {
        ASSERT_TRUE(form->root) << form->uiName << " has no view";
        TapOn(AppHelper::FindTheChild(form->root.Get(), path));
    }

    // Declared first, so it is the last to go: the engine's teardown may still log.
    CapturingLogSink log;
    TempFolder dataFolder;
    std::unique_ptr<PrefsStore> prefs;
    std::vector<std::string> writes;
    int syncs = 0;
    Engine engine;
    EventSystem* events = nullptr;

private:
    std::string previousDataPath;
};
