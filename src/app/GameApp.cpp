#include "app/GameApp.h"

#include "app/AdProbe.h"
#include "app/ArtPreview.h"
#include "app/AutomationSession.h"
#include "app/Autoplay.h"
#include "app/ClickCounter.h"
#include "app/FormScene.h"
#include "app/LevelShortcut.h"
#include "config/LanguageChoice.h"
#include "config/Strings.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Application.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"

#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/OffscreenRenderBackend.h"
#include "platform/render/WindowRenderBackend.h"
#include "platform/resources/DirectoryFileSource.h"
#include "platform/resources/ResourceStore.h"
#include "platform/resources/TemplateScene.h"
#include "platform/sdk/StandInSdk.h"
#include "platform/widgets/EventSystem.h"
#include "platform/widgets/Screen.h"
#include "screens/GameScenes.h"
#include "screens/GameState.h"
#include "services/ServiceObjects.h"
#include "services/ServiceSettings.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace {

const char* TEMPLATE_SCENE = "SceneTemplate";
#ifdef __EMSCRIPTEN__
constexpr bool PAGE_COMMANDS = true;
#else
constexpr bool PAGE_COMMANDS = false;
#endif
// A stall (a debugger, a dragged window) must not move game time by more than this.
constexpr float MAX_FRAME_TIME = 0.1f;
// A window whose frame drew nothing still steps the game this often, for whatever changes
// over time without saying when (well inside MAX_FRAME_TIME, so game time keeps up).
constexpr double IDLE_STEP = 0.05;
constexpr unsigned AUTOPLAY_SEED = 1;

// Whether the file holds a PNG through to its closing chunk, synced to the disk: a full
// disk or a size limit leaves it short even when the writer said nothing.
bool IsWholePng(const std::string& path) {
    static constexpr unsigned char SIGNATURE[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    static constexpr unsigned char CLOSING[] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xae, 0x42, 0x60, 0x82};
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    unsigned char head[sizeof SIGNATURE] = {};
    unsigned char tail[sizeof CLOSING] = {};
    const off_t size = ::lseek(fd, 0, SEEK_END);
    const bool whole = size >= static_cast<off_t>(sizeof SIGNATURE + sizeof CLOSING) &&
                       ::pread(fd, head, sizeof head, 0) == static_cast<ssize_t>(sizeof head) &&
                       ::pread(fd, tail, sizeof tail, size - static_cast<off_t>(sizeof tail)) == static_cast<ssize_t>(sizeof tail) &&
                       std::memcmp(head, SIGNATURE, sizeof head) == 0 && std::memcmp(tail, CLOSING, sizeof tail) == 0 &&
                       ::fsync(fd) == 0;
    ::close(fd);
    return whole;
}

// Empty parts are dropped, so "a::b:" gives the two folders a and b, and an empty list gives none.
// The order is kept, since the resource store and the data path both depend on it.
std::vector<std::filesystem::path> SplitFolders(const std::string& list) {
    std::vector<std::filesystem::path> folders;
    std::stringstream parts(list);
    for (std::string part; std::getline(parts, part, ':');) {
        if (!part.empty()) folders.emplace_back(part);
    }
    return folders;
}

}  // namespace

std::vector<std::filesystem::path> GameApp::ResourceFolders() {
    // The quoted text names the environment variable, while the bare word below is the list
    // compiled in. A variable that is set but empty counts as unset.
    const char* fromEnvironment = std::getenv("QUORVANE_RESOURCE_DIRS");
    return SplitFolders(fromEnvironment && *fromEnvironment ? fromEnvironment : QUORVANE_RESOURCE_DIRS);
}

