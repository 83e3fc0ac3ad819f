/*
 * Picks the storage at compile time, so a build contains a call to just one of the two.
 */
#include "platform/prefs/PrefsStorage.h"

#include "platform/prefs/AtomicFileStorage.h"
#include "platform/prefs/BrowserStorage.h"

std::unique_ptr<PrefsStorage> PrefsStorage::ForThisPlatform() {
#ifdef __EMSCRIPTEN__
    return std::make_unique<BrowserStorage>();
#else
    return std::make_unique<AtomicFileStorage>();
#endif
}
