// GameApp: one run of the game: the engine, the packaged resources, the player's
// preference store, the renderer and audio, and the frame loop.
//
// The app owns everything that lives for the whole process. It applies the launch options
// to the engine's facts (data folder, network, random seed), opens the preference store in
// the data folder and the resource store over the resource folders, reads the settings,
// picks the backends (a window and the audio device; headless: an offscreen picture when
// one is wanted, else none, and silence), loads the first scene and runs frames until the
// frame limit, the end of an automation session or of autoplay, or a quit, and flushes the
// store on the way out.
//
// Resource folders: $QUORVANE_RESOURCE_DIRS (folders separated by ':') when set, else the
// source tree's resources/ and the build's baked resources/, as built in.
#pragma once

#include "app/AppSettings.h"
#include "app/LaunchOptions.h"
#include "app/QuitSignals.h"
#include "platform/engine/CapturingLogSink.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/Renderer.h"
#include "platform/render/SdlTextRasterizer.h"

#include <filesystem>
#include <memory>
#include <vector>

class AutomationSession;
class Autoplay;
class ResourceStore;
class StandInSdk;
class WindowRenderBackend;

class GameApp {
public:
    explicit GameApp(const LaunchOptions& options);
    ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    // Runs the game as the options ask (Open, then the frames); the process's exit code.
    int Run();
    // Loads the first scene and opens the renderer, as Run does first; false (said on
    // standard error when no window opens) when either fails. Frames then run through
    // HandleCommand.
    bool Open();

    // The answer (one JSON line) to one automation command sent from outside the frame loop:
    // the browser page's way in (docs/automation.md). Frames it asks for run at once, between
    // the loop's own frames.
    std::string HandleCommand(const std::string& line);

    // The page hidden (or shown again): hidden, what is pending goes to storage now and the
    // frames stop, so no clock of the game moves (countdowns, the bomb, the free hint,
    // advertisements) until the page is shown again. A phone may discard a hidden page
    // without a word.
    void SetPageHidden(bool hidden);

    Engine& engine() { return engine_; }
    const AppSettings& settings() const { return settings_; }
    // Null until Open.
    Renderer* renderer() { return renderer_.get(); }

    // The folders resources are read from, in the order searched.
    static std::vector<std::filesystem::path> ResourceFolders();

private:
    bool LoadFirstScene();
    bool OpenRenderer();
    int RunLoop();
    int RunAutomation();
    AutomationSession MakeSession();
    bool WriteScreenshot(const std::string& path);
    float HeadlessFrameTime() const;

    LaunchOptions options_;
    // Before any library opens, so that the window library keeps these handlers.
    QuitSignals quitSignals_;
    ConsoleLogSink console_;
    // Automation answers "log" from here; other runs keep no log in memory.
    std::unique_ptr<CapturingLogSink> capture_;
    Engine engine_;
    std::unique_ptr<PrefsStore> prefs_;
    // The outside services' stand-ins; they join the engine's frames and die before it.
    std::unique_ptr<StandInSdk> standIns_;
    std::shared_ptr<ResourceStore> store_;
    AppSettings settings_;
    float sheetHeight_ = 0.0f;  // of the art preview, once built
    std::unique_ptr<RenderBackend> backend_;
    WindowRenderBackend* window_ = nullptr;  // the backend, when it is a window
    std::unique_ptr<SdlTextRasterizer> rasterizer_;
    std::unique_ptr<Renderer> renderer_;
    int exitCode_ = 0;  // of the frame loop, once it has finished
    std::unique_ptr<AutomationSession> commands_;  // answers HandleCommand, made at its first call
    std::unique_ptr<Autoplay> autoplay_;           // with --autoplay: decides the input of every frame
    bool pageHidden_ = false;
    bool clockRestart_ = false;  // the first frame after the page came back counts no time
};
