// Time: frame time as the game reads it. The engine's frame loop is the only writer.
#pragma once

class Time {
public:
    static float deltaTime;    // seconds since the previous frame
    static double time;        // seconds since the engine started, summed frame by frame
    static long long frameCount;  // frames completed before the current one
    // Wall-clock seconds since the process started; for measuring, not for game rules.
    static double realtimeSinceStartup();

    // Only the engine calls this, once per frame before anything else runs.
    static void Advance(float dt);
    static void Reset();
};
