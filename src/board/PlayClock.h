// PlayClock: the game seconds a level has been played, counted by frame time while running,
// so it stands still while the game is paused, behind a full-screen advertisement (time
// scale 0) and while nothing runs.
#pragma once

#include "platform/engine/Component.h"

class PlayClock : public Component {
public:
    bool running = false;
    float seconds = 0.0f;

protected:
    void Update() override;
};
