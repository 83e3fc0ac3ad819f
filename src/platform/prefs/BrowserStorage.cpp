#include "platform/prefs/BrowserStorage.h"

// Only the browser build has the page to copy to.
#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

std::optional<std::string> BrowserStorage::Write(const std::filesystem::path& filePath, std::string_view content) {
    std::optional<std::string> error = AtomicFileStorage::Write(filePath, content);
    if (!error) EM_ASM({ Module.persistDataFolder(); });
    return error;
}
#endif
