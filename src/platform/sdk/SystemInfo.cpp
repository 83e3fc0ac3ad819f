/*
 * Answers questions about the host from the system's own calls, the power supply folder and SDL's
 * locale list. Each call reads afresh and keeps no state.
 */
#include "platform/sdk/SystemInfo.h"

#include <SDL.h>

#include <charconv>
#include <climits>
#include <filesystem>
#include <fstream>

#include <sys/utsname.h>
#include <unistd.h>

namespace {
constexpr const char* POWER_SUPPLY_FOLDER = "/sys/class/power_supply";

// A file that cannot be opened gives an empty string, which the callers treat as no match.
std::string FirstLine(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}
}

std::string SystemInfo::deviceName() {
    char name[HOST_NAME_MAX + 1] = {};
    // The buffer starts zeroed and its last byte is withheld from the call, so even a truncated
    // name is terminated.
    if (gethostname(name, sizeof name - 1) != 0 || name[0] == '\0') return "unknown";
    return name;
}

std::string SystemInfo::operatingSystem() {
    utsname system{};
    if (uname(&system) != 0) return "unknown";
    return std::string(system.sysname) + " " + system.release;
}

float SystemInfo::batteryLevel() {
    std::error_code error;
    // With the error code overload, a missing folder gives an empty loop and the result -1.
    for (const auto& supply : std::filesystem::directory_iterator(POWER_SUPPLY_FOLDER, error)) {
        if (FirstLine(supply.path() / "type") != "Battery") continue;
        const std::string capacity = FirstLine(supply.path() / "capacity");
        int percent = -1;
        const auto [end, problem] = std::from_chars(capacity.data(), capacity.data() + capacity.size(), percent);
        // The whole line must be a number from 0 to 100: "87" gives 0.87, while an empty or partly
        // numeric line moves on to the next supply.
        if (problem == std::errc() && end == capacity.data() + capacity.size() && percent >= 0 && percent <= 100) {
            return static_cast<float>(percent) / 100.0f;
        }
    }
    return -1.0f;
}

std::vector<std::string> SystemInfo::preferredLanguages() {
    std::vector<std::string> tags;
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return tags;
    // SDL ends the array with an entry whose language is null; the country may be null in any
    // entry.
    for (const SDL_Locale* locale = locales; locale->language; ++locale) {
        tags.push_back(locale->country ? std::string(locale->language) + "-" + locale->country : locale->language);
    }
    SDL_free(locales);
    return tags;
}
