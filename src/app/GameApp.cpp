#include "app/GameApp.h"

#include "platform/engine/Application.h"
#include "platform/engine/Random.h"
#include "platform/prefs/PlayerPrefs.h"

GameApp::GameApp(const LaunchOptions& options) : options_(options) {
    if (!options_.dataDir.empty()) Application::SetPersistentDataPath(options_.dataDir);
    if (options_.offline) Application::SetReachabilityOverride(NetworkReachability::NotReachable);
    if (options_.seed) Random::InitState(*options_.seed);
    prefs_ = std::make_unique<PrefsStore>(PrefsStore::DefaultFilePath());
    PlayerPrefs::Use(prefs_.get());
}

GameApp::~GameApp() {
    // An orderly exit always leaves the player's latest values on disk.
    prefs_->Flush();
    PlayerPrefs::Use(nullptr);
}

int GameApp::RunHeadless() {
    const float frameTime = 1.0f / static_cast<float>(options_.fps);
    for (long long frame = 0; !options_.frames || frame < *options_.frames; ++frame) {
        engine_.Tick(frameTime);
        if (Application::isQuitRequested()) break;
    }
    return 0;
}
