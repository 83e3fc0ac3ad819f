#include "ui/SceneManagerHelper.h"

#include "config/Strings.h"
#include "platform/engine/Engine.h"
#include "ui/UIManager.h"

#include <algorithm>
#include <cmath>

namespace {

// One step towards `target`, never past it. Steps are whole hundredths; rounding to them
// keeps summed float steps from drifting a hair below a target and costing a frame.
float StepTowards(float current, float step, float target) {
    return std::min(std::round((current + step) * 100.0f) / 100.0f, target);
}

}  // namespace

void SceneManagerHelper::StartLoadScene(const std::string& name) {
    currentProgress = 0.0f;
    targetProgress = 0.0f;
    sceneName = name;
    UIManager::GetInstance()->ShowWaitingPanel(Strings::Get(LOADING_TEXT), false, true);
    StartCoroutine(LoadScene());
}

void SceneManagerHelper::OnProgress(float) {}

void SceneManagerHelper::Start() { DontDestroyOnLoad(node()); }

Routine SceneManagerHelper::LoadScene() {
    async = Engine::Current()->LoadSceneAsync(sceneName);
    if (!async) {
        // The engine has logged the unknown scene; the panel must not stay up for ever.
        UIManager::GetInstance()->HideWaitingPanel(false);
        co_return;
    }
    async->allowSceneActivation = false;

    while (currentProgress < LOADER_HOLD_PROGRESS) {
        targetProgress = async->progress;
        while (currentProgress < targetProgress) {
            currentProgress = StepTowards(currentProgress, LOADING_STEP, targetProgress);
            OnProgress(currentProgress);
            co_await Wait::NextFrame();
        }
        if (async->progress <= currentProgress) co_await Wait::NextFrame();
    }

    targetProgress = 1.0f;
    while (currentProgress < targetProgress) {
        currentProgress = StepTowards(currentProgress, FINISHING_STEP, targetProgress);
        OnProgress(currentProgress);
        co_await Wait::NextFrame();
    }

    async->allowSceneActivation = true;
    UIManager::GetInstance()->HideWaitingPanel(false);
}
