// AsyncOperation: a scene load in progress. Progress climbs to 0.9 while the scene loads;
// with allowSceneActivation false it holds there; once allowed, the scene replaces the
// active one at the end of that frame and the operation is done with progress 1.
#pragma once

#include <functional>
#include <string>
#include <vector>

class AsyncOperation {
public:
    AsyncOperation(std::string scene, int frames)
        : sceneName(std::move(scene)), loadFrames(frames) {}

    const std::string sceneName;
    const int loadFrames;  // frames the loading takes before it reaches 0.9
    float progress = 0.0f;
    bool isDone = false;
    bool allowSceneActivation = true;
    std::vector<std::function<void()>> completed;
};
