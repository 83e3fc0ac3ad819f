// RoutineScheduler: advances every running routine once per frame, on the main thread.
//
// Each started routine is a task bound to the component that started it; a task ends when
// its routine returns, throws (logged), is stopped, or its owner's node is disabled or
// destroyed. Stopping a task that is running right now is deferred until it next waits.
#pragma once

#include "platform/engine/Ref.h"
#include "platform/routine/Routine.h"
#include "platform/routine/RoutineHandle.h"

#include <memory>
#include <vector>

class Component;

class RoutineScheduler;

struct RoutineTask {
    RoutineScheduler* scheduler = nullptr;
    Ref<Component> owner;
    Routine::Handle root = nullptr;
    coro::coroutine_handle<> current = nullptr;  // innermost suspended coroutine
    Wait::Kind wait = Wait::Kind::None;
    long long waitFrame = 0;   // frame in which the wait began
    double resumeTime = 0.0;
    std::function<bool()> condition;
    bool running = false;
    bool finished = false;
    bool stopRequested = false;
};

class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(RoutineTask& task);
    void StopAllOwnedBy(const Component* owner);
    void StopAll();

    // Frame step: resumes tasks waiting for the next frame, seconds or a condition.
    void ResumeFrameWaits();
    // Frame step: resumes tasks waiting for the end of the frame.
    void ResumeEndOfFrameWaits();

    size_t RunningCount() const;
    // Game seconds until a waiting routine wants to resume: 0 for one waiting for a frame or a
    // condition (which must be asked every frame), infinity when none waits.
    double GameSecondsUntilDue() const;
    bool InEndOfFramePass() const { return inEndOfFramePass_; }

private:
    // True when the task is suspended in a wait and may be resumed.
    bool Waiting(RoutineTask& task);
    void Resume(const std::shared_ptr<RoutineTask>& task);
    void Release(RoutineTask& task);
    void Compact();

    std::vector<std::shared_ptr<RoutineTask>> tasks_;
    bool inEndOfFramePass_ = false;
};
