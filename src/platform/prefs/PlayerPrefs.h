// PlayerPrefs: the static door through which game code reads and writes preferences.
//
// Every call goes to the store in use: the one the engine opens at start-up in the data
// folder and hands over with Use, or, until then, a store kept in memory only. Save
// flushes the store in use; the engine syncs it once more at an orderly exit.
//
// Changes that must hold together (gold and what it bought) are made inside one
// PlayerPrefs::WriteTogether: the Saves asked for meanwhile become one write, when the
// outermost one ends, so a kill leaves all of the changes or none.
#pragma once

#include "platform/prefs/PrefsStore.h"

#include <optional>
#include <string>
#include <string_view>

class PlayerPrefs {
public:
    // Makes `store` the store in use; nullptr goes back to the memory-only store. The
    // store is not owned and must stay alive while in use.
    static void Use(PrefsStore* store);
    static PrefsStore& Current();

    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string defaultValue = {});
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string value);
    static bool HasKey(std::string_view key);
    static std::optional<std::string> JsonOf(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Writes the changes of the store in use to its file; inside a WriteTogether, when it ends.
    static void Save();
    // Writes them and syncs every write not synced yet, so it survives a power cut: for the
    // checkpoints, and for a page about to be hidden. Inside a WriteTogether, when it ends.
    static void SyncPendingNow();

    class WriteTogether {
    public:
        WriteTogether();
        ~WriteTogether();
        WriteTogether(const WriteTogether&) = delete;
        WriteTogether& operator=(const WriteTogether&) = delete;
    };

private:
    static PrefsStore*& CurrentStoreSlot();
    static inline int heldWrites_ = 0;
    static inline bool saveWaiting_ = false;
    static inline bool syncWaiting_ = false;
};
