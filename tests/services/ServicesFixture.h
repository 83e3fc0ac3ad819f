// ServicesFixture: the outside services' facades over their stand-ins, as a run of the game
// has them: a portrait 1080 x 1920 screen, an engine with an event system, the packaged
// resources (the service templates and the baked art), a fresh data folder and preference
// store, and the packaged service settings, which a test adjusts before Start().
//
// Start() installs the stand-ins and makes the service node; Seconds() runs frames of 1/60 s.
#pragma once

#include "config/IndexManager.h"
#include "config/iResourceManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/CapturingLogSink.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/resources/DirectoryFileSource.h"
#include "platform/sdk/SdkServices.h"
#include "platform/sdk/StandInSdk.h"
#include "platform/widgets/EventSystem.h"
#include "platform/widgets/Screen.h"
#include "platform/widgets/WidgetComponents.h"
#include "services/AD_Wrapper.h"
#include "services/GoogleAdMobController_Single.h"
#include "services/RemoteConfigHandler.h"
#include "services/ServiceObjects.h"
#include "services/ServiceSettings.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

class ServicesFixture : public ::testing::Test {
protected:
    static constexpr float FRAME = 1.0f / 60.0f;

    void SetUp() override {
        Screen::SetResolution(1080, 1920);
        Application::SetPersistentDataPath((folder.path() / "data").string());
        prefs = std::make_unique<PrefsStore>(folder.path() / "prefs.json");
        PlayerPrefs::Use(prefs.get());
        auto source = std::make_shared<DirectoryFileSource>(
            std::vector<std::filesystem::path>{QUORVANE_RESOURCES, QUORVANE_BUILD_RESOURCES});
        iResourceManager::UseStore(std::make_shared<ResourceStore>(source));
        Singleton<IndexManager>::Destory();
        RegisterWidgetComponents();
        ServiceObjects::RegisterComponents();
        events = Node::Create("EventSystem")->AddComponent<EventSystem>();
        DontDestroyOnLoad(events->node());
        settings = ServiceSettings::Load();
        // Quick stand-ins keep the tests short; a test that needs others sets them.
        settings.remoteConfig.configText = "{}";
    }

    void TearDown() override {
        GoogleAdMobController_Single::SetClock(nullptr);
        Application::SetReachabilityOverride(std::nullopt);
        ServiceSettings::Reset();
        PlayerPrefs::Use(nullptr);
        Application::SetPersistentDataPath("");
    }

    // Installs the stand-ins with `settings` and makes the service node.
    void Start() {
        ServiceSettings::Use(settings);
        sdk = ServiceObjects::InstallStandIns(engine, settings, false);
        services = ServiceObjects::Create();
        ASSERT_NE(services, nullptr);
    }

    void Seconds(double seconds) {
        const long long frames = std::llround(seconds / FRAME);
        for (long long i = 0; i < frames; ++i) engine.Tick(FRAME);
    }
    void Frames(int frames) {
        for (int i = 0; i < frames; ++i) engine.Tick(FRAME);
    }

    static void SetOnline(bool online) {
        Application::SetReachabilityOverride(online ? std::nullopt
                                                    : std::optional<NetworkReachability>(NetworkReachability::NotReachable));
    }

    // Presses and releases the pointer on the middle of `node` as placed on the screen, then
    // runs the frame that dispatches it.
    void TapOn(const Node* node) {
        ASSERT_NE(node, nullptr);
        ASSERT_TRUE(node->activeInHierarchy()) << node->Path() << " is not shown";
        const auto corners = node->transform()->GetWorldCorners();
        TapAt((corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f);
    }
    void TapAt(float x, float y) {
        events->PushPointer(PointerAction::Down, x, y);
        events->PushPointer(PointerAction::Up, x, y);
        Frames(1);
    }

    // A root node of the loaded scenes by name (the overlay, a banner, the consent dialog).
    Node* Root(const std::string& name) const {
        for (Node* root : engine.AllRoots()) {
            if (root->name == name && !root->IsPendingDestroy()) return root;
        }
        return nullptr;
    }
    Node* Overlay() const { return Root("AdOverlay"); }

    AD_Wrapper& Wrapper() { return *AD_Wrapper::instance; }
    GoogleAdMobController_Single& Controller() { return *GoogleAdMobController_Single::instance; }
    RemoteConfigHandler& Switches() { return *RemoteConfigHandler::Instance; }

    TempFolder folder;
    Engine engine;
    CapturingLogSink log;
    std::unique_ptr<PrefsStore> prefs;
    EventSystem* events = nullptr;
    ServiceSettings settings;
    std::unique_ptr<StandInSdk> sdk;
    Node* services = nullptr;
};
