// HallController: the hall scene's trigger for the start-up sequence, in the scene's first
// frame, once the whole scene is there; the sequence itself keeps a second entry of the
// scene from running it again.
#pragma once

#include "platform/engine/Component.h"

class HallController : public Component {
protected:
    void Start() override;
};
