// SystemInfo: what the device says about itself: its name, its operating system and its
// battery charge. On a desktop these come from the host (host name, kernel, power supply).
#pragma once

#include <string>
#include <vector>

class SystemInfo {
public:
    // The device's name as the user knows it; the host name on a desktop.
    static std::string deviceName();
    // The operating system with its version, "Linux 6.1.0-18-amd64" on a desktop.
    static std::string operatingSystem();
    // The battery charge from 0 to 1, or -1 when the device reports none (a desktop
    // without a battery).
    static float batteryLevel();
    // The user's preferred languages, most preferred first, as tags such as "pt-BR" or "en":
    // the locale settings on a desktop, the browser's languages in a page. Empty when the
    // system names none.
    static std::vector<std::string> preferredLanguages();
};
