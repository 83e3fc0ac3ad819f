// HallController: the hall scene's trigger for the start-up sequence; the sequence itself
// keeps a second entry of the scene from running it again.
#pragma once

#include "platform/engine/Component.h"

class HallController : public Component {
protected:
    void Awake() override;
};
