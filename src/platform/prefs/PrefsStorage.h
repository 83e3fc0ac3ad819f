// PrefsStorage: where the preference store's file is written, so each platform keeps the
// player's values in its own durable way while the store itself stays the same.
//
// Writing and syncing are two steps. A write replaces the file so that a killed process
// leaves either the old or the new content, and the operating system keeps it whatever
// happens to the process; a sync makes the last write survive a power cut as well, which
// costs the phone's flash and battery, so the store asks for it at checkpoints only.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class PrefsStorage {
public:
    virtual ~PrefsStorage() = default;

    // Replaces what `filePath` holds by `content`; an error text when that failed, in which
    // case the old content is still there.
    virtual std::optional<std::string> Write(const std::filesystem::path& filePath, std::string_view content) = 0;
    // Makes what the last Write of `filePath` left survive a power cut.
    virtual void Sync(const std::filesystem::path& filePath) = 0;

    // The desktop's atomic file; in the browser, that file copied to the browser's own store.
    static std::unique_ptr<PrefsStorage> ForThisPlatform();
};
