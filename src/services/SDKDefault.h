// SDKDefault: the device bridge of a platform without rating or sharing: both only log
// "Not supported" and change nothing.
#pragma once

#include "services/SDKInterface.h"

class SDKDefault : public SDKInterface {
public:
    void Evaluate() override;
    void Share() override;
};
