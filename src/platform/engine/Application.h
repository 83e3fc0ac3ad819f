// Application: facts about the running program and the device it runs on.
#pragma once

#include <functional>
#include <optional>
#include <string>

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class Application {
public:
    // "Linux", "Windows", "OSX", "Android", "WebGL"...: the platform this build runs on.
    static std::string platform();
    // The game never runs inside an editor.
    static bool isEditor() { return false; }
    static std::string version();
    static void SetVersion(std::string version);

    // Where the player's data lives: --data-dir, else $QUORVANE_DATA_DIR, else
    // $XDG_DATA_HOME/quorvane, else ~/.local/share/quorvane.
    static std::string persistentDataPath();
    static void SetPersistentDataPath(std::string path);
    // Where the packaged resources are read from.
    static std::string dataPath();
    static void SetDataPath(std::string path);

    static NetworkReachability internetReachability();
    // Forces a reachability (--offline forces NotReachable); nullopt returns to the default.
    static void SetReachabilityOverride(std::optional<NetworkReachability> reachability);

    // Asks the frame loop to stop after the current frame.
    static void Quit();
    static bool isQuitRequested();
    static void ClearQuitRequest();

    // Opens an address in the browser, through whatever the backend installed.
    static void OpenURL(const std::string& url);
    static void SetUrlOpener(std::function<void(const std::string&)> opener);
    static std::string lastOpenedUrl();
};