GameApp::GameApp(const LaunchOptions& options) : options_(options) {
    Log::AddSink(&console_);
    // Automation answers "log" from the start of the run; the page can send commands at any time.
    if (options_.automation || PAGE_COMMANDS) capture_ = std::make_unique<CapturingLogSink>();
    Application::ClearQuitRequest();
    if (!options_.dataDir.empty()) Application::SetPersistentDataPath(options_.dataDir);
    if (const char* named = std::getenv("QUORVANE_DATA_DIR"); named && !*named && options_.dataDir.empty()) {
        Log::Warning("QUORVANE_DATA_DIR is set but empty, so it is ignored; the player's data is kept in " +
                     Application::persistentDataPath());
    }
    if (options_.offline) Application::SetReachabilityOverride(NetworkReachability::NotReachable);
    // Autoplay is the same game for the same seed: without one it takes its own default.
    if (options_.autoplay && !options_.seed) options_.seed = AUTOPLAY_SEED;
    if (options_.seed) Random::InitState(*options_.seed);
    prefs_ = std::make_unique<PrefsStore>(PrefsStore::DefaultFilePath());
    PlayerPrefs::Use(prefs_.get());

    const std::vector<std::filesystem::path> folders = ResourceFolders();
    for (const std::filesystem::path& folder : folders) {
        std::error_code error;
        if (!std::filesystem::is_directory(folder, error)) {
            Log::Warning("The resource folder " + folder.string() + " does not exist; no resources are read from it");
        }
    }
    if (!folders.empty()) Application::SetDataPath(folders.front().string());
    store_ = std::make_shared<ResourceStore>(std::make_shared<DirectoryFileSource>(folders));
    StartGameState(store_);
    // The automation tools' own components, for templates driven from outside.
    ClickCounter::Register();
    AdProbe::Register();

    settings_ = AppSettings::Load(*store_);
    settings_.headlessWidth = options_.screenWidth.value_or(settings_.headlessWidth);
    settings_.headlessHeight = options_.screenHeight.value_or(settings_.headlessHeight);
    Application::SetVersion(settings_.version);
    // A window is the player's: it follows their choice, else their device. Headless runs
    // (tests, tools, screenshots) stay in English unless --lang says otherwise.
    Strings::Use(LanguageChoice::ForRun(options_.language, !options_.headless && !options_.automation));
    AudioSystem::Open(options_.headless ? AudioOutput::Silent : AudioOutput::Device);
    standIns_ = ServiceObjects::InstallStandIns(engine_, ServiceSettings::Current(), options_.offline);
}

GameApp::~GameApp() {
    renderer_.reset();
    standIns_.reset();
    // An orderly exit always leaves the player's latest values on disk, synced.
    prefs_->SyncPendingNow();
    PlayerPrefs::Use(nullptr);
    AudioSystem::Close();
    ResetGameState();
    Log::RemoveSink(&console_);
}

// A fixed step in seconds, with --fps winning over the settings: 50 frames a second gives 0.02.
// Game time in a headless run thus does not depend on how fast the machine is.
float GameApp::HeadlessFrameTime() const { return 1.0f / static_cast<float>(options_.fps.value_or(settings_.headlessFps)); }

