// AtomicFileStorage: writes "<file>.tmp", syncs it, renames it over the file and syncs the
// folder, so a crash or kill at any moment leaves either the old or the new file. A stray
// temporary file from an interrupted write is truncated and reused.
#pragma once

#include "platform/prefs/PrefsStorage.h"

class AtomicFileStorage : public PrefsStorage {
public:
    std::optional<std::string> Write(const std::filesystem::path& filePath, std::string_view content) override;

    // Creates the folder of `filePath` when missing; an error text on failure.
    static std::optional<std::string> CreateFolderOf(const std::filesystem::path& filePath);
};
