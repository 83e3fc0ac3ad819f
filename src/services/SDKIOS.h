// SDKIOS: the device bridge of an iOS build, which has neither feature wired up yet: it keeps
// SDKDefault's "Not supported".
#pragma once

#include "services/SDKDefault.h"

class SDKIOS : public SDKDefault {};
