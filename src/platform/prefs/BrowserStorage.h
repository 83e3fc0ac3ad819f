// BrowserStorage: the browser page's data folder is in memory; after each atomic write the
// folder is copied to the page's IndexedDB (web/pre.js), from where it is read back into
// the folder before the game starts. A reload, or closing the tab once the copy is done,
// keeps what was written.
//
// A page's memory is lost with its tab, as a killed process's would be, so the copy follows
// every write rather than waiting for the store's syncs; the browser decides when its own
// storage reaches the disk.
#pragma once

#include "platform/prefs/AtomicFileStorage.h"

class BrowserStorage final : public AtomicFileStorage {
public:
    std::optional<std::string> Write(const std::filesystem::path& filePath, std::string_view content) override;
};
