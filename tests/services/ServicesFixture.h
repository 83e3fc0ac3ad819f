// ServicesFixture: the outside services' facades over their stand-ins, on the world every
// form test starts from (GameFixture): the packaged service settings, which a test adjusts
// before Start(); Start() installs the stand-ins and makes the service node; Seconds() runs
// frames of 1/60 s.
#pragma once

#include "platform/sdk/CrashReportService.h"
#include "platform/sdk/SdkServices.h"
#include "platform/sdk/StandInSdk.h"
#include "services/AD_Wrapper.h"
#include "services/GoogleAdMobController_Single.h"
#include "services/RemoteConfigHandler.h"
#include "services/ServiceObjects.h"
#include "services/ServiceSettings.h"
#include "support/GameFixture.h"

#include <cmath>
#include <memory>
#include <optional>
#include <string>

class ServicesFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        DontDestroyOnLoad(events->node());
        settings = ServiceSettings::Load();
        // No remote keys unless a test gives some.
        settings.remoteConfig.configText = "{}";
    }

    void TearDown() override {
        sdk.reset();
        Application::SetReachabilityOverride(std::nullopt);
        GameFixture::TearDown();
    }

    // Installs the stand-ins with `settings` and makes the service node. The crash reporter
    // only records its start: a real one would take over the test process's fatal signals.
    void Start() {
        ServiceSettings::Use(settings);
        sdk = ServiceObjects::InstallStandIns(engine, settings, false);
        SdkServices::crashReports = &crashReports;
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

    // Presses and releases the pointer at a screen point, then runs the frame that dispatches it.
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

    struct RecordedCrashReports final : CrashReportService {
        void InitCrashReport(const std::string& id) override { appId = id, ++initialised; }
        void EnableExceptionHandler() override { enabled = initialised > 0; }
        std::string appId;
        int initialised = 0;
        bool enabled = false;
    };

    ServiceSettings settings;
    RecordedCrashReports crashReports;
    std::unique_ptr<StandInSdk> sdk;
    Node* services = nullptr;
};
