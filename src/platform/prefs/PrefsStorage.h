// PrefsStorage: where the preference store's file is written, so each platform keeps the
// player's values in its own durable way while the store itself stays the same.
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

    // The desktop's atomic file; in the browser, that file copied to the browser's own store.
    static std::unique_ptr<PrefsStorage> ForThisPlatform();
};
