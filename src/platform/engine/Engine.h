// Engine: the world of one running game: its scenes, the frame loop and everything the
// loop advances. Tests and the headless driver call Tick(dt) with the frame time they want;
// the window backend calls it with real time. One engine is current at a time.
//
// One frame, in this order (see Tick):
//   1 input hooks          2 Start of newly enabled components    3 Update
//   4 main-thread actions, scene-load progress, routines waiting for a frame, seconds
//     or a condition       5 tween hooks     6 LateUpdate     7 render hooks
//   8 routines waiting for the end of the frame    9 pending destructions, then a
//     pending scene change
#pragma once

#include "platform/engine/AsyncOperation.h"
#include "platform/engine/MainThreadDispatcher.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/routine/RoutineScheduler.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

enum class FramePhase { Input, Tweens, Render };

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The current engine; null when none exists.
    static Engine* Current();

    // Runs one whole frame of `deltaTime` seconds.
    void Tick(float deltaTime);
    bool InFrame() const { return inFrame_; }

    // Subsystems outside the core (event system, tweens, renderer) join the frame here.
    int AddFrameHook(FramePhase phase, std::function<void()> hook);
    void RemoveFrameHook(int id);

    // --- Waking an idle loop ---------------------------------------------------------------
    // A window loop whose frame drew nothing sleeps until its next input or until a frame is
    // due. Routines, queued actions, starts and scene changes are known here; anything else
    // that changes over time (a running tween, a countdown) tells the engine during the frame
    // how soon, in real seconds, it wants the next one. Cleared at every frame's start.
    void WakeWithin(double realSeconds);
    // Real seconds until the next frame is due as far as anything has said; infinity when
    // nothing waits on time.
    double SecondsUntilDue() const;

    // Tells every active component that the application was paused or resumed; repeated
    // news of the same state is dropped.
    void SetApplicationPaused(bool paused);
    bool ApplicationPaused() const { return applicationPaused_; }

    // --- Scenes ---------------------------------------------------------------------------
    Scene& ActiveScene() { return *activeScene_; }
    Scene& KeptScene() { return keptScene_; }
    // A scene is built by a function that creates its root nodes in the (new) active scene.
    void RegisterScene(const std::string& name, std::function<void()> builder);
    bool HasScene(const std::string& name) const;
    // Replaces the active scene. Inside a frame the change happens at the end of the frame.
    bool LoadScene(const std::string& name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name, int loadFrames = 3);
    // Every root of the loaded scenes, kept ones first.
    std::vector<Node*> AllRoots() const;

    template <class T>
    T* FindObjectOfType() const;

    // --- Services -------------------------------------------------------------------------
    RoutineScheduler& routines() { return routines_; }
    MainThreadDispatcher& dispatcher() { return dispatcher_; }

    // --- Object lifetime (used by Node, Component, Destroy) ----------------------------------
    void RegisterComponent(Component& component);
    void UnregisterComponent(Component& component);
    void QueueStart(Component& component);
    void QueueDestroy(Object& object);
    void DestroyNow(Object& object);
    void KeepAcrossScenes(Node& node);
    size_t ComponentCount() const { return liveComponents_; }

private:
    void RunHooks(FramePhase phase);
    void RunStarts();
    template <class Step>
    void ForEachUpdatable(Step step);
    void AdvanceSceneLoads();
    void FlushDestroyed();
    void NotifyDestroyed(Node& node);
    void NotifyDestroyed(Component& component);
    void SwapScene(const std::string& name);
    void ApplyPendingSceneChange();
    void DestroyAllRoots(Scene& scene);
    void CompactComponents();

    struct Hook {
        int id;
        FramePhase phase;
        std::function<void()> run;
    };

    std::unique_ptr<Scene> activeScene_;
    Scene keptScene_{"DontDestroyOnLoad"};
    std::map<std::string, std::function<void()>> sceneBuilders_;
    std::string pendingScene_;
    std::vector<std::shared_ptr<AsyncOperation>> sceneLoads_;

    std::vector<Component*> components_;  // creation order; null where one was removed
    size_t liveComponents_ = 0;
    std::vector<Ref<Component>> startQueue_;
    std::vector<Ref<Object>> destroyQueue_;
    std::vector<Hook> hooks_;
    int nextHookId_ = 1;

    RoutineScheduler routines_;
    MainThreadDispatcher dispatcher_;
    bool inFrame_ = false;
    bool applicationPaused_ = false;
    double wakeWithin_ = 0.0;
};

template <class T>
T* Engine::FindObjectOfType() const {
    for (Node* root : AllRoots()) {
        for (T* found : root->GetComponentsInChildren<T>(false)) {
            if (found->isActiveAndEnabled()) return found;
        }
    }
    return nullptr;
}
