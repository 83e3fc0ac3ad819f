// ScreensFixture: the game's own forms on a portrait 1080 x 1920 screen: the packaged
// templates and configuration, a fresh preference store with a new player record, an
// engine and an event system; taps go through the event system like a finger.
#pragma once

#include "config/Config.h"
#include "config/IndexManager.h"
#include "config/iResourceManager.h"
#include "platform/engine/CapturingLogSink.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/resources/DirectoryFileSource.h"
#include "platform/widgets/EventSystem.h"
#include "platform/widgets/Screen.h"
#include "platform/widgets/Text.h"
#include "progress/GalleryModel.h"
#include "progress/SaveModel.h"
#include "screens/GetGoldUI.h"
#include "screens/GoldNotEnoughUI.h"
#include "support/TempFolder.h"
#include "ui/MessageCenter.h"
#include "ui/PopUpManager.h"
#include "ui/UIManager.h"
#include "util/AppHelper.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// Builds a small running game around each test and takes it down again. SetUp() points the global
// stores at objects owned by the fixture, then loads what reads from them; TearDown() clears the
// forms first and detaches the stores last. A tap is queued in the event system and takes effect
// in the engine frame that TapOn() runs, so time moves only through Tick(). The static helpers
// read forms and the pop-up stack without advancing it.
class ScreensFixture : public ::testing::Test {
protected:
    static constexpr float FRAME = 1.0f / 60.0f;

    void SetUp() override {
        Screen::SetResolution(1080, 1920);
        // The file lies in the test's own temporary folder, so no preferences carry over from
        // another test.
        prefs = std::make_unique<PrefsStore>(folder.path() / "prefs.json");
        PlayerPrefs::Use(prefs.get());
        auto source = std::make_shared<DirectoryFileSource>(
            std::vector<std::filesystem::path>{QUORVANE_RESOURCES, QUORVANE_BUILD_RESOURCES});
        iResourceManager::UseStore(std::make_shared<ResourceStore>(source));
        // Needs the resource store set above, just as reading the record below needs the
        // preference store.
        ASSERT_TRUE(Config::Instance()->Init());
        SaveModel::DeSerialize();
        // The record reaches its pop-ups through these hooks. TearDown() clears them again, as
        // they are static and would stay set for later tests.
        SaveModel::openGoldGainPopup = [](int value) { GetGoldUI::Create(value); };
        SaveModel::openGoldShortagePopup = [] { GoldNotEnoughUI::Create(); };
        events = Node::Create("EventSystem")->AddComponent<EventSystem>();
    }

    void TearDown() override {
        // Forms go while the record, configuration and stores they may use are still in place.
        UIManager::ClearAllCache();
        MessageCenter::RemoveAllMsgListener();
        SaveModel::player.reset();
        SaveModel::openGoldGainPopup = nullptr;
        SaveModel::openGoldShortagePopup = nullptr;
        GalleryModel::Reset();
        Singleton<PopUpManager>::Destory();
        Singleton<IndexManager>::Destory();
        Singleton<Config>::Destory();
        iResourceManager::UseStore(nullptr);
        // The static pointer must be dropped here, because the store it points to is destroyed
        // with the fixture.
        PlayerPrefs::Use(nullptr);
    }

    void Tick(int frames = 1, float dt = FRAME) {
        for (int i = 0; i < frames; ++i) engine.Tick(dt);
    }
    // Rounds to the nearest frame: 2.5 seconds become 150 frames, even if the float division lands
    // just below that.
    void TickSeconds(float seconds) { Tick(static_cast<int>(seconds / FRAME + 0.5f)); }

    // Presses and releases the pointer on the middle of `node` as placed on the screen,
    // then runs the frame that dispatches it.
    void TapOn(const Node* node) {
        ASSERT_NE(node, nullptr);
        ASSERT_TRUE(node->activeInHierarchy()) << node->Path() << " is not on screen";
        const auto corners = node->transform()->GetWorldCorners();
        // Corners 0 and 2 lie diagonally opposite, so their mean is the middle of the node.
        const float x = (corners[0].x + corners[2].x) * 0.5f;
        const float y = (corners[0].y + corners[2].y) * 0.5f;
        events->PushPointer(PointerAction::Down, x, y);
        events->PushPointer(PointerAction::Up, x, y);
        Tick();
    }
    void TapOn(const std::shared_ptr<UIBase>& form, const std::string& path) {
        ASSERT_TRUE(form->root) << form->uiName << " has no view";
        // An empty path means the form's whole view. A child that is not found arrives as null and
        // fails the check in the other overload.
        TapOn(path.empty() ? form->root.Get() : AppHelper::FindTheChild(form->root.Get(), path));
    }

    static std::string TextOf(const std::shared_ptr<UIBase>& form, const std::string& path) {
        const Node* node = form->root ? AppHelper::FindTheChild(form->root.Get(), path) : nullptr;
        const Text* label = node ? node->GetComponent<Text>() : nullptr;
        // A missing node or label gives a text with the path in it, so a failed comparison tells
        // which one was looked for.
        return label ? label->text : "<no label at " + path + ">";
    }

    static const std::vector<UIManager::UIBasePtr>& PopUpStack() { return UIManager::_StaPopUpForms; }
    // The stacked pop-up of class T on top, or null.
    template <class T>
    static std::shared_ptr<T> TopPopUp() {
        // Only the top is looked at: a T lying under another pop-up also gives null.
        return PopUpStack().empty() ? nullptr : std::dynamic_pointer_cast<T>(PopUpStack().back());
    }

    // Members are destroyed in reverse order, so the preference store goes before the folder that
    // holds its file.
    TempFolder folder;
    std::unique_ptr<PrefsStore> prefs;
    Engine engine;
    EventSystem* events = nullptr;
    CapturingLogSink log;
};
