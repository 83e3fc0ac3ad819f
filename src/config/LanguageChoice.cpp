#include "config/LanguageChoice.h"

#include "config/Strings.h"
#include "platform/engine/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/sdk/SystemInfo.h"

#include <algorithm>
#include <cctype>

namespace {

// A tag's subtags, lower case: "zh-Hant_TW" -> {"zh", "hant", "tw"}.
std::vector<std::string> Subtags(const std::string& tag) {
    std::vector<std::string> parts(1);
    for (char c : tag) {
        if (c == '-' || c == '_') {
            parts.emplace_back();
        } else {
            parts.back().push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
        }
    }
    return parts;
}

// The game's language for one tag; empty when it has none.
std::string Match(const std::string& tag) {
    const std::vector<std::string> parts = Subtags(tag);
    const std::string& language = parts.front();
    if (language == "zh") {
        // Simplified Chinese is written in mainland China and Singapore; Chinese written in
        // traditional characters (Taiwan, Hong Kong, Macao) is shown in English rather than
        // in characters its readers do not use.
        bool simplified = parts.size() == 1;
        for (size_t i = 1; i < parts.size(); ++i) {
            if (parts[i] == "hans" || parts[i] == "cn" || parts[i] == "sg") simplified = true;
            if (parts[i] == "hant") return "en";
        }
        return simplified ? "zh-Hans" : "en";
    }
    if (language == "pt") return "pt-BR";
    for (const char* code : LanguageChoice::CODES) {
        if (language == code) return code;
    }
    return {};
}

}  // namespace

bool LanguageChoice::IsKnown(std::string_view code) {
    return std::find(CODES.begin(), CODES.end(), code) != CODES.end();
}

std::string LanguageChoice::FromPreferred(const std::vector<std::string>& preferred) {
    for (const std::string& tag : preferred) {
        if (std::string code = Match(tag); !code.empty()) return code;
    }
    return Strings::ENGLISH;
}

std::string LanguageChoice::ForRun(const std::optional<std::string>& forced, bool followDevice) {
    if (forced) return *forced;
    if (PlayerPrefs::HasKey(PREF_KEY)) {
        std::string stored = PlayerPrefs::GetString(PREF_KEY);
        if (IsKnown(stored)) return stored;
        Log::Warning(fmt::format("The stored language \"{}\" is not one of the game's; it is passed over", stored));
    }
    return followDevice ? FromPreferred(SystemInfo::preferredLanguages()) : Strings::ENGLISH;
}

void LanguageChoice::Choose(const std::string& code) {
    if (!IsKnown(code)) {
        Log::Error(fmt::format("LanguageChoice: \"{}\" is not one of the game's languages", code));
        return;
    }
    PlayerPrefs::SetString(PREF_KEY, code);
    PlayerPrefs::Save();
    Strings::Use(code);
}

std::string LanguageChoice::NativeName(std::string_view code) {
    std::string name = Strings::TextIn(std::string(code), "language.name");
    return name.empty() ? std::string(code) : name;
}
