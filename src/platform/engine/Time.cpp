#include "platform/engine/Time.h"

#include <chrono>

float Time::deltaTime = 0.0f;
double Time::time = 0.0;
long long Time::frameCount = 0;

namespace {
const auto processStart = std::chrono::steady_clock::now();
}

double Time::realtimeSinceStartup() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - processStart).count();
}

void Time::Advance(float dt) {
    deltaTime = dt;
    time += dt;
    ++frameCount;
}

void Time::Reset() {
    deltaTime = 0.0f;
    time = 0.0;
    frameCount = 0;
}
