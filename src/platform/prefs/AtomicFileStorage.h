// AtomicFileStorage: writes "<file>.tmp" and renames it over the file, so a crash or kill at
// any moment leaves either the old or the new file; Sync then flushes the file and its folder
// to the disk. A stray temporary file from an interrupted write is truncated and reused.
//
// Between a write and its sync a fatal signal may end the process: the crash handler calls
// SyncAfterFault, which syncs the file last written through paths kept ready for it, with
// async-signal-safe calls only.
#pragma once

#include "platform/prefs/PrefsStorage.h"

class AtomicFileStorage : public PrefsStorage {
public:
    std::optional<std::string> Write(const std::filesystem::path& filePath, std::string_view content) override;
    void Sync(const std::filesystem::path& filePath) override;

    // Creates the folder of `filePath` when missing; an error text on failure.
    static std::optional<std::string> CreateFolderOf(const std::filesystem::path& filePath);
    // Syncs a write that has not been synced yet; safe inside a signal handler.
    static void SyncAfterFault();
};
