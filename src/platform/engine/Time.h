// Time: frame time as the game reads it. The engine's frame loop is the only writer, apart
// from timeScale: game time runs at timeScale times the frame time, so setting it to 0
// holds every countdown, tween and timed routine of the game (a phone does the same while
// an advertisement covers the game). The unscaled values go on at the frame's own pace,
// for the few things that must run on while the game stands still.
#pragma once

class Time {
public:
    static float deltaTime;    // game seconds since the previous frame (frame time x timeScale)
    static double time;        // game seconds since the engine started, summed frame by frame
    static float timeScale;    // 1 normally; 0 holds game time
    static float unscaledDeltaTime;  // the frame's own length
    static double unscaledTime;      // frame lengths summed since the engine started
    static long long frameCount;  // frames completed before the current one
    // Wall-clock seconds since the process started; for measuring, not for game rules.
    static double realtimeSinceStartup();

    // Only the engine calls this, once per frame before anything else runs.
    static void Advance(float dt);
    static void Reset();
};
