// BrowserStorage: the browser page's data folder is in memory; after each atomic write the
// folder is copied to the page's IndexedDB (web/pre.js), from where it is read back into
// the folder before the game starts. A reload, or closing the tab once the copy is done,
// keeps what was written.
#pragma once

#include "platform/prefs/AtomicFileStorage.h"

class BrowserStorage final : public AtomicFileStorage {
public:
    std::optional<std::string> Write(const std::filesystem::path& filePath, std::string_view content) override;
};
