/*
 * Forwards preference calls to one current store and holds back its file writes while a
 * WriteTogether is alive. Values change in the store at once; Save and SyncPendingNow then only
 * set flags, which the outermost scope's destructor acts on.
 */
#include "platform/prefs/PlayerPrefs.h"

#include <utility>

PrefsStore*& PlayerPrefs::CurrentStoreSlot() {
    static PrefsStore* store = nullptr;
    return store;
}

void PlayerPrefs::Use(PrefsStore* store) { CurrentStoreSlot() = store; }

PrefsStore& PlayerPrefs::Current() {
    // Built on the first call and kept until exit; values set before Use stay here and are not
    // copied into the store handed over later.
    static PrefsStore memoryOnly;
    PrefsStore* store = CurrentStoreSlot();
    return store ? *store : memoryOnly;
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) { return Current().GetInt(key, defaultValue); }

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    return Current().GetFloat(key, defaultValue);
}

std::string PlayerPrefs::GetString(std::string_view key, std::string defaultValue) {
    return Current().GetString(key, std::move(defaultValue));
}

void PlayerPrefs::SetInt(std::string_view key, int value) { Current().SetInt(key, value); }
void PlayerPrefs::SetFloat(std::string_view key, float value) { Current().SetFloat(key, value); }
void PlayerPrefs::SetString(std::string_view key, std::string value) { Current().SetString(key, std::move(value)); }
bool PlayerPrefs::HasKey(std::string_view key) { return Current().HasKey(key); }
void PlayerPrefs::DeleteKey(std::string_view key) { Current().DeleteKey(key); }
void PlayerPrefs::DeleteAll() { Current().DeleteAll(); }
std::optional<std::string> PlayerPrefs::JsonOf(std::string_view key) { return Current().JsonOf(key); }

void PlayerPrefs::Save() {
    if (heldWrites_ > 0) {
        saveWaiting_ = true;
        return;
    }
    Current().Flush();
}

PlayerPrefs::WriteTogether::WriteTogether() { ++heldWrites_; }

PlayerPrefs::WriteTogether::~WriteTogether() {
    // With two nested scopes the count goes 2, 1, 0, and only the step to 0 gets past this line.
    if (--heldWrites_ > 0) return;
    const bool sync = std::exchange(syncWaiting_, false);
    if (!std::exchange(saveWaiting_, false) && !sync) return;
    // The store's sync flushes first, so it covers a waiting Save as well.
    if (sync) {
        Current().SyncPendingNow();
    } else {
        Current().Flush();
    }
}
void PlayerPrefs::SyncPendingNow() {
    if (heldWrites_ > 0) {
        syncWaiting_ = true;
        return;
    }
    Current().SyncPendingNow();
}
