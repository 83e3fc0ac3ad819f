// AutoplayFinger: the one finger autoplay taps with. A tap goes through the event system as a
// player's does: the press in one frame, the release in the next, at the centre of the node
// on the screen. It taps only where the node is what a finger would touch there: active,
// with an area, and the top-most thing under its centre (itself or one of its children).
#pragma once

#include "platform/engine/Math.h"

class Node;

class AutoplayFinger {
public:
    // Presses at the centre of `target` for the next frame; false, and nothing pressed, when
    // the finger is still down or the target cannot be touched there now.
    bool Press(Node& target);
    // Lifts a finger that is down, for the next frame; false when none was.
    bool Release();

private:
    bool down_ = false;
    Vector2 at_;
};
