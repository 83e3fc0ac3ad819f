/*
 * Picks the storage at compile time; only builds outside the browser can have their writes marked.
 */
#include "platform/prefs/PrefsStorage.h"

#include "platform/prefs/AtomicFileStorage.h"
#include "platform/prefs/BrowserStorage.h"
#include "platform/prefs/MarkedStorage.h"

std::unique_ptr<PrefsStorage> PrefsStorage::ForThisPlatform() {
#ifdef __EMSCRIPTEN__
    return std::make_unique<BrowserStorage>();
#else
    return MarkedStorage::WrapWhenAsked(std::make_unique<AtomicFileStorage>());
#endif
}
