/*
 * Keeps process-wide settings in file-level variables that the setters replace. The data folder is
 * worked out anew at each call, so environment changes show as long as no override is set.
 * Quitting only raises a flag for others to poll. The quit flag alone is atomic; the other values
 * must not be written while another thread uses them.
 */
#include "platform/engine/Application.h"

#include "platform/engine/Log.h"

#include <atomic>
#include <cstdlib>

namespace {
std::string appVersion = "1.0.0";
std::string dataFolderOverride;
std::string resourcesFolder = "resources";
std::optional<NetworkReachability> reachabilityOverride;
std::atomic<bool> quitRequested{false};
std::function<void(const std::string&)> urlOpener;
std::string lastUrl;

std::string EnvOrEmpty(const char* name) {
    // getenv returns null for an unset variable, and a std::string cannot be built from null.
    // Unset and empty thus look the same to callers.
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}
}

std::string Application::platform() {
#if defined(__EMSCRIPTEN__)
    return "WebGL";
#elif defined(__ANDROID__)
    return "Android";
#elif defined(__APPLE__)
    return "OSX";
#elif defined(_WIN32)
    return "Windows";
#else
    return "Linux";
#endif
}

std::string Application::version() { return appVersion; }
void Application::SetVersion(std::string version) { appVersion = std::move(version); }

std::string Application::persistentDataPath() {
    // The first non-empty source wins. The override and QUORVANE_DATA_DIR are used as given, while
    // XDG_DATA_HOME=/data yields /data/quorvane.
    if (!dataFolderOverride.empty()) return dataFolderOverride;
    if (auto fromEnv = EnvOrEmpty("QUORVANE_DATA_DIR"); !fromEnv.empty()) return fromEnv;
    if (auto xdg = EnvOrEmpty("XDG_DATA_HOME"); !xdg.empty()) return xdg + "/quorvane";
    if (auto home = EnvOrEmpty("HOME"); !home.empty()) return home + "/.local/share/quorvane";
    // Relative to the working directory, for when HOME gives nothing either.
    return ".quorvane";
}

void Application::SetPersistentDataPath(std::string path) { dataFolderOverride = std::move(path); }

std::string Application::dataPath() { return resourcesFolder; }
void Application::SetDataPath(std::string path) { resourcesFolder = std::move(path); }

NetworkReachability Application::internetReachability() {
    // Without an override the answer is fixed; the network is not probed.
    return reachabilityOverride.value_or(NetworkReachability::ReachableViaLocalAreaNetwork);
}

void Application::SetReachabilityOverride(std::optional<NetworkReachability> reachability) {
    reachabilityOverride = reachability;
}

void Application::Quit() { quitRequested = true; }
bool Application::isQuitRequested() { return quitRequested; }
void Application::ClearQuitRequest() { quitRequested = false; }

void Application::OpenURL(const std::string& url) {
    // Recorded before the opener runs, and also when none is installed.
    lastUrl = url;
    if (urlOpener) {
        urlOpener(url);
    } else {
        Log::Info("OpenURL: " + url);
    }
}

void Application::SetUrlOpener(std::function<void(const std::string&)> opener) { urlOpener = std::move(opener); }
std::string Application::lastOpenedUrl() { return lastUrl; }
