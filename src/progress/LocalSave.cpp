/*
 * Forwards typed reads and writes to PlayerPrefs, adding a flush where the operation promises one.
 * SaveUser and SaveBool pass through the string and int versions and so inherit their flush. The
 * only state held here is the cached client_id; everything else lives in the preference store.
 */
#include "progress/LocalSave.h"

#include <chrono>
#include <climits>
#include <random>

namespace {
// AudioOn compares with this exact "yes", so both spellings must change together, and values
// already stored would still hold the old one.
const char* YesNo(bool yes) { return yes ? "yes" : "no"; }
}

std::string LocalSave::LoadUser() { return PlayerPrefs::GetString(KEY_LOCAL_SAVE_USER); }

void LocalSave::SaveUser(const std::string& userInfoStr) { SaveString(userInfoStr, KEY_LOCAL_SAVE_USER); }

int LocalSave::GetLocalID() {
    // Zero stands for "no identifier" both in the cache and in the store, so a real identifier
    // must never be 0.
    if (client_id != 0) return client_id;
    if (int stored = PlayerPrefs::GetInt(KEY_LOCAL_ID); stored != 0) return stored;
    // A generator of its own, so that drawing the identifier leaves the game's shared
    // random sequence untouched. The draw stops one short of INT_MAX so that adding 1
    // cannot overflow.
    std::mt19937 generator(static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    // A draw of 0 becomes 1 and the highest draw becomes INT_MAX, which keeps the result clear of
    // the reserved 0.
    client_id = std::uniform_int_distribution<int>(0, INT_MAX - 1)(generator) + 1;
    PlayerPrefs::SetInt(KEY_LOCAL_ID, client_id);
    return client_id;
}

bool LocalSave::AudioOn() {
    std::string value = PlayerPrefs::GetString(KEY_USE_AUDIO);
    // An empty text counts as on, so audio plays until the player switches it off.
    return value.empty() || value == "yes";
}

void LocalSave::SyncPendingNow() { PlayerPrefs::SyncPendingNow(); }

void LocalSave::SetAudio(bool yes_or_no) { PlayerPrefs::SetString(KEY_USE_AUDIO, YesNo(yes_or_no)); }
void LocalSave::SetSound(bool yes_or_no) { PlayerPrefs::SetString(KEY_USE_SOUND, YesNo(yes_or_no)); }
void LocalSave::SetMusic(bool yes_or_no) { PlayerPrefs::SetString(KEY_USE_MUSIC, YesNo(yes_or_no)); }

void LocalSave::ClearSave() { PlayerPrefs::DeleteAll(); }
bool LocalSave::HasKey(const std::string& key) { return PlayerPrefs::HasKey(key); }

void LocalSave::SaveInt(int value, const std::string& key) {
    PlayerPrefs::SetInt(key, value);
    PlayerPrefs::Save();
}

void LocalSave::SaveString(const std::string& value, const std::string& key) {
    PlayerPrefs::SetString(key, value);
    PlayerPrefs::Save();
}

void LocalSave::SaveFloat(float value, const std::string& key) {
    PlayerPrefs::SetFloat(key, value);
    PlayerPrefs::Save();
}

// Shares the int slot format with SaveInt, so GetInt on the same key reads 1 or 0. GetBool treats
// other numbers, such as 2, as false.
void LocalSave::SaveBool(bool value, const std::string& key) { SaveInt(value ? 1 : 0, key); }

int LocalSave::GetInt(const std::string& key) { return PlayerPrefs::GetInt(key); }
std::string LocalSave::GetString(const std::string& key) { return PlayerPrefs::GetString(key); }
std::string LocalSave::LoadString(const std::string& key) { return PlayerPrefs::GetString(key); }
float LocalSave::GetFloat(const std::string& key) { return PlayerPrefs::GetFloat(key); }
bool LocalSave::GetBool(const std::string& key) { return PlayerPrefs::GetInt(key) == 1; }

void LocalSave::DeleteInt(const std::string& key) { PlayerPrefs::DeleteKey(key); }
void LocalSave::DeleteString(const std::string& key) { PlayerPrefs::DeleteKey(key); }
void LocalSave::DeleteFloat(const std::string& key) { PlayerPrefs::DeleteKey(key); }

void LocalSave::SaveBaseObj(const std::any& value, const std::string& key) {
    // The pointer form of any_cast gives null on a type mismatch and does not throw, so the chain
    // can try one type after another. The match is exact, with no conversion: a bool, long or
    // double fits no branch and stores nothing.
    if (const int* number = std::any_cast<int>(&value)) {
        PlayerPrefs::SetInt(key, *number);
    } else if (const std::string* text = std::any_cast<std::string>(&value)) {
        PlayerPrefs::SetString(key, *text);
    } else if (const char* const* literal = std::any_cast<const char*>(&value); literal && *literal) {
        PlayerPrefs::SetString(key, *literal);
    } else if (const float* real = std::any_cast<float>(&value)) {
        PlayerPrefs::SetFloat(key, *real);
    }
    // Runs even when no branch matched, so earlier unflushed changes are written out as well.
    PlayerPrefs::Save();
}
