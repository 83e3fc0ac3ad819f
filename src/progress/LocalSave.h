// LocalSave: the game's typed door to the preference store.
//
// It holds the slot of the player record, the installation identifier and the audio
// switches, and offers save, read and delete by key with fixed defaults. Operations named
// Save... (and SaveUser) flush the store before they return; the rest leave the change in
// memory until the next flush. Argument order is value first, key second.
//
// A flush writes the file but leaves the disk sync for later (see PrefsStore): the game's
// checkpoints call SyncPendingNow.
#pragma once

#include "platform/engine/Log.h"
#include "platform/json/JsonMapper.h"
#include "platform/prefs/PlayerPrefs.h"

#include <fmt/format.h>

#include <any>
#include <string>

class LocalSave {
public:
    static constexpr const char* KEY_LOCAL_SAVE_USER = "USER_SAVE";
    static constexpr const char* KEY_LOCAL_ID = "LocalID";
    static constexpr const char* KEY_USE_AUDIO = "UseAudio";
    static constexpr const char* KEY_USE_SOUND = "UseSound";
    static constexpr const char* KEY_USE_MUSIC = "UseMusic";
    // Raised by REWARD_COUNT_STEP for each reward a rewarded advertisement pays.
    static constexpr const char* KEY_REWARD_COUNT = "CC";
    static constexpr int REWARD_COUNT_STEP = 150;

    // The installation identifier once known in this process; 0 before.
    static inline int client_id = 0;

    // The player record's JSON text; empty when none is stored.
    static std::string LoadUser();
    static void SaveUser(const std::string& userInfoStr);
    // A checkpoint: every write so far is synced to the disk, so it survives a power cut.
    static void SyncPendingNow();

    // The identifier of this installation, from 1 to 2^31 - 1: the cached one, else the
    // stored one, else a new random one, stored (without a flush) and cached.
    static int GetLocalID();

    // True when "UseAudio" is absent, empty or exactly "yes".
    static bool AudioOn();
    static void SetAudio(bool yes_or_no);
    static void SetSound(bool yes_or_no);
    static void SetMusic(bool yes_or_no);

    static void ClearSave();
    static bool HasKey(const std::string& key);

    static void SaveInt(int value, const std::string& key);
    static void SaveString(const std::string& value, const std::string& key);
    static void SaveFloat(float value, const std::string& key);
    // Stored as the int 1 or 0.
    static void SaveBool(bool value, const std::string& key);

    static int GetInt(const std::string& key);
    static std::string GetString(const std::string& key);
    static std::string LoadString(const std::string& key);
    static float GetFloat(const std::string& key);
    // True exactly when the key holds the int 1.
    static bool GetBool(const std::string& key);

    // Each removes the key whatever kind of value it holds.
    static void DeleteInt(const std::string& key);
    static void DeleteString(const std::string& key);
    static void DeleteFloat(const std::string& key);

    // Stores an int (32-bit) as int, a text (std::string or const char*) as text and a
    // float as float; any other type, or an empty value, stores nothing. Flushes always.
    static void SaveBaseObj(const std::any& value, const std::string& key);

    // Stores the compact JSON form of `value` (JsonMapper, by member name) as text and flushes.
    template <typename T>
    static void SaveSomething(const T& value, const std::string& key);

    // Maps the text under `key` back to a T. An absent key gives a default T; text that
    // does not map onto T gives a default T and a warning.
    template <typename T>
    static T LoadSomething(const std::string& key);
};

template <typename T>
void LocalSave::SaveSomething(const T& value, const std::string& key) {
    SaveString(JsonMapper::ToText(value), key);
}

template <typename T>
T LocalSave::LoadSomething(const std::string& key) {
    std::string text = GetString(key);
    if (text.empty()) return T{};
    JsonResult<T> mapped = JsonMapper::FromText<T>(text);
    if (mapped.Ok()) return std::move(mapped.value);
    // A half-mapped record would mix stored and default fields; a clean default is safer.
    Log::Warning(fmt::format("LocalSave: the text under \"{}\" does not map onto the record ({}); using a default one",
                             key, mapped.error));
    return T{};
}
