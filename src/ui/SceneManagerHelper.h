// SceneManagerHelper: loads a scene asynchronously behind the waiting panel. The shown
// progress creeps after the loader's (0.05 a frame up to 0.9, never ahead of it), then
// fills to 1 by 0.01 a frame before the new scene may activate, so even a fast load shows
// the panel long enough to read.
//
// Its node survives scene changes from its first frame on, so the loading routine outlives
// the scene it was started in.
#pragma once

#include "platform/engine/AsyncOperation.h"
#include "platform/routine/Routine.h"
#include "ui/base/SceneSingleton.h"

#include <memory>
#include <string>

class SceneManagerHelper : public SceneSingleton<SceneManagerHelper> {
public:
    static constexpr const char* LOADING_TEXT = "app.loading_scene";  // a string table id
    // Progress at which the loader holds until the scene is allowed to activate.
    static constexpr float LOADER_HOLD_PROGRESS = 0.9f;
    static constexpr float LOADING_STEP = 0.05f;
    static constexpr float FINISHING_STEP = 0.01f;

    std::shared_ptr<AsyncOperation> async;
    float currentProgress = 0.0f;
    float targetProgress = 0.0f;
    std::string sceneName;

    void StartLoadScene(const std::string& sceneName);
    void OnProgress(float progress);

protected:
    void Start() override;

private:
    Routine LoadScene();
};
