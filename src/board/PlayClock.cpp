/*
 * Adds each frame's time to the played seconds while running.
 */
#include "board/PlayClock.h"

#include "platform/engine/Time.h"

void PlayClock::Update() {
    if (running) seconds += Time::deltaTime;
}
