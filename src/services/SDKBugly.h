// SDKBugly: starts the crash-report service when its component starts: initialised with the
// game's crash-report application id (a setting), then its exception handler enabled, so
// that every later crash is reported.
#pragma once

#include "platform/engine/Component.h"

class SDKBugly : public Component {
protected:
    void Start() override;
};
