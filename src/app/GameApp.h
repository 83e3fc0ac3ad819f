// GameApp: one run of the game: the engine, the player's preference store and the frame loop.
//
// The app owns everything that lives for the whole process. It applies the launch options
// to the engine's facts (data folder, network, random seed), opens the preference store in
// the data folder, runs frames until asked to stop, and flushes the store on the way out.
#pragma once

#include "app/LaunchOptions.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/PrefsStore.h"

#include <memory>

class GameApp {
public:
    explicit GameApp(const LaunchOptions& options);
    ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    // Runs headless frames of 1/fps seconds until the frame limit or a quit; the exit code.
    int RunHeadless();

    Engine& engine() { return engine_; }

private:
    LaunchOptions options_;
    Engine engine_;
    std::unique_ptr<PrefsStore> prefs_;
};