bool GameApp::LoadFirstScene() {
    // Input reaches every scene through one event system kept across them.
    Node* events = Node::Create("EventSystem");
    events->AddComponent<EventSystem>();
    DontDestroyOnLoad(events);

    // The game starts on its loading screen; the art preview, a template scene and the
    // level shortcut are for looking at pictures, for tools and for developers. A game scene
    // whose template is broken is reported here and fails only a run that loads it.
    GameScenes::Register(engine_);
    // Building the scene also records the sheet's height, which OpenRenderer reads to size the
    // offscreen picture.
    engine_.RegisterScene(ArtPreview::SCENE_NAME, [this] { sheetHeight_ = ArtPreview(*store_).Build(); });
    std::string scene = options_.previewArt ? ArtPreview::SCENE_NAME : GameScenes::LOADING;
    // The first match wins: a template file, then a level, then a form. Without these the scene
    // chosen above stands.
    if (!options_.sceneTemplate.empty()) {
        std::ifstream file(options_.sceneTemplate, std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        // A file that cannot be opened is caught here. An empty one leaves this stream good and
        // reaches the parser as empty text.
        if (!file) {
            Log::Error("Cannot read the scene template " + options_.sceneTemplate);
            return false;
        }
        if (!RegisterTemplateScene(engine_, TEMPLATE_SCENE, ViewTemplate::Parse(text.str(), options_.sceneTemplate))) {
            return false;
        }
        scene = TEMPLATE_SCENE;
    } else if (options_.playLevel) {
        // The level and the ads choice are copied into the callback, so it does not depend on this
        // function's variables.
        engine_.RegisterScene(LevelShortcut::SCENE_NAME, [level = *options_.playLevel, ads = options_.withAds] {
            LevelShortcut::Open(level, ads);
        });
        scene = LevelShortcut::SCENE_NAME;
    } else if (!options_.openForm.empty()) {
        if (!FormScene::Knows(options_.openForm)) {
            Log::Error(fmt::format("--open-form: there is no form '{}'; the forms are {}", options_.openForm,
                                   fmt::join(FormScene::FormNames(), ", ")));
            return false;
        }
        engine_.RegisterScene(FormScene::SCENE_NAME, [this] { FormScene::Build(options_.openForm); });
        scene = FormScene::SCENE_NAME;
    }
    return engine_.LoadScene(scene);
}

bool GameApp::OpenRenderer() {
    if (!options_.headless) {
        auto window = std::make_unique<WindowRenderBackend>(settings_.window);
        if (!window->ok()) return false;
        // The backend pointer owns the window; this one only borrows it, and being non-null is
        // what tells the frame code to poll events and use real time.
        window_ = window.get();
        backend_ = std::move(window);
    } else if (!options_.screenshot.empty() || options_.automation) {
        // The art preview is drawn whole: as tall as its sheet.
        const bool wholeSheet = options_.sceneTemplate.empty() && sheetHeight_ > 0.0f;
        // The sheet's height is scaled by the ratio of picture width to sheet width and rounded up
        // so that a partial last row is kept. At half the sheet's width, a sheet 1001 high becomes
        // 501 pixels.
        const PixelSize size{settings_.headlessWidth,
                             wholeSheet ? static_cast<int>(std::ceil(sheetHeight_ * static_cast<float>(settings_.headlessWidth) /
                                                                     ArtPreview::SHEET_WIDTH))
                                        : settings_.headlessHeight};
        auto offscreen = std::make_unique<OffscreenRenderBackend>(size);
        if (!offscreen->ok()) return false;
        Screen::SetResolution(size.width, size.height);
        backend_ = std::move(offscreen);
    } else {
        Screen::SetResolution(settings_.headlessWidth, settings_.headlessHeight);
        backend_ = std::make_unique<NullRenderBackend>(PixelSize{settings_.headlessWidth, settings_.headlessHeight});
    }
    // The null backend draws nothing, so it needs no text either.
    if (!dynamic_cast<NullRenderBackend*>(backend_.get())) rasterizer_ = std::make_unique<SdlTextRasterizer>(settings_.fonts);
    renderer_ = std::make_unique<Renderer>(*backend_, rasterizer_.get());
    renderer_->Attach(engine_);
    return true;
}

bool GameApp::Open() {
    if (!LoadFirstScene()) return false;
    if (!OpenRenderer()) {
        std::fputs("quorvane: no window could be opened (is there a display?); run with --headless\n", stderr);
        return false;
    }
    return true;
}

int GameApp::Run() {
    if (!Open()) return 1;
    if (options_.autoplay) {
        autoplay_ = std::make_unique<Autoplay>(engine_, *options_.autoplay, *options_.seed, std::cout);
        // The game rates itself after level 4: a demo left running must not open the player's browser.
        Application::SetUrlOpener([](const std::string& url) { Log::Info("Autoplay: not opening " + url); });
    }
    return options_.automation ? RunAutomation() : RunLoop();
}

int GameApp::RunLoop() {
    using Clock = std::chrono::steady_clock;
    // The frames keep their own count and clock: on the web this function is long gone
    // while they run.
    FrameLoop::Run(
        [this, frame = 0LL, last = Clock::now()]() mutable {
            if (pageHidden_) return true;
            if (options_.frames && frame >= *options_.frames) return false;
            ++frame;
            float frameTime = HeadlessFrameTime();
            if (window_) {
                window_->PollEvents();
                if (Application::isQuitRequested()) return false;
                const auto now = Clock::now();
                if (std::exchange(clockRestart_, false)) last = now;
                frameTime = std::min(MAX_FRAME_TIME, std::chrono::duration<float>(now - last).count());
                last = now;
            }
            engine_.Tick(frameTime);
            prefs_->SyncWhenDue(Clock::now());
            if (window_ && !renderer_->lastFrameDrawn()) window_->WaitForInput(std::min(IDLE_STEP, engine_.SecondsUntilDue()));
            if (QuitSignals::Received()) Application::Quit();
            if (autoplay_) {
                autoplay_->AfterFrame(frameTime);
                if (autoplay_->finished()) return false;
            }
            return !Application::isQuitRequested();
        },
        [this] {
            const bool shot = options_.screenshot.empty() || WriteScreenshot(options_.screenshot);
            const int played = autoplay_ ? autoplay_->Finish() : 0;
            // A page's game is never destroyed, so its orderly exit stores the player's values here.
            prefs_->SyncPendingNow();
            exitCode_ = shot ? played : 1;
        });
    return exitCode_;
}

void GameApp::SetPageHidden(bool hidden) {
    if (hidden == pageHidden_) return;
    pageHidden_ = hidden;
    if (!hidden) clockRestart_ = true;
    // What the page showed may not have been kept while it was hidden.
    if (!hidden && renderer_) renderer_->RedrawNextFrame();
    engine_.SetApplicationPaused(hidden);
    if (hidden) prefs_->SyncPendingNow();
}

AutomationSession GameApp::MakeSession() {
    AutomationSession::Hooks hooks;
    hooks.runFrame = [this] {
        if (window_) window_->PollEvents();
        engine_.Tick(HeadlessFrameTime());
        prefs_->SyncWhenDue(std::chrono::steady_clock::now());
        if (QuitSignals::Received()) Application::Quit();
    };
    hooks.stopRequested = &QuitSignals::Received;
    hooks.saveScreenshot = [this](const std::string& path) { return WriteScreenshot(path); };
    hooks.framesDrawn = [this] { return renderer_->shownCount(); };
    return AutomationSession(engine_, *prefs_, *capture_, options_.fps.value_or(settings_.headlessFps), std::move(hooks));
}

int GameApp::RunAutomation() {
    AutomationSession session = MakeSession();
    session.Run(std::cin, std::cout);
    if (!options_.screenshot.empty() && !WriteScreenshot(options_.screenshot)) return 1;
    return 0;
}

std::string GameApp::HandleCommand(const std::string& line) {
    if (!capture_) capture_ = std::make_unique<CapturingLogSink>();
    // The session is kept between calls, so later commands reach the same one. The capture above
    // has to be made first because MakeSession dereferences it.
    if (!commands_) commands_ = std::make_unique<AutomationSession>(MakeSession());
    return commands_->AnswerLine(line);
}

bool GameApp::WriteScreenshot(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code error;
    // The player's own files are never a screenshot's to replace.
    const fs::path target = fs::weakly_canonical(fs::absolute(path, error), error);
    const fs::path dataFolder = fs::weakly_canonical(fs::absolute(Application::persistentDataPath(), error), error);
    if (!error && std::mismatch(dataFolder.begin(), dataFolder.end(), target.begin(), target.end()).first == dataFolder.end()) {
        Log::Error(fmt::format("No screenshot written to {}: it is inside the data folder {}", path, dataFolder.string()));
        return false;
    }
    const fs::file_status existing = fs::status(path, error);
    if (fs::exists(existing) && !fs::is_regular_file(existing)) {
        Log::Error(fmt::format("No screenshot written to {}: it exists and is not a regular file", path));
        return false;
    }
    // Written beside the target and renamed over it once known whole, so a failed write
    // never leaves a broken picture where the old one was.
    const std::string partial = path + ".partial";
    const bool whole = renderer_->SaveScreenshot(partial) && IsWholePng(partial);
    if (!whole || std::rename(partial.c_str(), path.c_str()) != 0) {
        Log::Error(fmt::format("No screenshot written to {}: {}", path,
                               whole ? std::error_code(errno, std::generic_category()).message() : "the picture was not written whole"));
        fs::remove(partial, error);
        return false;
    }
    Log::Info("Screenshot written to " + path);
    return true;
}
