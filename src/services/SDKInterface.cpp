/*
 * Creates the shared bridge lazily and keeps ownership of it, so callers must not delete the
 * pointer.
 */
#include "services/SDKInterface.h"

#include "platform/engine/Log.h"
#include "services/SDKAndroid.h"

SDKInterface* SDKInterface::Instance() {
    if (!_instance) _instance = std::make_unique<SDKAndroid>();
    return _instance.get();
}

void SDKInterface::Evaluate() { Log::Info("Not supported"); }
void SDKInterface::Share() { Log::Info("Not supported"); }
