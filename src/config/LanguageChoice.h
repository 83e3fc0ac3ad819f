// LanguageChoice: which of the game's languages a player gets. A language the player chose
// in the settings is kept under the preference key "Language"; until there is one, the game
// follows the device's preferred languages, matched by language and then by region.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class LanguageChoice {
public:
    static constexpr const char* PREF_KEY = "Language";
    // In the order the settings list them.
    static constexpr std::array<const char*, 8> CODES{"en", "es", "pt-BR", "fr", "de", "ru", "zh-Hans", "ja"};

    static bool IsKnown(std::string_view code);
    // The game's language for a device's preferred languages (BCP 47 tags such as "pt-PT",
    // "zh-Hant-TW" or "en_US", most preferred first): the first tag whose language the game
    // has, by language and then by region, else English.
    static std::string FromPreferred(const std::vector<std::string>& preferred);
    // The language of this run: `forced` (the command line's) when given; else the stored
    // choice; else the device's when `followDevice`; else English. A stored code the game
    // does not know is reported and passed over.
    static std::string ForRun(const std::optional<std::string>& forced, bool followDevice);
    // The player's choice: stored, and made current at once.
    static void Choose(const std::string& code);
    // The language's own name for itself ("Deutsch"), as the settings list it.
    static std::string NativeName(std::string_view code);
};
