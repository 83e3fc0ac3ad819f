// SdkServices: the outside services the game talks to, as the app (or a test) chose them.
// The app installs the stand-ins of this folder at start-up; a test may install scripted
// services of its own. Nothing is owned here: whoever installs a service keeps it alive
// until it installs another one or nullptr. A service that is not installed is null, and
// the game's facades log that and do without it.
#pragma once

class AdService;
class AndroidRuntime;
class ConsentService;
class CrashReportService;
class RemoteConfigService;

struct SdkServices {
    static inline AdService* ads = nullptr;
    static inline ConsentService* consent = nullptr;
    static inline RemoteConfigService* remoteConfig = nullptr;
    static inline CrashReportService* crashReports = nullptr;
    static inline AndroidRuntime* android = nullptr;

    static void Clear() {
        ads = nullptr;
        consent = nullptr;
        remoteConfig = nullptr;
        crashReports = nullptr;
        android = nullptr;
    }
};
