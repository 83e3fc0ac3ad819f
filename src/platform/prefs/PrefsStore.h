// PrefsStore: the player's key-value preferences, kept in memory and written to one JSON
// file in the data folder.
//
// Per key the store holds one value of kind int, float or text; the kind survives a
// round trip through the file (an int stays an int). Reading an absent key, or a key that
// holds another kind, gives the caller's default. Changes are visible at once and reach
// the file only on Flush, which writes only when something changed.
//
// Durability comes in two steps, as a database's "normal" sync mode has it: Flush writes the
// file, which a killed process cannot tear and the operating system keeps; SyncPendingNow
// also makes every write since the last sync survive a power cut. The game syncs at its
// checkpoints (a level's start and result, a change of gold or of what the player owns,
// pause, leaving for the menu, the background, quit), and SyncWhenDue, which the frame loop
// calls, syncs writes left waiting for SYNC_INTERVAL.
//
// Design decisions:
// - A flush hands the file's new content to the platform's storage (PrefsStorage): on the
//   desktop an atomic file write, so a crash or kill at any moment leaves either the old or
//   the new file; in the browser the same, then copied to the page's durable store.
// - A file that cannot be read or parsed is never overwritten: it is renamed aside to
//   "<file>.corrupt-<n>" with a warning and the store starts empty.
// - A member the store cannot hold (a bool, null, array, object, an integer beyond 32 bits,
//   a number out of float range), as another version of the game or a hand edit may leave,
//   is set aside with a warning: the game does not see it, but every flush writes its text
//   back exactly as it was read, until the game stores or deletes that key.
// - A folder that cannot be written never stops the game: the failure is logged once as
//   an error, the values stay in memory, and later flushes retry silently. WriteFailing()
//   tells the game, so that it can tell the player.
// - The file is read with a bound: one larger than MAX_FILE_BYTES is moved aside, and a
//   path that is not a regular file (a FIFO, a device, a folder) is never read nor
//   written: the run keeps its values in memory only.
// - One member nested deeper than the JSON readers' limit is set aside like any other
//   member the store cannot hold; the rest of the file stays in play.
#pragma once

#include "platform/prefs/PrefsStorage.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

using PrefsValue = std::variant<int, float, std::string>;

class PrefsStore {
public:
    static constexpr std::string_view FILE_NAME = "prefs.json";
    using Clock = std::chrono::steady_clock;
    // The longest a write waits for its sync while the game runs.
    static constexpr std::chrono::seconds SYNC_INTERVAL{5};
    // A player's values take a few kilobytes; anything near this is not ours to read.
    static constexpr std::size_t MAX_FILE_BYTES = 4 * 1024 * 1024;

    // A store kept in memory only; Flush has nothing to write to.
    PrefsStore() = default;
    // A store bound to `filePath`: creates its folder when missing and loads the file now;
    // flushes write through `storage`.
    explicit PrefsStore(std::filesystem::path filePath,
                        std::unique_ptr<PrefsStorage> storage = PrefsStorage::ForThisPlatform());
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    // "prefs.json" in Application::persistentDataPath().
    static std::filesystem::path DefaultFilePath();

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string defaultValue = {}) const;
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string value);

    // Whether the key holds a value of any kind (a member set aside at load holds none).
    bool HasKey(std::string_view key) const;
    // The JSON text of whatever the key holds, a member set aside at load included (as it
    // stood in the file); none when the key is absent.
    std::optional<std::string> JsonOf(std::string_view key) const;
    // Every key that holds something, members set aside at load included, in key order.
    std::vector<std::string> Keys() const;
    // Whether the key holds a member set aside at load (which the game does not see).
    bool IsSetAside(std::string_view key) const { return kept_.find(key) != kept_.end(); }
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the values to the file when they changed since the last successful write.
    // True when the file (if any) now holds the current values.
    bool Flush();
    // Flushes, then syncs every write not synced yet. True when the file (if any) holds
    // the current values.
    bool SyncPendingNow();
    // Syncs when the oldest write not synced yet was made SYNC_INTERVAL or more before `now`.
    void SyncWhenDue(Clock::time_point now);

    // Empty for a memory-only store.
    const std::filesystem::path& FilePath() const { return filePath_; }
    // True from a failed write (or a file that cannot be written at all) until the next
    // successful one.
    bool WriteFailing() const { return writeFailing_; }
    // True when the file was unusable at load and was moved aside.
    bool MovedAside() const { return movedAside_; }

private:
    void Set(std::string_view key, PrefsValue value);
    void Load();
    void MoveAside(std::string_view reason);
    void ReportWriteFailure(const std::string& reason);

    std::map<std::string, PrefsValue, std::less<>> values_;
    // Members set aside at load, by key: their JSON text as it stood in the file.
    std::map<std::string, std::string, std::less<>> kept_;
    std::filesystem::path filePath_;
    std::unique_ptr<PrefsStorage> storage_;
    bool dirty_ = false;
    // When the first write since the last sync was made; empty when every write is synced.
    std::optional<Clock::time_point> unsyncedSince_;
    // True from a failed write until the next successful one; keeps the log to one error.
    bool writeFailing_ = false;
    bool movedAside_ = false;
    // The path is not a regular file: it is left as it is and never written.
    bool neverWrite_ = false;
};
