/*
 * Holds the frame clocks as static values that Advance moves on by one frame and Reset returns to
 * their starting values.
 */
#include "platform/engine/Time.h"

#include <chrono>

float Time::deltaTime = 0.0f;
double Time::time = 0.0;
float Time::timeScale = 1.0f;
float Time::unscaledDeltaTime = 0.0f;
double Time::unscaledTime = 0.0;
long long Time::frameCount = 0;

namespace {
// Reset leaves this alone, so realtimeSinceStartup keeps counting.
const auto processStart = std::chrono::steady_clock::now();
}

double Time::realtimeSinceStartup() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - processStart).count();
}

void Time::Advance(float dt) {
    unscaledDeltaTime = dt;
    unscaledTime += dt;
    // With dt 0.02 and timeScale 0.5, game time gains 0.01 and unscaled time 0.02.
    deltaTime = dt * timeScale;
    time += deltaTime;
    ++frameCount;
}

void Time::Reset() {
    deltaTime = 0.0f;
    time = 0.0;
    timeScale = 1.0f;
    unscaledDeltaTime = 0.0f;
    unscaledTime = 0.0;
    frameCount = 0;
}
